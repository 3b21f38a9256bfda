/*
 * Brings the client up when the start-up component is created: it runs the type registrars, builds
 * the client's modules and hands the application module the functions that close the network
 * connections at quit. Constant tables drive this, and OnCreate walks them from first to last, so
 * the order of their rows is the order of the start-up. Registration comes before the first module
 * is made, so modules can rely on the registered types. One live component at a time holds the
 * shared instance; a later one that finds an application already running skips the tables and only
 * takes over the instance and its mapper entry.
 */
#include "client/entry/dudod_startup.h"

#include "client/app/account_network_sub_system.h"
#include "client/app/app_sub_system.h"
#include "client/app/bootstrapper.h"
#include "client/app/data_sub_system.h"
#include "client/entry/scripts/gui_function_formatter.h"
#include "client/app/game_network_sub_system.h"
#include "client/app/local_mod_sub_system.h"
#include "client/entry/controller_sub_system.h"
#include "client/entry/mapping_sub_system.h"
#include "client/entry/application_modules.h"
#include "client/viewobjects/client_model_formatter.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/js_controller.h"
#include "framework/engine/platform_formatters.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/inspector/state_monitor_model.h"
#include "framework/inspector/state_monitor_model_sender.h"
#include "framework/inspector/state_monitor_model_updaters.h"
#include "framework/types/vessa_formatter.h"
#include "game/rules/rule_tables.h"
#include "model/core/model_formatter.h"
#include "model/guild/guild_model_formatter.h"
#include "model/guild/guild_protocol_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/condition_formatters.h"
#include "model/quests/quest_model_formatter.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/login/login_model_formatter.h"
#include "protocol/login/login_model_sender.h"
#include "protocol/messages/protocol_formatter.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;

// A function-local static, made at first use, so it does not depend on the order in which other
// files' globals are constructed. Callers get a reference because OnCreate assigns through it.
Engine::Ref<DudodStartup>& InstanceRef() {
  static Engine::Ref<DudodStartup> instance;
  return instance;
}

// Builds a temporary and drops it at once: what counts is the work done by the constructor of T.
// As a plain function it has an address that fits the constexpr tables, which a constructor does
// not.
template <class T>
void Construct() {
  T();
}

void AddModelRowsOfOtherFolders() {
  Model::AddPetsModelTypes();
  Model::PlayerRecords::Register();  // with the battle and configuration rows
  Model::AddProtocolModelTypes();
}

// Each registrar is a named constant so that both tables below can list the same entry; its name
// and function are then written once and cannot drift apart.
constexpr DudodStartup::Registrar kGuiFunctionFormatter{
    "GuiFunctionFormatter", &Construct<VavoviScripts::Functions::GuiFunctionFormatter>};
constexpr DudodStartup::Registrar kControllerPlatform{
    "ControllerPlatformFormatter", &Construct<Vessa::Extensions::ControllerPlatformFormatter>};
constexpr DudodStartup::Registrar kJsControllerManager{"JsControllerManager",
                                                       &Construct<Vessa::Extensions::JsControllerManager>};
constexpr DudodStartup::Registrar kVessaPlatform{"VessaPlatformFormatter",
                                                 &Construct<Vessa::Extensions::VessaPlatformFormatter>};
constexpr DudodStartup::Registrar kTesselPlatform{"TesselPlatformFormatter",
                                                  &Construct<Vessa::Extensions::Tessel::TesselPlatformFormatter>};
constexpr DudodStartup::Registrar kClientModel{"ClientModelFormatter", &Construct<ClientModel::ClientModelFormatter>};
constexpr DudodStartup::Registrar kGuiTypes{"GuiTypesFormatter", &Construct<Functions::GuiTypesFormatter>};
constexpr DudodStartup::Registrar kLoginModel{"LoginModelFormatter", &Construct<LoginModel::LoginModelFormatter>};
constexpr DudodStartup::Registrar kLoginSender{"LoginModelSenderInitializer",
                                               &Construct<LoginModel::LoginModelSenderInitializer>};
constexpr DudodStartup::Registrar kLoginUpdater{"LoginModelUpdaterInitializer",
                                                &Construct<LoginModel::LoginModelUpdaterInitializer>};
constexpr DudodStartup::Registrar kModel{"ModelFormatter", &Construct<Model::ModelFormatter>};
constexpr DudodStartup::Registrar kQuestModel{"QuestModelFormatter", &Construct<QuestModel::QuestModelFormatter>};
constexpr DudodStartup::Registrar kGuildModel{"GuildModelFormatter", &Construct<GuildModel::GuildModelFormatter>};
constexpr DudodStartup::Registrar kGuildProtocol{"GuildProtocolFormatter",
                                                 &Construct<GuildProtocol::GuildProtocolFormatter>};
constexpr DudodStartup::Registrar kModelServer{"ModelServerFormatter", &Construct<Model::ModelServerFormatter>};
constexpr DudodStartup::Registrar kModelClient{"ModelClientFormatter", &Construct<Model::ModelClientFormatter>};
constexpr DudodStartup::Registrar kProtocol{"ProtocolFormatter", &Construct<Protocol::ProtocolFormatter>};
constexpr DudodStartup::Registrar kProtocolSender{"ProtocolSenderInitializer",
                                                  &Construct<Protocol::ProtocolSenderInitializer>};
constexpr DudodStartup::Registrar kVessa{"VessaFormatter", &Construct<Vessa::VessaFormatter>};
constexpr DudodStartup::Registrar kStateMonitor{"StateMonitorModelFormatter",
                                                &Construct<StateMonitoring::StateMonitorModelFormatter>};
constexpr DudodStartup::Registrar kStateMonitorSender{"StateMonitorModelSenderInitializer",
                                                      &Construct<StateMonitoring::StateMonitorModelSenderInitializer>};
constexpr DudodStartup::Registrar kStateMonitorUpdater{
    "StateMonitorModelUpdaterInitializer", &Construct<StateMonitoring::StateMonitorModelUpdaterInitializer>};

// The reference list that RegistrarTable answers; OnCreate does not walk it. `kOrder` holds the
// same 22 entries in running order plus one row for the model types of other folders, 23 in all. A
// new registrar has to be added to both: listed only here, it would never run.
constexpr DudodStartup::Registrar kTable[] = {
    kGuiFunctionFormatter, kControllerPlatform, kJsControllerManager, kVessaPlatform, kTesselPlatform, kClientModel,
    kGuiTypes, kLoginModel, kLoginSender, kLoginUpdater, kModel, kQuestModel, kGuildModel, kGuildProtocol,
    kModelServer, kModelClient, kProtocol, kProtocolSender, kVessa, kStateMonitor, kStateMonitorSender,
    kStateMonitorUpdater,
};

// The table reorders only where a family nests another: the login and
// view-object families read model records, the view objects also quest and
// guild records, and DialogSequenceVo nests DialogSequenceInfo of the GUI
// types.
constexpr DudodStartup::Registrar kOrder[] = {
    kGuiFunctionFormatter, kControllerPlatform, kJsControllerManager, kVessaPlatform, kTesselPlatform,
    {"(model rows of the other folders)", &AddModelRowsOfOtherFolders},
    kModel, kQuestModel, kGuildModel, kGuildProtocol, kModelServer, kModelClient,
    kGuiTypes, kClientModel,
    kLoginModel, kLoginSender, kLoginUpdater,
    kProtocol, kProtocolSender, kVessa, kStateMonitor, kStateMonitorSender, kStateMonitorUpdater,
};

// Gives every module type the same signature, returning the base class pointer, so their makers
// fit in one table.
template <class T>
std::shared_ptr<Vessa::Rez::RezModule> Create() {
  return Vessa::Rez::RezModule::Create<T>();
}

// Modules are built from top to bottom, so one that looks up another while being made must stand
// below it. The name is what the AfterModuleBuilt hook receives.
constexpr DudodStartup::Module kModules[] = {
    {"AppSubSystem", &Create<AppSubSystem>},
    {"MappingSubSystem", &Create<MappingSubSystem>},
    {"ResourceSubSystem", &Create<ResourceSubSystem>},
    {"CardImageSubSystem", &Create<CardImageSubSystem>},
    {"GuiSubSystem", &Create<GuiSubSystem>},
    {"DataSubSystem", &Create<DataSubSystem>},
    {"AccountNetworkSubSystem", &Create<AccountNetworkSubSystem>},
    {"GameNetworkSubSystem", &Create<GameNetworkSubSystem>},
    {"GuildNetworkSubSystem", &Create<GuildNetworkSubSystem>},
    {"ControllerSubSystem", &Create<ControllerSubSystem>},
    {"AudioSubSystem", &Create<AudioSubSystem>},
    {"SupportSubSystem", &Create<SupportSubSystem>},
    {"LocalModSubSystem", &Create<LocalModSubSystem>},
    {"Bootstrapper", &Create<Bootstrapper>},
};

// The quit closes the account and game connections through the modules
// that own them; a module without a Close has nothing to close yet.
template <class M>
void CloseModule() {
  // Decided at compile time for each module type: without a Close the body is discarded and the
  // function does nothing, so the type can stand in the closer list before it has one.
  if constexpr (requires(M& m) { m.Close(); }) {
    // Looked up at quit time and not captured at start-up; a module that the mapper does not know
    // is skipped.
    if (const auto m = Vessa::Rez::RezMapper::Global()->Get<M>()) m->Close();
  }
}

}  // namespace

// Returns the hook by reference, so a caller installs one by assigning to it. It starts empty, and
// it must be set before OnCreate to hear of the first module.
std::function<void(std::string_view)>& DudodStartup::AfterModuleBuilt() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

// Null until a component has been created, and again once that one is gone.
std::shared_ptr<DudodStartup> DudodStartup::Instance() { return InstanceRef().Lock(); }
// The spans view constant arrays with static storage, so callers may keep them for as long as the
// program runs.
std::span<const DudodStartup::Registrar> DudodStartup::RegistrarTable() { return kTable; }
std::span<const DudodStartup::Registrar> DudodStartup::RegistrationOrder() { return kOrder; }
std::span<const DudodStartup::Module> DudodStartup::Modules() { return kModules; }

void DudodStartup::OnCreate() {
  RezBehaviour::OnCreate();
  // A second component created while the first is alive stops here: it does not replace the
  // instance, runs no table and adds no mapper entry.
  if (InstanceRef().IsAlive()) return;
  // Set before the registrars and modules run, so code called from them already gets this
  // component from Instance(). `shared_from_this` requires that a shared pointer owns the
  // component by now.
  InstanceRef() = Engine::Ref<DudodStartup>(std::static_pointer_cast<DudodStartup>(shared_from_this()));
  // False when an earlier start-up has already set up the application and its component has since
  // gone, as after a reload of the first scene. The registrars and modules then stay as they are
  // and are not made a second time.
  if (!TesselRezApplication::Instance()) {
    // A fixed test or replay delta is never overridden by this (the engine
    // keeps it).
    GetWorld().GetTime().SetTargetFrameRate(60);
    // Runs ahead of the whole registrar table, so its rows can count on it.
    Infos::CoreInfoFamily::Initialize();
    for (const Registrar& r : kOrder)
      if (r.Construct) r.Construct();
    // Modules are kept by the mapper and the life-cycle actions.
    for (const Module& m : kModules) {
      (void)m.Create();
      // The hook is tested anew for every module, so one that is installed or removed while
      // modules are being built takes effect from that point on.
      if (AfterModuleBuilt()) AfterModuleBuilt()(m.Name);
    }
    // Done after the loop, when all the modules have been made. The closers are listed account,
    // game, guild; they are plain functions that look their module up when called, so no module is
    // kept alive by this list.
    if (const auto app = Vessa::Rez::RezMapper::Global()->Get<AppSubSystem>())
      app->SetQuitClosers({&CloseModule<AccountNetworkSubSystem>, &CloseModule<GameNetworkSubSystem>,
                           &CloseModule<GuildNetworkSubSystem>});
  }
  // Stands outside the block, so it is also called when an application already existed.
  TesselRezApplication::Initialize();
  // Withdrawn when the component goes (Listeners end with it): the mapper
  // answers the earliest registration of a type, so a kept one would hide
  // the start-up of a reloaded first scene behind a destroyed one.
  Listeners += Vessa::Rez::RezMapper::Global()->Provide(GetType(), MapperObject());
}

}  // namespace Vavovi
