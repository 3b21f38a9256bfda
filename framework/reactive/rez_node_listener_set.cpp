#include "framework/reactive/rez_node_listener_set.h"

#include <exception>
#include <utility>
#include <vector>

#include "framework/foundation/logs.h"
#include "framework/reactive/rez_tree.h"

namespace Vessa::Rez {

namespace {

// Every dispatch walks a copy of a map taken from this pool, so entries added
// or removed by a listener change the next dispatch, not the running one.
// Copies hold plain pointers: an entry that leaves a map while any dispatch
// runs is parked in the graveyard until the outermost dispatch ends, so a
// copied pointer stays valid without a reference count per entry and call.
struct DispatchState {
  Collections::Pool<std::vector<RezNodeListener*>> Lists;
  std::vector<std::shared_ptr<void>> Graveyard;
};

DispatchState& State() {
  static DispatchState state;  // main thread only, as the tree itself
  return state;
}

// The dispatch depth and whether anything is parked are plain constant-
// initialised variables, kept apart from the state above, so that entering
// and leaving a dispatch (every fire) tests no guard of a function-local
// static and calls nothing when nothing was parked.
constinit int depth = 0;
constinit bool anyParked = false;

void ParkObject(std::shared_ptr<void> object) {
  State().Graveyard.push_back(std::move(object));
  anyParked = true;
}

void Retire(std::shared_ptr<RezNodeListener> entry) {
  if (!entry) return;
  if (depth > 0) ParkObject(std::move(entry));
  // Otherwise the last reference may go here; the entry is in no map any more.
}

[[gnu::noinline]] void ReleaseParked() {
  // Destroying an entry may run user code that dispatches again; take the
  // parked objects out first so that such a dispatch starts clean.
  auto& s = State();
  auto parked = std::move(s.Graveyard);
  s.Graveyard.clear();
  anyParked = false;
  parked.clear();
}

void Leave() {
  if (--depth == 0 && anyParked) ReleaseParked();
}

class DispatchScope {
public:
  DispatchScope() { ++depth; }
  ~DispatchScope() { Leave(); }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};

// A list from the pool for one walk, given back (emptied) when the walk ends.
class PooledList {
public:
  PooledList() : list_(State().Lists.Get()) {}
  ~PooledList() {
    list_.clear();
    State().Lists.Recycle(std::move(list_));
  }
  PooledList(const PooledList&) = delete;
  PooledList& operator=(const PooledList&) = delete;

  std::vector<RezNodeListener*>& List() { return list_; }

private:
  std::vector<RezNodeListener*> list_;
};

// Marks a kept copy as walked for the walk's lifetime, failures included.
class Walking {
public:
  explicit Walking(int& walks) : walks_(walks) { ++walks_; }
  ~Walking() { --walks_; }
  Walking(const Walking&) = delete;
  Walking& operator=(const Walking&) = delete;

private:
  int& walks_;
};

// An entry of a running copy is called only while its map still keeps an
// entry under its key: one removed earlier in the same dispatch (disposed by
// an owner that is now gone, removed by callback or by tag) is skipped, while
// one replaced by an equal callback still runs in its place, as it names the
// same function on the same object.
bool StillListed(const std::unique_ptr<Collections::Dictionary<CallbackId, std::shared_ptr<RezNodeListener>>>& map,
                 const RezNodeListener& entry) {
  return map && map->Find(entry.GetKey()) != nullptr;
}

constexpr RezListenerPhase kPhases[] = {RezListenerPhase::Before, RezListenerPhase::Normal, RezListenerPhase::After};

}  // namespace

bool Internal::IsDispatching() { return depth > 0; }

Internal::DispatchGuard::DispatchGuard() { ++depth; }
Internal::DispatchGuard::~DispatchGuard() { Leave(); }

void Internal::Park(std::shared_ptr<void> object) {
  if (!object) return;
  if (depth > 0) ParkObject(std::move(object));
}

void RezNodeListener::Dispose() {
  auto set = node_.lock();
  node_.reset();
  if (set) set->RemoveListener(*this);
}

bool RezNodeListener::IsListed() const {
  const auto set = node_.lock();
  return set && set->Holds(*this);
}

void RezNodeMappingListener::Invoke(const Boxed&, const ActionArguments*) {
  if (auto set = Node())
    if (auto* tree = set->Model()) tree->UpdateData(pathTo_);
}

std::unique_ptr<RezNodeListenerSet::Map>& RezNodeListenerSet::MapOf(RezListenerPhase phase) {
  switch (phase) {
    case RezListenerPhase::Before: return beforeListeners_;
    case RezListenerPhase::After: return afterListeners_;
    case RezListenerPhase::Normal: break;
  }
  return listeners_;
}

void RezNodeListenerSet::Add(const std::shared_ptr<RezNodeListener>& entry, RezListenerPhase phase) {
  if (!entry) throw ArgumentNullException("listener");
  if (entry->Node().get() != this) throw ArgumentException(std::string(ErrorMessages::Argument), "listener");
  ++changes_;
  auto& map = MapOf(phase);
  if (!map) map = std::make_unique<Map>();
  // Replacing keeps the place; the replaced entry may still be in a running
  // dispatch's copy.
  const auto key = entry->GetKey();
  if (auto* existing = map->Find(key)) {
    auto replaced = std::move(*existing);
    map->Set(key, entry);
    Retire(std::move(replaced));
  } else {
    map->Add(key, entry);
  }
}

std::shared_ptr<RezNodeMappingListener> RezNodeListenerSet::AddMapping(const RezPath& pathTo) {
  if (!model_) throw NullReferenceException("Model");
  if (listeners_) {
    // Every login maps the same paths again: the entries are only looked
    // at, and only the match is shared.
    for (const auto& kv : *listeners_) {
      const auto* m = dynamic_cast<const RezNodeMappingListener*>(kv.second.get());
      if (m && m->PathTo() == pathTo) return std::static_pointer_cast<RezNodeMappingListener>(kv.second);
    }
  }
  auto entry = std::make_shared<RezNodeMappingListener>(shared_from_this(), pathTo);
  Add(entry);
  return entry;
}

bool RezNodeListenerSet::RemoveFrom(RezListenerPhase phase, const CallbackId& key) {
  auto& map = MapOf(phase);
  if (!map) return false;
  std::shared_ptr<RezNodeListener> removed;
  if (!map->Remove(key, removed)) return false;
  ++changes_;
  Retire(std::move(removed));
  if (SetNullWhenEmtpy && map->Count() == 0) map.reset();
  return true;
}

void RezNodeListenerSet::RemoveListener(const RezNodeListener& listener) {
  ++changes_;
  const auto key = listener.GetKey();
  for (auto phase : {RezListenerPhase::Normal, RezListenerPhase::Before, RezListenerPhase::After}) {
    auto& map = MapOf(phase);
    if (!map) continue;
    std::shared_ptr<RezNodeListener> removed;
    if (map->Remove(key, removed)) Retire(std::move(removed));
  }
}

void RezNodeListenerSet::RemoveByTag(const NullableString& tag, int& count) {
  ++changes_;
  for (auto phase : {RezListenerPhase::Normal, RezListenerPhase::Before, RezListenerPhase::After}) {
    auto& map = MapOf(phase);
    if (!map) continue;
    std::vector<CallbackId> keys;
    for (const auto& kv : *map)
      if (kv.second->Tag == tag) keys.push_back(kv.first);
    for (const auto& k : keys) {
      std::shared_ptr<RezNodeListener> removed;
      if (map->Remove(k, removed)) {
        Retire(std::move(removed));
        ++count;
      }
    }
  }
}

namespace {

// The cold roads of a walk, kept out of line so that the common one (the
// kept list is current) stays a short loop with its values in registers.
template <class Kept, class Map>
[[gnu::noinline]] void Refill(std::vector<Kept>& entries, const Map& map) {
  entries.clear();
  for (const auto& kv : map) entries.push_back({kv.second.get(), kv.second->PlainAction()});
}

// A walk that finds the kept list out of date while another walk is on it
// walks a pooled list of its own, filled from the map.
template <class Map, class Call>
[[gnu::noinline]] bool WalkOwnList(const std::unique_ptr<Map>& map, const std::uint64_t& changes, Call& call) {
  PooledList own;
  for (const auto& kv : *map) own.List().push_back(kv.second.get());
  const auto copied = changes;
  for (auto* entry : own.List())
    if (changes == copied || StillListed(map, *entry)) call(*entry, nullptr);
  return !own.List().empty();
}

// Calls one entry of an action's walk, straight through its argument-less
// callback when the firing is argument-less too; a failure is logged and
// the walk goes on. Answers whether the entry returned.
inline bool CallLogged(RezNodeListener& entry, const Callback<void()>* plain, const Boxed& payload,
                       const ActionArguments* arguments) {
  try {
    if (plain) (*plain)();
    else entry.Invoke(payload, arguments);
    return true;
  } catch (...) {
    LogsExtensions::LogError(std::current_exception());
    return false;
  }
}

}  // namespace

template <class Call>
bool RezNodeListenerSet::WalkPhase(RezListenerPhase phase, const std::unique_ptr<Map>& map, Call&& call) {
  Copy& copy = copies_[static_cast<std::size_t>(phase)];
  if (copy.At != changes_) {
    if (copy.Walks != 0) return WalkOwnList(map, changes_, call);
    Refill(copy.Entries, *map);
    copy.At = changes_;
  }
  // The kept list is never refilled while a walk is on it, so it stays as
  // it is for this loop whatever the entries do.
  const auto copied = changes_;
  const Walking walking(copy.Walks);
  // An unchanged set is the common case: its road falls through to the
  // call, so a listener costs no taken branch for the check (written as two
  // calls, as the compiler lays out the likely one only so).
  for (const Kept& kept : copy.Entries) {
    if (changes_ == copied) [[likely]]
      call(*kept.Entry, kept.Plain);
    else if (StillListed(map, *kept.Entry))
      call(*kept.Entry, kept.Plain);
  }
  return !copy.Entries.empty();
}

bool RezNodeListenerSet::DispatchData(const Boxed& data) {
  const ActionArguments* action = nullptr;
  if (const auto* ref = data.TryGetObject()) action = dynamic_cast<const ActionArguments*>(ref->get());
  const DispatchScope scope;
  bool answer = false;
  try {
    for (auto phase : kPhases) {
      const auto& map = MapOf(phase);
      if (!map) continue;
      const bool any =
          WalkPhase(phase, map, [&](RezNodeListener& entry, const Callback<void()>*) { entry.Invoke(data, action); });
      if (phase == RezListenerPhase::Normal && any) answer = true;
    }
  } catch (const RezCancelException&) {
    return false;
  }
  return answer;
}

bool RezNodeListenerSet::DispatchAction(const Boxed& payload, const ActionArguments* arguments) {
  const DispatchScope scope;
  bool answer = false;
  // An argument-less firing reaches an argument-less entry's callback
  // directly; every other pairing asks the entry, which skips other kinds.
  const bool plain = AsPayload<>(arguments) != nullptr;
  const auto call = [&](RezNodeListener& entry, const Callback<void()>* direct) {
    return CallLogged(entry, plain ? direct : nullptr, payload, arguments);
  };
  // Each phase's map is looked at when that phase begins, as an entry of an
  // earlier phase may have made it.
  if (beforeListeners_) WalkPhase(RezListenerPhase::Before, beforeListeners_, call);
  if (listeners_)
    WalkPhase(RezListenerPhase::Normal, listeners_, [&](RezNodeListener& entry, const Callback<void()>* direct) {
      if (call(entry, direct)) answer = true;
    });
  if (afterListeners_) WalkPhase(RezListenerPhase::After, afterListeners_, call);
  return answer;
}

int RezNodeListenerSet::ListenerCount() const {
  std::size_t n = 0;
  if (listeners_) n += listeners_->Count();
  if (beforeListeners_) n += beforeListeners_->Count();
  if (afterListeners_) n += afterListeners_->Count();
  return static_cast<int>(n);
}

bool RezNodeListenerSet::Holds(const RezNodeListener& entry) const {
  const auto key = entry.GetKey();
  for (const auto* map : {&listeners_, &beforeListeners_, &afterListeners_}) {
    if (!*map) continue;
    if (const auto* kept = (*map)->Find(key); kept && kept->get() == &entry) return true;
  }
  return false;
}

Boxed RezNodeListenerSet::ReadCurrentValue() const {
  if (!model_) return Boxed();
  return model_->GetData(path_);
}

}  // namespace Vessa::Rez
