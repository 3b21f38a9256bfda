#pragma once
// The component base. A component lives on one scene object and hears the
// life-cycle hooks below; docs/engine.md gives their exact order.
//
//   OnCreate     once, when the component first exists on an object that is
//                active in the hierarchy (at once, or when the object is
//                first activated)
//   OnEnable     after OnCreate, and each time it becomes active and enabled
//   OnStart      once, before the component's first per-frame hook, at the
//                next phase boundary of the loop after it became active and
//                enabled
//   OnFixedUpdate, OnUpdate, OnLateUpdate   each fixed step / frame while
//                started, active and enabled and not marked for destruction
//   OnDisable    when it stops being active and enabled (also before OnDestroy)
//   OnDestroy    at the end of the frame in which it (or its object) was
//                destroyed, only when OnCreate ran
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <concepts>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/handle.h"

namespace Engine {

// Pointer events a component can receive; a component names the ones it
// handles, and the event goes to the nearest object (the hit widget or an
// ancestor) with a component that handles it.
enum class PointerEvents : std::uint32_t {
  None = 0,
  Enter = 1 << 0,
  Exit = 1 << 1,
  Down = 1 << 2,
  Up = 1 << 3,
  Click = 1 << 4,
  BeginDrag = 1 << 5,
  Drag = 1 << 6,
  EndDrag = 1 << 7,
  Select = 1 << 8,
  Deselect = 1 << 9,
};
constexpr PointerEvents operator|(PointerEvents a, PointerEvents b) {
  return static_cast<PointerEvents>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasEvent(PointerEvents set, PointerEvents e) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(e)) != 0;
}

// Maps objects and components of a template to their clones, so that
// references inside a cloned tree point into the clone.
class CloneMap {
public:
  void Add(const void* original, std::shared_ptr<void> clone) { map_[original] = std::move(clone); }
  template <class T>
  Ref<T> Remap(const Ref<T>& r) const {
    T* p = r.Get();
    if (!p) return r;
    auto it = map_.find(static_cast<const void*>(p));
    if (it == map_.end()) return r;
    return Ref<T>(std::static_pointer_cast<T>(it->second));
  }

  // Whether the address is a template's object or component with a clone.
  bool Has(const void* original) const { return map_.find(original) != map_.end(); }

private:
  // Looked up by key only; never iterated.
  std::unordered_map<const void*, std::shared_ptr<void>> map_;
};

class Component : public std::enable_shared_from_this<Component> {
public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  // Where a component's bytes lie.
  struct Extent {
    const void* Start;
    std::size_t Size;
  };

  // The type name used by scene descriptions ("Image", "Button", ...).
  virtual std::string_view TypeName() const = 0;

  SceneObject& GetSceneObject() const { return *owner_; }
  // False only for a clone's settings copy before it is attached.
  bool HasOwner() const { return owner_ != nullptr; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  template <class T>
  T* GetComponent() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // True once the component (or its object) has been destroyed at the end
  // of a frame; handles read it as absent from then on.
  bool IsDestroyed() const { return state_ == State::Destroyed; }
  // Destroyed, or due to be with itself or its object.
  bool IsPendingDestroy() const;
  bool IsStarted() const { return started_; }
  Ref<Component> GetRef() { return Ref<Component>(shared_from_this()); }
  template <class T>
  Ref<T> GetRefAs() {
    return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
  }

  // What the draw list asks of every component under a canvas each frame
  // (the hover test builds one): answered by the class itself, as a
  // dynamic_cast per component was most of a frame at rest.
  virtual const Graphic* AsGraphic() const { return nullptr; }
  virtual const ScrollArea* AsScrollArea() const { return nullptr; }

  virtual PointerEvents HandledPointerEvents() const { return PointerEvents::None; }
  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnSelect(PointerEventData&) {}
  virtual void OnDeselect(PointerEventData&) {}

  // A by-name message (SceneObject::SendMessage). Returns whether this
  // component took it.
  virtual bool OnMessage(std::string_view /*name*/, const std::any& /*arg*/) { return false; }

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // The component's declared scene keys (platform/engine/fields.h), null
  // for a class that declares none: the load reads them before
  // LoadProperties, and a clone remaps their references.
  virtual const FieldTable* DeclaredFields() const { return nullptr; }

  // Reads what of the component's settings its field table cannot (a
  // class without a table reads them all here). A value of the wrong kind,
  // or a name its enumeration does not list, keeps the default; the scene
  // load warns of it and of every key no component reads
  // (SceneLoadContext::Warnings).
  virtual void LoadProperties(const SceneValue& /*props*/, SceneLoadContext& /*ctx*/) {}

protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // A copy of the component's settings for a clone; the copy is not yet on
  // an object. ComponentBase<T> gives it from the copy constructor.
  virtual std::shared_ptr<Component> CloneSettings() const = 0;
  // Points references into a cloned tree at the clones: those of no
  // declared field (the declared ones the table remaps).
  virtual void RemapReferences(const CloneMap& /*map*/) {}
  // The bytes of the whole component (its most derived object): a clone
  // checks the handles its settings copy put there.
  virtual Extent ObjectExtent() const = 0;

  // The copy a clone starts from keeps the enabled flag only; its lifecycle
  // starts afresh. Subclasses copy their settings with their implicit copy
  // constructors.
  Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled_(o.enabled_) {}
  // For a class that cannot be copied whole (it owns run-time state a
  // clone must make afresh): the enabled flag and the declared fields.
  void CopyDeclaredFrom(const Component& from);

  // The two answers every ComponentBase gives (see there).
  template <class Derived>
  static constexpr bool kDeclaresFields = requires {
    { Derived::Fields() } -> std::same_as<const FieldTable&>;
  };
  template <class Derived>
  static std::shared_ptr<Component> CloneOf(const Derived& self) {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::make_shared<Derived>(self);
    } else {
      auto copy = std::make_shared<Derived>();
      copy->CopyDeclaredFrom(self);
      if constexpr (requires(Derived& d) { d.CopyRunState(self); }) copy->CopyRunState(self);
      return copy;
    }
  }

private:
  friend class SceneObject;
  friend class World;
  enum class State : std::uint8_t { New, Created, Destroyed };

  // The per-frame hooks. A class that does not define one runs this
  // default, which tells the world that the class has nothing to do in that
  // phase, so the loop stops calling it there (most components have no
  // per-frame work). Private, so that no override can call a default and
  // be taken for a class without the hook. A class defines them with any
  // access it likes.
  static constexpr std::uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
  virtual void OnUpdate() { noPhases_ |= kNoUpdate; }
  virtual void OnFixedUpdate() { noPhases_ |= kNoFixedUpdate; }
  virtual void OnLateUpdate() { noPhases_ |= kNoLateUpdate; }
  std::uint8_t noPhases_ = 0;

  void SetEnabledState(bool activeAndEnabled);

  SceneObject* owner_ = nullptr;  // the object owns its components
  bool enabled_ = true;
  bool started_ = false;
  bool pendingDestroy_ = false;  // World::Destroy named this component itself
  bool isLive_ = false;  // OnEnable ran and OnDisable has not
  bool inStartQueue_ = false;
  State state_ = State::New;
  // Its place in the world's creation order, which the phase walks keep.
  std::uint64_t createdOrder_ = 0;
};

// Gives a component its field table, found by name as
// `static const Engine::FieldTable& Fields()` (a base's when the class
// declares none), and its clone: from its copy constructor, or, for a class
// that deletes it, a fresh component given the declared fields and what its
// `CopyRunState(const Derived&)` copies by hand. A reference of no declared
// field is remapped by the class's RemapReferences.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
public:
  const FieldTable* DeclaredFields() const override {
    if constexpr (Component::kDeclaresFields<Derived>)
      return &Derived::Fields();
    else
      return Base::DeclaredFields();
  }

protected:
  std::shared_ptr<Component> CloneSettings() const override {
    return Component::CloneOf(static_cast<const Derived&>(*this));
  }
  Component::Extent ObjectExtent() const override {
    return {static_cast<const void*>(static_cast<const Derived*>(this)), sizeof(Derived)};
  }
};

}  // namespace Engine
