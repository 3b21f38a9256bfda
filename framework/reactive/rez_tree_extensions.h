#pragma once
// Chains that start at a tree path, and operators that route values into the
// tree. None of them reads or writes the tree when called; a source is
// attached to its path at once.
#include <memory>
#include <optional>
#include <vector>

#include "framework/reactive/rez_listener.h"
#include "framework/reactive/rez_tree_instance.h"

namespace Vessa::Rez {

struct RezTreeExtensions {
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> AsRezListener(std::shared_ptr<RezTree> engine, RezPath path,
                                                                      NullableString tag = std::nullopt) {
    return RezTreeListener<T>::Create(std::move(engine), std::move(path), std::move(tag));
  }
  // For a path whose value is a sequence (usually fed into Each).
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<std::vector<T>>> AsRezListeners(std::shared_ptr<RezTree> engine, RezPath path,
                                                                                    NullableString tag = std::nullopt) {
    return RezTreeListener<std::vector<T>>::Create(std::move(engine), std::move(path), std::move(tag));
  }
  // On a handle's tree and path, read now. Over an action handle, the chain
  // delivers each firing's payload record.
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> AsRezListener(const IRezTreeInstance<T>& property,
                                                                      NullableString tag = std::nullopt) {
    return RezTreeListener<T>::Create(property.Tree(), property.Path(), std::move(tag));
  }

  template <class TSource, class TResult>
  [[nodiscard]] static std::shared_ptr<IRezListener<TResult>> SetDataTo(
      std::shared_ptr<IRezListener<TSource>> source, std::shared_ptr<RezTree> model,
      typename Rez::SetDataTo<TSource, TResult>::PathFunc pathFunc, typename Rez::SetDataTo<TSource, TResult>::DataFunc dataFunc) {
    return Rez::SetDataTo<TSource, TResult>::Create(std::move(source), std::move(model), std::move(pathFunc), std::move(dataFunc));
  }
  // Writes each value unchanged at pathFunc(v).
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> SetDataTo(std::shared_ptr<IRezListener<T>> source, std::shared_ptr<RezTree> model,
                                                                  typename Rez::SetDataTo<T, T>::PathFunc pathFunc) {
    return Rez::SetDataTo<T, T>::Create(std::move(source), std::move(model), std::move(pathFunc), Identity<T>());
  }
  // Writes each value at the handle's path on the handle's tree (both read
  // now: a handle's path never changes).
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> SetDataTo(std::shared_ptr<IRezListener<T>> source,
                                                                  const IRezTreeInstance<T>& target) {
    RezPath path = target.Path();
    return Rez::SetDataTo<T, T>::Create(std::move(source), target.Tree(),
                                        [path](const T&) -> std::optional<RezPath> { return path; }, Identity<T>());
  }
  template <class T>
  [[nodiscard]] static std::shared_ptr<IRezListener<T>> MapActionTo(std::shared_ptr<IRezListener<T>> source,
                                                                    std::shared_ptr<RezTree> model, RezPath path) {
    return Rez::MapActionTo<T>::Create(std::move(source), std::move(model), std::move(path));
  }

private:
  // Made once per value type and shared.
  template <class T>
  static const Callback<T(const T&)>& Identity() {
    static const Callback<T(const T&)> identity = [](const T& v) { return v; };
    return identity;
  }
};

}  // namespace Vessa::Rez
