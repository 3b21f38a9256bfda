/*
 * Turns value holders and events into chain sources, and wraps an existing element in an operator
 * that listens to it. Each factory hands over to the matching `Create`, which registers the new
 * element with its upstream before returning it. That registration holds the element, so dropping
 * the returned pointer does not end the chain; disposing it does. A null source, predicate or
 * selector throws while the chain is being built, before the new element is registered.
 */
#pragma once
// The chain-building operations. Chains are built in the order source,
// operators, Subscribe, Push; the handle of a chain is its last element:
//
//   Listeners += RezExtensions::Where(RezTreeExtensions::AsRezListener(property), pred)
//                    ->Subscribe(onValue)->Push();
#include <memory>

#include "framework/reactive/rez_listener.h"

namespace Vessa::Rez {

struct RezExtensions {
  // Callbacks receive null (an empty Boxed) on each firing.
  [[nodiscard]] static std::shared_ptr<IRezListener<Boxed>> AsRezListener(std::shared_ptr<IRezEvent<>> rezEvent) {
    return EventListener<>::Create(std::move(rezEvent));
  }
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> AsRezListener(std::shared_ptr<IRezEvent<T>> rezEvent) {
    // An event keeps no value, so `Push` on a chain that starts here delivers nothing.
    return EventListener<T>::Create(std::move(rezEvent));
  }
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> AsRezListener(std::shared_ptr<IRezValue<T>> rezValue) {
    return RezValueListener<T>::Create(std::move(rezValue));
  }
  // Template deduction does not follow the conversion from `shared_ptr<RezValue<T>>` to
  // `shared_ptr<IRezValue<T>>`, so the concrete holder needs its own overload; the conversion
  // happens in the call to `Create`.
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> AsRezListener(std::shared_ptr<RezValue<T>> rezValue) {
    return RezValueListener<T>::Create(std::move(rezValue));
  }
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> AsRezListener(std::shared_ptr<RezEventHandle<T>> rezEvent) {
    return EventListener<T>::Create(std::move(rezEvent));
  }
  [[nodiscard]] static std::shared_ptr<IRezListener<Boxed>> AsRezListener(std::shared_ptr<RezEventHandle<>> rezEvent) {
    return EventListener<>::Create(std::move(rezEvent));
  }

  // `type_identity_t` keeps the predicate out of deduction: T comes from the source alone, and a
  // plain lambda can convert to the Callback.
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> Where(std::shared_ptr<IRezListener<T>> source,
                                                              std::type_identity_t<Callback<bool(const T&)>> predicate) {
    // `Rez::` is needed because plain `Where` names this function here, not the operator class.
    return Rez::Where<T>::Create(std::move(source), std::move(predicate));
  }
  // TResult cannot be deduced and comes first so that callers name only it, as in
  // `Select<int>(source, f)`.
  template <class TResult, class TSource>
  [[nodiscard]] static std::shared_ptr<IRezListener<TResult>> Select(std::shared_ptr<IRezListener<TSource>> source,
                                                                     std::type_identity_t<Callback<TResult(const TSource&)>> selector) {
    return Rez::Select<TSource, TResult>::Create(std::move(source), std::move(selector));
  }
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> NotNull(std::shared_ptr<IRezListener<T>> source) {
    return Rez::NotNull<T>::Create(std::move(source));
  }
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> Each(std::shared_ptr<IRezListener<std::vector<T>>> source) {
    // An empty vector delivers nothing.
    return Rez::Each<T>::Create(std::move(source));
  }
  // Subscribes a callback that ignores the value and runs `action`.
  template <class T>
  static std::shared_ptr<IRezListener<T>> Subscribe(const std::shared_ptr<IRezListener<T>>& source, Callback<void()> action) {
    // Tested here because the lambda below is never null, so an empty action would otherwise fail
    // only when a value arrives.
    if (!action) throw ArgumentNullException("action");
    return source->Subscribe([action](const T&) { action(); });
  }
  template <class TResult, class TSource1, class TSource2>
  [[nodiscard]] static std::shared_ptr<IRezListener<TResult>> Combine(
      std::shared_ptr<IRezListener<TSource1>> source1, std::shared_ptr<IRezListener<TSource2>> source2,
      std::type_identity_t<Callback<TResult(const TSource1&, const TSource2&)>> selector) {
    // The null predicate lets every pair through. If source1 delivers 1 then 2 and source2 then
    // delivers 10, the first result is selector(2, 10); a later 3 from source1 gives selector(3,
    // 10).
    return Rez::Combine<TSource1, TSource2, TResult>::Create(std::move(source1), std::move(source2), nullptr, std::move(selector));
  }
};

}  // namespace Vessa::Rez
