// The start-up on a headless world: the tables it builds from, the one-time
// construction, the instance check and what it leaves in the mapper. The
// start-up runs once per process, so the suite shares one run.
#include "client/entry/dudod_startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/app/app_sub_system.h"
#include "client/app/data_sub_system.h"
#include "client/app/local_mod_sub_system.h"
#include "client/entry/client_components.h"
#include "client/entry/controller_sub_system.h"
#include "client/entry/mapping_sub_system.h"
#include "client/entry/application_modules.h"
#include "client/entry/own_process_test_support.h"
#include "client/viewobjects/gui_service.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/action_queue.h"
#include "protocol/core/protocol_sender.h"
#include "framework/engine/rez_module.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/object_type.h"
#include "framework/types/type_family.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;

// Copies one string member out of each row, picked by a pointer to member, so that a whole table
// is compared with a literal list in one EXPECT_EQ. That comparison covers length, order and
// spelling together. The rows' string views become owned strings here.
std::vector<std::string> Names(auto rows, auto field) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.emplace_back(r.*field);
  return out;
}

// Order counts as well as content: the two vectors are compared element by element, so a row that
// merely moves fails too.
TEST(StartupTables, RegistrarsAreTheTablesTwentyTwo) {
  const std::vector<std::string> expected = {
      "GuiFunctionFormatter", "ControllerPlatformFormatter", "JsControllerManager", "VessaPlatformFormatter",
      "TesselPlatformFormatter", "ClientModelFormatter", "GuiTypesFormatter", "LoginModelFormatter",
      "LoginModelSenderInitializer", "LoginModelUpdaterInitializer", "ModelFormatter", "QuestModelFormatter",
      "GuildModelFormatter", "GuildProtocolFormatter", "ModelServerFormatter", "ModelClientFormatter",
      "ProtocolFormatter", "ProtocolSenderInitializer", "VessaFormatter", "StateMonitorModelFormatter",
      "StateMonitorModelSenderInitializer", "StateMonitorModelUpdaterInitializer"};
  EXPECT_EQ(Names(DudodStartup::RegistrarTable(), &DudodStartup::Registrar::Name), expected);
  // A null Construct is allowed in the table for a registrar that is not written yet. This loop
  // demands that none is left, and a new row with a null function fails here under its name.
  for (const auto& r : DudodStartup::RegistrarTable()) EXPECT_NE(r.Construct, nullptr) << r.Name;
}

// Each step's name is mapped to its index in the running order. The map then answers three
// questions: whether a name runs twice, whether a table row is absent, and which of two families
// comes first.
TEST(StartupTables, RegistrationRunsEveryRowOnceAndNestedFamiliesFirst) {
  std::map<std::string, std::size_t> position;
  std::size_t i = 0;
  for (const auto& r : DudodStartup::RegistrationOrder()) {
    // emplace refuses a name that is already there, which reports the duplicate. The index moves
    // on in either case, so later rows keep their true place.
    EXPECT_TRUE(position.emplace(std::string(r.Name), i++).second) << r.Name << " twice";
  }
  for (const auto& r : DudodStartup::RegistrarTable())
    EXPECT_EQ(position.count(std::string(r.Name)), 1u) << r.Name << " never runs";
  // With 22 table rows this expects 23 steps. Names are unique and each table row was looked up
  // above, so exactly one step can be foreign to the table, and the next line says which.
  EXPECT_EQ(position.size(), DudodStartup::RegistrarTable().size() + 1) << "one step besides the table: the added rows";
  // This one is an ASSERT because the loop at the end reads positions with operator[], which
  // inserts 0 for an unknown name. An absent "before" step would then look like the very first one
  // and pass.
  ASSERT_EQ(position.count("(model rows of the other folders)"), 1u);
  // before, after
  const std::pair<const char*, const char*> nesting[] = {
      {"(model rows of the other folders)", "ModelFormatter"},
      {"ModelFormatter", "QuestModelFormatter"},
      {"ModelFormatter", "GuildModelFormatter"},
      {"ModelFormatter", "GuildProtocolFormatter"},
      {"ModelFormatter", "LoginModelFormatter"},
      {"GuiTypesFormatter", "ClientModelFormatter"},
      {"ModelFormatter", "ClientModelFormatter"},
      {"QuestModelFormatter", "ClientModelFormatter"},
      {"GuildModelFormatter", "ClientModelFormatter"},
      {"LoginModelFormatter", "LoginModelSenderInitializer"},
      {"LoginModelFormatter", "LoginModelUpdaterInitializer"},
      {"ProtocolFormatter", "ProtocolSenderInitializer"},
      {"StateMonitorModelFormatter", "StateMonitorModelSenderInitializer"},
      {"StateMonitorModelFormatter", "StateMonitorModelUpdaterInitializer"},
  };
  // Only the relative order of each pair is checked. Families that do not nest may change places
  // in the running order without touching this list.
  for (const auto& [before, after] : nesting) EXPECT_LT(position[before], position[after]) << before << " < " << after;
}

// The literal list pins the order here, while the run tests further down derive what they expect
// from Modules() itself. A deliberate change of the order is therefore edited in this one list,
// apart from the few module names those tests mention.
TEST(StartupTables, ModulesAreTheFourteenInTheirOrder) {
  const std::vector<std::string> expected = {
      "AppSubSystem", "MappingSubSystem", "ResourceSubSystem", "CardImageSubSystem", "GuiSubSystem",
      "DataSubSystem", "AccountNetworkSubSystem", "GameNetworkSubSystem", "GuildNetworkSubSystem",
      "ControllerSubSystem", "AudioSubSystem", "SupportSubSystem", "LocalModSubSystem", "Bootstrapper"};
  EXPECT_EQ(Names(DudodStartup::Modules(), &DudodStartup::Module::Name), expected);
}

// Checks the two rule tables by name, then which rows already have their Apply function. The
// tables hold 20 and 10 names, five of them in both, which makes 25 distinct names. Taking away
// the 21 filled ones leaves four pending: PopUpWindowComponent, Gui_Item_CastleBehavior,
// GamePetComponent and GameBuffComponent.
TEST(StartupTables, MappingRulesAreTheFullListWithThePendingRowsNamed) {
  const std::vector<std::string> doNotProvide = {
      "PopUpWindowComponent", "Gui_CardItemBehavior", "Gui_SpanBehavior", "Gui_Item_CastleBehavior",
      "Gui_Item_HotpotBehavior", "Gui_Item_ShopCardBehavior", "Gui_Item_ShopChestBehavior",
      "Gui_Slot_EquipBehavior", "Gui_Slot_CookingBehavior", "Gui_Slot_HotpotBehavior", "Gui_NaviBarItemBehavior",
      "Gui_SpanVerticleLayoutBehavior", "Gui_LevelSelectItemBehavior", "Gui_LevelIslandItemBehavior",
      "Gui_Item_BattleBehavior", "Gui_Item_TVBattleBehavior", "Gui_Item_TVCardBehavior", "GamePetComponent",
      "GameBuffComponent", "ScreenDragPageComponent"};
  EXPECT_EQ(Names(MappingSubSystem::DoNotProvideRows(), &MappingSubSystem::DoNotProvideRow::Type), doNotProvide);
  const std::vector<std::string> views = {
      "Gui_HeaderBehavior", "Gui_PageCardBehavior", "Gui_CardItemBehavior", "Gui_MainUIBehavior",
      "Gui_PageHomeBehavior", "Gui_Slot_HotpotBehavior", "Gui_Slot_CookingBehavior", "Gui_Item_HotpotBehavior",
      "Gui_Slot_EquipBehavior", "Gui_Item_CatChallengeBehavior"};
  EXPECT_EQ(Names(MappingSubSystem::MediatorRows(), &MappingSubSystem::MediatorRow::View), views);
  for (const auto& r : MappingSubSystem::MediatorRows()) {
    std::string mediator(r.View);
    // The mediator's name follows from the view's: the eight letters of the last "Behavior" are
    // swapped, so Gui_HeaderBehavior gives Gui_HeaderMediator. A view without that word would make
    // rfind return npos and replace throw std::out_of_range.
    mediator.replace(mediator.rfind("Behavior"), 8, "Mediator");
    EXPECT_EQ(r.Mediator, mediator);
  }
  // Every row waits for its view type; a row that gains its rule leaves
  // this list.
  std::set<std::string> pending(doNotProvide.begin(), doNotProvide.end());
  // A name that stands in both tables is one entry in the set, so erasing it once demands a rule
  // from both of its rows.
  pending.insert(views.begin(), views.end());
  // The main screen's rows call the rules its pages library sets.
  for (const char* filled : {"Gui_SpanBehavior", "Gui_NaviBarItemBehavior", "Gui_SpanVerticleLayoutBehavior",
                             "ScreenDragPageComponent", "Gui_HeaderBehavior", "Gui_MainUIBehavior",
                             "Gui_PageHomeBehavior", "Gui_LevelIslandItemBehavior",
                             "Gui_LevelSelectItemBehavior", "Gui_Slot_CookingBehavior", "Gui_Slot_HotpotBehavior",
                             "Gui_Item_HotpotBehavior", "Gui_CardItemBehavior", "Gui_PageCardBehavior",
                             "Gui_Slot_EquipBehavior", "Gui_Item_ShopCardBehavior", "Gui_Item_ShopChestBehavior",
                             "Gui_Item_BattleBehavior", "Gui_Item_TVBattleBehavior", "Gui_Item_TVCardBehavior",
                             "Gui_Item_CatChallengeBehavior"})
    pending.erase(filled);
  // The equality works in both directions. A filled row that loses its function fails, and so does
  // a pending row that gains one while its name is still missing from the list above.
  for (const auto& r : MappingSubSystem::DoNotProvideRows())
    EXPECT_EQ(r.Apply == nullptr, pending.count(std::string(r.Type)) == 1) << r.Type;
  for (const auto& r : MappingSubSystem::MediatorRows())
    EXPECT_EQ(r.Apply == nullptr, pending.count(std::string(r.View)) == 1) << r.View;
}

// One world and one start-up for the process, as in the program. The
// modules it builds stay for the process, and a shell started by a later
// suite would wake them with that suite's world gone, so the suite runs in
// a process of its own (a shuffled whole run used to crash in a later suite
// on what these modules kept).
class StartupRun : public ::testing::Test {
protected:
  // The order matters: component types are registered before one is created by name, and the
  // listeners and the module hook are in place before the start-up exists, because its creation
  // already fires both life-cycle actions.
  static void SetUpTestSuite() {
    // In a process that is not the suite's own nothing is built and world_ stays null, which is
    // what the tear-down checks first.
    if (!Testing::OwnProcessSuite::RunsHere("StartupRun")) return;
    world_ = new Engine::World();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    RegisterClientComponents(world_->Components());
    // One listener counts how often the action itself fires, whatever the number of modules, so
    // one firing for all fourteen gives 1.
    awakes_ = Vessa::Rez::RezModule::AwakeAction().AddActionListener(Vessa::Callback<void()>([] { ++awakeCount_; }));
    starts_ = Vessa::Rez::RezModule::StartAction().AddActionListener(Vessa::Callback<void()>([] { ++startCount_; }));
    // A marker right behind each module on the life-cycle actions, and,
    // from its start on, on the fixed step: each marker runs just after its
    // module's hook.
    DudodStartup::AfterModuleBuilt() = [](std::string_view name) {
      // The view is copied because the markers below run long after this call has returned. Each
      // lambda then carries its own copy of the name.
      const std::string n(name);
      keep_.push_back(Vessa::Rez::RezModule::AwakeAction().AddActionListener(
          Vessa::Callback<void()>([n] { lifeCycle_.push_back("awake " + n); })));
      keep_.push_back(Vessa::Rez::RezModule::StartAction().AddActionListener(Vessa::Callback<void()>([n] {
        const auto mapper = Vessa::Rez::RezMapper::Global();
        // The mapper is asked at the moment the marker runs, so the suffixes record what the
        // starts up to this one have provided.
        lifeCycle_.push_back("start " + n + (mapper->Get<Protocol::ProtocolSender>() ? " sender" : "") +
                             (mapper->Get<Functions::IGuiService>() ? " gui" : ""));
        keep_.push_back(TesselRezApplication::UpdateAction().AddActionListener(Vessa::Callback<void()>([n] {
          // Recording is off except during the one test that looks at ticks, so steps made by the
          // other tests leave no entries.
          if (!recordTicks_) return;
          const auto controller = Vessa::Rez::RezMapper::Global()->Get<ControllerSubSystem>();
          ticks_.push_back(n);
          // The value -1 marks a tick at which the mapper held no controller module.
          waits_.push_back(controller ? controller->QueueWaitTime() : -1.0f);
        })));
      })));
    };
    // The component is made by its registered name. The pointer is null if the name is unknown,
    // which TheFirstBuildsTheApplicationOnce asserts against.
    first_ = world_->CreateObject("Startup")->AddComponentByName("DudodStartup");
  }
  // The hook goes back to its empty default and the listeners are disposed before the shell quits,
  // so no marker records the shutdown. The world is deleted last and is still there while Quit
  // runs.
  static void TearDownTestSuite() {
    if (!world_) return;
    DudodStartup::AfterModuleBuilt() = nullptr;
    for (const auto& k : keep_) k->Dispose();
    keep_.clear();
    awakes_->Dispose();
    starts_->Dispose();
    TesselRezApplication::Quit();
    delete world_;
    world_ = nullptr;
  }
  void SetUp() override { Testing::OwnProcessSuite::ReportCopy("StartupRun"); }
  // Looks the start-up up through the mapper, while Instance() is the class's own answer. The
  // tests compare both, since a start-up must pass the instance check before it is provided.
  static std::shared_ptr<DudodStartup> Provided() {
    return Vessa::Rez::RezBehaviour::Get<DudodStartup>();
  }

  static inline Engine::World* world_ = nullptr;
  // A plain pointer to the current start-up. A test that destroys that component has to store the
  // successor here, because the other tests compare against it.
  static inline Engine::Component* first_ = nullptr;
  static inline int awakeCount_ = 0;
  static inline int startCount_ = 0;
  static inline std::shared_ptr<Vessa::IDisposable> awakes_, starts_;
  static inline std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
  static inline std::vector<std::string> lifeCycle_;
  static inline std::vector<std::string> ticks_;
  // Runs parallel to ticks_ for the module markers. The "queue" entry is added to ticks_ alone, so
  // the indices agree only up to that entry.
  static inline std::vector<float> waits_;
  static inline bool recordTicks_ = false;
};

std::vector<std::string> ModuleNames() { return Names(DudodStartup::Modules(), &DudodStartup::Module::Name); }

// The expected record is fourteen "awake" lines followed by fourteen "start" lines. Comparing the
// whole list also shows that no start slips in between two awakes.
TEST_F(StartupRun, EveryAwakeComesBeforeTheFirstStartBothInConstructionOrder) {
  std::vector<std::string> expected;
  for (const auto& n : ModuleNames()) expected.push_back("awake " + n);
  // What each start left: the application module provides the sender, the
  // GUI module the GUI service, so later markers see them and earlier ones
  // do not.
  bool cache = false, gui = false;
  // The flags stay set once their module is reached. AppSubSystem is first, so all start lines end
  // in " sender"; GuiSubSystem is fifth, so the lines run "start CardImageSubSystem sender", then
  // "start GuiSubSystem sender gui".
  for (const auto& n : ModuleNames()) {
    cache = cache || n == "AppSubSystem";
    gui = gui || n == "GuiSubSystem";
    expected.push_back("start " + n + (cache ? " sender" : "") + (gui ? " gui" : ""));
  }
  EXPECT_EQ(lifeCycle_, expected);
}

TEST_F(StartupRun, TheFixedStepReachesTheModulesInStartOrderThenTheShellsQueue) {
  ticks_.clear();
  waits_.clear();
  recordTicks_ = true;
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([] { ticks_.push_back("queue"); }));
  // A single Step need not contain a fixed step, so the world is stepped until the fixed clock has
  // moved.
  const auto fixedBefore = world_->GetTime().FixedTime();
  while (world_->GetTime().FixedTime() == fixedBefore) world_->Step();
  recordTicks_ = false;
  std::vector<std::string> expected = ModuleNames();
  expected.push_back("queue");
  // One Step may hold several fixed steps and leave more than the fifteen expected entries. Only
  // the first fifteen are compared, and this ASSERT keeps the iterator range below within the
  // vector.
  ASSERT_GE(ticks_.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(ticks_.begin(), ticks_.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  // The controller module's tick moves its gathered time: the markers
  // behind the modules before it see the old time, those behind it the new.
  ASSERT_GE(waits_.size(), ModuleNames().size());
  const auto names = ModuleNames();
  bool after = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    after = after || names[i] == "ControllerSubSystem";
    // The first marker's value is the reference for the old time. ControllerSubSystem has index 9,
    // so entries 0 to 8 must equal waits_[0] and entries 9 to 13 must differ from it.
    EXPECT_EQ(waits_[i] != waits_[0], after) << names[i];
  }
}

TEST_F(StartupRun, TheFirstBuildsTheApplicationOnce) {
  ASSERT_NE(first_, nullptr) << "the component type is registered";
  EXPECT_TRUE(TesselRezApplication::Instance());
  EXPECT_EQ(DudodStartup::Instance().get(), first_);
  EXPECT_EQ(Provided().get(), first_);
  EXPECT_EQ(world_->GetTime().TargetFrameRate(), 60);
  EXPECT_EQ(awakeCount_, 1);
  EXPECT_EQ(startCount_, 1);
  const Vessa::Type* types[] = {
      &AppSubSystem::StaticType(), &MappingSubSystem::StaticType(), &ResourceSubSystem::StaticType(),
      &CardImageSubSystem::StaticType(), &GuiSubSystem::StaticType(), &DataSubSystem::StaticType(),
      &AccountNetworkSubSystem::StaticType(), &GameNetworkSubSystem::StaticType(),
      &GuildNetworkSubSystem::StaticType(), &ControllerSubSystem::StaticType(), &AudioSubSystem::StaticType(),
      &SupportSubSystem::StaticType(), &LocalModSubSystem::StaticType(), &Bootstrapper::StaticType()};
  // The lookup goes by run-time type, which lets one loop cover fourteen unrelated classes and
  // name the missing one.
  for (const Vessa::Type* t : types) EXPECT_TRUE(Vessa::Rez::RezMapper::Global()->Get(*t)) << t->FullName();
}

// A multiset keeps duplicates, so a family registered twice shows up as an extra entry. A family
// without a name becomes an empty string, which is not in the expected list and fails as well.
TEST_F(StartupRun, TheRegistryHoldsEachFamilyOfTheTableOnce) {
  std::multiset<std::string> families;
  for (const auto& f : Vessa::ObjectType::Families()) families.insert(f->GetName().value_or(""));
  const std::multiset<std::string> expected = {
      "*System",  // the framework's own types, there before any registrar
      "VavoviScripts.Functions.GuiFunction", "Vessa.Extensions.ControllerPlatform", "Vessa.VessaPlatform", "Vessa.Extensions.Tessel.TesselPlatform",
      "Vavovi.ClientModel.ClientModel", "Vavovi.Functions.GuiTypes", "Vavovi.LoginModel.LoginModel",
      "Vavovi.Model.Model", "Vavovi.QuestModel.QuestModel", "Vavovi.GuildModel.GuildModel",
      "Vavovi.GuildProtocol.GuildProtocol", "Vavovi.Model.ModelServer", "Vavovi.Model.ModelClient",
      "Vavovi.Protocol.Protocol", "StateMonitoring.StateMonitorModel"};
  EXPECT_EQ(families, expected);
}

TEST_F(StartupRun, ASecondBesideALiveOneDoesNothing) {
  auto* second = world_->CreateObject("Second")->AddComponent<DudodStartup>();
  EXPECT_EQ(DudodStartup::Instance().get(), first_);
  EXPECT_EQ(Provided().get(), first_) << "the second is not provided";
  EXPECT_NE(second, first_);
  world_->Destroy(&second->GetSceneObject());
  // Lets the destruction go through, so that the second component is gone before another test
  // runs.
  world_->Step();
}

TEST_F(StartupRun, ALaterOneWhileTheShellLivesBuildsNothingAndBecomesTheInstance) {
  // Both are fetched before the old start-up is destroyed. Comparing the pointers afterwards
  // proves that the same shell and module are still in use, which a mere check for presence would
  // not.
  const auto shell = TesselRezApplication::Instance();
  const auto app = Vessa::Rez::RezMapper::Global()->Get(AppSubSystem::StaticType());
  world_->Destroy(&first_->GetSceneObject());
  world_->Step();
  EXPECT_FALSE(DudodStartup::Instance()) << "a destroyed start-up counts as absent";
  auto* later = world_->CreateObject("Later")->AddComponent<DudodStartup>();
  first_ = later;
  EXPECT_EQ(DudodStartup::Instance().get(), later);
  EXPECT_EQ(Provided().get(), later);
  EXPECT_EQ(TesselRezApplication::Instance(), shell);
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get(AppSubSystem::StaticType()), app) << "no module is built again";
  // The counters still hold the single firing from the suite's set-up; a rebuilt application would
  // have raised them to 2.
  EXPECT_EQ(awakeCount_, 1);
  EXPECT_EQ(startCount_, 1);
}

}  // namespace
}  // namespace Vavovi
