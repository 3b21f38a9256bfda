#pragma once
// CollectionExtensions, the forms over the framework's untyped values and
// type descriptors: ConvertToObjectDictionary, As over untyped sequences and
// GetCommonType. Kept apart from collection_extensions.h so that the widely
// included container helpers do not pull in the boxed value and type headers.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/collection_extensions.h"
#include "framework/foundation/dictionary.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/type.h"

namespace Vessa::Collections {

namespace detail {
template <class V>
Boxed ToBoxed(const V& value) {
  if constexpr (std::is_same_v<V, Boxed>) {
    return value;
  } else if constexpr (std::is_constructible_v<Boxed, const V&>) {
    return Boxed(value);
  } else {
    return Boxed::FromValue(value);  // a value without a kind of its own travels by reference
  }
}
}  // namespace detail

namespace CollectionExtensions {

// A new map with the default equality of the key type, holding every pair of
// `dictionary` in its order with each value boxed. Two keys that the source
// holds apart but the default equality finds equal are a DuplicateKeyException.
template <KeyedMap Map>
Dictionary<KeyOf<Map>, Boxed> ConvertToObjectDictionary(const Map& dictionary) {
  Dictionary<KeyOf<Map>, Boxed> result;
  for (const auto& kv : dictionary) result.Add(kv.first, detail::ToBoxed(kv.second));
  return result;
}

// Each untyped element viewed as a T (a reference class): the object when it
// is a T, derives from it or implements it, otherwise null.
template <class T, class Seq>
  requires std::is_same_v<SequenceValue<Seq>, Boxed>
auto As(Seq&& source) {
  return AsEnumerable(std::forward<Seq>(source)).Select([](const Boxed& v) { return v.TryGetRef<T>(); });
}

// The nearest common base of the types of `source`; null for an empty one.
// Every chain of class and value types ends at the root object type, which
// accepts any type: unrelated classes answer RootObjectType(). A null type,
// or an interface as the candidate (its chain of base types is empty), is a
// NullReferenceException.
template <class Seq>
  requires std::is_convertible_v<SequenceValue<Seq>, const Type*>
const Type* GetCommonType(const Seq& source) {
  const Type* candidate = nullptr;
  bool first = true;
  for (const Type* t : source) {
    if (t == nullptr) throw NullReferenceException();
    if (first) {
      candidate = t;
      first = false;
      continue;
    }
    while (candidate != t && candidate != &RootObjectType() && !candidate->IsAssignableFrom(*t)) {
      if (candidate->IsInterface()) throw NullReferenceException();
      candidate = candidate->BaseType() ? candidate->BaseType() : &RootObjectType();
    }
  }
  return candidate;
}

// The same over the run-time types of untyped values; a null value is a
// NullReferenceException.
template <class Seq>
  requires std::is_same_v<SequenceValue<Seq>, Boxed>
const Type* GetCommonType(const Seq& source) {
  std::vector<const Type*> types;
  for (const Boxed& v : source) {
    if (v.IsNull()) throw NullReferenceException();
    types.push_back(v.GetType());
  }
  return GetCommonType(types);
}

}  // namespace CollectionExtensions
}  // namespace Vessa::Collections
