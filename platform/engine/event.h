#pragma once
// A multicast event of the widgets (a click, a value change). Listeners run in
// the order added; the list is copied at the start of a raise, so a listener
// may add or remove listeners. Copying an event (when a template is cloned)
// gives an empty event: listeners added at run time belong to the object they
// were added to, never to its clones.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
  using Listener = std::function<void(Args...)>;
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  // Returns an id for Remove.
  std::uint64_t Add(Listener l) {
    if (!l) return 0;
    entries_.push_back({++nextId_, std::move(l)});
    return nextId_;
  }
  bool Remove(std::uint64_t id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAll() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }
  void Invoke(Args... args) const {
    auto copy = entries_;
    for (auto& e : copy) e.second(args...);
  }

private:
  std::vector<std::pair<std::uint64_t, Listener>> entries_;
  std::uint64_t nextId_ = 0;
};

}  // namespace Engine
