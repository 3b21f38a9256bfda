#pragma once
// The platform's unstable sort, reproduced exactly, for the places where the
// game sorts with it and the order of equal elements is observable (lists
// sorted by a comparison that ties). It is an introsort: partitions of up to
// 16 elements by insertion sort, a heapsort once the depth limit
// 2 * (floor(log2(n)) + 1) is used up, median-of-three pivots otherwise, with
// the same compare and swap sequence as the platform, so equal elements end
// up where they end up there. Where a caller needs a stable order, use
// std::stable_sort instead.
//
// `compare(a, b)` answers negative, zero or positive, as the platform's
// comparisons do. A comparison that is not a consistent order gives some
// permutation of the input, never a read outside the range.
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vessa::Collections {

// The default comparison of values that have operator<.
struct DefaultComparison {
  template <class T>
  int operator()(const T& a, const T& b) const {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
  }
};

namespace detail {

template <class It, class Compare>
class IntroSorter {
public:
  IntroSorter(It base, Compare& compare) : k_(base), compare_(compare) {}

  void Run(int length) {
    if (length < 2) return;
    IntroSort(0, length - 1, 2 * (FloorLog2(length) + 1));
  }
  // Where the depth limit comes from a list's backing capacity instead.
  void RunWithCapacity(int length, int capacity) {
    if (length < 2) return;
    IntroSort(0, length - 1, 2 * FloorLog2(capacity));
  }

private:
  static constexpr int SizeThreshold = 16;

  static int FloorLog2(int n) {
    int r = 0;
    while (n > 1) {
      ++r;
      n >>= 1;
    }
    return r;
  }

  auto& At(int i) { return k_[i]; }
  int Cmp(int a, int b) { return compare_(k_[a], k_[b]); }

  void SwapIfGreater(int a, int b) {
    if (a != b && Cmp(a, b) > 0) std::iter_swap(k_ + a, k_ + b);
  }
  void Swap(int a, int b) {
    if (a != b) std::iter_swap(k_ + a, k_ + b);
  }

  void IntroSort(int lo, int hi, int depthLimit) {
    while (hi > lo) {
      const int partitionSize = hi - lo + 1;
      if (partitionSize <= SizeThreshold) {
        if (partitionSize == 2) {
          SwapIfGreater(lo, hi);
          return;
        }
        if (partitionSize == 3) {
          SwapIfGreater(lo, hi - 1);
          SwapIfGreater(lo, hi);
          SwapIfGreater(hi - 1, hi);
          return;
        }
        InsertionSort(lo, hi);
        return;
      }
      if (depthLimit == 0) {
        HeapSort(lo, hi);
        return;
      }
      --depthLimit;
      const int p = PickPivotAndPartition(lo, hi);
      IntroSort(p + 1, hi, depthLimit);
      hi = p - 1;
    }
  }

  int PickPivotAndPartition(int lo, int hi) {
    const int middle = lo + ((hi - lo) >> 1);
    SwapIfGreater(lo, middle);
    SwapIfGreater(lo, hi);
    SwapIfGreater(middle, hi);
    auto pivot = At(middle);
    Swap(middle, hi - 1);
    int left = lo;
    int right = hi - 1;
    while (left < right) {
      // The bounds only matter for an inconsistent comparison; with a
      // consistent one the sentinels at lo and hi - 1 stop the scans first.
      while (left < hi - 1 && compare_(At(++left), pivot) < 0) {
      }
      while (right > lo && compare_(pivot, At(--right)) < 0) {
      }
      if (left >= right) break;
      Swap(left, right);
    }
    Swap(left, hi - 1);
    return left;
  }

  void HeapSort(int lo, int hi) {
    const int n = hi - lo + 1;
    for (int i = n >> 1; i >= 1; --i) DownHeap(i, n, lo);
    for (int i = n; i > 1; --i) {
      Swap(lo, lo + i - 1);
      DownHeap(1, i - 1, lo);
    }
  }

  void DownHeap(int i, int n, int lo) {
    auto d = std::move(At(lo + i - 1));
    while (i <= n >> 1) {
      int child = 2 * i;
      if (child < n && compare_(At(lo + child - 1), At(lo + child)) < 0) ++child;
      if (!(compare_(d, At(lo + child - 1)) < 0)) break;
      At(lo + i - 1) = std::move(At(lo + child - 1));
      i = child;
    }
    At(lo + i - 1) = std::move(d);
  }

  void InsertionSort(int lo, int hi) {
    for (int i = lo; i < hi; ++i) {
      int j = i;
      auto t = std::move(At(i + 1));
      while (j >= lo && compare_(t, At(j)) < 0) {
        At(j + 1) = std::move(At(j));
        --j;
      }
      At(j + 1) = std::move(t);
    }
  }

  It k_;
  Compare& compare_;
};

}  // namespace detail

// Sorts [first, last) as the platform's unstable sort does.
template <class RandomIt, class Compare = DefaultComparison>
void IntrospectiveSort(RandomIt first, RandomIt last, Compare compare = Compare()) {
  const auto n = last - first;
  if (n > INT32_MAX) throw ArgumentOutOfRangeException("length");
  detail::IntroSorter<RandomIt, Compare>(first, compare).Run(static_cast<int>(n));
}

// The same sort with the depth limit 2 * floor(log2(capacity)), as a
// growable list sorts its whole content when its backing array holds
// `capacity` slots (at least the length).
template <class RandomIt, class Compare = DefaultComparison>
void IntrospectiveSortWithCapacity(RandomIt first, RandomIt last, std::int64_t capacity, Compare compare = Compare()) {
  const auto n = last - first;
  if (n > INT32_MAX || capacity > INT32_MAX) throw ArgumentOutOfRangeException("length");
  if (capacity < n) throw ArgumentOutOfRangeException("capacity");
  detail::IntroSorter<RandomIt, Compare>(first, compare).RunWithCapacity(static_cast<int>(n),
                                                                         static_cast<int>(capacity));
}

// Sorts `length` elements of `items` from `index`, as the platform's
// Sort(index, length, comparer) does.
template <class T, class Compare = DefaultComparison>
void IntrospectiveSort(std::vector<T>& items, int index, int length, Compare compare = Compare()) {
  if (index < 0) throw ArgumentOutOfRangeException("index");
  if (length < 0) throw ArgumentOutOfRangeException("length");
  if (static_cast<std::int64_t>(items.size()) - index < length) throw ArgumentException();
  detail::IntroSorter<typename std::vector<T>::iterator, Compare>(items.begin() + index, compare).Run(length);
}

template <class T, class Compare = DefaultComparison>
void IntrospectiveSort(std::vector<T>& items, Compare compare = Compare()) {
  IntrospectiveSort(items.begin(), items.end(), std::move(compare));
}

}  // namespace Vessa::Collections
