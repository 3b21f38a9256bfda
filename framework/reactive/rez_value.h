#pragma once
// A stand-alone observable value, not attached to the tree. Setting it calls
// every listener with the new value, also when it equals the old one; adding
// a listener does not call it. Listener lists follow the callback-list rule:
// duplicates are appended, removal takes out the last equal entry, and a call
// reaches the entries present when it starts and not removed since.
#include <memory>

#include "framework/foundation/disposable.h"
#include "framework/foundation/event.h"

namespace Vessa::Rez {

template <class T>
class IRezValue {
public:
  virtual ~IRezValue() = default;
  virtual const T& Value() const = 0;
  // Appends the callback; the handle removes exactly this entry.
  virtual std::shared_ptr<IDisposable> AddListener(Callback<void(const T&)> callBack) = 0;
  virtual void RemoveListener(const Callback<void(const T&)>& callBack) = 0;
};

template <class T>
class RezValue final : public IRezValue<T> {
public:
  explicit RezValue(T value = T{}) : value_(std::move(value)) {}

  const T& Value() const override { return value_; }
  // Stores, then calls the listeners in order; a failing listener ends the
  // call and reaches the caller, with the new value already stored.
  void SetValue(T value) {
    value_ = value;
    callBack_.Raise(static_cast<const T&>(value));
  }
  std::shared_ptr<IDisposable> AddListener(Callback<void(const T&)> callBack) override {
    return callBack_.Add(std::move(callBack));
  }
  void RemoveListener(const Callback<void(const T&)>& callBack) override { callBack_.Remove(callBack); }

private:
  T value_;
  Event<const T&> callBack_;
};

}  // namespace Vessa::Rez
