#pragma once
// The world: the scene tree, the main loop and the services the loop drives
// (time, input, tweens, the effects' random source, the backend). One frame
// (Step) runs, in this order:
//
//   1. time advances; scripted input due this frame is applied
//   2. a scene load requested earlier completes
//   3. canvases take the screen size
//   4. fixed steps from the accumulator, each: pending starts, OnFixedUpdate
//   5. pending starts, OnUpdate
//   6. pointer events (enter, exit, down, up, click, drag) to the hit widgets
//   7. tweens and delayed calls, with their callbacks, in creation order
//   8. pending starts, OnLateUpdate
//   9. layout groups place their children
//  10. delayed destroys that are due; end-of-frame destruction
//  11. the backend renders the scene tree and plays the frame's sounds
//
// Within a phase, components run in creation order; a component created
// during a phase joins from the next phase on. docs/engine.md has the
// details.
//
// Destruction waits for one safe point: the end of phase 10 inside a frame,
// or, outside one, the end of the outermost engine call or hook under way
// (a Destroy from test code still takes effect before it returns). A scene
// load or a quit asked for from a hook outside a frame waits for the same
// point, so no list the engine walks ever shrinks under its walker.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/fwd.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/utc_clock.h"

namespace Engine {

class EffectRandom;
class Backend;
class LayoutGroupBase;
class ApplicationServices;
struct InputScript;

struct WorldSettings {
  float FixedDeltaTime = 0.02f;
  // A fixed headless frame delta; unset, frames are 1/60 s until the
  // target frame rate says otherwise.
  std::optional<double> FrameDelta;
  int ScreenWidth = 720;
  int ScreenHeight = 1280;
  // Seed of the effects' random source; unset seeds it from the system.
  std::optional<std::uint64_t> RandomSeed;
  // Folder of scene descriptions ("<name>.json").
  std::string ScenesFolder;
  // The clock of UTC "now"; null is the system clock.
  std::shared_ptr<UtcClock> Clock;
};

class World {
public:
  explicit World(WorldSettings settings = {});
  // Destroys every object (OnDisable, OnDestroy) as an engine does at exit.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently made world that still exists, for code that reaches
  // the engine statically (the framework's device and resolver).
  static World* Current();

  // --- objects --------------------------------------------------------------
  // A new active object in the active scene's root, or under parent.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // The same with a UI rectangle instead of a plain transform.
  SceneObject* CreateUIObject(std::string name, SceneObject* parent = nullptr);
  // Clones the object tree with its components under parent (the active
  // scene's root when null). The clone is named "<name>(Clone)"; its
  // references into the template tree point into the clone (a handle that
  // its component's remap left pointing into the template is logged as a
  // warning naming the component and the handle's place in it). With
  // worldPositionStays the clone keeps the template's world placement,
  // otherwise its local one. Null for a null or destroyed template.
  SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr,
                           bool worldPositionStays = false);
  // Destroys at the end of this frame, or after delay seconds of scaled time
  // (then at the end of the frame the delay runs out in).
  void Destroy(SceneObject* obj, float delay = 0);
  void Destroy(Component* c, float delay = 0);
  // Moves a root object (or the root of the given object) to the scene that
  // survives scene loads.
  void KeepAcrossLoads(SceneObject* obj);
  // Objects made and not yet destroyed.
  std::int64_t LiveObjectCount() const { return liveObjects_; }
  // Objects and components destroyed and not yet freed: they are kept (and
  // read as destroyed) until the end of the next frame, so a pointer taken
  // before a destroy outside a frame never points at freed memory.
  std::size_t UnfreedCount() const { return destroyedObjects_.size() + destroyedComponents_.size(); }

  // The first active object named so (or at a slash path) in the loaded
  // scenes, roots in order then depth first.
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // Objects registered under a binding id, in registration order (first
  // live one).
  SceneObject* FindByBindingId(std::string_view id) const;
  // The first component of type T among the loaded scenes' objects (active
  // scene first, then the kept objects; depth first in child order).
  template <class T>
  T* FindFirstOfType(bool includeInactive = false) const {
    for (auto* s : LoadedScenes())
      for (auto* r : s->Roots())
        if (auto p = r->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* s : LoadedScenes())
      for (auto* r : s->Roots()) r->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

  // --- scenes ---------------------------------------------------------------
  SceneLibrary& Scenes() { return library_; }
  ComponentRegistry& Components() { return registry_; }
  Resources& GetResources() { return resources_; }
  Scene& ActiveScene() { return *activeScene_; }
  const std::string& ActiveSceneName() const { return activeScene_->Name(); }
  Scene& KeptScene() { return *keptScene_; }
  // The active scene, then the kept objects' scene.
  std::vector<Scene*> LoadedScenes() const;
  // Outside a frame the load happens at once (from inside a hook: when the
  // outermost hook or engine call ends); inside one, at the start of the
  // next frame. False when no description has that name.
  bool LoadScene(std::string_view name);
  // Completes on the second frame after the call.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  Event<const std::string&> SceneLoaded;
  // Warnings of the last scene build.
  const std::vector<std::string>& LastSceneWarnings() const { return lastWarnings_; }
  // Builds one object tree of a scene description as a template: inactive,
  // with its settings read but no hooks run, kept across scene loads.
  // Problems go to `warnings`; null when the description is no object.
  SceneObject* BuildTemplate(const SceneValue& objectDescription, std::vector<std::string>& warnings);
  // The warnings a load of the named scene would give, without loading it:
  // its objects are built inactive, read their settings, run no hook and
  // go again; the active scene stays. `built` sees each root, built and
  // loaded, before it goes.
  std::vector<std::string> CheckScene(std::string_view name,
                                      const std::function<void(SceneObject& root)>& built = {});

  // --- the loop -------------------------------------------------------------
  // One frame of FrameDelta seconds of unscaled time. Does nothing inside a
  // frame or a hook.
  void Step();
  void Step(double unscaledDelta);
  void RunFrames(int count);
  bool InFrame() const { return inFrame_; }
  Engine::Time& GetTime() { return time_; }
  const Engine::Time& GetTime() const { return time_; }
  Input& GetInput() { return *input_; }
  TweenManager& Tweens() { return *tweens_; }
  EffectRandom& Random() { return *random_; }
  // The world's UTC clock, for the whole of its life.
  const UtcClock& Clock() const { return *clock_; }
  ApplicationServices& Application() { return *app_; }
  Backend& GetBackend() { return *backend_; }
  // Replaces the headless backend (the windowed one, or a recording one in
  // tests). Null restores the headless one.
  void SetBackend(std::shared_ptr<Backend> backend);

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  // The first enabled camera tagged "MainCamera", in creation order.
  Camera* MainCamera() const;
  // Every canvas not yet destroyed, in creation order (the loop and the
  // raycaster use these lists rather than walking the tree each frame).
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  // Every camera added and not yet freed, in creation order; a destroyed
  // one stays listed until the end of the frame and reads as destroyed.
  const std::vector<Camera*>& Cameras() const { return cameras_; }

  // Application events to every component, in creation order. Quit also
  // ends the loop: Step does nothing afterwards. Quit inside a frame or a
  // hook takes effect at the next safe point.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void Quit();
  bool IsQuitting() const { return quitting_; }

private:
  friend class SceneObject;
  friend class Component;
  friend class Input;

  // Held by every engine call that may run hooks. When the outermost one
  // ends outside a frame, the safe point runs: a quit or a scene load asked
  // for meanwhile, then the destruction queue. Not when an exception is
  // leaving the call: what was queued waits for the next safe point.
  class EngineCall {
  public:
    explicit EngineCall(World& w) : w_(w), exceptions_(std::uncaught_exceptions()) { ++w_.callDepth_; }
    ~EngineCall() noexcept(false);
    EngineCall(const EngineCall&) = delete;
    EngineCall& operator=(const EngineCall&) = delete;

  private:
    World& w_;
    int exceptions_;
  };
  // Counts as a call under way without being a safe point itself: the
  // engine's own walks that run hooks hold one.
  // Marks the hooks of an object made during a teardown as running.
  class MadeObjectTeardown {
  public:
    MadeObjectTeardown(World& w, bool on) : w_(w), was_(w.inMadeObjectTeardown_) { w_.inMadeObjectTeardown_ = on; }
    ~MadeObjectTeardown() { w_.inMadeObjectTeardown_ = was_; }
    MadeObjectTeardown(const MadeObjectTeardown&) = delete;
    MadeObjectTeardown& operator=(const MadeObjectTeardown&) = delete;

  private:
    World& w_;
    bool was_;
  };
  class HookDepth {
  public:
    explicit HookDepth(World& w) : w_(w) { ++w_.callDepth_; }
    ~HookDepth() { --w_.callDepth_; }
    HookDepth(const HookDepth&) = delete;
    HookDepth& operator=(const HookDepth&) = delete;

  private:
    World& w_;
  };

  std::shared_ptr<SceneObject> MakeObject(std::string name, bool rect);
  void Register(Component* c);
  void OnObjectActivated(SceneObject& obj);  // OnCreate/OnEnable for the subtree
  void OnObjectDeactivated(SceneObject& obj);
  void CreateAndEnable(Component& c);
  void DisableIfLive(Component& c);
  void QueueStart(Component& c);
  // Whether the component's object is pending destruction; cheap when
  // nothing is, which is most frames: every object that is pending has
  // itself or an ancestor in the queue until the teardown.
  bool OwnerPending(const Component& c) const {
    return !destroyQueue_.empty() && c.GetSceneObject().IsPendingDestroy();
  }
  void RunStarts();
  void RunPhase(int phase);
  void JoinPhases(Component& c);
  SceneObject* PlaceNew(const std::shared_ptr<SceneObject>& obj, SceneObject* parent);
  void RequestDestroy(SceneObject& obj);
  void RunSafePoint();
  // Tears down everything queued, and what its hooks queue meanwhile.
  void ProcessDestroyQueue();
  // Destroys every root of the scene, and whatever its hooks make there
  // meanwhile, until the scene is empty.
  void TearDown(Scene& scene);
  void ReleaseDestroyed();
  void CompactComponents();
  bool PerformLoad(const std::string& name);
  void BuildObject(const SceneValue& desc, SceneObject* parent, SceneLoadContext& ctx,
                   std::vector<std::pair<Component*, const SceneValue*>>& props);
  void RunDelayedDestroys();
  void UpdateCanvases();
  void RunLayout();
  void DestroyAll();
  void DoQuit();

  WorldSettings settings_;
  Engine::Time time_;
  SceneLibrary library_;
  ComponentRegistry registry_;
  Resources resources_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> keptScene_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<EffectRandom> random_;
  std::shared_ptr<UtcClock> clock_;
  std::unique_ptr<ApplicationServices> app_;
  std::shared_ptr<Backend> backend_;
  std::shared_ptr<Backend> headless_;

  // Every non-transform component in creation order (null where one was
  // destroyed, until the end of the frame compacts the list). Components
  // are freed only at the end of a frame, so raw pointers are safe within a
  // frame.
  std::vector<Component*> components_;
  // Per phase (fixed, update, late): the started components of the list,
  // in its order, not yet found to lack that phase's hook. Most components
  // of a scene are never started (templates and pooled objects wait
  // inactive), and most that start have no per-frame work: a component
  // joins when it starts, and the walk drops it the first time its default
  // hook runs (a component only ever learns that it lacks a hook). So a
  // frame walks the components that can run in a phase, not every one.
  std::vector<Component*> phaseLists_[3];
  std::uint64_t createdCount_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<Canvas*> canvases_;
  std::vector<Camera*> cameras_;
  std::vector<LayoutGroupBase*> layouts_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    double due;
    Ref<SceneObject> obj;
    Ref<Component> comp;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::map<std::string, std::vector<Ref<SceneObject>>, std::less<>> bindingIds_;

  // Torn down and kept until the end of the next frame (see UnfreedCount).
  std::vector<std::shared_ptr<SceneObject>> destroyedObjects_;
  std::vector<std::shared_ptr<Component>> destroyedComponents_;

  std::optional<std::string> pendingLoad_;     // at phase 2 of the next frame
  std::optional<std::string> loadAtSafePoint_;  // asked for from a hook outside a frame
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
  std::vector<std::string> lastWarnings_;

  std::uint64_t nextId_ = 0;
  std::int64_t liveObjects_ = 0;
  int screenWidth_, screenHeight_;
  bool inFrame_ = false;
  int callDepth_ = 0;  // engine calls and hooks under way (EngineCall)
  bool inMadeObjectTeardown_ = false;  // hooks of an object made during a teardown are running
  bool building_ = false;  // hooks wait while a scene or a clone is put together
  bool quitting_ = false;
  bool quitRequested_ = false;
};

}  // namespace Engine
