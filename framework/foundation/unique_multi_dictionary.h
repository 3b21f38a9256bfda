#pragma once
// UniqueMultiDictionary<TKey, TValue>: the framework's one-to-many index. Each
// key maps to a set of distinct values (the value type's own equality:
// contents for texts, identity for shared records); a value may sit under
// several keys. A key whose set empties is removed, so every stored set holds
// at least one value. Keys come out in the order they were added and the
// values of a key in the order they were added to it; after removals a freed
// place is taken by the next addition, as in Dictionary and HashSet.
//
// The sequences (the indexer, Values, SoloValues, FirstValues, Pairs,
// GetKeysByValue) and Keys are live views: they read the dictionary when
// walked, and changing it during a walk fails the walk with
// InvalidOperationException(CollectionModified). The dictionary must outlive
// them. Not thread-safe.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/collection_extensions.h"
#include "framework/foundation/dictionary.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/hash_set.h"

namespace Vessa::Collections {

template <class TKey, class TValue, class Hash = DefaultHash<TKey>, class KeyEqual = DefaultEqual<TKey>>
class UniqueMultiDictionary {
public:
  using ValueSet = HashSet<TValue>;
  using Map = Dictionary<TKey, ValueSet, Hash, KeyEqual>;

  UniqueMultiDictionary() = default;
  // Keys compared by the given equality.
  explicit UniqueMultiDictionary(Hash hash, KeyEqual eq = KeyEqual()) : _dic(std::move(hash), std::move(eq)) {}

  // --- Changes --------------------------------------------------------------

  // True, and one more pair, when `value` was new under `key`.
  bool Add(const TKey& key, const TValue& value) {
    if (!EnsureSet(key).Add(value)) return false;
    ++_count;
    return true;
  }

  bool Remove(const TKey& key, const TValue& value) {
    ValueSet* set = _dic.Find(key);
    if (set == nullptr || !set->Remove(value)) return false;
    --_count;
    if (set->Count() == 0) _dic.Remove(key);
    return true;
  }

  void RemoveAll(const TKey& key) {
    ValueSet set;
    if (_dic.Remove(key, set)) _count -= set.Count();
  }

  // Removes `value` from every key that holds it; answers how many did.
  int RemoveAllValues(const TValue& value) {
    const std::vector<TKey> keys = _dic.Keys().ToList();
    int removed = 0;
    for (const auto& key : keys) removed += Remove(key, value) ? 1 : 0;
    return removed;
  }

  void Clear() {
    _dic.Clear();
    _count = 0;
  }

  // Moves the set of `oldKey` to `newKey` unchanged; false, and no change,
  // when `oldKey` is missing or `newKey` is present (also the same key).
  bool RenameKey(const TKey& oldKey, const TKey& newKey) {
    if (!_dic.ContainsKey(oldKey) || _dic.ContainsKey(newKey)) return false;
    ValueSet set;
    _dic.Remove(oldKey, set);
    _dic.Add(newKey, std::move(set));
    return true;
  }

  // Moves the values of `oldKey` to `newKey`, merging them into its set when
  // it is present (values it already holds stay once).
  void RenameCombineKey(const TKey& oldKey, const TKey& newKey) {
    ValueSet set;
    if (!_dic.Remove(oldKey, set)) return;
    if (ValueSet* target = _dic.Find(newKey)) {
      const int added = target->UnionWith(set);
      _count -= set.Count() - added;
    } else {
      _dic.Add(newKey, std::move(set));
    }
  }

  // --- Queries ----------------------------------------------------------------

  int Count() const { return _dic.Count(); }
  int KeyCount() const { return _dic.Count(); }
  int ValueCount() const { return _count; }

  int GetValueCount(const TKey& key) const {
    const ValueSet* set = _dic.Find(key);
    return set ? set->Count() : 0;
  }

  bool ContainsKey(const TKey& key) const { return _dic.ContainsKey(key); }

  bool Contains(const TKey& key, const TValue& value) const {
    const ValueSet* set = _dic.Find(key);
    return set != nullptr && set->Contains(value);
  }

  // The first value of the key's set, or the default of the value type.
  TValue GetFirstOrDefault(const TKey& key) const {
    const ValueSet* set = _dic.Find(key);
    if (set == nullptr) return TValue{};
    return *set->begin();
  }

  Enumerable<TKey> Keys() const { return _dic.Keys(); }

  // A copy with its own sets (values shared), keys and values in the same
  // order, made with the default key equality whatever this one was given.
  UniqueMultiDictionary<TKey, TValue, Hash, KeyEqual> Clone() const {
    UniqueMultiDictionary<TKey, TValue, Hash, KeyEqual> copy;
    for (const auto& [key, set] : _dic) {
      ValueSet values;
      for (const auto& v : set) values.Add(v);
      copy._dic.Add(key, std::move(values));
    }
    copy._count = _count;
    return copy;
  }

  std::string ToString() const { return "UniqueMultiDictionary`2(" + std::to_string(Count()) + ")"; }

  // --- Lazily evaluated sequences ------------------------------------------

  // The values of `key`, looked up when the walk starts; empty for a missing
  // key.
  Enumerable<TValue> operator[](const TKey& key) const {
    return Enumerable<TValue>::Generate([this, key] {
      return [this, &key, cursor = std::optional<detail::RangeCursor<ValueSet>>(),
              guard = std::optional<MapGuard>()]() mutable -> const TValue* {
        if (!guard) {
          guard.emplace(_dic);
          if (const ValueSet* set = _dic.Find(key)) cursor.emplace(*set);
        }
        guard->Check();
        return cursor ? cursor->Next() : nullptr;
      };
    });
  }

  // For each key in order, every value of its set.
  Enumerable<TValue> Values() const {
    return WalkSets([](const ValueSet&) { return true; }, false);
  }
  // For each key whose set holds exactly one value, that value.
  Enumerable<TValue> SoloValues() const {
    return WalkSets([](const ValueSet& s) { return s.Count() == 1; }, true);
  }
  // For each key, the first value of its set.
  Enumerable<TValue> FirstValues() const {
    return WalkSets([](const ValueSet&) { return true; }, true);
  }

  // For each key in order, one pair per value of its set.
  Enumerable<std::pair<TKey, TValue>> Pairs() const {
    using P = std::pair<TKey, TValue>;
    return Enumerable<P>::Generate([this] {
      return [outer = detail::RangeCursor<Map>(_dic), inner = std::optional<detail::RangeCursor<ValueSet>>(),
              key = static_cast<const TKey*>(nullptr), current = std::optional<P>(),
              guard = MapGuard(_dic)]() mutable -> const P* {
        for (;;) {
          if (inner) {
            guard.Check();
            if (const TValue* v = inner->Next()) {
              current.emplace(*key, *v);
              return &*current;
            }
            inner.reset();
          }
          const auto* kv = outer.Next();
          if (kv == nullptr) return nullptr;
          key = &kv->first;
          inner.emplace(kv->second);
        }
      };
    });
  }

  // Each key, in order, whose set holds `value`.
  Enumerable<TKey> GetKeysByValue(const TValue& value) const {
    return Enumerable<TKey>::Generate([this, value] {
      return [&value, outer = detail::RangeCursor<Map>(_dic)]() mutable -> const TKey* {
        while (const auto* kv = outer.Next()) {
          if (kv->second.Contains(value)) return &kv->first;
        }
        return nullptr;
      };
    });
  }

private:
  // The key's set, created empty and stored when the key is missing.
  // A null key is refused by the map (ArgumentNullException).
  ValueSet& EnsureSet(const TKey& key) {
    if (ValueSet* set = _dic.Find(key)) return *set;
    _dic.Add(key, ValueSet());
    return *_dic.Find(key);
  }

  // A walk over one of the sets must see the map unchanged too: adding or
  // removing a key may move or destroy the set being walked.
  class MapGuard {
  public:
    explicit MapGuard(const Map& map) : map_(map), version_(map.Version()) {}
    void Check() const {
      if (map_.Version() != version_) detail::ThrowCollectionModified();
    }

  private:
    const Map& map_;
    std::uint32_t version_;
  };

  // Walks the sets of the keys that `take` accepts: all their values, or the
  // first of each when `firstOnly`.
  template <class Take>
  Enumerable<TValue> WalkSets(Take take, bool firstOnly) const {
    return Enumerable<TValue>::Generate([this, take, firstOnly] {
      return [&take, firstOnly, outer = detail::RangeCursor<Map>(_dic),
              inner = std::optional<detail::RangeCursor<ValueSet>>(),
              guard = MapGuard(_dic)]() mutable -> const TValue* {
        for (;;) {
          if (inner) {
            guard.Check();
            if (const TValue* v = inner->Next()) {
              if (firstOnly) inner.reset();
              return v;
            }
            inner.reset();
          }
          const auto* kv = outer.Next();
          if (kv == nullptr) return nullptr;
          if (take(kv->second)) inner.emplace(kv->second);
        }
      };
    });
  }

  std::int32_t _count = 0;
  Map _dic;
};

}  // namespace Vessa::Collections
