#pragma once
// ArrayHelper: reads of lists and arrays that never fail on a bad index (the
// Safe forms answer the default, the MinMax forms clamp), sizing, searching,
// random picks, array comparison, bounded takes and paging. Lists and arrays
// are std::vector<T> or List<T> (or anything with size() and an indexer); a
// pointer stands for a container that may be null. The "IList" and "Array"
// forms are the same templates under their own names.
//
// The lazily evaluated forms (TakeSafe, TakeLastSafe, ExceptHashSet,
// GetPagedItems) only capture their arguments; the container is read while
// the result is walked, every walk starts afresh, and a null container fails
// the walk, not the call.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"

namespace Vessa::Collections {

template <class L>
concept IndexableList = requires(const L& l) {
  l.size();
  l[0];
} && !requires { typename L::key_type; };

namespace detail {

template <class L>
int CountOf(const L& list) {
  return static_cast<int>(list.size());
}

// The element at `index`, which the caller has checked.
template <class L>
decltype(auto) ElementAt(L& list, int index) {
  if constexpr (requires { list.Count(); }) {
    return list[index];
  } else {
    return list[static_cast<std::size_t>(index)];
  }
}

// The element at `index`, refusing a position outside the list.
template <class L>
decltype(auto) CheckedAt(L& list, int index) {
  if (index < 0 || index >= CountOf(list)) throw ArgumentOutOfRangeException("index");
  return ElementAt(list, index);
}

template <class L>
using ElementOf = std::remove_cvref_t<decltype(std::declval<const L&>()[0])>;

// Whether an optional condition accepts `value`: an absent one accepts all.
template <class F, class V>
bool Accepts(const F& condition, const V& value) {
  if constexpr (std::is_null_pointer_v<F>) {
    return true;
  } else {
    if (IsNull(condition)) return true;
    return static_cast<bool>(condition(value));
  }
}

template <class F, class... Args>
decltype(auto) Invoke(const F& f, Args&&... args) {
  if constexpr (std::is_null_pointer_v<F>) {
    throw NullReferenceException();
  } else {
    if (IsNull(f)) throw NullReferenceException();
    return f(std::forward<Args>(args)...);
  }
}

template <class L>
const L& Deref(const L* list) {
  if (list == nullptr) throw NullReferenceException();
  return *list;
}
template <class L>
L& Deref(L* list) {
  if (list == nullptr) throw NullReferenceException();
  return *list;
}

}  // namespace detail

template <class R>
concept RandomSource = requires(R& r) {
  { r.Next(1) } -> std::convertible_to<int>;
};

namespace ArrayHelper {

// --- Reading by index -------------------------------------------------------

template <IndexableList L>
detail::ElementOf<L> GetListItemSafe(const L& list, int index) {
  if (index < 0 || index >= detail::CountOf(list)) return detail::ElementOf<L>{};
  return detail::ElementAt(list, index);
}
template <IndexableList L>
detail::ElementOf<L> GetListItemSafe(const L* list, int index) {
  return list ? GetListItemSafe(*list, index) : detail::ElementOf<L>{};
}
template <IndexableList L>
detail::ElementOf<L> GetListItemSafe(const std::shared_ptr<L>& list, int index) {
  return GetListItemSafe(list.get(), index);
}

template <IndexableList L>
detail::ElementOf<L> GetListItemMinMax(const L& list, int index) {
  const int n = detail::CountOf(list);
  if (n == 0) return detail::ElementOf<L>{};
  return detail::ElementAt(list, std::clamp(index, 0, n - 1));
}
template <IndexableList L>
detail::ElementOf<L> GetListItemMinMax(const L* list, int index) {
  return list ? GetListItemMinMax(*list, index) : detail::ElementOf<L>{};
}
template <IndexableList L>
detail::ElementOf<L> GetListItemMinMax(const std::shared_ptr<L>& list, int index) {
  return GetListItemMinMax(list.get(), index);
}

template <class L>
auto GetIListItemSafe(const L& list, int index) {
  return GetListItemSafe(list, index);
}
template <class L>
auto GetArrayItemSafe(const L& ary, int index) {
  return GetListItemSafe(ary, index);
}
template <class L>
auto GetIListItemMinMax(const L& list, int index) {
  return GetListItemMinMax(list, index);
}
template <class L>
auto GetArrayItemMinMax(const L& ary, int index) {
  return GetListItemMinMax(ary, index);
}

// --- Sizing and searching ---------------------------------------------------

// Appends defaults until the list holds at least `size` elements; never
// removes.
template <IndexableList L>
void EnsureListSize(L& list, int size) {
  while (detail::CountOf(list) < size) list.push_back(detail::ElementOf<L>{});
}
template <IndexableList L>
void EnsureListSize(L* list, int size) {
  EnsureListSize(detail::Deref(list), size);
}
template <class L>
void EnsureIListSize(L&& list, int size) {
  EnsureListSize(list, size);
}

// Index of the first element that meets `condition`, or -1.
template <IndexableList L, class F>
int IndexOf(const L& list, const F& condition) {
  for (int i = 0; i < detail::CountOf(list); ++i) {
    if (detail::Invoke(condition, detail::ElementAt(list, i))) return i;
  }
  return -1;
}
template <IndexableList L, class F>
int IndexOf(const L* list, const F& condition) {
  return IndexOf(detail::Deref(list), condition);
}

// --- Random pick --------------------------------------------------------------

// The default for an empty list, drawing nothing; else one draw of rnd.Next.
template <RandomSource R, IndexableList L>
detail::ElementOf<L> GetRandomListItem(R& rnd, const L& list) {
  const int n = detail::CountOf(list);
  if (n == 0) return detail::ElementOf<L>{};
  return detail::CheckedAt(list, rnd.Next(n));
}
template <IndexableList L, RandomSource R>
detail::ElementOf<L> GetRandomListItem(const L& list, R& rnd) {
  return GetRandomListItem(rnd, list);
}
template <RandomSource R, IndexableList L>
detail::ElementOf<L> GetRandomArrayItem(R& rnd, const L& list) {
  return GetRandomListItem(rnd, list);
}
template <IndexableList L, RandomSource R>
detail::ElementOf<L> GetRandomArrayItem(const L& list, R& rnd) {
  return GetRandomListItem(rnd, list);
}

// --- Comparing arrays -------------------------------------------------------

template <class T>
bool ArrayEquals(const std::vector<T>* aryA, const std::vector<T>* aryB) {
  if (aryA == nullptr && aryB == nullptr) return true;
  if (aryA == nullptr || aryB == nullptr) return false;
  return *aryA == *aryB;
}
template <class T>
bool ArrayEquals(const std::vector<T>& aryA, const std::vector<T>& aryB) {
  return aryA == aryB;
}

// Compares the elements at start .. len-1: `len` is an end index, not a
// count. Each array must hold at least `len` elements.
template <class T>
bool ArrayEquals(const std::vector<T>* aryA, const std::vector<T>* aryB, int start, int len) {
  if (aryA == nullptr && aryB == nullptr) return true;
  if (aryA == nullptr || aryB == nullptr) return false;
  if (static_cast<std::int64_t>(aryA->size()) < len || static_cast<std::int64_t>(aryB->size()) < len) return false;
  if (start >= len) return true;
  if (start < 0) throw ArgumentOutOfRangeException("start");
  for (int i = start; i < len; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!((*aryA)[k] == (*aryB)[k])) return false;
  }
  return true;
}
template <class T>
bool ArrayEquals(const std::vector<T>& aryA, const std::vector<T>& aryB, int start, int len) {
  return ArrayEquals(&aryA, &aryB, start, len);
}

// --- Lazily evaluated takes, exclusion and paging ---------------------------

// Examines at most `count` elements from the front (the list's count is read
// again at every step) and yields those that `condition` accepts; an absent
// condition accepts all. Rejected elements count towards `count`.
template <class Seq, class F = std::nullptr_t>
auto TakeSafe(Seq&& source, int count, F condition = nullptr) {
  using T = SequenceValue<Seq>;
  return Enumerable<T>::Generate(
      [src = detail::SourceRef<Seq>(std::forward<Seq>(source)), count, condition = std::move(condition)]() {
        return [&src, &condition, count, i = 0]() mutable -> const T* {
          if (count <= 0) return nullptr;
          const auto& list = src.Get();
          while (i < count && i < detail::CountOf(list)) {
            const T& v = detail::ElementAt(list, i++);
            if (detail::Accepts(condition, v)) return &v;
          }
          return nullptr;
        };
      });
}

// Examines at most `count` elements from the back (the count is read once,
// when the walk begins), yielding those `condition` accepts, back to front.
template <class Seq, class F = std::nullptr_t>
auto TakeLastSafe(Seq&& source, int count, F condition = nullptr) {
  using T = SequenceValue<Seq>;
  return Enumerable<T>::Generate(
      [src = detail::SourceRef<Seq>(std::forward<Seq>(source)), count, condition = std::move(condition)]() {
        return [&src, &condition, count, started = false, index = 0, stop = 0]() mutable -> const T* {
          if (count <= 0) return nullptr;
          const auto& list = src.Get();
          if (!started) {
            started = true;
            index = detail::CountOf(list) - 1;
            stop = std::max(-1, index - count);
          }
          while (index > stop) {
            const T& v = detail::CheckedAt(list, index--);
            if (detail::Accepts(condition, v)) return &v;
          }
          return nullptr;
        };
      });
}

// The elements of `source`, in order, that the set `except` lacks; nothing
// is made distinct.
template <class Seq, class Set>
auto ExceptHashSet(Seq&& source, Set&& except) {
  using T = SequenceValue<Seq>;
  RefuseUncheckedReference<Seq>();
  return Enumerable<T>::Generate([src = detail::SourceRef<Seq>(std::forward<Seq>(source)),
                                  set = detail::SourceRef<Set>(std::forward<Set>(except))]() {
    return [&src, &set, cursor = std::optional<detail::RangeCursor<typename detail::SourceRef<Seq>::Container>>()]() mutable
           -> const T* {
      if (!cursor) cursor.emplace(src.Get());
      const auto& exclude = set.Get();
      while (const T* v = cursor->Next()) {
        if (!exclude.Contains(*v)) return v;
      }
      return nullptr;
    };
  });
}

// 1 for no items; otherwise (total - 1) / pageItemCount + 1. A page size
// below 1 is ArgumentOutOfRangeException.
inline int GetPageCount(int totalItemCount, int pageItemCount) {
  if (pageItemCount <= 0) throw ArgumentOutOfRangeException("pageItemCount");
  if (totalItemCount == 0) return 1;
  return static_cast<int>((static_cast<std::int64_t>(totalItemCount) - 1) / pageItemCount + 1);
}

// Page `pageIndex` (from 0) of `pageItemCount` elements; the bounds are fixed
// when the walk begins. Out-of-range pages and page sizes below 1 are empty.
template <class Seq>
auto GetPagedItems(Seq&& list, int pageIndex, int pageItemCount) {
  using T = SequenceValue<Seq>;
  return Enumerable<T>::Generate([src = detail::SourceRef<Seq>(std::forward<Seq>(list)), pageIndex, pageItemCount]() {
    return [&src, pageIndex, pageItemCount, started = false, index = std::int64_t(0),
            end = std::int64_t(0)]() mutable -> const T* {
      const auto& items = src.Get();
      if (!started) {
        started = true;
        // In 64 bits: a product or an end that overflowed 32 bits would turn
        // a page far beyond the end into a page of the list.
        const std::int64_t count = detail::CountOf(items);
        const std::int64_t start = static_cast<std::int64_t>(pageIndex) * pageItemCount;
        if (pageItemCount > 0 && start >= 0 && start < count) {
          index = start;
          end = std::min(count, start + pageItemCount);
        }
      }
      if (index >= end) return nullptr;
      return &detail::CheckedAt(items, static_cast<int>(index++));
    };
  });
}

}  // namespace ArrayHelper
}  // namespace Vessa::Collections
