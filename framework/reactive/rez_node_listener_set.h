#pragma once
// The listener set of one path: three ordered maps (before, normal, after)
// keyed by callback identity. Order: the order added, except that the next
// entry added takes the most recently freed place; adding under a key already
// present replaces that entry in its place. Only the normal map has public
// registration operations in this system; the other two are kept for entries
// that must run ahead of or after all normal entries (`Add` with a phase).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/pool.h"
#include "framework/reactive/rez_node_listener.h"

namespace Vessa::Rez {

enum class RezListenerPhase : std::uint8_t { Before = 0, Normal = 1, After = 2 };

namespace Internal {
// True while any dispatch runs (main thread). Objects that a running dispatch
// may still reach (entries, nodes, sets) are parked rather than destroyed
// while it runs, and released when the outermost dispatch ends.
bool IsDispatching();
void Park(std::shared_ptr<void> object);

// Counts as a running dispatch for its lifetime: a tree operation holds one
// so that what it works on outlives the dispatches it starts.
class DispatchGuard {
public:
  DispatchGuard();
  ~DispatchGuard();
  DispatchGuard(const DispatchGuard&) = delete;
  DispatchGuard& operator=(const DispatchGuard&) = delete;
};
}  // namespace Internal

class RezNodeListenerSet : public std::enable_shared_from_this<RezNodeListenerSet> {
public:
  // Process-wide switch: when set, a map emptied by a removal by callback is
  // dropped. Nothing turns it on.
  static inline bool SetNullWhenEmtpy = false;

  RezNodeListenerSet(RezTree* model, RezPath path) : model_(model), path_(std::move(path)) {}
  RezNodeListenerSet(const RezNodeListenerSet&) = delete;
  RezNodeListenerSet& operator=(const RezNodeListenerSet&) = delete;

  // The tree that made the set; null once that tree is gone.
  RezTree* Model() const { return model_; }
  const RezPath& Path() const { return path_; }

  std::shared_ptr<RezNodeActionListener<>> AddActionListener(Callback<void()> action) {
    return AddTyped<RezNodeActionListener<>>(std::move(action));
  }
  template <class... Ts>
    requires(sizeof...(Ts) > 0)
  std::shared_ptr<RezNodeActionListener<Ts...>> AddActionListener(Callback<void(const Ts&...)> action) {
    return AddTyped<RezNodeActionListener<Ts...>>(std::move(action));
  }
  template <class T>
  std::shared_ptr<RezNodeDataListener<T>> AddDataListener(Callback<void(const T&)> action) {
    return AddTyped<RezNodeDataListener<T>>(std::move(action));
  }
  // The existing mapping to `pathTo` when there is one, else a new one.
  std::shared_ptr<RezNodeMappingListener> AddMapping(const RezPath& pathTo);

  // Puts an entry made for this set into one of the maps under its key.
  void Add(const std::shared_ptr<RezNodeListener>& entry, RezListenerPhase phase = RezListenerPhase::Normal);

  // Removal by callback identity from one map; the entry removed is not told.
  bool RemoveListener(const CallbackId& key) { return RemoveFrom(RezListenerPhase::Normal, key); }
  bool RemoveBeforeListener(const CallbackId& key) { return RemoveFrom(RezListenerPhase::Before, key); }
  bool RemoveAfterListener(const CallbackId& key) { return RemoveFrom(RezListenerPhase::After, key); }
  template <class Sig>
  bool RemoveListener(const Callback<Sig>& cb) {
    return cb && RemoveListener(cb.Id());
  }
  // Removes from all three maps the entries kept under the entry's key.
  void RemoveListener(const RezNodeListener& listener);

  // Removes every entry whose Tag equals `tag` (null matches untagged
  // entries, mappings included), normal map first; adds the number to `count`.
  void RemoveByTag(const NullableString& tag, int& count);

  // A failure of an entry ends the dispatch and reaches the caller, except
  // RezCancelException, which ends it quietly (answer false).
  bool DispatchData(const Boxed& data);
  // Every entry present when its phase began is called; failures are logged
  // as errors and the next entry runs.
  bool DispatchAction(const Boxed& payload, const ActionArguments* arguments);

  int ListenerCount() const;
  // Whether one of the maps keeps this very entry.
  bool Holds(const RezNodeListener& entry) const;

  // The current value of the set's path, for a data entry's Push.
  Boxed ReadCurrentValue() const;

private:
  friend class RezTree;
  using Map = Collections::Dictionary<CallbackId, std::shared_ptr<RezNodeListener>>;

  template <class E, class C>
  std::shared_ptr<E> AddTyped(C callBack) {
    if (!callBack) throw ArgumentNullException("action");
    auto entry = std::make_shared<E>(shared_from_this(), std::move(callBack));
    Add(entry);
    return entry;
  }
  std::unique_ptr<Map>& MapOf(RezListenerPhase phase);
  bool RemoveFrom(RezListenerPhase phase, const CallbackId& key);
  void Detach() { model_ = nullptr; }

  RezTree* model_;
  RezPath path_;
  std::unique_ptr<Map> listeners_;
  std::unique_ptr<Map> beforeListeners_;
  std::unique_ptr<Map> afterListeners_;
  // Counts every change to the maps. A dispatch that sees it unchanged since
  // its copy knows every copied entry is still listed, and skips the lookup.
  std::uint64_t changes_ = 0;
  // An entry as copied, with its argument-less callback when it has one.
  struct Kept {
    RezNodeListener* Entry;
    const Callback<void()>* Plain;
  };
  // Each map's entries as the last dispatch copied them, and the change
  // count they were copied at: a set that did not change since is copied
  // from here, without walking its map again.
  // A dispatch walks the copy itself while it is current; the copy is not
  // refilled while any walk (an outer dispatch reached again by a listener)
  // is on it, and a dispatch that finds it out of date then walks a list of
  // its own instead.
  struct Copy {
    std::vector<Kept> Entries;
    std::uint64_t At = ~std::uint64_t{0};
    int Walks = 0;
  };
  Copy copies_[3];
  // Calls `call` on each entry of the phase's map as it was when the walk
  // began, skipping those removed since; answers whether there was one.
  template <class Call>
  bool WalkPhase(RezListenerPhase phase, const std::unique_ptr<Map>& map, Call&& call);
};

template <class T>
std::shared_ptr<IRezHandle> RezNodeDataListener<T>::Push() {
  if (auto set = Node()) callBack_(Internal::ValueOr<T>(set->ReadCurrentValue()));
  return std::static_pointer_cast<RezNodeDataListener<T>>(shared_from_this());
}

}  // namespace Vessa::Rez
