#pragma once
// The open-addressing tables behind a data layer's indexes. A configuration
// load enters every row under several texts and objects; node-based maps
// spent most of a load allocating nodes and chasing them. Internal to the
// data layer and the data collection: nothing walks these tables.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vessa::DataIndex {

// Eight bytes at a time, then a final mix so that the low bits used for the
// slot depend on every byte. Only ever compared within one process: the
// bytes' order in a word may differ between machines.
inline std::uint64_t HashText(std::string_view s) {
  constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ull;
  std::uint64_t h = s.size() * kMul;
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * kMul;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  for (std::size_t i = 0; i < n; ++i) tail |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  h = (h ^ tail) * kMul;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

inline std::uint64_t HashPointer(const void* p) {
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// Room for `n` entries, growing at least by doubling, so that reserving
// table after table stays linear.
template <class E>
void ReserveEntries(std::vector<E>& entries, std::size_t n) {
  if (n > entries.capacity()) entries.reserve(std::max(n, entries.capacity() * 2));
}

// Slots of entry numbers with linear probing; the entries themselves live
// with the caller, which answers whether entry `e` has the key sought.
class SlotIndex {
public:
  static constexpr std::int32_t Empty = -1;
  static constexpr std::int32_t Deleted = -2;

  // The slot holding the entry with `hash` that `matches`, or -1.
  template <class Matches>
  std::int64_t Find(std::uint64_t hash, Matches matches) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    const auto h = static_cast<std::uint32_t>(hash);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.Entry == Empty) return -1;
      if (s.Entry >= 0 && s.Hash == h && matches(s.Entry)) return static_cast<std::int64_t>(i);
    }
  }
  std::int32_t EntryAt(std::int64_t slot) const { return slots_[static_cast<std::size_t>(slot)].Entry; }

  // One probe for a key that is then entered when absent: the slot holding
  // the entry with `hash` that `matches` (>= 0), or, when there is none,
  // -1 - the slot where FillVacancy enters it. Nothing may change the index
  // in between.
  template <class Matches>
  std::int64_t FindOrVacancy(std::uint64_t hash, Matches matches) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    const auto h = static_cast<std::uint32_t>(hash);
    std::int64_t vacancy = -1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.Entry == Empty) return -1 - (vacancy >= 0 ? vacancy : static_cast<std::int64_t>(i));
      if (s.Entry == Deleted) {
        if (vacancy < 0) vacancy = static_cast<std::int64_t>(i);
      } else if (s.Hash == h && matches(s.Entry)) {
        return static_cast<std::int64_t>(i);
      }
    }
  }
  void FillVacancy(std::int64_t vacancy, std::uint64_t hash, std::int32_t entry) {
    Slot& s = slots_[static_cast<std::size_t>(-1 - vacancy)];
    if (s.Entry == Empty) ++used_;
    s = Slot{static_cast<std::uint32_t>(hash), entry};
    ++live_;
  }

  void EraseSlot(std::int64_t slot) {
    slots_[static_cast<std::size_t>(slot)].Entry = Deleted;
    --live_;
  }
  void Clear() {
    slots_.clear();
    used_ = 0;
    live_ = 0;
  }
  std::size_t Count() const { return live_; }

  // Room for `extra` more entries without growing on the way: a table's rows
  // are entered in one go, and growing by doubling rehashed every entry
  // several times over.
  void Reserve(std::size_t extra) {
    const std::size_t want = (used_ + extra) * 2;
    if (want <= slots_.size()) return;
    std::size_t n = 16;
    while (n < want) n *= 2;
    Rehash(n);
  }

private:
  // Eight bytes: the low half of the hash (which also picks the slot, as no
  // table has 2^32 slots) and the entry.
  struct Slot {
    std::uint32_t Hash = 0;
    std::int32_t Entry = Empty;
  };
  void Grow() {
    // Live entries at most a quarter of the new table; deleted slots go.
    std::size_t n = 16;
    while (n < (live_ + 1) * 4) n *= 2;
    Rehash(n);
  }
  void Rehash(std::size_t n) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(n, Slot{});
    used_ = 0;
    live_ = 0;
    const std::size_t mask = n - 1;
    for (const Slot& s : old) {
      if (s.Entry < 0) continue;
      std::size_t i = s.Hash & mask;
      while (slots_[i].Entry >= 0) i = (i + 1) & mask;
      slots_[i] = s;
      ++used_;
      ++live_;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;  // live and deleted slots
  std::size_t live_ = 0;
};

// An unordered map from a key to a value, probed only, never walked.
// Traits: static std::uint64_t Hash(KeyView); static bool Equal(const Key&, KeyView).
template <class Key, class KeyView, class V, class Traits>
class FlatMap {
public:
  V* Find(KeyView key) {
    const std::int64_t slot = FindSlot(key, Traits::Hash(key));
    return slot < 0 ? nullptr : &entries_[static_cast<std::size_t>(index_.EntryAt(slot))].Value;
  }
  const V* Find(KeyView key) const {
    const std::int64_t slot = FindSlot(key, Traits::Hash(key));
    return slot < 0 ? nullptr : &entries_[static_cast<std::size_t>(index_.EntryAt(slot))].Value;
  }
  V& operator[](KeyView key) { return *TryEmplace(key, V()).first; }
  void Reserve(std::size_t extra) {
    if (free_.size() < extra) ReserveEntries(entries_, entries_.size() + extra - free_.size());
    index_.Reserve(extra);
  }

  // The value under `key`, entered as `value` when the key is absent; the
  // flag tells whether it was.
  std::pair<V*, bool> TryEmplace(KeyView key, V value) {
    const std::uint64_t h = Traits::Hash(key);
    const std::int64_t slot = index_.FindOrVacancy(
        h, [&](std::int32_t e) { return Traits::Equal(entries_[static_cast<std::size_t>(e)].K, key); });
    if (slot >= 0) return {&entries_[static_cast<std::size_t>(index_.EntryAt(slot))].Value, false};
    std::int32_t e;
    if (!free_.empty()) {
      e = free_.back();
      entries_[static_cast<std::size_t>(e)] = Entry{Key(key), std::move(value), h};
      free_.pop_back();
    } else {
      entries_.push_back(Entry{Key(key), std::move(value), h});
      e = static_cast<std::int32_t>(entries_.size() - 1);
    }
    index_.FillVacancy(slot, h, e);
    return {&entries_[static_cast<std::size_t>(e)].Value, true};
  }

  // Erases the key when its value is `value`.
  void EraseIf(KeyView key, const V& value) {
    const std::int64_t slot = FindSlot(key, Traits::Hash(key));
    if (slot < 0) return;
    const std::int32_t e = index_.EntryAt(slot);
    if (!(entries_[static_cast<std::size_t>(e)].Value == value)) return;
    index_.EraseSlot(slot);
    entries_[static_cast<std::size_t>(e)] = Entry{};
    free_.push_back(e);
  }
  void Clear() {
    entries_.clear();
    free_.clear();
    index_.Clear();
  }

private:
  struct Entry {
    Key K{};
    V Value{};
    std::uint64_t Hash = 0;
  };
  std::int64_t FindSlot(KeyView key, std::uint64_t h) const {
    return index_.Find(h, [&](std::int32_t e) { return Traits::Equal(entries_[static_cast<std::size_t>(e)].K, key); });
  }

  std::vector<Entry> entries_;
  std::vector<std::int32_t> free_;
  SlotIndex index_;
};

// Keys that are views of texts owned elsewhere, which outlive their entries.
struct TextViewKeyTraits {
  static std::uint64_t Hash(std::string_view k) { return HashText(k); }
  static bool Equal(std::string_view a, std::string_view b) { return a == b; }
};
struct PointerKeyTraits {
  static std::uint64_t Hash(const void* k) { return HashPointer(k); }
  static bool Equal(const void* a, const void* b) { return a == b; }
};

template <class V>
using PointerMap = FlatMap<const void*, const void*, V, PointerKeyTraits>;

}  // namespace Vessa::DataIndex
