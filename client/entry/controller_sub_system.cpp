/*
 * Passes game events, physics-rate updates and a roughly one-second tick to script controllers
 * held in three slots: level, mainline and global. Attach subscribes to Zozad's events and the
 * application's update; from there, events fill or empty the slots, DoAction hands actions to the
 * filled ones, and Update steps them. One shared context goes through the controllers' life calls.
 * A controller may change a slot while it is being called, so the code works on copies of the
 * slots or keeps replaced controllers until the step ends. Detach ends the subscriptions made by
 * Attach.
 */
#include "client/entry/controller_sub_system.h"

#include <utility>

#include "client/app/zozad.h"
#include "client/entry/scripts/game_function.h"
#include "client/entry/scripts/gui_function.h"
#include "client/texts/status_code_helper.h"
#include "framework/data/data_storage.h"
#include "framework/engine/js_controller.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/controller.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/net/network_client.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "model/player/game_data.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::ControllerSubSystem, "Vavovi.ControllerSubSystem", &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {
namespace {

using Vessa::Boxed;
using Vessa::Callback;
using Vessa::NullableString;
using Vessa::Controlling::Controller;
using Vessa::Extensions::JsControllerManager;

// A null name is looked up as an empty one. The result can be null, and the callers treat that as
// having no controller.
std::shared_ptr<Controller> Make(const NullableString& name) {
  return JsControllerManager::GetController(name.value_or(std::string()));
}

}  // namespace

ControllerSubSystem::ControllerSubSystem() : context_(std::make_shared<Vessa::FunctionContext>()) {}

// Detach covers what Attach subscribed. The trigger listener is held apart from that and its
// callback uses this object, so it has to be disposed here as well.
ControllerSubSystem::~ControllerSubSystem() {
  Detach();
  if (triggerListener_) triggerListener_->Dispose();
}

void ControllerSubSystem::AddScriptCatalogues(Vessa::Extensions::JsEnvironment& environment) {
  environment.AddType(VavoviScripts::Functions::GuiFunction::ScriptType());
  environment.AddType(VavoviScripts::Functions::GameFunction::ScriptType());
}

void ControllerSubSystem::OnAwake() {
  RezModule::OnAwake();
  // Without a script environment at this point nothing is added.
  if (const auto& environment = JsControllerManager::Environment()) AddScriptCatalogues(*environment);
}

// Detaching first makes a second call harmless: events would otherwise arrive twice. Each
// subscription goes into attached_, so that one Dispose ends them together; one left out would go
// on calling this object after Detach.
void ControllerSubSystem::Attach() {
  Detach();
  Zozad& z = Zozad::Get();
  attached_ += z.GameLoggedIn.AddActionListener(Callback<void()>::Bind<&ControllerSubSystem::InitializeGlobalController>(*this));
  attached_ += z.UpdateControllerFromMainLine.AddActionListener(
      Callback<void()>::Bind<&ControllerSubSystem::UpdateControllerFromMainLine>(*this));
  attached_ += z.DoControllerAction.AddActionListener(Callback<void(const Vessa::FunctionContextPtr&)>(
      [this](const Vessa::FunctionContextPtr& ctx) { DoAction(ctx); }));
  attached_ += z.DoControllerEvent.AddActionListener(
      Callback<void(const NullableString&)>([this](const NullableString& key) { DoAction(key); }));
  attached_ += z.QueueSlowAction.AddActionListener(
      Callback<void(const Callback<void()>&)>([this](const Callback<void()>& action) { QueueSecondAction(action); }));
  attached_ += z.SetGlobalTriggerEnabled.AddActionListener(Callback<void(const NullableString&, const bool&)>(
      [this](const NullableString& key, const bool& enabled) { SetGlobalTriggerEnabled(key, enabled); }));
  // Reading Zozad's LevelController gives levelKey_, and writing it runs SetLevelController, so
  // the key has no second copy that could drift.
  attached_ += z.LevelController.SetComputed(
      Callback<NullableString()>([this] { return levelKey_; }),
      Callback<void(const NullableString&)>([this](const NullableString& key) { SetLevelController(key); }));
  attached_ += z.ForceReboot.AddActionListener(Callback<void()>::Bind<&ControllerSubSystem::OnForceReboot>(*this));
  attached_ += Vessa::Extensions::Tessel::TesselRezApplication::UpdateAction().AddActionListener(
      Callback<void()>::Bind<&ControllerSubSystem::Update>(*this));
}

void ControllerSubSystem::Detach() {
  // The member is emptied before Dispose runs, so a repeated or nested Detach finds nothing to do.
  if (auto attached = std::exchange(attached_, nullptr)) attached->Dispose();
}

void ControllerSubSystem::OnDestroy() {
  Detach();
  RezModule::OnDestroy();
}

// ---- slots ----

void ControllerSubSystem::LevelController(std::shared_ptr<Controller> controller) {
  // The old controller leaves while it is still in the slot, and the new one is in the slot before
  // it starts, so code they call sees the right one. There is no test for the same controller:
  // setting it again runs Exit, Stop, Start and Enter.
  if (levelController_) {
    levelController_->Exit(context_);
    levelController_->Stop(context_);
  }
  // The old controller may be the one whose Update is running now, so it is handed over to be kept
  // and not simply dropped.
  KeepWhileUpdating(std::exchange(levelController_, std::move(controller)));
  // A copy: the calls below may fill the slot again.
  if (const auto now = levelController_) {
    now->Start(context_);
    now->Enter(context_);
  }
}

void ControllerSubSystem::MainlineController(std::shared_ptr<Controller> controller) {
  if (mainlineController_) {
    mainlineController_->Exit(context_);
    mainlineController_->Stop(context_);
  }
  KeepWhileUpdating(std::exchange(mainlineController_, std::move(controller)));
  if (const auto now = mainlineController_) {
    now->Start(context_);
    now->Enter(context_);
  }
}

void ControllerSubSystem::InitializeGlobalController() {
  // A further login finds the slot filled and changes nothing. If the look-up below fails, the
  // slot is still empty and the next login tries again.
  if (globalController_) return;
  auto controller = Make(NullableString(std::string(GlobalControllerKey)));
  if (!controller) throw Vessa::InvalidOperationException("Global controller not found.");
  globalController_ = controller;
  controller->Enter(context_);
  // The triggers switched off in the save are applied after Enter, so the saved state has the last
  // word over what entering sets up.
  if (const auto& cache = VavoviClientGlobal::DataCache(); cache && cache->Data()) {
    // A copy: a trigger's switch may change the save.
    const auto disabled = cache->Data()->DisabledClientGlobalTriggers;
    for (const auto& key : disabled) controller->SetTriggerEnabled(key.value_or(std::string()), false);
  }
  if (!triggerListener_) {
    triggerListener_ = VavoviClientGlobal::DataCache()->ClientGlobalTriggerUpdated.AddListener(
        Callback<void(const std::shared_ptr<Protocol::ClientGlobalTriggerNotify>&)>(
            [this](const std::shared_ptr<Protocol::ClientGlobalTriggerNotify>& n) {
              DataCache_ClientGlobalTriggerUpdated(n);
            }));
  }
}

void ControllerSubSystem::DataCache_ClientGlobalTriggerUpdated(
    const std::shared_ptr<Protocol::ClientGlobalTriggerNotify>& notify) {
  // A notice that comes before the global controller exists is dropped. The switch is set directly
  // and not through SetGlobalTriggerEnabled, which would send a request back to the server.
  if (!globalController_ || !notify) return;
  globalController_->SetTriggerEnabled(notify->Key.value_or(std::string()), notify->Enabled);
}

void ControllerSubSystem::UpdateControllerFromMainLine() {
  const auto config = Model::DudodGameConfig::Default();
  if (config && config->EnableTutorial) {
    // The last main level decides: with 3 levels, the one at index 2. With none the key stays
    // null, and SetMainlineTutorial then looks up an empty name.
    NullableString key;
    if (const auto& cache = VavoviClientGlobal::DataCache(); cache && cache->MainLevelCount() > 0)
      if (const auto last = cache->GetMainLevelAt(cache->MainLevelCount() - 1)) key = last->Level;
    SetMainlineTutorial(key);
    return;
  }
  levelKey_ = std::nullopt;
  LevelController(nullptr);
}

void ControllerSubSystem::SetMainlineTutorial(const NullableString& levelKey) {
  const auto info = Vessa::DataStorage::GetObject<Model::MainLevelInfo>(levelKey.value_or(std::string()));
  if (info) {
    MainlineController(Make(info->Tutorial));
    // The slot is tested and not the look-up's result, since Start or Enter may have changed it. A
    // tutorial without a controller leaves it empty and falls through to the null message.
    if (mainlineController_) {
      Vessa::Logs::LogDebug(Boxed("Set Mainline JsController : " + info->Tutorial.value_or(std::string())));
      return;
    }
  } else {
    MainlineController(nullptr);
  }
  Vessa::Logs::LogDebug(Boxed("Set Mainline JsController : null"));
}

void ControllerSubSystem::SetLevelController(const NullableString& levelKey) {
  // The same key does not restart a running level, and null on an empty slot does nothing.
  if (levelKey == levelKey_) return;
  if (!levelKey) {
    LevelController(nullptr);
    levelKey_ = std::nullopt;
    Vessa::Logs::LogDebug(Boxed("Set Level JsController : null"));
    return;
  }
  const auto info = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(*levelKey);
  if (!info) {
    LevelController(nullptr);
    levelKey_ = std::nullopt;
    Vessa::Logs::LogError(Boxed("Set Level JsController Failed : " + *levelKey));
    return;
  }
  // While the new controller starts and enters, levelKey_ still holds the earlier key; it is
  // updated below, once the slot is known to be filled.
  LevelController(Make(info->Controller));
  if (levelController_) {
    Vessa::Logs::LogDebug(Boxed("Set Level JsController : " + info->Controller.value_or(std::string())));
    levelKey_ = levelKey;
  } else {
    Vessa::Logs::LogDebug(Boxed("Set Level JsController : null"));
    // A key that gave no controller is not kept, so asking for it again makes a new attempt and is
    // not skipped as unchanged.
    levelKey_ = std::nullopt;
  }
}

void ControllerSubSystem::OnForceReboot() {
  // The global controller stays. Clearing the key matters: if it remained, setting the same level
  // after the reboot would return early and leave the slot empty.
  LevelController(nullptr);
  levelKey_ = std::nullopt;
  MainlineController(nullptr);
}

// ---- events ----

void ControllerSubSystem::DoAction(const NullableString& eventKey) {
  DoAction(std::make_shared<Vessa::FunctionContext>(eventKey));
}

void ControllerSubSystem::DoAction(const Vessa::FunctionContextPtr& ctx) {
  // Copies: a controller's action may replace a slot.
  const auto level = levelController_, mainline = mainlineController_, global = globalController_;
  // The three share one context, so what the level controller changes in it is seen by the
  // mainline and then the global controller.
  if (level) level->DoAction(ctx);
  if (mainline) mainline->DoAction(ctx);
  if (global) global->DoAction(ctx);
}

// ---- the tick ----

void ControllerSubSystem::QueueSecondAction(Callback<void()> action) {
  // An empty action is refused here, where the caller can be found, and not later in the tick that
  // would run it.
  if (!action) throw Vessa::ArgumentNullException("action");
  secondActionQueue_.QueueAction(std::move(action));
}

// The tick runs 50 times a second: instead of holding a reference to each
// controller for the step, a controller a slot lets go during the step is
// kept until the step ends, so each of the three seen at the start is still
// there to be updated even when an earlier one empties or refills its slot.
class ControllerSubSystem::Updating {
public:
  // A count and not a flag, so that a nested update does not release controllers the outer one
  // still uses.
  explicit Updating(ControllerSubSystem& owner) : owner_(owner) { ++owner_.updating_; }
  ~Updating() {
    if (--owner_.updating_ == 0 && !owner_.kept_.empty()) {
      // A controller's destructor may set a slot again: start from a clean list.
      auto kept = std::move(owner_.kept_);
      // A moved-from vector may hold anything the standard allows, so it is cleared. The
      // controllers themselves die with the local list at the end of this block.
      owner_.kept_.clear();
    }
  }
  // A copy would lower the count a second time.
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;

private:
  ControllerSubSystem& owner_;
};

void ControllerSubSystem::KeepWhileUpdating(std::shared_ptr<Controller> old) {
  // Outside an update nothing is kept, and the controller dies on return if this was the last
  // reference.
  if (old && updating_ > 0) kept_.push_back(std::move(old));
}

void ControllerSubSystem::Update() {
  {
    // The inner block ends before the tick below, so controllers replaced in this step are
    // released before queued actions run.
    const Updating updating(*this);
    // The three are read before the first one runs, so a controller put into a slot during this
    // step gets its first update in the next.
    Controller* const level = levelController_.get();
    Controller* const mainline = mainlineController_.get();
    Controller* const global = globalController_.get();
    if (level) level->Update(context_);
    if (mainline) mainline->Update(context_);
    if (global) global->Update(context_);
  }
  // The check sees the time gathered before this step, so a tick comes one
  // second plus up to one step after the last, never sooner.
  if (queueWaitTime_ > 1.0f) SecondTick();
  // Without a world the wait does not grow and no tick comes. With steps of 0.3 s after a tick,
  // the check sees 0.3, 0.6, 0.9 and then 1.2, so the next tick comes four steps later.
  Engine::World* world = Engine::World::Current();
  queueWaitTime_ += world ? world->GetTime().FixedDeltaTime() : 0.0f;
}

void ControllerSubSystem::SecondTick() {
  // The excess is dropped and not carried over: a wait of 1.2 restarts at 0, not at 0.2.
  queueWaitTime_ = 0;
  // The queue logs a throwing action and runs the rest, so the tick always
  // completes.
  secondActionQueue_.Update();
  const auto& client = VavoviClientGlobal::GameClient();
  // Having no client counts as a signal that is not weak. The shared value is written on a change
  // only, not on each tick.
  const bool weak = client && client->IsSignalWeak();
  if (weak != lastSignalWeak_) {
    lastSignalWeak_ = weak;
    Zozad::Get().IsGameSignalWeak.SetValue(weak);
  }
  if (client) client->HealthCheck();
  // Runs last, so listeners find the signal state of this tick already set.
  Zozad::Get().SecondAction.Invoke();
}

// ---- global triggers ----

void ControllerSubSystem::SetGlobalTriggerEnabled(const NullableString& key, bool enabled) {
  // Without a global controller the switch is neither applied nor sent.
  if (!globalController_) return;
  const std::string name = key.value_or(std::string());
  // An unchanged switch sends no request. A changed one is applied locally first, without waiting
  // for the server's answer.
  if (globalController_->GetTriggerEnabled(name) == enabled) return;
  globalController_->SetTriggerEnabled(name, enabled);
  auto request = std::make_shared<Protocol::SetClientGlobalTrigger>();
  request->Key = key;
  request->Enabled = enabled;
  // Nothing is undone on error; the continuations hold only the key.
  VavoviClientGlobal::Sender()
      ->SendSetClientGlobalTrigger(request, Vessa::Networking::NetworkDeliveryMethods::Default, TriggerChannel)
      ->OnResult(Callback<void(const std::shared_ptr<Protocol::SetClientGlobalTriggerResult>&)>(
          [name, enabled](const std::shared_ptr<Protocol::SetClientGlobalTriggerResult>&) {
            Vessa::Logs::LogInfo(Boxed("ClientGlobalTrigger " + name + " = " + (enabled ? "True" : "False")));
          }))
      .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
        Vessa::Logs::LogError(
            Boxed(Client::StatusCodeHelper::GetText(error ? error->StatusCode : NullableString())));
      }));
}

}  // namespace Vavovi
