#pragma once
// A value computed on demand, installed on a tree node in place of a stored
// value: reading the node calls the getter (every time, nothing cached),
// writing it calls the setter with values that are a T (null only for class
// types); other writes are dropped without a report.
//
// The abstract `ComputedData` is `ComputedData<>` here.
#include "framework/foundation/boxed.h"
#include "framework/reactive/internal/value_traits.h"
#include "framework/reactive/rez_handle.h"

namespace Vessa::Rez {

template <class T = void>
class ComputedData;

template <>
class ComputedData<void> {
public:
  virtual ~ComputedData() = default;
  // Null without a getter.
  virtual Boxed GetData() const = 0;
  virtual void SetData(const Boxed& data) = 0;
};

template <class T>
class ComputedData final : public ComputedData<> {
public:
  ComputedData(Callback<T()> getter, Callback<void(const T&)> setter)
      : getter_(std::move(getter)), setter_(std::move(setter)) {}

  Boxed GetData() const override {
    if (!getter_) return Boxed();
    return Internal::ValueTraits<T>::ToBoxed(getter_());
  }
  void SetData(const Boxed& data) override {
    if (!setter_) return;
    if (auto v = Internal::ValueTraits<T>::Take(data)) setter_(*v);
  }

private:
  Callback<T()> getter_;
  Callback<void(const T&)> setter_;
};

}  // namespace Vessa::Rez
