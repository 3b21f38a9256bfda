/*
 * Checks how a RangeCollection cuts the 32-bit integers into adjoining ranges when each entry
 * supplies only one bound. Filling by high values leaves the lowest range open down to Min,
 * filling by low values leaves the highest open up to Max, and a threshold inside an existing
 * range splits it. Several tests flatten the collection through RangesOf and compare whole lists,
 * so a wrong neighbouring bound fails as surely as a wrong new range.
 */
#include "framework/foundation/range_collection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"

namespace Vessa::Collections {
namespace {

constexpr std::int32_t Min = INT32_MIN;
constexpr std::int32_t Max = INT32_MAX;

// Plain copy of a group's bounds and value. The defaulted equality lets EXPECT_EQ compare whole
// vectors, and the stream operator below makes a failure print readable ranges.
struct Range {
  std::int32_t low, high;
  std::string value;
  bool operator==(const Range&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Range& r) { return o << "[" << r.low << "," << r.high << "]" << r.value; }

std::vector<Range> RangesOf(const RangeCollection<std::string>& c) {
  std::vector<Range> out;
  for (const auto& g : c.RangeGroups()) out.push_back({g->LowValue, g->HighValue, g->Value});
  return out;
}

TEST(RangeCollection, Empty) {
  RangeCollection<std::shared_ptr<int>> c;
  EXPECT_EQ(c.FindIndex(0), -1);
  EXPECT_EQ(c.FindValue(0), nullptr);
  EXPECT_EQ(c.FindRangeGroup(0), nullptr);
  EXPECT_EQ(c.Count(), 0);
  EXPECT_THROW((void)c[0], ArgumentOutOfRangeException);
}

TEST(RangeCollection, ByHighValue) {
  RangeCollection<std::string> c;
  c.AddByHighValue(10, "a");
  EXPECT_EQ(RangesOf(c), (std::vector<Range>{{Min, 10, "a"}}));
  c.AddByHighValue(20, "b");
  EXPECT_EQ(c.FindValue(-1000), "a");
  EXPECT_EQ(c.FindValue(15), "b");
  EXPECT_EQ(c.FindValue(21), "");
  c.AddByHighValue(15, "c");
  // 15 falls inside 11..20, so the new value takes the lower part, 11..15, and "b" keeps 16..20.
  EXPECT_EQ(RangesOf(c), (std::vector<Range>{{Min, 10, "a"}, {11, 15, "c"}, {16, 20, "b"}}));
  try {
    c.AddByHighValue(15, "x");
    FAIL();
  } catch (const InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "High value exist : 15");
  }
  // On a threshold that exists, GetOrAdd overwrites the stored value and returns that group, where
  // Add throws.
  auto g = c.GetOrAddByHighValue(15, "x");
  EXPECT_EQ(g->Value, "x");
  EXPECT_EQ(c.IndexOf(g), 1);
}

TEST(RangeCollection, ByLowValue) {
  RangeCollection<std::string> c;
  c.AddByLowValue(100, "a");
  EXPECT_EQ(RangesOf(c), (std::vector<Range>{{100, Max, "a"}}));
  c.AddByLowValue(50, "b");
  c.AddByLowValue(70, "c");
  // A low threshold claims the upper part of the range it splits: 50 first covers 50..99, then 70
  // takes 70..99 and leaves 50..69.
  EXPECT_EQ(RangesOf(c), (std::vector<Range>{{50, 69, "b"}, {70, 99, "c"}, {100, Max, "a"}}));
  EXPECT_EQ(c.FindValue(49), "");
  EXPECT_EQ(c.FindValue(99), "c");
  EXPECT_EQ(c.FindValue(Max), "a");

  try {
    c.AddByLowValue(70, "x");
    FAIL();
  } catch (const InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "Low value exist : 70");
  }
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.GetOrAddByLowValue(70, "x")->Value, "x");
  auto e = c.GetOrAddByLowValue(80, "e");
  EXPECT_EQ(RangesOf(c), (std::vector<Range>{{50, 69, "b"}, {70, 79, "x"}, {80, 99, "e"}, {100, Max, "a"}}));
  EXPECT_EQ(c.IndexOf(e), 2);
  EXPECT_EQ(c.IndexOf(std::make_shared<RangeGroup<std::string>>("e", 80, 99)), -1);  // identity, not contents
}

// Traced for 30, 10, 20: first 30..Max, then 10..29 below it, then 20 splits that into 10..19 and
// 20..29.
TEST(RangeCollection, TheSameThresholdsInAnyOrderGiveTheSameRanges) {
  const std::vector<Range> expected{{10, 19, "10"}, {20, 29, "20"}, {30, Max, "30"}};
  for (const auto& order : {std::vector<int>{10, 20, 30}, {30, 10, 20}, {20, 30, 10}}) {
    RangeCollection<std::string> c;
    for (int t : order) c.AddByLowValue(t, std::to_string(t));
    EXPECT_EQ(RangesOf(c), expected);
  }
}

TEST(RangeCollection, BoundsAreInclusiveAndLookupsBisect) {
  RangeCollection<std::string> c;
  // The thresholds are 0, 10, up to 990, so index t covers 10t-9 to 10t, except that index 0
  // reaches down to Min. 985 lies in 981..990, index 99, while 991 is above the last bound and
  // gives -1.
  for (int t = 0; t < 100; ++t) c.AddByHighValue(t * 10, std::to_string(t));
  struct Case {
    std::int32_t number;
    int index;
  };
  for (const Case k : {Case{Min, 0}, Case{0, 0}, Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{985, 99},
                       Case{990, 99}, Case{991, -1}, Case{Max, -1}}) {
    EXPECT_EQ(c.FindIndex(k.number), k.index) << k.number;
  }
}

TEST(RangeCollection, AThresholdBeyondTheOtherKindsSpanIsRefused) {
  // Filled by low values the ranges run up to the top; a high threshold below
  // them would need a range that wraps round the integers.
  RangeCollection<std::string> low;
  low.AddByLowValue(100, "a");
  EXPECT_THROW(low.AddByHighValue(50, "x"), InvalidOperationException);
  EXPECT_EQ(RangesOf(low), (std::vector<Range>{{100, Max, "a"}}));
  low.AddByHighValue(150, "y");  // inside the span: an ordinary split
  EXPECT_EQ(RangesOf(low), (std::vector<Range>{{100, 150, "y"}, {151, Max, "a"}}));
  RangeCollection<std::string> high;
  high.AddByHighValue(100, "a");
  // The mirror case: the ranges end at 100, so a low threshold of 200 has no range to split.
  EXPECT_THROW(high.AddByLowValue(200, "x"), InvalidOperationException);
  EXPECT_EQ(high.Count(), 1);
}

TEST(RangeCollection, ViewsAreLiveAndReadOnly) {
  RangeCollection<std::string> c;
  // Taken while the collection is still empty, so the contents seen later show that the view reads
  // through to the collection.
  auto values = c.Values();
  c.AddByLowValue(1, "one");
  c.AddByLowValue(5, "five");
  EXPECT_EQ(values.ToList(), (std::vector<std::string>{"one", "five"}));
  EXPECT_THROW(
      {
        for (const auto& v : values) {
          (void)v;
          c.AddByLowValue(9, "nine");
        }
      },
      InvalidOperationException);
  c.Clear();
  EXPECT_FALSE(values.Any());
}

TEST(RangeGroup, Text) {
  EXPECT_EQ(RangeGroup<std::string>("b", 11, 20).ToString(), "Low:11 High:20 Value:b");
  EXPECT_EQ(RangeGroup<NullableString>(std::nullopt, 11, 20).ToString(), "Low:11 High:20 Value:");
  EXPECT_EQ(RangeGroup<std::shared_ptr<int>>(nullptr, -1, 2).ToString(), "Low:-1 High:2 Value:");
  EXPECT_EQ(RangeGroup<int>(7, 0, 0).ToString(), "Low:0 High:0 Value:7");
  // The sign places the group relative to the number: 1 when the group lies above it, -1 when it
  // lies below, 0 on both inclusive bounds.
  RangeGroup<int> g(0, 11, 20);
  EXPECT_EQ(g.CompareTo(10), 1);
  EXPECT_EQ(g.CompareTo(11), 0);
  EXPECT_EQ(g.CompareTo(20), 0);
  EXPECT_EQ(g.CompareTo(21), -1);
}

}  // namespace
}  // namespace Vessa::Collections
