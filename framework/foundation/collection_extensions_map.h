#pragma once
// CollectionExtensions, the keyed-map half: look-up, create-on-demand and
// removal helpers that every layer applies to its maps instead of writing the
// same code again. They take the framework's Dictionary and the standard maps
// alike, and use the map's own key equality. The list and sequence half is in
// collection_extensions.h.
//
// Null keys (of nullable key types): GetValueOrDefault, GetValueOrCreate and
// RemoveAndGet treat one as a missing key; every other operation leaves it to
// the map, and Dictionary refuses it with ArgumentNullException. A null
// predicate, factory or key selector is a NullReferenceException when it is
// first needed (so an empty map passes).
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"

namespace Vessa::Collections {

namespace detail {

// Calls `f`, refusing a null function the way its callers expect.
template <class F, class... Args>
decltype(auto) Call(F& f, Args&&... args) {
  if constexpr (std::is_null_pointer_v<std::remove_cvref_t<F>>) {
    throw NullReferenceException();
  } else {
    if (IsNull(f)) throw NullReferenceException();
    return std::invoke(f, std::forward<Args>(args)...);
  }
}

// Asks a predicate, refusing a null one.
template <class P, class Arg>
bool Test(P& predicate, const Arg& arg) {
  if constexpr (std::is_null_pointer_v<std::remove_cvref_t<P>>) {
    throw NullReferenceException();
  } else {
    return static_cast<bool>(Call(predicate, arg));
  }
}

template <class Map>
auto* MapFind(Map& map, const typename Map::key_type& key) {
  if constexpr (requires { map.Find(key); }) {
    return map.Find(key);
  } else {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
}

template <class Map, class V>
void MapAdd(Map& map, const typename Map::key_type& key, V&& value) {
  if constexpr (requires { map.Add(key, std::forward<V>(value)); }) {
    map.Add(key, std::forward<V>(value));
  } else {
    if (!map.emplace(key, std::forward<V>(value)).second) throw DuplicateKeyException();
  }
}

template <class Map, class V>
void MapSet(Map& map, const typename Map::key_type& key, V&& value) {
  if constexpr (requires { map.Set(key, std::forward<V>(value)); }) {
    map.Set(key, std::forward<V>(value));
  } else {
    map.insert_or_assign(key, std::forward<V>(value));
  }
}

template <class Map>
bool MapContains(const Map& map, const typename Map::key_type& key) {
  if constexpr (requires { map.ContainsKey(key); }) {
    return map.ContainsKey(key);
  } else {
    return map.find(key) != map.end();
  }
}

// Removes `key`, moving its value into `value`; false when it was missing.
template <class Map>
bool MapTake(Map& map, const typename Map::key_type& key, typename Map::mapped_type& value) {
  if constexpr (requires { map.Remove(key, value); }) {
    return map.Remove(key, value);
  } else {
    auto it = map.find(key);
    if (it == map.end()) return false;
    value = std::move(it->second);
    map.erase(it);
    return true;
  }
}

template <class Map>
bool MapRemove(Map& map, const typename Map::key_type& key) {
  if constexpr (requires { map.Remove(key); }) {
    return map.Remove(key);
  } else {
    return map.erase(key) > 0;
  }
}

// What GetValueOrCreate hands back for a null key: a fresh default that is
// not stored anywhere (a change to it is lost, as one made to a null would be).
template <class V>
V& UnstoredDefault() {
  thread_local V scratch{};
  scratch = V{};
  return scratch;
}

// Phase one of a two-phase removal: the keys of the entries that match, in
// the map's order; the map is not changed (and must not be by `test`).
template <class Map, class Test>
std::vector<typename Map::key_type> CollectMatches(const Map& dictionary, Test&& test) {
  std::vector<typename Map::key_type> keys;
  for (const auto& kv : dictionary) {
    if (test(kv)) keys.push_back(kv.first);
  }
  return keys;
}

// Phase two: removes the collected keys in order and answers their values.
template <class Map>
std::vector<typename Map::mapped_type> TakeAll(Map& dictionary, const std::vector<typename Map::key_type>& keys) {
  std::vector<typename Map::mapped_type> values;
  if (keys.empty()) return values;
  values.reserve(keys.size());
  for (const auto& key : keys) {
    typename Map::mapped_type v{};
    MapTake(dictionary, key, v);
    values.push_back(std::move(v));
  }
  return values;
}

}  // namespace detail

namespace CollectionExtensions {

template <class Map>
concept KeyedMap = requires {
  typename Map::key_type;
  typename Map::mapped_type;
};

template <class Map>
using KeyOf = typename Map::key_type;
template <class Map>
using ValueOf = typename Map::mapped_type;

// The stored value, or the default of the value type (also for a null key).
template <KeyedMap Map>
ValueOf<Map> GetValueOrDefault(const Map& dictionary, const KeyOf<Map>& key) {
  if (IsNull(key)) return ValueOf<Map>{};
  const auto* v = detail::MapFind(dictionary, key);
  return v ? *v : ValueOf<Map>{};
}

// The stored value, or `defalutValue` for a missing key; a null key still
// gives the default of the value type, not `defalutValue`.
template <KeyedMap Map>
ValueOf<Map> GetValueOrDefault(const Map& dictionary, const KeyOf<Map>& key, const ValueOf<Map>& defalutValue) {
  if (IsNull(key)) return ValueOf<Map>{};
  const auto* v = detail::MapFind(dictionary, key);
  return v ? *v : defalutValue;
}

// The stored value (even a null one) without calling `creation`; for a missing
// key, `creation()` is called once and its result added with the map's
// add-new operation. Answers a reference to the stored value, so that values
// held by value (lists) are filled in place; it is valid until the map next
// changes.
template <KeyedMap Map, class F>
  requires std::invocable<F&> && (!std::convertible_to<F, ValueOf<Map>>)
ValueOf<Map>& GetValueOrCreate(Map& dictionary, const KeyOf<Map>& key, F creation) {
  if (IsNull(key)) return detail::UnstoredDefault<ValueOf<Map>>();
  if (auto* v = detail::MapFind(dictionary, key)) return *v;
  ValueOf<Map> created = detail::Call(creation);
  detail::MapAdd(dictionary, key, std::move(created));
  return *detail::MapFind(dictionary, key);
}

// As above with `defaultValue` itself added for a missing key.
template <KeyedMap Map>
ValueOf<Map>& GetValueOrCreate(Map& dictionary, const KeyOf<Map>& key, ValueOf<Map> defaultValue) {
  if (IsNull(key)) return detail::UnstoredDefault<ValueOf<Map>>();
  if (auto* v = detail::MapFind(dictionary, key)) return *v;
  detail::MapAdd(dictionary, key, std::move(defaultValue));
  return *detail::MapFind(dictionary, key);
}

// False, and no change, when the key is present.
template <KeyedMap Map>
bool TryAdd(Map& dictionary, const KeyOf<Map>& key, ValueOf<Map> value) {
  if (detail::MapContains(dictionary, key)) return false;
  detail::MapAdd(dictionary, key, std::move(value));
  return true;
}

// False when the key is present (the factory is not called); otherwise adds
// the factory's result.
template <KeyedMap Map, class F>
  requires std::invocable<F&> && (!std::convertible_to<F, ValueOf<Map>>)
bool TryAdd(Map& dictionary, const KeyOf<Map>& key, F factory) {
  if (detail::MapContains(dictionary, key)) return false;
  ValueOf<Map> created = detail::Call(factory);
  detail::MapAdd(dictionary, key, std::move(created));
  return true;
}

// Sets the entry of `keyResolve(value)` to each value of `source` in order
// (insert or replace): a later value with the same key wins.
template <KeyedMap Map, class Seq, class F>
void AddRange(Map& dictionary, const Seq& source, F keyResolve) {
  for (const auto& value : source) {
    detail::MapSet(dictionary, detail::Call(keyResolve, value), value);
  }
}

// Removes the entry and answers its value; a null or missing key gives the
// default and changes nothing.
template <KeyedMap Map>
ValueOf<Map> RemoveAndGet(Map& dictionary, const KeyOf<Map>& key) {
  ValueOf<Map> value{};
  if (IsNull(key)) return value;
  detail::MapTake(dictionary, key, value);
  return value;
}

template <KeyedMap Map>
bool TryRemoveAndGet(Map& dictionary, const KeyOf<Map>& key, ValueOf<Map>& value) {
  if (detail::MapTake(dictionary, key, value)) return true;
  value = ValueOf<Map>{};
  return false;
}

template <class P, class Map>
concept KeyPredicate = std::predicate<P&, const KeyOf<Map>&> || std::is_null_pointer_v<P>;
template <class P, class Map>
concept ValuePredicate = std::predicate<P&, const ValueOf<Map>&> || std::is_null_pointer_v<P>;

// Removes each key of `keys` in order, passing over missing ones. `keys` must
// not be a live view of the same map.
template <KeyedMap Map, class Seq>
  requires(!KeyPredicate<Seq, Map>)
void RemoveAllByKey(Map& dictionary, const Seq& keys) {
  for (const auto& key : keys) detail::MapRemove(dictionary, key);
}

template <KeyedMap Map, class P>
  requires KeyPredicate<P, Map>
void RemoveAllByKey(Map& dictionary, P predicate) {
  const auto keys = detail::CollectMatches(dictionary, [&](const auto& kv) {
    return detail::Test(predicate, kv.first);
  });
  for (const auto& key : keys) detail::MapRemove(dictionary, key);
}

template <KeyedMap Map, class P>
  requires ValuePredicate<P, Map>
void RemoveAllByValue(Map& dictionary, P predicate) {
  const auto keys = detail::CollectMatches(dictionary, [&](const auto& kv) {
    return detail::Test(predicate, kv.second);
  });
  for (const auto& key : keys) detail::MapRemove(dictionary, key);
}

// Removes each key of `keys` in order and answers the removed values in that
// order (a key given twice contributes once); empty when nothing was removed.
template <KeyedMap Map, class Seq>
  requires(!KeyPredicate<Seq, Map>)
std::vector<ValueOf<Map>> RemoveAllByKeyAndGet(Map& dictionary, const Seq& keys) {
  std::vector<ValueOf<Map>> values;
  for (const auto& key : keys) {
    ValueOf<Map> v{};
    if (detail::MapTake(dictionary, key, v)) values.push_back(std::move(v));
  }
  return values;
}

// Two-phase removal of the entries whose key matches; answers their values in
// the map's order, or an empty list when nothing matched.
template <KeyedMap Map, class P>
  requires KeyPredicate<P, Map>
std::vector<ValueOf<Map>> RemoveAllByKeyAndGet(Map& dictionary, P predicate) {
  return detail::TakeAll(dictionary, detail::CollectMatches(dictionary, [&](const auto& kv) {
                           return detail::Test(predicate, kv.first);
                         }));
}

template <KeyedMap Map, class P>
  requires ValuePredicate<P, Map>
std::vector<ValueOf<Map>> RemoveAllByValueAndGet(Map& dictionary, P predicate) {
  return detail::TakeAll(dictionary, detail::CollectMatches(dictionary, [&](const auto& kv) {
                           return detail::Test(predicate, kv.second);
                         }));
}

}  // namespace CollectionExtensions
}  // namespace Vessa::Collections
