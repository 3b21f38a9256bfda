#pragma once
// The controller module: the client's three script controller slots (the
// current level's, the main-line tutorial's and the client-wide global
// one), their per-step update, the events passed to them, the global
// controller's triggers, and the client's one-second tick, on which the
// slow action queue runs, the weak-signal flag is refreshed, the game
// connection's health is checked and "Controller.Actions.SecondAction" is
// fired.
//
// The slots are always visited level, main line, global, with one context
// for every life-cycle call. Filling a slot always exits and stops the old
// controller and starts and enters the new one: script controllers are
// fresh on every request, so there is nothing to compare.
//
// Lifetime: every subscription belongs to the module and ends with it; the
// continuation of a trigger request holds nothing of the module.
//
// Main thread only (QueueSecondAction: any thread).
#include <memory>
#include <string_view>
#include <vector>

#include "framework/engine/rez_module.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/text.h"

namespace Vessa::Controlling {
class Controller;
}
namespace Vessa::Extensions {
class JsEnvironment;
}
namespace Vavovi::Protocol {
struct ClientGlobalTriggerNotify;
}

namespace Vavovi {

class ControllerSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

  // The data key of the global controller's script.
  static constexpr std::string_view GlobalControllerKey = "Tutorial.ClientGlobalController";
  // The channel of the trigger requests.
  static constexpr std::int32_t TriggerChannel = 2;

  // The start-up makes it with RezModule::Create<ControllerSubSystem>();
  // tests may make one themselves and call Attach/Detach.
  ControllerSubSystem();
  ~ControllerSubSystem() override;

  // What OnStart does: the listeners in their order, the fixed step last.
  // Detach removes them all.
  void Attach();
  void Detach();

  // The types the script catalogues give every controller made afterwards
  // (the GUI and the board catalogues; each adds its row here when it is
  // written).
  static void AddScriptCatalogues(Vessa::Extensions::JsEnvironment& environment);

  const Vessa::NullableString& LevelKey() const { return levelKey_; }
  void LevelKey(Vessa::NullableString key) { levelKey_ = std::move(key); }
  const std::shared_ptr<Vessa::Controlling::Controller>& LevelController() const { return levelController_; }
  void LevelController(std::shared_ptr<Vessa::Controlling::Controller> controller);
  const std::shared_ptr<Vessa::Controlling::Controller>& MainlineController() const { return mainlineController_; }
  void MainlineController(std::shared_ptr<Vessa::Controlling::Controller> controller);
  const std::shared_ptr<Vessa::Controlling::Controller>& GlobalController() const { return globalController_; }
  // The one context of every life-cycle call.
  const Vessa::FunctionContextPtr& Context() const { return context_; }

  // Runs `action` on the next one-second tick; a null action is an
  // argument-null error.
  void QueueSecondAction(Vessa::Callback<void()> action);
  // One fixed step: the three controllers, then, when more than a second
  // has gathered, the tick.
  void Update();
  // "Controller.Actions.UpdateController".
  void UpdateControllerFromMainLine();
  void SetMainlineTutorial(const Vessa::NullableString& levelKey);
  // "Controller.Actions.LevelController" written.
  void SetLevelController(const Vessa::NullableString& levelKey);
  void DoAction(const Vessa::NullableString& eventKey);
  void DoAction(const Vessa::FunctionContextPtr& ctx);
  void SetGlobalTriggerEnabled(const Vessa::NullableString& key, bool enabled);
  // "GameConnection.GameLoggedIn": makes the global controller once; an
  // invalid-operation error "Global controller not found." without its
  // script (the next login tries again).
  void InitializeGlobalController();
  void DataCache_ClientGlobalTriggerUpdated(const std::shared_ptr<Protocol::ClientGlobalTriggerNotify>& notify);
  // "GameConnection.Actions.ForceReboot": the level slot, then the main
  // line's; the global controller stays.
  void OnForceReboot();

  float QueueWaitTime() const { return queueWaitTime_; }

protected:
  void OnAwake() override;
  void OnStart() override { Attach(); }
  void OnDestroy() override;

private:
  class Updating;
  void SecondTick();
  // Keeps a controller a slot let go of until the running step ends.
  void KeepWhileUpdating(std::shared_ptr<Vessa::Controlling::Controller> old);

  float queueWaitTime_ = 0;
  std::shared_ptr<Vessa::Controlling::Controller> globalController_;
  std::shared_ptr<Vessa::Controlling::Controller> mainlineController_;
  std::shared_ptr<Vessa::Controlling::Controller> levelController_;
  int updating_ = 0;
  std::vector<std::shared_ptr<Vessa::Controlling::Controller>> kept_;
  Vessa::FunctionContextPtr context_;
  Vessa::Collections::ActionQueue secondActionQueue_;
  bool lastSignalWeak_ = false;
  Vessa::NullableString levelKey_;
  std::shared_ptr<Vessa::DisposeCollector> attached_;
  // The data cache's trigger listener, from the global controller's making.
  std::shared_ptr<Vessa::IDisposable> triggerListener_;
};

}  // namespace Vavovi
