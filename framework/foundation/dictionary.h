#pragma once
// Dictionary<K, V>: the framework's hash map, with the enumeration order that
// the game's behaviour depends on (listener sets, data layers, parameters
// sent in map order). Entries live in a slot array walked from the front:
// entries come out in insertion order, except that a removed entry's slot is
// taken by the next insertion, the most recently freed slot first; Clear
// starts the slot array afresh. The bucket layout never affects the order.
//
// Every change bumps a version stamp; a walk (range-for, Keys, Values or any
// sequence over them) that sees the stamp move fails with
// InvalidOperationException(CollectionModified) at its next step; the entry
// reference it handed out stays valid until it ends (collection_walks.h).
//
// Keys that can be null (optional text, pointers) must not be: every keyed
// operation refuses a null key with ArgumentNullException("key").
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/collection_walks.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"

namespace Vessa::Collections {

namespace detail {

[[noreturn]] inline void ThrowCollectionModified() {
  throw InvalidOperationException(std::string(ErrorMessages::CollectionModified));
}

// The slot array shared by Dictionary and HashSet. `KeyOf` maps a stored
// element to its key; `RefusesNull` makes a null key an error (maps refuse
// one, sets hold it like any other element).
template <class Element, class Key, class KeyOf, class Hash, class KeyEqual, bool RefusesNull = true>
class SlotTable {
public:
  SlotTable() = default;
  SlotTable(Hash hash, KeyEqual eq) : hash_(std::move(hash)), eq_(std::move(eq)) {}
  SlotTable(const SlotTable&) = default;
  SlotTable(SlotTable&&) = default;
  // Assigning is a change of both tables for their walks in progress.
  SlotTable& operator=(const SlotTable& o) {
    if (this != &o) {
      walks_.Retire(slots_);
      slots_ = o.slots_;
      CopyShape(o);
    }
    return *this;
  }
  SlotTable& operator=(SlotTable&& o) {
    if (this != &o) {
      walks_.Retire(slots_);
      o.walks_.Preserve(o.slots_);
      slots_ = std::move(o.slots_);
      CopyShape(o);
      o.slots_.clear();
      o.buckets_.clear();
      o.freeList_ = -1;
      o.freeCount_ = 0;
      ++o.version_;
    }
    return *this;
  }

  int Count() const { return static_cast<int>(slots_.size()) - freeCount_; }
  std::uint32_t Version() const { return version_; }
  const Hash& Hasher() const { return hash_; }
  const KeyEqual& Comparer() const { return eq_; }

  // Index of the slot holding `key`, or -1.
  template <class Q>
  int Find(const Q& key) const {
    RefuseNull(key);
    if (buckets_.empty()) return -1;
    const std::size_t h = hash_(key);
    for (int i = buckets_[BucketOf(h)]; i >= 0; i = slots_[i].next) {
      const Slot& s = slots_[i];
      if (s.hash == h && eq_(KeyOf{}(*s.element), key)) return i;
    }
    return -1;
  }

  // Stores a new element built from `args` (the key must be absent) and
  // returns its slot. Nothing changes when building the element throws.
  template <class... Args>
  int Insert(std::size_t h, Args&&... args) {
    if (Count() + 1 > static_cast<int>(buckets_.size())) Rehash(buckets_.empty() ? 4 : buckets_.size() * 2);
    int index;
    if (freeList_ >= 0) {
      index = freeList_;
      slots_[index].element.emplace(std::forward<Args>(args)...);
      freeList_ = slots_[index].next;
      --freeCount_;
    } else {
      if (slots_.size() == slots_.capacity()) walks_.Preserve(slots_);
      slots_.emplace_back();
      try {
        slots_.back().element.emplace(std::forward<Args>(args)...);
      } catch (...) {
        slots_.pop_back();
        throw;
      }
      index = static_cast<int>(slots_.size()) - 1;
    }
    Slot& s = slots_[index];
    s.hash = h;
    const std::size_t b = BucketOf(h);
    s.next = buckets_[b];
    buckets_[b] = index;
    ++version_;
    return index;
  }

  std::size_t HashOf(const Key& key) const {
    RefuseNull(key);
    return hash_(key);
  }

  // Removes the element of `key` and, when `out` is given, moves it there.
  template <class Q, class Out = std::nullptr_t>
  bool Erase(const Q& key, Out* out = nullptr) {
    RefuseNull(key);
    if (buckets_.empty()) return false;
    const std::size_t h = hash_(key);
    const std::size_t b = BucketOf(h);
    int prev = -1;
    for (int i = buckets_[b]; i >= 0; prev = i, i = slots_[i].next) {
      Slot& s = slots_[i];
      if (s.hash != h || !eq_(KeyOf{}(*s.element), key)) continue;
      if (prev < 0) {
        buckets_[b] = s.next;
      } else {
        slots_[prev].next = s.next;
      }
      walks_.Preserve(slots_);
      Slot& kept = slots_[i];
      if constexpr (!std::is_same_v<Out, std::nullptr_t>) {
        if (out) out->emplace(std::move(*kept.element));
      }
      kept.element.reset();
      kept.next = freeList_;
      freeList_ = i;
      ++freeCount_;
      ++version_;
      return true;
    }
    return false;
  }

  void Clear() {
    if (slots_.empty()) return;
    walks_.Retire(slots_);
    slots_.clear();
    std::fill(buckets_.begin(), buckets_.end(), -1);
    freeList_ = -1;
    freeCount_ = 0;
    ++version_;
  }

  // Changes that replace an element in place (an indexer set) still count as
  // a change of the collection for a walk in progress.
  void Touch() { ++version_; }

  Element& At(int index) { return *slots_[index].element; }
  const Element& At(int index) const { return *slots_[index].element; }

  // Walk in slot order. Occupied slots only.
  int SlotCount() const { return static_cast<int>(slots_.size()); }
  bool Occupied(int index) const { return slots_[index].element.has_value(); }
  int NextOccupied(int index) const {
    const int n = SlotCount();
    while (index < n && !slots_[index].element) ++index;
    return index;
  }

private:
  struct Slot {
    std::optional<Element> element;  // empty while the slot is free
    std::size_t hash = 0;
    int next = -1;  // next slot of the bucket chain, or of the free list

    Slot() = default;
    Slot(const Slot&) = default;
    Slot(Slot&&) = default;
    // Elements with a const key cannot be assigned; rebuild them instead.
    Slot& operator=(const Slot& o) {
      if (this != &o) {
        element.reset();
        if (o.element) element.emplace(*o.element);
        hash = o.hash;
        next = o.next;
      }
      return *this;
    }
    Slot& operator=(Slot&& o) noexcept(std::is_nothrow_move_constructible_v<Element>) {
      if (this != &o) {
        element.reset();
        if (o.element) element.emplace(std::move(*o.element));
        hash = o.hash;
        next = o.next;
      }
      return *this;
    }
  };

public:
  template <class Value, class Owner>
  class Iterator {
  public:
    using value_type = std::remove_const_t<Value>;
    using difference_type = std::ptrdiff_t;
    using reference = Value&;
    using pointer = Value*;
    using iterator_category = std::forward_iterator_tag;

    Iterator() = default;
    Iterator(Owner* table, int index) : table_(table), index_(index), version_(table->Version()) {}
    // A walk's first iterator: keeps what it hands out valid until it ends.
    Iterator(Owner* table, int index, bool)
        : table_(table), index_(index), version_(table->Version()), walk_(table->walks_.Open()) {}
    Value& operator*() const { return table_->At(index_); }
    Value* operator->() const { return &table_->At(index_); }
    Iterator& operator++() {
      if (table_->Version() != version_) ThrowCollectionModified();
      index_ = table_->NextOccupied(index_ + 1);
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

  private:
    Owner* table_ = nullptr;
    int index_ = 0;
    std::uint32_t version_ = 0;
    typename WalkKeeper<std::vector<Slot>>::Token walk_;
  };

private:

  void CopyShape(const SlotTable& o) {
    buckets_ = o.buckets_;
    freeList_ = o.freeList_;
    freeCount_ = o.freeCount_;
    hash_ = o.hash_;
    eq_ = o.eq_;
    ++version_;
  }

  template <class Q>
  static void RefuseNull(const Q& key) {
    if constexpr (RefusesNull) {
      if (IsNull(key)) throw ArgumentNullException("key");
    } else {
      (void)key;
    }
  }

  std::size_t BucketOf(std::size_t h) const {
    // Spread the bits: std::hash of integers is the identity.
    h ^= h >> 17;
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return h & (buckets_.size() - 1);
  }

  void Rehash(std::size_t n) {
    std::vector<int> fresh(n, -1);
    buckets_.swap(fresh);
    for (int i = 0; i < SlotCount(); ++i) {
      if (!slots_[i].element) continue;
      const std::size_t b = BucketOf(slots_[i].hash);
      slots_[i].next = buckets_[b];
      buckets_[b] = i;
    }
  }

  std::vector<Slot> slots_;
  std::vector<int> buckets_;  // first slot of each chain, -1 for none
  int freeList_ = -1;
  int freeCount_ = 0;
  std::uint32_t version_ = 0;
  Hash hash_{};
  KeyEqual eq_{};
  WalkKeeper<std::vector<Slot>> walks_;
};

// Text keys are hashed and compared as views, so that a look-up by a literal
// or a std::string_view builds no std::string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class K>
struct DefaultHashOf {
  using type = std::hash<K>;
};
template <>
struct DefaultHashOf<std::string> {
  using type = TextHash;
};
template <class K>
struct DefaultEqualOf {
  using type = std::equal_to<K>;
};
template <>
struct DefaultEqualOf<std::string> {
  using type = std::equal_to<>;
};

template <class Hash, class KeyEqual>
concept TransparentLookup = requires {
  typename Hash::is_transparent;
  typename KeyEqual::is_transparent;
};

struct PairKey {
  template <class P>
  const auto& operator()(const P& p) const {
    return p.first;
  }
};

}  // namespace detail

template <class K>
using DefaultHash = typename detail::DefaultHashOf<K>::type;
template <class K>
using DefaultEqual = typename detail::DefaultEqualOf<K>::type;

template <class K, class V, class Hash = DefaultHash<K>, class KeyEqual = DefaultEqual<K>>
class Dictionary {
  using Table = detail::SlotTable<std::pair<const K, V>, K, detail::PairKey, Hash, KeyEqual>;

public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using hasher = Hash;
  using key_equal = KeyEqual;
  using iterator = typename Table::template Iterator<value_type, Table>;
  using const_iterator = typename Table::template Iterator<const value_type, const Table>;

  Dictionary() = default;
  explicit Dictionary(Hash hash, KeyEqual eq = KeyEqual()) : table_(std::move(hash), std::move(eq)) {}
  Dictionary(std::initializer_list<value_type> init) {
    for (const auto& kv : init) Add(kv.first, kv.second);
  }

  int Count() const { return table_.Count(); }
  std::uint32_t Version() const { return table_.Version(); }
  const Hash& Hasher() const { return table_.Hasher(); }
  const KeyEqual& Comparer() const { return table_.Comparer(); }

  // Adds a new key; an existing key is a DuplicateKeyException.
  void Add(const K& key, V value) {
    const std::size_t h = table_.HashOf(key);
    if (table_.Find(key) >= 0) throw DuplicateKeyException();
    table_.Insert(h, key, std::move(value));
  }

  // The indexer's set: replaces the value of an existing key in its slot, or
  // adds the key.
  void Set(const K& key, V value) {
    const int i = table_.Find(key);
    if (i >= 0) {
      table_.At(i).second = std::move(value);
      table_.Touch();
      return;
    }
    table_.Insert(table_.HashOf(key), key, std::move(value));
  }

  // The indexer's get: a missing key is a KeyNotFoundException.
  const V& operator[](const K& key) const {
    const V* v = Find(key);
    if (!v) throw KeyNotFoundException();
    return *v;
  }
  V& operator[](const K& key) {
    V* v = Find(key);
    if (!v) throw KeyNotFoundException();
    return *v;
  }

  // The stored value of `key`, or null; valid until the next change.
  const V* Find(const K& key) const {
    const int i = table_.Find(key);
    return i >= 0 ? &table_.At(i).second : nullptr;
  }
  V* Find(const K& key) {
    const int i = table_.Find(key);
    return i >= 0 ? &table_.At(i).second : nullptr;
  }

  bool TryGetValue(const K& key, V& value) const {
    const V* v = Find(key);
    if (!v) {
      value = V{};
      return false;
    }
    value = *v;
    return true;
  }

  bool ContainsKey(const K& key) const { return table_.Find(key) >= 0; }

  // Look-ups by a key-like value (a text view for text keys) where the
  // hasher and equality accept one.
  template <class Q>
    requires detail::TransparentLookup<Hash, KeyEqual> && (!std::is_same_v<Q, K>)
  const V* Find(const Q& key) const {
    const int i = table_.Find(key);
    return i >= 0 ? &table_.At(i).second : nullptr;
  }
  template <class Q>
    requires detail::TransparentLookup<Hash, KeyEqual> && (!std::is_same_v<Q, K>)
  V* Find(const Q& key) {
    const int i = table_.Find(key);
    return i >= 0 ? &table_.At(i).second : nullptr;
  }
  template <class Q>
    requires detail::TransparentLookup<Hash, KeyEqual> && (!std::is_same_v<Q, K>)
  bool ContainsKey(const Q& key) const {
    return table_.Find(key) >= 0;
  }
  template <class Q>
    requires detail::TransparentLookup<Hash, KeyEqual> && (!std::is_same_v<Q, K>)
  bool Remove(const Q& key) {
    return table_.Erase(key);
  }

  bool ContainsValue(const V& value) const {
    for (const auto& kv : *this) {
      if (kv.second == value) return true;
    }
    return false;
  }

  bool Remove(const K& key) { return table_.Erase(key); }

  // Removes `key` and moves its value into `value`; false (and `value` reset
  // to its default) when the key is missing.
  bool Remove(const K& key, V& value) {
    std::optional<value_type> out;
    if (!table_.Erase(key, &out)) {
      value = V{};
      return false;
    }
    value = std::move(out->second);
    return true;
  }

  void Clear() { table_.Clear(); }

  iterator begin() { return iterator(&table_, table_.NextOccupied(0), true); }
  iterator end() { return iterator(&table_, table_.SlotCount()); }
  const_iterator begin() const { return const_iterator(&table_, table_.NextOccupied(0), true); }
  const_iterator end() const { return const_iterator(&table_, table_.SlotCount()); }

  // Live views in the dictionary's order; the dictionary must outlive them.
  Enumerable<K> Keys() const {
    return Enumerable<K>::Generate([this] {
      return [cursor = detail::RangeCursor<Dictionary>(*this)]() mutable -> const K* {
        const value_type* kv = cursor.Next();
        return kv ? &kv->first : nullptr;
      };
    });
  }
  Enumerable<V> Values() const {
    return Enumerable<V>::Generate([this] {
      return [cursor = detail::RangeCursor<Dictionary>(*this)]() mutable -> const V* {
        const value_type* kv = cursor.Next();
        return kv ? &kv->second : nullptr;
      };
    });
  }

private:
  Table table_;
};

}  // namespace Vessa::Collections
