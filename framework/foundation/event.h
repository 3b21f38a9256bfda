#pragma once
// Multicast events. An event holds its subscribers in subscription order;
// the same callback may be added more than once and is then called as often.
//
//  - Raise calls the subscribers that were there when the raise began and
//    have not been removed since: one added during a raise is first called
//    by the next raise; one removed during a raise (by Remove, Clear or its
//    handle) is not called later in it, since whoever removed it may be
//    freeing its target. Destroying
//    the event counts as removing them all.
//  - Remove takes out the last entry equal to the callback (same function on
//    the same object), and nothing when there is none.
//  - Add answers a handle that removes exactly that entry, however many equal
//    entries there are; it holds neither the event nor the callback, so it
//    may outlive both, and a second Dispose does nothing.
//  - A subscriber that throws ends the raise: the subscribers after it are
//    not called and the exception reaches the raiser unchanged.
// An event is used by one thread at a time (the main thread, as all state);
// a handle may be disposed from any thread.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/foundation/callback.h"
#include "framework/foundation/disposable.h"

namespace Vessa {

template <class... Args>
class Event {
  struct Slot;
  using List = std::vector<std::shared_ptr<Slot>>;

public:
  using Handler = Callback<void(Args...)>;

  // The subscribers of one moment, to be raised later (for events whose list
  // is taken under a lock and called outside it).
  class Snapshot {
  public:
    Snapshot() = default;
    bool Empty() const { return !list_; }
    template <class... A>
    void Raise(A&&... args) const {
      if (!list_) return;
      for (const auto& slot : *list_)
        if (!slot->Removed.load(std::memory_order_acquire)) slot->Call(args...);
    }

  private:
    friend class Event;
    explicit Snapshot(std::shared_ptr<const List> list) : list_(std::move(list)) {}
    std::shared_ptr<const List> list_;
  };

  Event() = default;
  // A copy has entries of its own: removing from one leaves the other as it was.
  Event(const Event& other) : handlers_(other.CopyFresh()) {}
  Event& operator=(const Event& other) {
    if (this != &other) handlers_ = other.CopyFresh();
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&& other) noexcept {
    if (this != &other) {
      Clear();
      handlers_ = std::move(other.handlers_);
    }
    return *this;
  }
  // A raise under way (a subscriber destroyed the event) calls nobody after.
  ~Event() { Clear(); }

  // Adding the empty callback changes nothing, as combining with null does,
  // and answers a handle that does nothing.
  std::shared_ptr<IDisposable> Add(Handler handler) {
    if (handler.IsEmpty()) return std::make_shared<Subscription>(std::weak_ptr<Slot>());
    auto slot = std::make_shared<Slot>(std::move(handler));
    auto next = CopyLive();
    next->push_back(slot);
    handlers_ = std::move(next);
    return std::make_shared<Subscription>(slot);
  }

  // Removes the last entry equal to `handler`; answers whether one was removed.
  bool Remove(const Handler& handler) {
    if (!handlers_ || handler.IsEmpty()) return false;
    for (std::size_t i = handlers_->size(); i-- > 0;) {
      const auto& slot = (*handlers_)[i];
      if (slot->IsLive() && slot->H == handler) {
        slot->Removed.store(true, std::memory_order_release);
        handlers_ = CopyLive();
        return true;
      }
    }
    return false;
  }

  bool Contains(const Handler& handler) const {
    if (!handlers_) return false;
    for (const auto& slot : *handlers_)
      if (slot->IsLive() && slot->H == handler) return true;
    return false;
  }

  void Clear() {
    if (handlers_)
      for (const auto& slot : *handlers_) slot->Removed.store(true, std::memory_order_release);
    handlers_.reset();
  }
  std::size_t Count() const {
    std::size_t n = 0;
    if (handlers_)
      for (const auto& slot : *handlers_) n += slot->IsLive() ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  // Drops now the entries whose handles were disposed (the event otherwise
  // drops them at its next change), releasing what their callbacks hold.
  void Purge() {
    if (!handlers_) return;
    auto live = CopyLive();
    if (live->empty()) handlers_.reset();
    else handlers_ = std::move(live);
  }

  Snapshot Take() const { return Snapshot(handlers_); }

  // Calls every subscriber present at the start and still present when its
  // turn comes, in subscription order, with the same arguments. The snapshot
  // also keeps the list alive when a subscriber destroys the event itself.
  template <class... A>
  void Raise(A&&... args) const {
    Take().Raise(args...);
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
  struct Slot {
    explicit Slot(Handler h) : H(std::move(h)) {}
    bool IsLive() const { return !Removed.load(std::memory_order_acquire); }
    template <class... A>
    void Call(A&... args) const {
      H(args...);
    }
    Handler H;
    std::atomic<bool> Removed{false};
  };

  // Marks its entry removed; the event drops marked entries the next time its
  // list changes.
  class Subscription final : public IDisposable {
  public:
    explicit Subscription(std::weak_ptr<Slot> slot) : slot_(std::move(slot)) {}
    void Dispose() override {
      if (auto slot = slot_.lock()) slot->Removed.store(true, std::memory_order_release);
      slot_.reset();
    }

  private:
    std::weak_ptr<Slot> slot_;
  };

  // The live entries in a new list; a copied event gets new entries.
  std::shared_ptr<List> CopyLive() const {
    auto next = std::make_shared<List>();
    if (handlers_) {
      next->reserve(handlers_->size() + 1);
      for (const auto& slot : *handlers_)
        if (slot->IsLive()) next->push_back(slot);
    }
    return next;
  }

  std::shared_ptr<List> CopyFresh() const {
    if (!handlers_) return nullptr;
    auto next = std::make_shared<List>();
    for (const auto& slot : *handlers_)
      if (slot->IsLive()) next->push_back(std::make_shared<Slot>(slot->H));
    return next;
  }

  std::shared_ptr<const List> handlers_;
};

}  // namespace Vessa
