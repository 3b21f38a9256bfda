#pragma once
// HashSet<T>: the framework's hash set, ordered as Dictionary is: elements
// come out in insertion order, a removed element's slot is taken by the next
// insertion (most recently freed first), Clear starts afresh. A change during
// a walk fails the walk with InvalidOperationException(CollectionModified).
// A null element (of a nullable type) is an element like any other.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include "framework/foundation/dictionary.h"

namespace Vessa::Collections {

namespace detail {
struct SelfKey {
  template <class T>
  const T& operator()(const T& t) const {
    return t;
  }
};
}  // namespace detail

template <class T, class Hash = DefaultHash<T>, class KeyEqual = DefaultEqual<T>>
class HashSet {
  using Table = detail::SlotTable<T, T, detail::SelfKey, Hash, KeyEqual, false>;

public:
  using key_type = T;
  using value_type = T;
  using hasher = Hash;
  using key_equal = KeyEqual;
  // Elements cannot be changed in place: that would move them in the hash.
  using const_iterator = typename Table::template Iterator<const T, const Table>;
  using iterator = const_iterator;

  HashSet() = default;
  explicit HashSet(Hash hash, KeyEqual eq = KeyEqual()) : table_(std::move(hash), std::move(eq)) {}
  HashSet(std::initializer_list<T> init) {
    for (const auto& v : init) Add(v);
  }

  int Count() const { return table_.Count(); }
  std::uint32_t Version() const { return table_.Version(); }

  // True when `value` was new; false, and no change, when it was there.
  bool Add(const T& value) {
    const std::size_t h = table_.HashOf(value);
    if (table_.Find(value) >= 0) return false;
    table_.Insert(h, value);
    return true;
  }

  bool Contains(const T& value) const { return table_.Find(value) >= 0; }
  template <class Q>
    requires detail::TransparentLookup<Hash, KeyEqual> && (!std::is_same_v<Q, T>)
  bool Contains(const Q& value) const {
    return table_.Find(value) >= 0;
  }
  bool Remove(const T& value) { return table_.Erase(value); }
  void Clear() { table_.Clear(); }

  // Adds every element of `other` in walk order; answers how many were new.
  template <class Seq>
  int UnionWith(const Seq& other) {
    int added = 0;
    for (const auto& v : other) added += Add(v) ? 1 : 0;
    return added;
  }

  const_iterator begin() const { return const_iterator(&table_, table_.NextOccupied(0), true); }
  const_iterator end() const { return const_iterator(&table_, table_.SlotCount()); }

private:
  Table table_;
};

}  // namespace Vessa::Collections
