#pragma once
// A scene object: a named node of the scene tree with a tag, an active flag,
// a transform, components and ordered children. Objects are made and
// destroyed through the World; hold them as Ref<SceneObject>.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"

namespace Engine {

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& GetWorld() const { return *world_; }
  std::uint64_t InstanceId() const { return id_; }
  Ref<SceneObject> GetRef() { return Ref<SceneObject>(shared_from_this()); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // An id that scripts and tutorials use to find the object
  // (World::FindByBindingId); empty for none.
  const std::string& BindingId() const { return bindingId_; }
  void SetBindingId(std::string id);

  // The drawing layer (0..31) that cameras' culling masks select by.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  bool IsDestroyed() const { return destroyed_; }
  // Destroyed, or due to be at the next safe point because it or one of its
  // ancestors was destroyed. A child moved out from under such a parent is
  // no longer pending and lives on; one moved under it goes with it.
  bool IsPendingDestroy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (o->destroyRequested_ || o->dying_ || o->destroyed_) return true;
    return false;
  }

  Transform& GetTransform() const { return *transform_; }
  // Null for an object without a UI rectangle.
  RectTransform* GetRectTransform() const { return rect_; }

  // The scene the object's root is in.
  Scene* GetScene() const;
  SceneObject* Parent() const { return parent_; }
  SceneObject* Root();
  // Reparent; null moves the object to its scene's root. With
  // worldPositionStays the world placement is kept, otherwise the local one.
  // Refused (false) when the new parent is the object itself or one of its
  // descendants, or when either is destroyed or being torn down.
  bool SetParent(SceneObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Null when the index is out of range.
  SceneObject* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const SceneObject& ancestor) const;

  // A direct child by name, or a descendant by a slash-separated path of
  // names ("Panel/Button/Label"); inactive objects are found too. Null when
  // nothing matches.
  SceneObject* Find(std::string_view path) const;
  // The first descendant (depth first, in child order) with that name.
  SceneObject* FindDescendant(std::string_view name) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component of a registered type by its scene-description name;
  // null for an unknown name.
  Component* AddComponentByName(std::string_view typeName);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  // Depth first from this object, in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto p = GetComponent<T>()) return p;
    for (auto& ch : children_)
      if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  // Calls OnMessage(name, arg) on every component of this object in order;
  // returns how many took it.
  int SendMessage(std::string_view name, const std::any& arg = {});

  // Only the world makes objects; the key lets std::make_shared reach the
  // constructor, so an object and its count are one allocation.
  class MadeByWorld {
    friend class World;
    MadeByWorld() = default;
  };
  SceneObject(MadeByWorld, World& world, std::uint64_t id, std::string name, bool rect);

private:
  friend class World;
  friend class Scene;
  void Attach(std::shared_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  void DetachFromParent();
  // Every change of parent goes through here, so that the transform's
  // link to its parent's transform stays the same as the object's.
  void LinkParent(SceneObject* parent);

  World* world_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string bindingId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;  // World::Destroy named this object itself
  bool dying_ = false;             // its teardown's hooks are running
  bool madeInTeardown_ = false;    // made by a hook of a teardown, and going with it
  bool bornDead_ = false;          // made by the teardown hooks of such an object: never live
  bool destroyed_ = false;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  SceneObject* parent_ = nullptr;  // the parent owns this object
  Transform* transform_ = nullptr;  // components_[0]
  // The same transform when it is a rectangle, else null: an object keeps
  // the kind it was made with, and layout asks every ancestor for it.
  RectTransform* rect_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
  std::vector<std::shared_ptr<SceneObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace Engine
