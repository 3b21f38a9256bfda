#pragma once
// RangeCollection<T>: a span of the 32-bit integers cut into consecutive,
// gapless ranges, each with a value; a number finds its range by bisection.
// It is built from thresholds: AddByLowValue names where a range begins (the
// ranges then run up to 2147483647), AddByHighValue where one ends (they then
// run down from -2147483648); the other bound follows from the neighbours, so
// the same thresholds in any order give the same ranges. A collection is
// filled by one kind of add only.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/foundation/list.h"

namespace Vessa::Collections {

namespace detail {
// The text of a range's value as composite formatting gives it; empty for a
// null value or one without a text form.
template <class T>
std::string ValueText(const T& value) {
  if constexpr (std::is_constructible_v<FormatArg, const T&>) {
    return Vessa::ToString(FormatArg(value));
  } else {
    (void)value;
    return std::string();
  }
}
}  // namespace detail

template <class T>
class RangeGroup {
public:
  RangeGroup(T value, std::int32_t lowValue, std::int32_t highValue)
      : Value(std::move(value)), LowValue(lowValue), HighValue(highValue) {}

  T Value;
  const std::int32_t LowValue;   // first number of the range, inclusive
  const std::int32_t HighValue;  // last number of the range, inclusive

  // 1 when `number` lies below the range, -1 above it, 0 inside.
  int CompareTo(std::int32_t number) const {
    if (number < LowValue) return 1;
    if (number > HighValue) return -1;
    return 0;
  }

  std::string ToString() const {
    return "Low:" + std::to_string(LowValue) + " High:" + std::to_string(HighValue) +
           " Value:" + detail::ValueText(Value);
  }
};

template <class T>
class RangeCollection {
public:
  using Group = std::shared_ptr<RangeGroup<T>>;

  RangeCollection() = default;

  int Count() const { return _groups.Count(); }

  void AddByLowValue(std::int32_t lowValue, T value) { InternalAddByLowValue(lowValue, std::move(value), false); }
  void AddByHighValue(std::int32_t highValue, T value) { InternalAddByHighValue(highValue, std::move(value), false); }
  Group GetOrAddByLowValue(std::int32_t lowValue, T value) {
    return InternalAddByLowValue(lowValue, std::move(value), true);
  }
  Group GetOrAddByHighValue(std::int32_t highValue, T value) {
    return InternalAddByHighValue(highValue, std::move(value), true);
  }

  // Position of the range that holds `number`, or -1.
  int FindIndex(std::int32_t number) const {
    int hi = Count() - 1;
    if (hi < 0) return -1;
    int lo = 0;
    for (;;) {
      const int mid = (lo + hi) / 2;
      const int c = _groups[mid]->CompareTo(number);
      if (c == 0) return mid;
      if (c < 0) {
        if (mid < hi) {
          lo = mid + 1;
          continue;
        }
        return -1;
      }
      if (lo < mid) {
        hi = mid - 1;
        continue;
      }
      return -1;
    }
  }

  Group FindRangeGroup(std::int32_t number) const {
    const int i = FindIndex(number);
    return i >= 0 ? _groups[i] : nullptr;
  }

  T FindValue(std::int32_t number) const {
    const int i = FindIndex(number);
    return i >= 0 ? _groups[i]->Value : T{};
  }

  // An out-of-range position is ArgumentOutOfRangeException.
  const Group& operator[](int index) const { return _groups[index]; }

  // Position of that very range object, or -1.
  int IndexOf(const Group& group) const { return _groups.IndexOf(group); }

  void Clear() { _groups.Clear(); }

  // Live, read-only views in ascending order; the collection must outlive them.
  Enumerable<Group> RangeGroups() const { return AsEnumerable(_groups); }
  Enumerable<T> Values() const {
    return Enumerable<T>::Generate([this] {
      return [cursor = detail::RangeCursor<List<Group>>(_groups)]() mutable -> const T* {
        const Group* g = cursor.Next();
        return g ? &(*g)->Value : nullptr;
      };
    });
  }

private:
  static constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  static constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

  Group InternalAddByLowValue(std::int32_t lowValue, T value, bool replace) {
    const int i = FindIndex(lowValue);
    if (i < 0) {
      if (Count() == 0) {
        auto g = std::make_shared<RangeGroup<T>>(std::move(value), lowValue, Max);
        _groups.Add(g);
        return g;
      }
      // Below the first range. In a collection filled by high values a number
      // can also be missing above the last range; the range computed for it
      // would wrap round the integers and break every later look-up.
      const std::int32_t firstLow = _groups[0]->LowValue;
      if (lowValue > firstLow) throw InvalidOperationException("Low value beyond the ranges : " + std::to_string(lowValue));
      auto g = std::make_shared<RangeGroup<T>>(std::move(value), lowValue, firstLow - 1);
      _groups.Insert(0, g);
      return g;
    }
    const Group found = _groups[i];
    if (found->LowValue == lowValue) {
      if (!replace) throw InvalidOperationException("Low value exist : " + std::to_string(lowValue));
      found->Value = std::move(value);
      return found;
    }
    auto head = std::make_shared<RangeGroup<T>>(found->Value, found->LowValue, lowValue - 1);
    auto tail = std::make_shared<RangeGroup<T>>(std::move(value), lowValue, found->HighValue);
    _groups.Insert(i + 1, tail);  // first, so that a failed insert changes nothing
    _groups.Set(i, head);
    return tail;
  }

  Group InternalAddByHighValue(std::int32_t highValue, T value, bool replace) {
    const int i = FindIndex(highValue);
    if (i < 0) {
      if (Count() == 0) {
        auto g = std::make_shared<RangeGroup<T>>(std::move(value), Min, highValue);
        _groups.Add(g);
        return g;
      }
      // Above the last range (see the note of the low-value add).
      const std::int32_t lastHigh = _groups[Count() - 1]->HighValue;
      if (highValue < lastHigh) {
        throw InvalidOperationException("High value beyond the ranges : " + std::to_string(highValue));
      }
      auto g = std::make_shared<RangeGroup<T>>(std::move(value), lastHigh + 1, highValue);
      _groups.Add(g);
      return g;
    }
    const Group found = _groups[i];
    if (found->HighValue == highValue) {
      if (!replace) throw InvalidOperationException("High value exist : " + std::to_string(highValue));
      found->Value = std::move(value);
      return found;
    }
    auto head = std::make_shared<RangeGroup<T>>(std::move(value), found->LowValue, highValue);
    auto tail = std::make_shared<RangeGroup<T>>(found->Value, highValue + 1, found->HighValue);
    _groups.Insert(i + 1, tail);
    _groups.Set(i, head);
    return head;
  }

  List<Group> _groups;
};

}  // namespace Vessa::Collections
