#pragma once
// Handles to engine objects. Scene objects and components are owned by the
// world; everything else holds a Ref, which reads as absent once the object
// has been destroyed (at the end of the frame it was destroyed in), so no
// caller ever touches a dangling object.
#include <memory>

namespace Engine {

// Told of every handle copied on this thread while it is set. A clone sets
// it while its components copy their settings, to learn where each copied
// handle lives and then check that the remap into the clone reached it.
class RefCopyWatch {
public:
  // `at` is the new handle; `target(at)` is what it points at now (as the
  // address the clone map keys it by), null for nothing.
  using TargetOf = const void* (*)(const void* at);
  virtual void Copied(const void* at, TargetOf target) = 0;

protected:
  ~RefCopyWatch() = default;
};
inline thread_local RefCopyWatch* tRefCopyWatch = nullptr;

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
  Ref(const Ref& o) : ptr_(o.ptr_), raw_(o.raw_) { Watched(); }
  Ref(Ref&&) noexcept = default;
  Ref& operator=(const Ref&) = default;
  Ref& operator=(Ref&&) noexcept = default;
  ~Ref() = default;
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.Weak()), raw_(o.raw_) {
    Watched();
  }

  // The object, or null once it is destroyed. Engine objects live on the
  // main thread, so asking whether the object is still there needs no lock
  // (no reference count changes hands on every call of a frame).
  T* Get() const {
    if (!raw_ || ptr_.expired() || raw_->IsDestroyed()) return nullptr;
    return raw_;
  }
  std::shared_ptr<T> Lock() const {
    auto p = ptr_.lock();
    if (!p || p->IsDestroyed()) return nullptr;
    return p;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  const std::weak_ptr<T>& Weak() const { return ptr_; }
  // Identity, not liveness: two handles to the same object are equal even after
  // it is gone.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return !ptr_.owner_before(o.Weak()) && !o.Weak().owner_before(ptr_);
  }

private:
  template <class>
  friend class Ref;
  void Watched() const {
    if (auto* w = tRefCopyWatch) w->Copied(this, &TargetAt);
  }
  // Asks nothing of T, which a class copying its handles may know only by
  // name.
  static const void* TargetAt(const void* at) {
    const Ref& r = *static_cast<const Ref*>(at);
    return r.ptr_.expired() ? nullptr : static_cast<const void*>(r.raw_);
  }
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;  // read only while ptr_ has not expired
};

}  // namespace Engine
