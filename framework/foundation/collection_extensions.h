#pragma once
// CollectionExtensions, the list and sequence half (the keyed-map half is in
// collection_extensions_map.h, included here): bounds-safe reads, searches,
// sorted insertion, lazily evaluated wrappers (ConcatMultiple, As, Pass,
// SkipNull, ConcatOne, WithAction), tests over sequences and the clamped
// look-ups of range collections.
//
// Element equality is operator==: identity for pointers, contents for values
// and texts. The lazy wrappers only capture their arguments; each walk reads
// the sources as they are then, element by element.
#include <concepts>
#include <memory>
#include <stack>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/array_helper.h"
#include "framework/foundation/collection_extensions_map.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/range_collection.h"

namespace Vessa::Collections {

namespace detail {

// A collection's own add: a list appends, a set passes over what it holds.
template <class C, class V>
void CollectionAdd(C& collection, const V& value) {
  if constexpr (requires { collection.Add(value); }) {
    collection.Add(value);
  } else if constexpr (requires { collection.push_back(value); }) {
    collection.push_back(value);
  } else {
    collection.insert(value);
  }
}

template <class L, class V>
void ListInsert(L& list, int index, V&& value) {
  if constexpr (requires { list.Insert(index, std::forward<V>(value)); }) {
    list.Insert(index, std::forward<V>(value));
  } else {
    list.insert(list.begin() + index, std::forward<V>(value));
  }
}

template <class S>
int StackCount(const S& stack) {
  if constexpr (requires { stack.Count(); }) {
    return stack.Count();
  } else {
    return static_cast<int>(stack.size());
  }
}

template <class S>
auto StackPop(S& stack) {
  if constexpr (requires { stack.top(); }) {
    auto value = std::move(stack.top());
    stack.pop();
    return value;
  } else if constexpr (requires { stack.Pop(); }) {
    return stack.Pop();
  } else {
    auto value = std::move(stack.back());
    stack.pop_back();
    return value;
  }
}

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

}  // namespace detail

namespace CollectionExtensions {

// --- Lists and stacks ---------------------------------------------------------

// The element at `index`, or the default when `index` is outside the list.
template <IndexableList L>
detail::ElementOf<L> GetValueOrDefault(const L& list, int index) {
  return ArrayHelper::GetListItemSafe(list, index);
}

// Index of the first element meeting `predicate` (the count is read again at
// every step), or -1.
template <IndexableList L, class F>
int IndexOf(const L& list, const F& predicate) {
  return ArrayHelper::IndexOf(list, predicate);
}

// Inserts `item` before the first element `e` with compare(item, e) < 0, so
// that it lands after the elements equal to it; appends when there is none.
template <IndexableList L, class V, class F>
void InsertSorted(L& list, V&& item, const F& compare) {
  for (int i = 0; i < detail::CountOf(list); ++i) {
    if (detail::Invoke(compare, item, detail::ElementAt(list, i)) < 0) {
      detail::ListInsert(list, i, std::forward<V>(item));
      return;
    }
  }
  detail::CollectionAdd(list, item);
}

// False when either list is null (so also when both are) or the counts
// differ; otherwise whether the elements are pairwise equal.
template <IndexableList L>
bool ElementEquals(const L* list, const L* other) {
  if (list == nullptr || other == nullptr) return false;
  const int n = detail::CountOf(*list);
  if (n != detail::CountOf(*other)) return false;
  for (int i = 0; i < n; ++i) {
    if (!(detail::ElementAt(*list, i) == detail::ElementAt(*other, i))) return false;
  }
  return true;
}
template <IndexableList L>
bool ElementEquals(const L& list, const L& other) {
  return ElementEquals(&list, &other);
}

// Adds each element of `other` with the collection's own add; a null `other`
// adds nothing.
template <class C, class Seq>
  requires(!CollectionExtensions::KeyedMap<C>)
void AddRange(C& collection, const Seq& other) {
  if constexpr (std::is_pointer_v<Seq>) {
    if (other == nullptr) return;
    for (const auto& v : *other) detail::CollectionAdd(collection, v);
  } else {
    for (const auto& v : other) detail::CollectionAdd(collection, v);
  }
}

// Pops the top element, or answers `creation()` (not pushed) when the stack
// is empty.
template <class S, class F>
auto PopOrCreate(S& stack, const F& creation) {
  using T = decltype(detail::StackPop(stack));
  if (detail::StackCount(stack) < 1) return static_cast<T>(detail::Invoke(creation));
  return detail::StackPop(stack);
}

// --- Lazily evaluated sequences -------------------------------------------

// Every element of `source` unchanged, without access to the container.
template <class Seq>
auto Pass(Seq&& collection) {
  using T = SequenceValue<Seq>;
  auto all = AsEnumerable(std::forward<Seq>(collection));
  return Enumerable<T>::Generate([all]() {
    return [e = all.GetEnumerator()]() mutable -> const T* { return e->MoveNext() ? &e->Current() : nullptr; };
  });
}

// The elements of `collection` that are not null, in order.
template <class Seq>
auto SkipNull(Seq&& collection) {
  return AsEnumerable(std::forward<Seq>(collection)).Where([](const auto& v) { return !IsNull(v); });
}

// Every element of `source`, then `other` (also a null one).
template <class Seq, class V>
auto ConcatOne(Seq&& source, V other) {
  using T = SequenceValue<Seq>;
  auto all = AsEnumerable(std::forward<Seq>(source));
  return Enumerable<T>::Generate([all, other = T(std::move(other))]() {
    return [e = all.GetEnumerator(), &other, done = false]() mutable -> const T* {
      if (done) return nullptr;
      if (e->MoveNext()) return &e->Current();
      done = true;
      return &other;
    };
  });
}

// Calls `action(element)` as the walk reaches each element, then yields it;
// again on every walk.
template <class Seq, class F>
auto WithAction(Seq&& source, F action) {
  using T = SequenceValue<Seq>;
  auto all = AsEnumerable(std::forward<Seq>(source));
  return Enumerable<T>::Generate([all, action = std::move(action)]() {
    return [e = all.GetEnumerator(), &action]() mutable -> const T* {
      if (!e->MoveNext()) return nullptr;
      detail::Invoke(action, e->Current());
      return &e->Current();
    };
  });
}

// Every element of `collection`, then of each of `others` in argument order.
template <class Seq, class... Others>
auto ConcatMultiple(Seq&& collection, Others&&... others) {
  using T = SequenceValue<Seq>;
  std::vector<Enumerable<T>> parts;
  parts.reserve(1 + sizeof...(Others));
  parts.push_back(AsEnumerable(std::forward<Seq>(collection)));
  (parts.push_back(AsEnumerable(std::forward<Others>(others))), ...);
  return Enumerable<T>::Generate([parts = std::move(parts)]() {
    return [&parts, part = std::size_t(0), e = std::unique_ptr<Enumerator<T>>()]() mutable -> const T* {
      while (part < parts.size()) {
        if (!e) e = parts[part].GetEnumerator();
        if (e->MoveNext()) return &e->Current();
        e.reset();  // release the finished walk before starting the next
        ++part;
      }
      return nullptr;
    };
  });
}

// Each element of a sequence of shared pointers viewed as a T: the element
// when its object is a T (or derives from it), otherwise null; as many
// elements as the source.
template <class T, class Seq>
  requires detail::IsSharedPtr<SequenceValue<Seq>>::value
auto As(Seq&& source) {
  return AsEnumerable(std::forward<Seq>(source)).Select([](const auto& v) -> std::shared_ptr<T> {
    return std::dynamic_pointer_cast<T>(v);
  });
}

// --- Tests over sequences ---------------------------------------------------

// False for a null sequence; true when it has exactly one element (the walk
// stops at the second).
template <class Seq>
bool CountOne(const Seq& source) {
  if constexpr (std::is_pointer_v<Seq>) {
    return source != nullptr && CountOne(*source);
  } else {
    int n = 0;
    for (const auto& v : source) {
      (void)v;
      if (++n > 1) return false;
    }
    return n == 1;
  }
}

// False for a null sequence; true as soon as a second element is reached.
template <class Seq>
bool CountMoreThanOne(const Seq& source) {
  if constexpr (std::is_pointer_v<Seq>) {
    return source != nullptr && CountMoreThanOne(*source);
  } else {
    int n = 0;
    for (const auto& v : source) {
      (void)v;
      if (++n > 1) return true;
    }
    return false;
  }
}

// `emptyValue` for no element, true for one, else whether every element
// after the first equals the first. Walks the source up to four times, as
// its callers expect of it: the source must yield the same elements
// on every walk.
template <class Seq>
bool AllEqual(const Seq& source, bool emptyValue) {
  using T = SequenceValue<Seq>;
  {
    auto b = std::begin(source);
    if (b == std::end(source)) return emptyValue;
  }
  if (CountOne(source)) return true;
  const T first = *std::begin(source);
  bool skipped = false;
  for (const auto& element : source) {
    if (!skipped) {
      skipped = true;
      continue;
    }
    if (!(element == first)) return false;
  }
  return true;
}

// The single element, or the default when there are none or several (the
// walk stops at the second).
template <class Seq>
SequenceValue<Seq> OnlyOneOfDefault(const Seq& collection) {
  using T = SequenceValue<Seq>;
  std::optional<T> only;
  for (const auto& v : collection) {
    if (only) return T{};
    only.emplace(v);
  }
  return only ? std::move(*only) : T{};
}

template <class Seq, class F>
void Foreach(const Seq& source, const F& action) {
  for (const auto& v : source) detail::Invoke(action, v);
}

// --- Range collections ------------------------------------------------------

// The value of the group at `index`, or the default outside 0..Count-1.
template <class T>
T GetItemSafe(const RangeCollection<T>& collection, int index) {
  if (index < 0 || index >= collection.Count()) return T{};
  const auto& g = collection[index];
  return g ? g->Value : T{};
}

// The value of the group at `index` clamped into 0..Count-1; the default for
// an empty collection.
template <class T>
T GetItemMinMax(const RangeCollection<T>& collection, int index) {
  const int n = collection.Count();
  if (n == 0) return T{};
  const auto& g = collection[std::clamp(index, 0, n - 1)];
  return g ? g->Value : T{};
}

// -1 for an empty collection; 0 at or below the first group's high value;
// Count-1 at or above the last group's low value; else FindIndex(number).
template <class T>
int FindIndexMinMax(const RangeCollection<T>& collection, std::int32_t number) {
  const int n = collection.Count();
  if (n == 0) return -1;
  if (number <= collection[0]->HighValue) return 0;
  if (number >= collection[n - 1]->LowValue) return n - 1;
  return collection.FindIndex(number);
}

}  // namespace CollectionExtensions
}  // namespace Vessa::Collections
