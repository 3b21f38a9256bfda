/*
 * Pins down how the logical order of a CappedArray relates to its storage. Walk reads a ring
 * through its iterators and Raw reads the slots as stored, so comparing the two shows whether an
 * operation wrote a value or only moved the cursor. Most tests start from a ring that has already
 * wrapped, where the two orders differ.
 */
#include "framework/foundation/capped_array.h"

#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace Vessa::Collections {
namespace {

template <class T>
std::vector<T> Walk(const CappedArray<T>& ring) {
  return std::vector<T>(ring.begin(), ring.end());
}
template <class T>
std::vector<T> Raw(const CappedArray<T>& ring) {
  // The two calls return separate temporary spans, but both view the ring's own storage, so their
  // iterators form one valid range.
  return std::vector<T>(ring.RawValues().begin(), ring.RawValues().end());
}

// Fails the build if Walker loses something the concept needs, such as its default constructor or
// a post-increment that returns the old position.
static_assert(std::forward_iterator<CappedArray<int>::iterator>);
static_assert(std::forward_iterator<CappedArray<int>::const_iterator>);
static_assert(std::ranges::forward_range<CappedArray<float>>);

TEST(CappedArrayTest, NewRingHoldsDefaults) {
  const CappedArray<float> latencies(10);
  EXPECT_EQ(latencies.Length(), 10);
  EXPECT_EQ(latencies.FirstValue(), 0.0f);
  EXPECT_EQ(latencies.LastValue(), 0.0f);
  EXPECT_EQ(Walk(latencies), std::vector<float>(10, 0.0f));

  const CappedArray<std::shared_ptr<int>> refs(2);
  EXPECT_EQ(refs[0], nullptr);
  EXPECT_EQ(refs[1], nullptr);
}

TEST(CappedArrayTest, LengthBelowOneIsRefused) {
  // The length has to be checked before the cast to size_t, which would turn -1 into a huge size.
  // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
  // an int.
  for (int length : {0, -1, -2147483647 - 1}) {
    try {
      CappedArray<int> ring(length);
      FAIL() << "length " << length << " accepted";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.Message(), "length < 1");
      EXPECT_EQ(e.ParamName(), "length");
    }
  }
}

// A ring of three after AddLast 1, 2, 3, 4.
class CappedArrayOfThree : public ::testing::Test {
protected:
  void SetUp() override {
    // 1, 2, 3 fill slots 0 to 2 and the cursor wraps to 0; 4 then overwrites the 1 in slot 0 and
    // leaves the cursor at 1.
    for (int v : {1, 2, 3, 4}) ring.AddLast(v);
  }
  CappedArray<int> ring{3};
};

TEST_F(CappedArrayOfThree, AddLastDropsTheFirst) {
  EXPECT_EQ(Walk(ring), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(ring.FirstValue(), 2);
  EXPECT_EQ(ring.LastValue(), 4);
  EXPECT_EQ(Raw(ring), (std::vector<int>{4, 2, 3}));
}

TEST_F(CappedArrayOfThree, AddFirstDropsTheLast) {
  // The cursor steps back from 1 to 0 and 9 replaces the 4 there. AddLast(7) below writes to that
  // same slot, so 9 is lost again.
  ring.AddFirst(9);
  EXPECT_EQ(Walk(ring), (std::vector<int>{9, 2, 3}));
  EXPECT_EQ(ring.FirstValue(), 9);
  ring.AddLast(7);
  EXPECT_EQ(Walk(ring), (std::vector<int>{2, 3, 7}));
}

TEST_F(CappedArrayOfThree, CursorRotationWritesNothing) {
  ring.MoveCursorForward();
  EXPECT_EQ(Walk(ring), (std::vector<int>{3, 4, 2}));
  ring.MoveCursorBackward();
  ring.MoveCursorBackward();
  EXPECT_EQ(Walk(ring), (std::vector<int>{4, 2, 3}));
  // Four steps in a ring of three are a net step of one, taking the cursor from 0 back to 1.
  for (int k = 0; k < 4; ++k) ring.MoveCursorForward();
  EXPECT_EQ(Walk(ring), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(Raw(ring), (std::vector<int>{4, 2, 3}));
}

TEST_F(CappedArrayOfThree, ClearKeepsTheCursor) {
  ring.Clear();
  EXPECT_EQ(Walk(ring), (std::vector<int>{0, 0, 0}));
  // Goes into slot 1 and moves the cursor to 2, so the walk reads slots 2, 0, 1.
  ring.AddLast(5);
  EXPECT_EQ(Walk(ring), (std::vector<int>{0, 0, 5}));
}

TEST_F(CappedArrayOfThree, IndexerAndValuesWriteThroughTheView) {
  ring[0] = 20;
  ring.LastValue() = 40;
  ring.FirstValue() += 1;
  EXPECT_EQ(Walk(ring), (std::vector<int>{21, 3, 40}));
  EXPECT_EQ(Raw(ring), (std::vector<int>{40, 21, 3}));
  ring.RawValues()[1] = 8;  // a live view of storage position 1, logical 0
  EXPECT_EQ(ring[0], 8);
}

TEST_F(CappedArrayOfThree, IndexOutOfRangeTouchesNothing) {
  // The range check runs before the cursor is added; with the cursor at 1, adding the largest int
  // would overflow.
  for (int index : {-1, 3, 4, -2147483647 - 1, 2147483647}) {
    EXPECT_THROW(ring[index] = 99, ArgumentOutOfRangeException) << index;
    EXPECT_THROW((void)std::as_const(ring)[index], ArgumentOutOfRangeException) << index;
  }
  EXPECT_EQ(Raw(ring), (std::vector<int>{4, 2, 3}));
}

// The walk reads each value when it reaches it.
TEST_F(CappedArrayOfThree, WalkSeesWritesMadeWhileItRuns) {
  std::vector<int> seen;
  for (int& v : ring) {
    // Record v before adding: it refers to slot 1, which AddLast overwrites with 10. The iterator
    // keeps a logical index, so it goes on at index 1 of 3, 4, 10 and never meets the 3.
    seen.push_back(v);
    if (seen.size() == 1) ring.AddLast(10);  // 3, 4, 10 from here on
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 10}));
}

TEST_F(CappedArrayOfThree, CopiesAreIndependent) {
  CappedArray<int> copy(ring);
  copy.AddLast(5);
  EXPECT_EQ(Walk(ring), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(Walk(copy), (std::vector<int>{3, 4, 5}));

  CappedArray<int> other(1);
  // Starts with a different length, so assignment has to replace the storage as well as the
  // values.
  other = ring;
  EXPECT_EQ(other.Length(), 3);
  EXPECT_EQ(Walk(other), (std::vector<int>{2, 3, 4}));
  other = std::move(copy);  // a copy: the source stays a whole ring
  EXPECT_EQ(copy.Length(), 3);
  EXPECT_EQ(Walk(copy), (std::vector<int>{3, 4, 5}));
}

TEST(CappedArrayTest, LengthOneReplacesItsOnlyValue) {
  CappedArray<std::string> ring(1);
  ring.AddLast("a");
  EXPECT_EQ(ring.FirstValue(), "a");
  EXPECT_EQ(ring.LastValue(), "a");
  ring.AddFirst("b");
  EXPECT_EQ(Walk(ring), std::vector<std::string>{"b"});
  // With one slot the cursor wraps to 0 in both directions, so rotation changes nothing.
  ring.MoveCursorForward();
  ring.MoveCursorBackward();
  EXPECT_EQ(ring.RawValues()[0], "b");
}

}  // namespace
}  // namespace Vessa::Collections
