#pragma once
// What a flight runs when it lands, kept in the flight itself.
//
// A landing has to own what it reaches (a counted reference to its cast's
// life, its effect), and std::function keeps a callable in place only when
// it is trivially copyable and at most 16 bytes (libstdc++), so every
// flight paid an allocation and a free for its landing. This keeps a
// callable of up to kInPlaceBytes inside itself and a larger one on the
// heap, as std::function would. It copies like std::function, so it can be
// handed on to code that takes one; an empty std::function or a null
// function pointer makes an empty landing, so `if (landed)` means the same.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Vavovi::Game {

class FlightLanding {
public:
  // Two counted references and a cell with room to spare; with the table
  // pointer a landing is 64 bytes.
  static constexpr std::size_t kInPlaceBytes = 56;

  template <class F>
  static constexpr bool FitsInPlace = sizeof(F) <= kInPlaceBytes && alignof(F) <= alignof(std::max_align_t) &&
                                      std::is_nothrow_move_constructible_v<F>;

  FlightLanding() noexcept = default;
  FlightLanding(std::nullptr_t) noexcept {}

  // The traits in a conjunction, so that none is asked of FlightLanding
  // itself while it is still incomplete (clang).
  template <class F, class D = std::decay_t<F>,
            std::enable_if_t<std::conjunction_v<std::negation<std::is_same<D, FlightLanding>>,
                                                std::negation<std::is_same<D, std::nullptr_t>>,
                                                std::is_copy_constructible<D>, std::is_invocable_r<void, D&>>,
                             int> = 0>
  FlightLanding(F&& f) {  // NOLINT(google-explicit-constructor): takes any callable, as std::function does
    if constexpr (std::is_pointer_v<D> || std::is_same_v<D, std::function<void()>>)
      if (!f) return;
    if constexpr (FitsInPlace<D>) {
      ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
      ops_ = &kInPlaceOps<D>;
    } else {
      ::new (static_cast<void*>(buf_)) D*(new D(std::forward<F>(f)));
      ops_ = &kOnHeapOps<D>;
    }
  }

  FlightLanding(const FlightLanding& o) {
    if (o.ops_) o.ops_->copy(o.buf_, buf_);
    ops_ = o.ops_;
  }
  FlightLanding(FlightLanding&& o) noexcept { Take(o); }
  // By value: a copy is made before this one's callable is dropped, so
  // assigning a landing to itself, or one its callable owns, is safe.
  FlightLanding& operator=(FlightLanding o) noexcept {
    Reset();
    Take(o);
    return *this;
  }
  FlightLanding& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~FlightLanding() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  void operator()() const {
    if (!ops_) throw std::bad_function_call();
    ops_->call(buf_);
  }

private:
  struct Ops {
    void (*call)(void* self);
    // Constructs into `to`; `from` stays as it was.
    void (*copy)(const void* from, void* to);
    // Moves into `to` and ends `from`.
    void (*relocate)(void* from, void* to) noexcept;
    void (*destroy)(void* self) noexcept;
  };

  template <class T>
  static T* At(void* p) noexcept {
    return std::launder(static_cast<T*>(p));
  }
  template <class T>
  static const T* At(const void* p) noexcept {
    return std::launder(static_cast<const T*>(p));
  }

  template <class D>
  static constexpr Ops kInPlaceOps{
      [](void* self) { (*At<D>(self))(); },
      [](const void* from, void* to) { ::new (to) D(*At<D>(from)); },
      [](void* from, void* to) noexcept {
        D* source = At<D>(from);
        ::new (to) D(std::move(*source));
        source->~D();
      },
      [](void* self) noexcept { At<D>(self)->~D(); },
  };
  template <class D>
  static constexpr Ops kOnHeapOps{
      [](void* self) { (**At<D*>(self))(); },
      [](const void* from, void* to) { ::new (to) D*(new D(**At<D*>(from))); },
      [](void* from, void* to) noexcept { ::new (to) D*(*At<D*>(from)); },
      [](void* self) noexcept { delete *At<D*>(self); },
  };

  void Take(FlightLanding& o) noexcept {
    if (o.ops_) o.ops_->relocate(o.buf_, buf_);
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }
  void Reset() noexcept {
    if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(buf_);
  }

  alignas(std::max_align_t) mutable unsigned char buf_[kInPlaceBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace Vavovi::Game
