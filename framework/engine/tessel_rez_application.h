#pragma once
// The application shell: installs the engine's framework device, creates the
// one application module, fires the module life-cycle actions, and gives the
// client its tick. Every fixed step of the engine the persistent scene object
// "[TesselRez]" (TesselRezSingleton) fires "UpdateAction"; its listeners run
// in subscription order, which is module start order, and the application's
// own queue pump, subscribed last at start-up, drains the main-thread action
// queue. Everything other threads hand to the main thread runs from there.
//
// Threads: main thread only, except QueueAction (any thread).
#include <functional>
#include <memory>
#include <mutex>

#include "framework/engine/development_monitor.h"
#include "framework/engine/rez_module.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/disposable.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_property.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Vessa::Extensions::Tessel {

class TesselRezApplication final : public Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

  // "UpdateAction": the tick, fired once per fixed step. Inline, as every
  // tick reaches it: a call and a return are a fair share of a tick's cost.
  static const Rez::RezAction<>& UpdateAction() {
    static const Rez::RezAction<> update{Rez::RezTree::Global(), "UpdateAction"};
    return update;
  }
  // "SccondAction": declared only; the game's one-second tick is its own.
  static const Rez::RezAction<>& SecondAction();
  // "IsDataLoaded": declared only.
  static Rez::RezPropertyCached<bool>& IsDataLoaded();
  // "DelayCall": declared only.
  static const Rez::RezAction<float, Callback<void()>>& DelayCall();
  static constexpr bool UseMonitorData = false;

  // Boots the shell once: device, the scene-object resolver of the global
  // mapper (TesselObjectResolver), application module, "Component.Awake",
  // then "Component.Start". A second call while running does nothing.
  static void Initialize();
  // Fires "Component.Stop" then "Component.Destroy" and forgets the
  // application; nothing when none runs. The device stays installed.
  static void Quit();
  // The running application, or null.
  static std::shared_ptr<TesselRezApplication> Instance();
  // True on the Android and iPhone players.
  static bool IsPublishingPlatform();

  // Appends to the main-thread queue; runs on a later tick, in order. A null
  // action is an absent-argument error.
  void QueueAction(Callback<void()> action);
  // How many actions wait for the next tick.
  std::size_t QueuedCount() const { return actionQueue_->Count(); }
  void ReloadDataInput() {}

  // Any thread (the device's logs read it).
  std::shared_ptr<IDevelopmentMonitor> Monitor() const;
  // Attaches and starts a monitor once; a second call is ignored (the new
  // monitor is neither started nor kept).
  void SetMonitor(std::shared_ptr<IDevelopmentMonitor> monitor);

protected:
  void OnStart() override;
  void OnStop() override;

private:
  friend class Rez::RezModule;
  TesselRezApplication();
  void Pump() { actionQueue_->Update(); }

  // Created before the module is registered anywhere.
  std::unique_ptr<Collections::ActionQueue> actionQueue_;
  std::shared_ptr<DisposeCollector> dset_;
  mutable std::mutex monitorLock_;
  std::shared_ptr<IDevelopmentMonitor> monitor_;
};

// The persistent scene object's component: fires the tick every fixed step
// and, when the engine destroys it at the end of the application, quits the
// shell. Its object is named "[TesselRez]" and kept across scene loads.
class TesselRezSingleton final : public Engine::ComponentBase<TesselRezSingleton> {
public:
  std::string_view TypeName() const override { return "TesselRezSingleton"; }

  // The component, found in the running world or created there; null once
  // it has been destroyed, and null when no world runs.
  static TesselRezSingleton* Instance();
  // Does nothing: callers use Instance()->Initialize() to make the object exist.
  void Initialize() {}
  // Hosts that start a new world after the old one ended (tests) let the
  // next Instance() create the object again.
  static void ResetAfterWorldEnd();

protected:
  void OnFixedUpdate() override;
  void OnDestroy() override;
};

}  // namespace Vessa::Extensions::Tessel
