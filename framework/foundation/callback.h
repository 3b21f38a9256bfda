#pragma once
// Callbacks with identity. Listener sets and events find, replace and remove
// entries by "the same function on the same object", so a callback carries,
// beside what it calls, an identity made of a target (the bound object, or
// none) and a function:
//
//   Callback<void(int)>::Bind<&Foo::OnValue>(foo)   target foo, function Foo::OnValue
//   Callback<void(int)>(&FreeFunction)              no target, function FreeFunction
//   Callback<void(int)>([&](int v) { ... })         a new identity per construction
//
// Two callbacks are equal when their identities are equal. Copies of one
// callback share its identity (and, for a lambda, its captured state, as
// copies of a delegate share their closure); building a callback from a
// lambda again gives a new identity even when the lambda's text is the same.
// Calling never allocates; only a lambda's construction does, once.
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/foundation/errors.h"

namespace Vessa {

// The identity of a callback: a plain value that containers can order, hash
// and keep after the callback itself is gone. The default value is the
// identity of the empty callback.
struct CallbackId {
  enum class Kinds : std::uint8_t { None = 0, Free = 1, Member = 2, Unique = 3 };

  Kinds Kind = Kinds::None;
  // The bound object's address (most-derived object for polymorphic types)
  // for members; 0 otherwise.
  std::uintptr_t Target = 0;
  // The function's address for free functions, a per-member tag for members,
  // a process-wide serial number for lambdas.
  std::uintptr_t Function = 0;

  constexpr auto operator<=>(const CallbackId&) const = default;
  std::size_t Hash() const noexcept {
    std::size_t h = std::hash<std::uintptr_t>{}(Target);
    h ^= std::hash<std::uintptr_t>{}(Function) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h ^ static_cast<std::size_t>(Kind);
  }
};

namespace Internal {

// One distinct object per member function, so that its address names the
// member (member pointers themselves cannot be converted to integers).
template <auto Member>
struct MemberTag {
  static constexpr char Id = 0;
};

inline std::uintptr_t NextCallbackSerial() {
  static std::atomic<std::uintptr_t> serial{0};
  return serial.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <class T>
std::uintptr_t ObjectIdentity(T* object) {
  if constexpr (std::is_polymorphic_v<T>) {
    // The same object reached through different bases must stay the same target.
    return reinterpret_cast<std::uintptr_t>(dynamic_cast<const volatile void*>(object));
  } else {
    return reinterpret_cast<std::uintptr_t>(static_cast<const volatile void*>(object));
  }
}

}  // namespace Internal

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
  using FunctionPointer = R (*)(Args...);

  // The empty callback; calling it is a null-reference error.
  Callback() = default;
  Callback(std::nullptr_t) {}

  // A free or static function: equal to every callback of the same function.
  Callback(FunctionPointer function) {
    if (function == nullptr) return;
    free_ = function;
    invoke_ = &InvokeFree;
    id_ = {CallbackId::Kinds::Free, 0, reinterpret_cast<std::uintptr_t>(function)};
  }

  // Any other callable (lambdas, function objects): a new identity each time.
  template <class F,
            class D = std::decay_t<F>,
            std::enable_if_t<!std::is_same_v<D, Callback> && !std::is_convertible_v<D, FunctionPointer> &&
                                 !std::is_same_v<D, std::nullptr_t> && std::is_invocable_r_v<R, D&, Args...>,
                             int> = 0>
  Callback(F&& callable) : state_(std::make_shared<D>(std::forward<F>(callable))) {
    invoke_ = &InvokeState<D>;
    id_ = {CallbackId::Kinds::Unique, 0, Internal::NextCallbackSerial()};
  }

  // A captureless lambda or function object that converts to a function
  // pointer still gets its own identity, as any lambda does.
  template <class F,
            class D = std::decay_t<F>,
            std::enable_if_t<!std::is_same_v<D, Callback> && std::is_convertible_v<D, FunctionPointer> &&
                                 !std::is_pointer_v<D> && !std::is_function_v<std::remove_pointer_t<D>> &&
                                 !std::is_same_v<D, std::nullptr_t>,
                             int> = 0>
  Callback(F&& callable) {
    free_ = static_cast<FunctionPointer>(callable);
    invoke_ = &InvokeFree;
    id_ = {CallbackId::Kinds::Unique, 0, Internal::NextCallbackSerial()};
  }

  // `Member` of `object`: equal to every callback of the same member on the
  // same object. The object must outlive the callback's use.
  template <auto Member, class T>
  static Callback Bind(T& object) {
    static_assert(std::is_member_function_pointer_v<decltype(Member)>, "Bind takes a member function");
    Callback c;
    c.object_ = const_cast<void*>(static_cast<const volatile void*>(std::addressof(object)));
    c.invoke_ = &InvokeMember<Member, T>;
    c.id_ = {CallbackId::Kinds::Member, Internal::ObjectIdentity(std::addressof(object)),
             reinterpret_cast<std::uintptr_t>(&Internal::MemberTag<Member>::Id)};
    return c;
  }
  // The same, from a pointer; a null object is an absent-argument error.
  template <auto Member, class T>
  static Callback Bind(T* object) {
    ThrowIfNull(object, "target");
    return Bind<Member>(*object);
  }

  // Calls the callback; an empty one is a null-reference error.
  R operator()(Args... args) const {
    if (invoke_ == nullptr) throw NullReferenceException();
    return invoke_(*this, std::forward<Args>(args)...);
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  bool IsEmpty() const { return invoke_ == nullptr; }
  const CallbackId& Id() const { return id_; }
  // The bound object's identity (0 for free functions and lambdas), for
  // removing everything an object subscribed.
  std::uintptr_t Target() const { return id_.Target; }

  friend bool operator==(const Callback& a, const Callback& b) { return a.id_ == b.id_; }
  friend bool operator==(const Callback& a, std::nullptr_t) { return a.IsEmpty(); }

private:
  using Invoker = R (*)(const Callback&, Args&&...);

  static R InvokeFree(const Callback& c, Args&&... args) { return c.free_(std::forward<Args>(args)...); }

  template <class D>
  static R InvokeState(const Callback& c, Args&&... args) {
    if constexpr (std::is_void_v<R>) {
      std::invoke(*static_cast<D*>(c.state_.get()), std::forward<Args>(args)...);
    } else {
      return std::invoke(*static_cast<D*>(c.state_.get()), std::forward<Args>(args)...);
    }
  }

  template <auto Member, class T>
  static R InvokeMember(const Callback& c, Args&&... args) {
    T& object = *static_cast<T*>(c.object_);
    if constexpr (std::is_void_v<R>) {
      std::invoke(Member, object, std::forward<Args>(args)...);
    } else {
      return std::invoke(Member, object, std::forward<Args>(args)...);
    }
  }

  Invoker invoke_ = nullptr;
  FunctionPointer free_ = nullptr;
  void* object_ = nullptr;
  std::shared_ptr<void> state_;
  CallbackId id_;
};

}  // namespace Vessa

template <>
struct std::hash<Vessa::CallbackId> {
  std::size_t operator()(const Vessa::CallbackId& id) const noexcept { return id.Hash(); }
};

template <class Signature>
struct std::hash<Vessa::Callback<Signature>> {
  std::size_t operator()(const Vessa::Callback<Signature>& c) const noexcept { return c.Id().Hash(); }
};
