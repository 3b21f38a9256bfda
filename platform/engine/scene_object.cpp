/*
 * Keeps the object tree consistent as objects are moved, switched on or off, searched and given
 * components. A parent's child list, or a scene's root list, holds the shared pointers that own
 * objects, while links upward are raw pointers. SetParent and SetActive first settle the tree and
 * the cached active flags, and then tell the world when this object's effective activity changed.
 * While the world is building, those notifications and the enabling of new components are held
 * back here.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Engine {

// The transform bypasses Attach, so its owner and state are set by hand. It is pushed first, which
// makes it components_[0].
SceneObject::SceneObject(MadeByWorld, World& world, std::uint64_t id, std::string name, bool rect)
    : world_(&world), id_(id), name_(std::move(name)) {
  std::shared_ptr<Component> t;
  if (rect) {
    auto r = std::make_shared<RectTransform>();
    rect_ = r.get();
    t = std::move(r);
  } else {
    t = std::make_shared<Transform>();
  }
  transform_ = static_cast<Transform*>(t.get());
  t->owner_ = this;
  t->state_ = Component::State::Created;
  // Room for the transform and one component from the start: most objects
  // made in play (flights, effects) are exactly that, and would otherwise
  // grow the list once as their component is added.
  components_.reserve(2);
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

// GetRef relies on shared_from_this, so a shared pointer must already own the object. Several
// objects may share one id, as each is appended to that id's list.
void SceneObject::SetBindingId(std::string id) {
  bindingId_ = std::move(id);
  if (!bindingId_.empty()) world_->bindingIds_[bindingId_].push_back(GetRef());
}

Scene* SceneObject::GetScene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int SceneObject::SiblingIndex() const {
  // children_ here only gives the reference something to bind to when there is neither parent nor
  // scene; the next line returns before it is used.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  if (!parent_ && !scene_) return 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  std::vector<std::shared_ptr<SceneObject>>* list =
      parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list || list->empty()) return;
  auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  // This copy keeps the object alive while its owning entry is out of the list.
  auto self = *it;
  list->erase(it);
  // The index counts positions after the removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
  // Negative values go to the front and too large ones to the end, which is how SetAsLastSibling
  // works.
  std::size_t i = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), list->size());
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(i), std::move(self));
}

// Erasing the entry drops the tree's ownership, so the caller must hold its own shared pointer, as
// SetParent does.
void SceneObject::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  if (!parent_ && !scene_) return;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it != list.end()) list.erase(it);
  LinkParent(nullptr);
  scene_ = nullptr;
}

void SceneObject::LinkParent(SceneObject* parent) {
  parent_ = parent;
  transform_->parent_.Of = parent ? parent->transform_ : nullptr;
}

bool SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  // A tree under teardown keeps its shape: its hooks could otherwise carry
  // a part out half destroyed, or bring in a part its walk never sees.
  if (destroyed_ || dying_) return false;
  if (parent && (parent == this || parent->IsChildOf(*this) || parent->destroyed_ || parent->dying_ ||
                 parent->world_ != world_))
    return false;
  // Already in place: returning here keeps the sibling order, since attaching again would move the
  // object to the end.
  if (parent && parent == parent_) return true;
  if (!parent && !parent_) return true;
  // The world placement is read only when it is to be kept: reading it
  // builds the world matrices of every ancestor.
  Vector3 pos{}, scale{};
  float rot = 0;
  if (worldPositionStays) {
    pos = transform_->Position();
    rot = transform_->Rotation();
    scale = transform_->LossyScale();
  }
  // Read before detaching, which clears both the parent link and scene_ and so would leave no way
  // to find the scene.
  Scene* scene = GetScene();
  std::shared_ptr<SceneObject> self = shared_from_this();
  DetachFromParent();
  if (parent) {
    parent->children_.push_back(self);
    LinkParent(parent);
  } else {
    scene_ = scene ? scene : &world_->ActiveScene();
    scene_->roots_.push_back(self);
  }
  if (worldPositionStays) {
    transform_->SetPosition(pos);
    transform_->SetRotation(rot);
    // The local scale is the world scale divided by the new parent's, per axis: 6 under a parent
    // of 2 becomes 3. An axis where the parent's scale is 0 takes the world value undivided.
    Vector3 ps = parent ? parent->GetTransform().LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  // Hooks come last, when lists, links and placement are all settled, and only if the effective
  // state flipped. A root counts as having an active parent.
  bool was = activeInHierarchy_;
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  if (was != activeInHierarchy_ && !world_->building_) {
    World::EngineCall call(*world_);
    if (activeInHierarchy_)
      world_->OnObjectActivated(*this);
    else
      world_->OnObjectDeactivated(*this);
  }
  return true;
}

// Refreshes the cached flag down the whole subtree without calling hooks. A child switched off
// itself stays inactive under an active parent.
void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (auto& c : children_) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetActive(bool active) {
  ++tDisplayWrites;
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes: the effective flag stays false, so no hooks
  // run until an ancestor is activated.
  bool was = activeInHierarchy_;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  if (was == activeInHierarchy_ || world_->building_) return;
  World::EngineCall call(*world_);
  if (activeInHierarchy_)
    world_->OnObjectActivated(*this);
  else
    world_->OnObjectDeactivated(*this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const SceneObject* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    if (seg.empty()) return nullptr;
    const SceneObject* next = nullptr;
    // The first live child with the name is taken, with no backtracking: if two children are
    // called "Panel" and only the second has a "Button", "Panel/Button" finds nothing.
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name_ == seg) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) return nullptr;  // a trailing slash names nothing
  }
  return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    // Each child is tested before its own subtree, so a deep match under an earlier child wins
    // over a later direct child.
    if (!c->destroyed_ && c->name_ == name) return c.get();
    if (auto* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

void SceneObject::Attach(std::shared_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  if (destroyed_ || dying_) {
    // Too late to join: destroyed at once, without hooks, and never seen by
    // the loop.
    raw->state_ = Component::State::Destroyed;
    components_.push_back(std::move(c));
    return;
  }
  World::EngineCall call(*world_);
  components_.push_back(std::move(c));
  world_->Register(raw);
  // On an inactive object, or during building, the component is only registered here and not yet
  // created or enabled.
  if (!world_->building_ && activeInHierarchy_) world_->CreateAndEnable(*raw);
}

Component* SceneObject::AddComponentByName(std::string_view typeName) {
  auto c = world_->Components().Create(typeName);
  if (!c) return nullptr;
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

int SceneObject::SendMessage(std::string_view name, const std::any& arg) {
  if (!activeInHierarchy_ || IsPendingDestroy()) return 0;
  World::EngineCall call(*world_);
  // Iterates over a copy because a handler may add components, which could reallocate the list.
  // The copied pointers also keep each component alive during the loop, and components added
  // meanwhile don't get this message.
  auto copy = components_;
  int n = 0;
  for (auto& c : copy)
    if (!c->IsPendingDestroy() && c->OnMessage(name, arg)) ++n;
  return n;
}

}  // namespace Engine
