#pragma once
// Stand-alone events with no argument (`RezEventHandle<>`, the
// non-generic `RezEventHandle`) or one (`RezEventHandle<T>`). Nothing of a
// raise is kept: a listener added later never hears an earlier one; one
// removed during a raise is not called later in it.
#include <memory>

#include "framework/foundation/disposable.h"
#include "framework/foundation/event.h"

namespace Vessa::Rez {

template <class... Ts>
class IRezEvent {
  static_assert(sizeof...(Ts) <= 1, "events carry at most one argument");

public:
  virtual ~IRezEvent() = default;
  // Appends the callback; the handle removes exactly this entry.
  virtual std::shared_ptr<IDisposable> AddListener(Callback<void(const Ts&...)> callBack) = 0;
  virtual void RemoveListener(const Callback<void(const Ts&...)>& callBack) = 0;
};

template <class... Ts>
class RezEventHandle final : public IRezEvent<Ts...> {
public:
  std::shared_ptr<IDisposable> AddListener(Callback<void(const Ts&...)> callBack) override {
    return action_.Add(std::move(callBack));
  }
  void RemoveListener(const Callback<void(const Ts&...)>& callBack) override { action_.Remove(callBack); }
  // Calls the listeners present at the start, in order, with the same argument.
  void Invoke(const Ts&... args) const { action_.Raise(args...); }
  std::size_t ListenerCount() const { return action_.Count(); }

private:
  Event<const Ts&...> action_;
};

}  // namespace Vessa::Rez
