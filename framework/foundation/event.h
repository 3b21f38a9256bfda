#pragma once
// Multicast events. An event holds its subscribers in subscription order;
// the same callback may be added more than once and is then called as often.
//
//  - Raise calls the subscribers that were there when the raise began: one
//    added or removed by a subscriber during the raise takes effect from the
//    next raise on (the list is immutable and shared; Add and Remove replace it).
//  - Remove takes out the last entry equal to the callback (same function on
//    the same object), and nothing when there is none.
//  - A subscriber that throws ends the raise: the subscribers after it are
//    not called and the exception reaches the raiser unchanged.
// An event is used by one thread at a time (the main thread, as all state).
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/foundation/callback.h"

namespace Vessa {

template <class... Args>
class Event {
public:
  using Handler = Callback<void(Args...)>;

  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  // Adding the empty callback changes nothing, as combining with null does.
  void Add(Handler handler) {
    if (handler.IsEmpty()) return;
    auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }

  // Removes the last entry equal to `handler`; answers whether one was removed.
  bool Remove(const Handler& handler) {
    if (!handlers_ || handler.IsEmpty()) return false;
    for (std::size_t i = handlers_->size(); i-- > 0;) {
      if ((*handlers_)[i] == handler) {
        if (handlers_->size() == 1) {
          handlers_.reset();
        } else {
          auto next = std::make_shared<List>(*handlers_);
          next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
          handlers_ = std::move(next);
        }
        return true;
      }
    }
    return false;
  }

  bool Contains(const Handler& handler) const {
    if (!handlers_) return false;
    for (const auto& h : *handlers_) {
      if (h == handler) return true;
    }
    return false;
  }

  void Clear() { handlers_.reset(); }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  bool Empty() const { return Count() == 0; }

  // Calls every subscriber present at the start, in subscription order, with
  // the same arguments. The snapshot also keeps the list alive when a
  // subscriber destroys the event itself.
  template <class... A>
  void Raise(A&&... args) const {
    const std::shared_ptr<const List> snapshot = handlers_;
    if (!snapshot) return;
    for (const auto& h : *snapshot) h(args...);
  }

  void operator()(Args... args) const { Raise(args...); }
  Event& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }

private:
  using List = std::vector<Handler>;
  std::shared_ptr<const List> handlers_;
};

}  // namespace Vessa
