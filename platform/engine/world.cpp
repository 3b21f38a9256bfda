#include "platform/engine/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/application.h"
#include "platform/engine/backend.h"
#include "platform/engine/canvas.h"
#include "platform/engine/fields.h"
#include "platform/engine/input.h"
#include "platform/engine/layout.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/tween.h"

namespace Engine {

namespace {
std::vector<World*>& WorldStack() {
  static std::vector<World*> stack;
  return stack;
}
enum Phase { kFixed, kUpdate, kLate };
// Frame deltas do not add up exactly to the fixed step; a remainder this
// close to a whole step counts as one.
constexpr double kStepEps = 1e-9;
}  // namespace

World* World::Current() {
  auto& s = WorldStack();
  return s.empty() ? nullptr : s.back();
}

World::World(WorldSettings settings)
    : settings_(std::move(settings)), screenWidth_(settings_.ScreenWidth), screenHeight_(settings_.ScreenHeight) {
  time_.SetFixedDeltaTime(settings_.FixedDeltaTime);
  if (settings_.FrameDelta) time_.SetFrameDelta(*settings_.FrameDelta);
  activeScene_.reset(new Scene(""));
  keptScene_.reset(new Scene("KeptAcrossLoads"));
  input_ = std::make_unique<Input>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
  random_ = settings_.RandomSeed ? std::make_unique<EffectRandom>(*settings_.RandomSeed)
                                 : std::make_unique<EffectRandom>();
  clock_ = settings_.Clock ? settings_.Clock : std::make_shared<SystemUtcClock>();
  app_ = std::make_unique<ApplicationServices>();
  headless_ = std::make_shared<HeadlessBackend>();
  backend_ = headless_;
  if (!settings_.ScenesFolder.empty()) library_.SetFolder(settings_.ScenesFolder);
  WorldStack().push_back(this);
}

World::~World() {
  DestroyAll();
  ReleaseDestroyed();
  tweens_->KillAll(false);
  auto& s = WorldStack();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void World::SetBackend(std::shared_ptr<Backend> backend) { backend_ = backend ? std::move(backend) : headless_; }

void World::SetScreenSize(int width, int height) {
  screenWidth_ = width > 1 ? width : 1;
  screenHeight_ = height > 1 ? height : 1;
}

// --- objects ------------------------------------------------------------------

std::shared_ptr<SceneObject> World::MakeObject(std::string name, bool rect) {
  auto obj = std::make_shared<SceneObject>(SceneObject::MadeByWorld(), *this, ++nextId_, std::move(name), rect);
  ++liveObjects_;
  return obj;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  return PlaceNew(MakeObject(std::move(name), false), parent);
}

SceneObject* World::CreateUIObject(std::string name, SceneObject* parent) {
  return PlaceNew(MakeObject(std::move(name), true), parent);
}

SceneObject* World::PlaceNew(const std::shared_ptr<SceneObject>& obj, SceneObject* parent) {
  EngineCall call(*this);
  obj->scene_ = activeScene_.get();
  activeScene_->roots_.push_back(obj);
  // Made by a hook of a scene or a tree being torn down: it belongs to them
  // and goes in the same teardown, hooks and all, rather than outliving
  // them half made or being freed without its hooks. One made in turn by
  // the teardown hooks of such an object is never made live (its
  // components get no hooks): otherwise a component whose OnDestroy makes
  // its own kind again would keep the teardown going for ever.
  if (activeScene_->unloading_ || (parent && parent->dying_)) {
    // A clone comes with its children: the whole tree is so made.
    std::vector<SceneObject*> stack{obj.get()};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->madeInTeardown_ = true;
      if (inMadeObjectTeardown_) o->bornDead_ = o->dying_ = true;
      for (auto& c : o->children_) stack.push_back(c.get());
    }
    RequestDestroy(*obj);
  } else if (parent && !parent->IsDestroyed())
    obj->SetParent(parent, false);
  return obj.get();
}

namespace {
// Which of the world's own lists (canvases, cameras, layout groups) a
// component's class joins. A failing dynamic_cast walks the class's bases
// comparing type names, and every object made in play (each flight, each
// effect) paid three of them as it was attached; the answer belongs to the
// class, so it is worked out once per class and thread. The cache is keyed
// by the type's own descriptor: a class that had two would only be worked
// out twice. The casts stay the test, so the lists are exactly as before.
enum WorldLists : std::uint8_t { kCanvasList = 1, kCameraList = 2, kLayoutList = 4 };

std::uint8_t ListsOf(Component* c) {
  // Looked up by key only; never iterated.
  thread_local std::unordered_map<const std::type_info*, std::uint8_t> byType;
  const std::type_info* type = &typeid(*c);
  auto it = byType.find(type);
  if (it != byType.end()) return it->second;
  std::uint8_t lists = 0;
  if (dynamic_cast<Canvas*>(c)) lists |= kCanvasList;
  if (dynamic_cast<Camera*>(c)) lists |= kCameraList;
  if (dynamic_cast<LayoutGroupBase*>(c)) lists |= kLayoutList;
  byType.emplace(type, lists);
  return lists;
}
}  // namespace

void World::Register(Component* c) {
  components_.push_back(c);
  c->createdOrder_ = ++createdCount_;
  const std::uint8_t lists = ListsOf(c);
  if (lists == 0) return;
  // The class is known to be each of these, so the casts below succeed and
  // give the same pointers as the tests did.
  if (lists & kCanvasList) canvases_.push_back(dynamic_cast<Canvas*>(c));
  if (lists & kCameraList) cameras_.push_back(dynamic_cast<Camera*>(c));
  if (lists & kLayoutList) layouts_.push_back(dynamic_cast<LayoutGroupBase*>(c));
}

void World::CreateAndEnable(Component& c) {
  if (c.state_ == Component::State::Destroyed || c.pendingDestroy_ || c.owner_->dying_) return;
  if (c.state_ == Component::State::New) {
    c.state_ = Component::State::Created;
    c.OnCreate();
  }
  // OnCreate may have destroyed the component or begun its object's
  // teardown; the object itself is still there (destruction waits for the
  // safe point).
  if (c.enabled_ && !c.isLive_ && c.owner_->ActiveInHierarchy() && !c.pendingDestroy_ && !c.owner_->dying_ &&
      c.state_ == Component::State::Created) {
    c.isLive_ = true;
    c.OnEnable();
    QueueStart(c);
  }
}

void World::DisableIfLive(Component& c) {
  if (!c.isLive_) return;
  c.isLive_ = false;
  c.OnDisable();
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.inStartQueue_) return;
  c.inStartQueue_ = true;
  startQueue_.push_back(&c);
}

namespace {
void CollectPreOrder(SceneObject& o, std::vector<std::shared_ptr<SceneObject>>& out) {
  out.push_back(o.shared_from_this());
  for (int i = 0; i < o.ChildCount(); ++i) CollectPreOrder(*o.GetChild(i), out);
}
}  // namespace

void World::OnObjectActivated(SceneObject& obj) {
  HookDepth depth(*this);
  std::vector<std::shared_ptr<SceneObject>> objs;
  CollectPreOrder(obj, objs);
  for (auto& o : objs) {
    auto comps = o->components_;
    for (auto& c : comps) {
      if (c.get() == o->transform_) continue;
      // A hook earlier in the walk may have deactivated this part again.
      if (!o->ActiveInHierarchy() || o->IsDestroyed() || o->dying_) break;
      CreateAndEnable(*c);
    }
  }
}

void World::OnObjectDeactivated(SceneObject& obj) {
  HookDepth depth(*this);
  std::vector<std::shared_ptr<SceneObject>> objs;
  CollectPreOrder(obj, objs);
  for (auto& o : objs) {
    auto comps = o->components_;
    for (auto& c : comps)
      if (!o->ActiveInHierarchy()) DisableIfLive(*c);
  }
}

void World::Destroy(SceneObject* obj, float delay) {
  // An object only pending with its parent is still named here itself: it
  // goes even if it is moved out from under that parent.
  if (!obj || obj->destroyed_ || obj->dying_ || obj->destroyRequested_) return;
  EngineCall call(*this);
  if (delay > 0) {
    delayedDestroys_.push_back({time_.time_ + delay, obj->GetRef(), {}});
    return;
  }
  RequestDestroy(*obj);
}

void World::Destroy(Component* c, float delay) {
  if (!c || !c->owner_ || c->pendingDestroy_ || c->state_ == Component::State::Destroyed ||
      c == c->owner_->transform_)
    return;
  EngineCall call(*this);
  if (delay > 0) {
    delayedDestroys_.push_back({time_.time_ + delay, {}, c->GetRef()});
    return;
  }
  c->pendingDestroy_ = true;
  componentDestroyQueue_.push_back(c->GetRef());
}

void World::RequestDestroy(SceneObject& obj) {
  obj.destroyRequested_ = true;
  destroyQueue_.push_back(obj.GetRef());
}

World::EngineCall::~EngineCall() noexcept(false) {
  if (--w_.callDepth_ == 0 && !w_.inFrame_ && std::uncaught_exceptions() == exceptions_) w_.RunSafePoint();
}

void World::RunSafePoint() {
  HookDepth depth(*this);  // what the hooks below ask for is taken by this loop
  for (;;) {
    if (quitRequested_ && !quitting_) {
      DoQuit();
    } else if (loadAtSafePoint_) {
      std::string name = std::move(*loadAtSafePoint_);
      loadAtSafePoint_.reset();
      PerformLoad(name);
    } else if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
      ProcessDestroyQueue();
    } else {
      break;
    }
  }
}

void World::ProcessDestroyQueue() {
  HookDepth depth(*this);  // hooks below queue further destroys for this loop
  std::vector<std::shared_ptr<SceneObject>> dyingRoots;
  std::vector<std::shared_ptr<Component>> dyingComps;
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    for (auto& r : std::exchange(destroyQueue_, {})) {
      auto o = r.Lock();
      if (!o || o->destroyed_ || (o->dying_ && !o->bornDead_)) continue;
      // Depth first, parent before children; a part already torn down (a
      // child destroyed earlier in this loop) is not walked again.
      std::vector<std::shared_ptr<SceneObject>> tree;
      std::vector<SceneObject*> stack{o.get()};
      while (!stack.empty()) {
        SceneObject* t = stack.back();
        stack.pop_back();
        tree.push_back(t->shared_from_this());
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it)
          if ((!(*it)->dying_ || (*it)->bornDead_) && !(*it)->destroyed_) stack.push_back(it->get());
      }
      for (auto& t : tree) t->dying_ = true;
      // Every part of the tree goes quiet before any of it is destroyed.
      // The hooks may add components, so each list is walked as a copy.
      for (auto& t : tree) {
        MadeObjectTeardown scope(*this, t->madeInTeardown_);
        for (auto& c : std::vector(t->components_)) DisableIfLive(*c);
      }
      for (auto& t : tree) {
        MadeObjectTeardown scope(*this, t->madeInTeardown_);
        for (auto& c : std::vector(t->components_)) {
          if (c->state_ == Component::State::Created && c.get() != t->transform_) {
            c->state_ = Component::State::Destroyed;
            c->OnDestroy();
          }
          c->state_ = Component::State::Destroyed;
        }
        t->destroyed_ = true;
        --liveObjects_;
      }
      dyingRoots.push_back(std::move(o));
    }
    for (auto& r : std::exchange(componentDestroyQueue_, {})) {
      auto c = r.Lock();
      if (!c) continue;
      DisableIfLive(*c);
      if (c->state_ == Component::State::Destroyed) continue;
      bool created = c->state_ == Component::State::Created;
      c->state_ = Component::State::Destroyed;
      if (created) c->OnDestroy();
      dyingComps.push_back(std::move(c));
    }
  }
  if (dyingRoots.empty() && dyingComps.empty()) return;
  CompactComponents();
  // Every owner here is still held: by its scene, or by a root above.
  for (auto& c : dyingComps) std::erase(c->owner_->components_, c);
  for (auto& o : dyingRoots) o->DetachFromParent();
  destroyedObjects_.insert(destroyedObjects_.end(), dyingRoots.begin(), dyingRoots.end());
  destroyedComponents_.insert(destroyedComponents_.end(), dyingComps.begin(), dyingComps.end());
}

void World::ReleaseDestroyed() {
  // Moved out first: a destructor that reaches the world finds the lists
  // already empty.
  auto objs = std::move(destroyedObjects_);
  auto comps = std::move(destroyedComponents_);
  destroyedObjects_.clear();
  destroyedComponents_.clear();
}

void World::TearDown(Scene& scene) {
  HookDepth depth(*this);
  scene.unloading_ = true;
  while (!scene.roots_.empty()) {
    for (auto& r : scene.roots_)
      if (!r->destroyRequested_ && !r->dying_) RequestDestroy(*r);
    ProcessDestroyQueue();
  }
}

void World::CompactComponents() {
  auto dead = [](Component* c) { return c->state_ == Component::State::Destroyed; };
  std::erase_if(components_, dead);
  for (auto& list : phaseLists_) std::erase_if(list, dead);
  std::erase_if(startQueue_, dead);
  std::erase_if(canvases_, dead);
  std::erase_if(cameras_, dead);
  std::erase_if(layouts_, dead);
}

void World::DestroyAll() {
  // What the hooks make meanwhile goes too (both scenes stay unloading):
  // after the end the world keeps nothing.
  while (!activeScene_->roots_.empty() || !keptScene_->roots_.empty()) {
    TearDown(*activeScene_);
    TearDown(*keptScene_);
  }
}

void World::KeepAcrossLoads(SceneObject* obj) {
  if (!obj || obj->IsDestroyed() || obj->dying_) return;
  SceneObject* root = obj->Root();
  if (root->scene_ == keptScene_.get()) return;
  auto self = root->shared_from_this();
  root->DetachFromParent();
  root->scene_ = keptScene_.get();
  keptScene_->roots_.push_back(self);
}

namespace {
// The handles one component's settings copy makes, while it copies.
class CopiedHandles final : public RefCopyWatch {
public:
  struct Handle {
    const void* At;
    TargetOf Target;
  };
  void Copied(const void* at, TargetOf target) override { handles_.push_back({at, target}); }
  // Those that lie in the component's own bytes, and forgets the rest: a
  // handle copied into a temporary or a container's storage may be gone
  // by the time the remap is checked.
  std::vector<Handle> TakeInside(Component::Extent extent) {
    const auto start = reinterpret_cast<std::uintptr_t>(extent.Start);
    std::vector<Handle> inside;
    for (const auto& h : handles_) {
      const auto at = reinterpret_cast<std::uintptr_t>(h.At);
      if (at >= start && at - start < extent.Size) inside.push_back(h);
    }
    handles_.clear();
    return inside;
  }

private:
  std::vector<Handle> handles_;
};

// Sets the watch for one settings copy and puts back the one before.
class WatchCopies {
public:
  explicit WatchCopies(RefCopyWatch& w) : before_(tRefCopyWatch) { tRefCopyWatch = &w; }
  ~WatchCopies() { tRefCopyWatch = before_; }
  WatchCopies(const WatchCopies&) = delete;
  WatchCopies& operator=(const WatchCopies&) = delete;

private:
  RefCopyWatch* before_;
};

std::string PathFrom(const SceneObject& root, const SceneObject& o) {
  std::string path = o.Name();
  for (const SceneObject* at = &o; at != &root && at->Parent(); at = at->Parent()) path = at->Parent()->Name() + "/" + path;
  return path;
}

// What in the template tree an address is, for the warning.
std::string NameInTree(const SceneObject& root, const SceneObject& o, const void* address) {
  if (static_cast<const void*>(&o) == address) return PathFrom(root, o);
  for (const auto& c : o.Components())
    if (static_cast<const void*>(c.get()) == address) return PathFrom(root, o) + " (" + std::string(c->TypeName()) + ")";
  for (int i = 0; i < o.ChildCount(); ++i)
    if (auto name = NameInTree(root, *o.GetChild(i), address); !name.empty()) return name;
  return {};
}
}  // namespace

SceneObject* World::Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
  if (!original || original->IsDestroyed()) return nullptr;
  if (parent && parent->IsDestroyed()) parent = nullptr;
  EngineCall call(*this);
  CloneMap map;
  std::vector<Component*> cloned;
  // Every handle the settings copies put in a clone's component: once the
  // components have remapped their references, none may still point into
  // the template (a reference its remap left out).
  CopiedHandles copies;
  struct Copied {
    Component* Owner;
    CopiedHandles::Handle Handle;
  };
  std::vector<Copied> handles;
  bool wasBuilding = building_;
  building_ = true;
  std::function<std::shared_ptr<SceneObject>(const SceneObject&)> cloneTree =
      [&](const SceneObject& src) -> std::shared_ptr<SceneObject> {
    auto obj = MakeObject(src.name_, src.GetRectTransform() != nullptr);
    obj->tag_ = src.tag_;
    obj->layer_ = src.layer_;
    obj->activeSelf_ = src.activeSelf_;
    // The transform is copied by value: the clone's own transform stays the
    // object's first component.
    obj->transform_->CopyPlacementFrom(*src.transform_);
    map.Add(&src, obj);
    map.Add(src.transform_, obj->components_[0]);
    for (auto& c : src.components_) {
      if (c.get() == src.transform_ || c->pendingDestroy_ || c->IsDestroyed()) continue;
      std::shared_ptr<Component> copy;
      {
        WatchCopies watch(copies);
        copy = c->CloneSettings();
      }
      for (const auto& h : copies.TakeInside(copy->ObjectExtent())) handles.push_back({copy.get(), h});
      map.Add(c.get(), copy);
      cloned.push_back(copy.get());
      obj->Attach(std::move(copy));
    }
    for (auto& ch : src.children_) {
      if (ch->destroyRequested_ || ch->dying_ || ch->destroyed_) continue;
      auto child = cloneTree(*ch);
      child->LinkParent(obj.get());
      obj->children_.push_back(child);
    }
    return obj;
  };
  auto clone = cloneTree(*original);
  clone->name_ += "(Clone)";
  if (!original->bindingId_.empty()) clone->SetBindingId(original->bindingId_);
  for (auto* c : cloned) {
    if (const FieldTable* table = c->DeclaredFields()) table->Remap(*c, map);
    c->RemapReferences(map);
  }
  for (const auto& h : handles) {
    const void* target = h.Handle.Target(h.Handle.At);
    if (!target || !map.Has(target)) continue;
    const auto offset = reinterpret_cast<std::uintptr_t>(h.Handle.At) -
                        reinterpret_cast<std::uintptr_t>(h.Owner->ObjectExtent().Start);
    LogWarning("Instantiate " + original->Name() + ": " + std::string(h.Owner->TypeName()) + " on " +
               PathFrom(*clone, h.Owner->GetSceneObject()) + " keeps its handle at byte " + std::to_string(offset) +
               " pointing into the template, at " + NameInTree(*original, *original, target));
  }
  Vector3 pos = original->GetTransform().Position();
  float rot = original->GetTransform().Rotation();
  clone->UpdateActiveInHierarchy(true);
  PlaceNew(clone, parent);
  if (worldPositionStays) {
    clone->GetTransform().SetPosition(pos);
    clone->GetTransform().SetRotation(rot);
  }
  building_ = wasBuilding;
  if (!building_ && clone->ActiveInHierarchy()) OnObjectActivated(*clone);
  return clone.get();
}

SceneObject* World::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.find('/') != std::string_view::npos) {
    if (path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto* s : LoadedScenes())
      for (auto* r : s->Roots()) {
        if (r->Name() != rootName || r->IsDestroyed()) continue;
        SceneObject* o = slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
        if (o && o->ActiveInHierarchy()) return o;
      }
    return nullptr;
  }
  std::function<SceneObject*(SceneObject*)> walk = [&](SceneObject* o) -> SceneObject* {
    if (!o->ActiveInHierarchy() || o->IsDestroyed()) return nullptr;
    if (o->Name() == path) return o;
    for (int i = 0; i < o->ChildCount(); ++i)
      if (auto* f = walk(o->GetChild(i))) return f;
    return nullptr;
  };
  for (auto* s : LoadedScenes())
    for (auto* r : s->Roots())
      if (auto* f = walk(r)) return f;
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    if (!o->ActiveInHierarchy() || o->IsDestroyed()) return;
    if (o->CompareTag(tag)) out.push_back(o);
    for (int i = 0; i < o->ChildCount(); ++i) walk(o->GetChild(i));
  };
  for (auto* s : LoadedScenes())
    for (auto* r : s->Roots()) walk(r);
  return out;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

SceneObject* World::FindByBindingId(std::string_view id) const {
  auto it = bindingIds_.find(id);
  if (it == bindingIds_.end()) return nullptr;
  for (auto& r : it->second)
    if (auto* o = r.Get(); o && o->BindingId() == id) return o;
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const { return {activeScene_.get(), keptScene_.get()}; }

Camera* World::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->IsActiveAndEnabled() && c->GetSceneObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

// --- the loop ---------------------------------------------------------------

namespace {

// A frame hook that throws is logged and the walk goes on: one component's
// fault must neither skip the components after it nor stop the game.
template <class Hook>
void RunHook(Hook&& hook) {
  try {
    hook();
  } catch (const std::exception& e) {
    LogException(e);
  }
}

}  // namespace

void World::RunStarts() {
  if (startQueue_.empty()) return;
  std::vector<Component*> batch;
  batch.swap(startQueue_);
  std::vector<Component*> waiting;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    c->inStartQueue_ = false;
    if (c->state_ != Component::State::Created || c->started_ || c->pendingDestroy_) continue;
    // A component disabled before its start waits: enabling queues it again.
    if (!c->isLive_) continue;
    // Under a doomed parent it waits too: moved out in time, it starts as
    // any other; otherwise the teardown drops it from the queue.
    if (OwnerPending(*c)) {
      c->inStartQueue_ = true;
      waiting.push_back(c);
      continue;
    }
    c->started_ = true;
    JoinPhases(*c);
    RunHook([c] { c->OnStart(); });
  }
  startQueue_.insert(startQueue_.begin(), waiting.begin(), waiting.end());
}

// Starts run between the walks, never inside one, so a list is never
// changed under its walk here.
void World::JoinPhases(Component& c) {
  for (auto& list : phaseLists_) {
    const auto at = std::upper_bound(list.begin(), list.end(), c.createdOrder_,
                                     [](std::uint64_t order, const Component* other) { return order < other->createdOrder_; });
    list.insert(at, &c);
  }
}

void World::RunPhase(int phase) {
  const std::uint8_t none = phase == kFixed    ? Component::kNoFixedUpdate
                            : phase == kUpdate ? Component::kNoUpdate
                                               : Component::kNoLateUpdate;
  // Nothing a hook does changes the list under the walk: components join
  // it at their start and leave it at the compaction, both between walks.
  std::vector<Component*>& list = phaseLists_[phase];
  const std::size_t n = list.size();
  bool learned = false;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->noPhases_ & none) {
      learned = true;
      continue;
    }
    if (!c->started_ || !c->isLive_ || c->pendingDestroy_ || OwnerPending(*c)) continue;
    RunHook([c, phase] {
      switch (phase) {
        case kFixed: c->OnFixedUpdate(); break;
        case kUpdate: c->OnUpdate(); break;
        default: c->OnLateUpdate(); break;
      }
    });
    learned = learned || (c->noPhases_ & none) != 0;
  }
  if (learned) std::erase_if(list, [none](const Component* c) { return (c->noPhases_ & none) != 0; });
}

void World::Step() { Step(time_.frameDelta_); }

void World::RunFrames(int count) {
  for (int i = 0; i < count && !quitting_; ++i) Step();
}

void World::Step(double unscaledDelta) {
  // Not from a hook either: the frame would destroy under the walk that
  // runs the hook.
  if (quitting_ || inFrame_ || callDepth_ > 0) return;
  if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
  inFrame_ = true;
  // An exception out of the frame still ends it; otherwise every later Step
  // would be refused and the game would stand still.
  struct FrameEnd {
    bool& inFrame;
    ~FrameEnd() { inFrame = false; }
  } frameEnd{inFrame_};
  // 1. time and input
  ++time_.frameCount_;
  double scaled = unscaledDelta * time_.timeScale_;
  if (scaled > time_.maximumDeltaTime_) scaled = time_.maximumDeltaTime_;
  time_.unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
  time_.deltaTime_ = static_cast<float>(scaled);
  time_.time_ += scaled;
  time_.unscaledTime_ += unscaledDelta;
  input_->BeginFrame(time_.frameCount_);

  // 2. scene loads
  if (pendingLoad_) {
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    PerformLoad(name);
  }
  if (!asyncLoads_.empty()) {
    auto loads = asyncLoads_;
    for (auto& op : loads) {
      if (--op->framesLeft_ > 0) {
        op->progress_ = 0.9f;
        continue;
      }
      asyncLoads_.erase(std::find(asyncLoads_.begin(), asyncLoads_.end(), op));
      op->succeeded_ = PerformLoad(op->sceneName_);
      op->done_ = true;
      op->progress_ = 1;
      op->Completed.Invoke(*op);
    }
  }

  // 3. canvases
  UpdateCanvases();

  // 4. fixed steps
  time_.accumulator_ += scaled;
  double fixed = time_.fixedStep_;
  while (time_.accumulator_ + kStepEps >= fixed && !quitRequested_) {
    time_.accumulator_ -= fixed;
    if (time_.accumulator_ < 0) time_.accumulator_ = 0;
    time_.inFixedStep_ = true;
    RunStarts();
    RunPhase(kFixed);
    time_.inFixedStep_ = false;
    time_.fixedTime_ += fixed;
  }

  // 5. update
  RunStarts();
  RunPhase(kUpdate);
  // 6. pointer events
  input_->DispatchPointerEvents();
  // 7. tweens
  tweens_->Update(time_.deltaTime_, time_.unscaledDeltaTime_);
  // 8. late update
  RunStarts();
  RunPhase(kLate);
  // 9. layout
  RunLayout();
  // 10. destruction
  RunDelayedDestroys();
  ProcessDestroyQueue();
  ReleaseDestroyed();
  // 11. render
  backend_->RenderFrame(*this);
  inFrame_ = false;
  if (quitRequested_) DoQuit();
}

void World::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  auto due = [&](const DelayedDestroy& d) { return d.due <= time_.time_ + kStepEps; };
  std::vector<DelayedDestroy> now;
  for (auto& d : delayedDestroys_)
    if (due(d)) now.push_back(d);
  std::erase_if(delayedDestroys_, due);
  for (auto& d : now) {
    if (auto* o = d.obj.Get(); o && !o->destroyRequested_ && !o->dying_) RequestDestroy(*o);
    if (auto* c = d.comp.Get(); c && !c->pendingDestroy_) {
      c->pendingDestroy_ = true;
      componentDestroyQueue_.push_back(d.comp);
    }
  }
}

void World::UpdateCanvases() {
  auto list = canvases_;  // UpdateRect may not, but a hook could, add one
  for (Canvas* c : list)
    if (c->IsActiveAndEnabled()) c->UpdateRect();
}

void World::RunLayout() {
  if (layouts_.empty()) return;
  // Parents before children, so nested groups see their own final size.
  std::vector<std::pair<int, LayoutGroupBase*>> order;
  for (LayoutGroupBase* g : layouts_) {
    if (!g->IsActiveAndEnabled()) continue;
    int depth = 0;
    for (SceneObject* o = g->GetSceneObject().Parent(); o; o = o->Parent()) ++depth;
    order.push_back({depth, g});
  }
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [d, g] : order) g->Rebuild();
}

void World::SendApplicationPause(bool paused) {
  EngineCall call(*this);
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (components_[i]->isLive_) components_[i]->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
  EngineCall call(*this);
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (components_[i]->isLive_) components_[i]->OnApplicationFocus(focused);
}

void World::Quit() {
  if (quitting_) return;
  quitRequested_ = true;
  if (!inFrame_ && callDepth_ == 0) DoQuit();
}

void World::DoQuit() {
  if (quitting_) return;
  quitting_ = true;
  // A load asked for before the quit would only build what the quit tears
  // down again.
  pendingLoad_.reset();
  loadAtSafePoint_.reset();
  HookDepth depth(*this);
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (components_[i]->state_ == Component::State::Created) components_[i]->OnApplicationQuit();
  DestroyAll();
}

}  // namespace Engine
