#pragma once
// The base of the application modules (the client's SubSystem classes, the
// boot sequence and the shell's own application module). A module hears the
// five global life-cycle actions through five virtual hooks, in the order
// modules were constructed:
//
//   "Component.Awake"               OnAwake     fired by TesselRezApplication::Initialize
//   "Component.Start"               OnStart     right after "Component.Awake"
//   "Component.Stop"                OnStop      fired by TesselRezApplication::Quit
//   "Component.Destroy"             OnDestroy   right after "Component.Stop"
//   "Component.DataReloadedAction"  OnDataReloaded   fired by nothing in the framework
//
// Modules make their registrations in OnStart and keep them in Listeners;
// the base OnDestroy releases them.
//
// A module is built by a factory (RezModule::Create<T>(...)), because its
// hooks are subscribed once it is owned by a shared_ptr.
//
// Threads: main thread only.
#include <memory>
#include <utility>

#include "framework/foundation/disposable.h"
#include "framework/foundation/object.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_mapper_object.h"

namespace Vessa::Rez {

class RezModule : public RezMapperObject {
public:
  VESSA_DECLARE_TYPE()

  static const RezAction<>& AwakeAction();
  static const RezAction<>& StartAction();
  static const RezAction<>& StopAction();
  static const RezAction<>& DestroyAction();
  static const RezAction<>& DataReloadedAction();

  // Builds the module, subscribes its hooks to the five actions and
  // registers it in the global mapper under its run-time type. Neither
  // registration is undone: the mapper keeps the module, and it hears the
  // life-cycle actions, for the rest of the process.
  template <class T, class... Args>
  static std::shared_ptr<T> Create(Args&&... args) {
    auto m = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
    m->SubscribeHooks();
    KeepForProcess(RezMapper::Global()->Provide(m->GetType(), m));
    return m;
  }

  ~RezModule() override;

protected:
  RezModule() = default;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnStop() {}
  // Releases Listeners() (the bag itself stays).
  virtual void OnDestroy();
  virtual void OnDataReloaded() {}

private:
  void SubscribeHooks();
  void HandleAwake() { OnAwake(); }
  void HandleStart() { OnStart(); }
  void HandleStop() { OnStop(); }
  void HandleDestroy() { OnDestroy(); }
  void HandleDataReloaded() { OnDataReloaded(); }

  // The hook subscriptions; removed only when the module object goes, so a
  // module never hears an action after it is gone.
  std::shared_ptr<DisposeCollector> hooks_;
};

}  // namespace Vessa::Rez
