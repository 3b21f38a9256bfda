#pragma once
// Stand-alone events with no argument (`RezEventHandle<>`, the design's
// non-generic `RezEventHandle`) or one (`RezEventHandle<T>`). Nothing of a
// raise is kept: a listener added later never hears an earlier one.
#include "framework/foundation/event.h"

namespace Vessa::Rez {

template <class... Ts>
class IRezEvent {
  static_assert(sizeof...(Ts) <= 1, "events carry at most one argument");

public:
  virtual ~IRezEvent() = default;
  virtual void AddListener(Callback<void(const Ts&...)> callBack) = 0;
  virtual void RemoveListener(const Callback<void(const Ts&...)>& callBack) = 0;
};

template <class... Ts>
class RezEventHandle final : public IRezEvent<Ts...> {
public:
  void AddListener(Callback<void(const Ts&...)> callBack) override { action_.Add(std::move(callBack)); }
  void RemoveListener(const Callback<void(const Ts&...)>& callBack) override { action_.Remove(callBack); }
  // Calls the listeners present at the start, in order, with the same argument.
  void Invoke(const Ts&... args) const { action_.Raise(args...); }
  std::size_t ListenerCount() const { return action_.Count(); }

private:
  Event<const Ts&...> action_;
};

}  // namespace Vessa::Rez
