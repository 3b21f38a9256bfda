/*
 * Starts and ends the application shell and connects it to the engine's fixed step. Initialize
 * installs the device and the resolver, publishes the application and then fires the awake and
 * start actions; Quit fires stop and destroy before it forgets the application. TesselRezSingleton
 * drives the tick from the scene and calls Quit when it is destroyed. Two process-wide states, one
 * for the application and one for the singleton, each have their own lock.
 */
#include "framework/engine/tessel_rez_application.h"

#include <atomic>

#include "framework/engine/engine_log.h"
#include "framework/engine/tessel_object_resolver.h"
#include "framework/engine/tessel_rez_device.h"
#include "framework/foundation/environment.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {

VESSA_DEFINE_ABSTRACT_TYPE(Vessa::Extensions::Tessel::TesselRezApplication,
                           "Vessa.Extensions.Tessel.TesselRezApplication", &Vessa::Rez::RezModule::StaticType())

namespace {

// Built together on the first call to Actions(), which Initialize makes before any life-cycle
// action is fired.
struct ShellActions {
  Rez::RezAction<> Second{Rez::RezTree::Global(), "SccondAction"};
  Rez::RezPropertyCached<bool> IsDataLoaded{Rez::RezTree::Global(), "IsDataLoaded"};
  Rez::RezAction<float, Callback<void()>> DelayCall{Rez::RezTree::Global(), "DelayCall"};
};
ShellActions& Actions() {
  static ShellActions actions;
  return actions;
}

// Instance is read by other threads (the device's QueueAction), so it is
// guarded. Applications that quit are kept for the process: a module hears
// the life-cycle actions for the rest of the process, and one may quit from
// inside a tick that still runs its listeners.
struct Running {
  // Guards both Instance and Ended. It isn't recursive, so no action is fired while it is held: a
  // listener that calls Instance() would block on it.
  std::mutex Lock;
  std::shared_ptr<TesselRezApplication> Instance;
  std::vector<std::shared_ptr<TesselRezApplication>> Ended;
};
Running& GetRunning() {
  static Running running;
  return running;
}

}  // namespace

const Rez::RezAction<>& TesselRezApplication::SecondAction() { return Actions().Second; }
Rez::RezPropertyCached<bool>& TesselRezApplication::IsDataLoaded() { return Actions().IsDataLoaded; }
const Rez::RezAction<float, Callback<void()>>& TesselRezApplication::DelayCall() { return Actions().DelayCall; }

TesselRezApplication::TesselRezApplication() : actionQueue_(std::make_unique<Collections::ActionQueue>()) {}

// Returns an owning copy, so the application stays valid for the caller even if Quit runs on the
// main thread meanwhile.
std::shared_ptr<TesselRezApplication> TesselRezApplication::Instance() {
  auto& r = GetRunning();
  const std::lock_guard<std::mutex> lock(r.Lock);
  return r.Instance;
}

void TesselRezApplication::Initialize() {
  if (Instance()) return;
  Actions();
  Environment::InitializeDevice(TesselRezDevice::Instance());
  // Once for the process, like the device: an application started again
  // after Quit finds the resolver already there.
  static const bool resolverAdded = [] {
    Rez::RezMapper::Global()->AddResolver(
        [resolver = TesselObjectResolver::Instance()](const Type& type) { return resolver->GetService(type); });
    return true;
  }();
  (void)resolverAdded;
  // Created after the modules that already exist, so its OnStart subscribes the pump behind their
  // tick listeners. It is published before Awake fires, so that listeners can reach it through
  // Instance().
  auto app = Rez::RezModule::Create<TesselRezApplication>();
  {
    auto& r = GetRunning();
    const std::lock_guard<std::mutex> lock(r.Lock);
    r.Instance = app;
  }
  EngineLog::Log("TesselNodeApplication initializing...");
  EngineLog::Log("TesselNodeApplication initialized.");
  AwakeAction().Invoke();
  StartAction().Invoke();
}

void TesselRezApplication::Quit() {
  if (!Instance()) return;
  // Instance() still answers while both actions run, so modules can use the application as they
  // shut down.
  StopAction().Invoke();
  DestroyAction().Invoke();
  auto& r = GetRunning();
  const std::lock_guard<std::mutex> lock(r.Lock);
  if (r.Instance) r.Ended.push_back(std::move(r.Instance));
  r.Instance = nullptr;
}

bool TesselRezApplication::IsPublishingPlatform() {
  Engine::World* w = Engine::World::Current();
  return w && w->Application().IsMobilePlatform();
}

void TesselRezApplication::QueueAction(Callback<void()> action) { actionQueue_->QueueAction(std::move(action)); }

std::shared_ptr<IDevelopmentMonitor> TesselRezApplication::Monitor() const {
  const std::lock_guard<std::mutex> lock(monitorLock_);
  return monitor_;
}

void TesselRezApplication::SetMonitor(std::shared_ptr<IDevelopmentMonitor> monitor) {
  if (Monitor() || !monitor) return;
  // The paths are entered before Start, so the monitor knows them from its first moment.
  monitor->AddDisabledPath(UpdateAction().Path());
  monitor->AddDisabledPath(SecondAction().Path());
  monitor->AddDisabledPath(DelayCall().Path());
  monitor->AddDisabledPath("TesselRez.ClassEnable.NormalButton");
  monitor->AddDisabledPath("TesselRez.ClassActive.NormalButton");
  monitor->Start();
  // Start has already run outside the lock, so code it calls may read Monitor() without blocking.
  const std::lock_guard<std::mutex> lock(monitorLock_);
  monitor_ = std::move(monitor);
}

void TesselRezApplication::OnStart() {
  dset_ += UpdateAction().AddActionListener(Callback<void()>::Bind<&TesselRezApplication::Pump>(*this));
}

void TesselRezApplication::OnStop() {
  // The monitor is stopped but stays in monitor_, so this application accepts no other one
  // afterwards.
  if (auto m = Monitor()) m->Stop();
  // Ends the pump's subscription; from here on the tick no longer drains this application's queue.
  if (dset_) dset_->Dispose();
  dset_ = nullptr;
}

// ---- TesselRezSingleton ---------------------------------------------------------

namespace {
struct SingletonState {
  std::mutex Lock;
  Engine::Ref<TesselRezSingleton> Instance;
  std::atomic<bool> AppQuit{false};
};
SingletonState& Singleton() {
  static SingletonState s;
  return s;
}
}  // namespace

// Tries the cached reference first, then a component already in the world, and creates one last. A
// component found in the world is taken as it stands; only an object made here is marked to be
// kept across loads.
TesselRezSingleton* TesselRezSingleton::Instance() {
  auto& s = Singleton();
  if (s.AppQuit.load()) return nullptr;
  const std::lock_guard<std::mutex> lock(s.Lock);
  if (auto* live = s.Instance.Get()) return live;
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  if (auto* found = world->FindFirstOfType<TesselRezSingleton>(true)) {
    s.Instance = found->GetRefAs<TesselRezSingleton>();
    return found;
  }
  Engine::SceneObject* obj = world->CreateObject("[TesselRez]");
  auto* made = obj->AddComponent<TesselRezSingleton>();
  world->KeepAcrossLoads(obj);
  s.Instance = made->GetRefAs<TesselRezSingleton>();
  return made;
}

void TesselRezSingleton::ResetAfterWorldEnd() {
  auto& s = Singleton();
  const std::lock_guard<std::mutex> lock(s.Lock);
  s.Instance = nullptr;
  s.AppQuit.store(false);
}

void TesselRezSingleton::OnFixedUpdate() { TesselRezApplication::UpdateAction().Invoke(); }

void TesselRezSingleton::OnDestroy() {
  // Quit comes first, while the singleton isn't yet marked as gone. The flag then makes Instance()
  // answer null, so that a late caller can't create the object again in a world that is ending.
  TesselRezApplication::Quit();
  Singleton().AppQuit.store(true);
}

}  // namespace Vessa::Extensions::Tessel
