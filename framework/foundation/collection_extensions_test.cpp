/*
 * Checks the list and sequence helpers: sorted insertion, comparison, adding, lazy wrappers,
 * element-count tests and clamped range look-ups. Counters and logs filled by the lambdas show
 * when, how often and in what argument order the callbacks run, which the results alone would not
 * reveal. Several tests also pass a null source pointer: some helpers treat it as empty, while a
 * lazy sequence throws once its walk gets there.
 */
#include "framework/foundation/collection_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/hash_set.h"
#include "framework/foundation/list.h"
#include "framework/foundation/range_collection.h"

namespace Vessa::Collections {
namespace {

using namespace CollectionExtensions;

// The virtual destructor makes the family polymorphic, so an object's real class can be found
// through a Base pointer.
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

// Compares the numbers pointed to, so two separate objects holding 3 count as equal; a negative
// result puts `a` first.
int Ascending(const std::shared_ptr<int>& a, const std::shared_ptr<int>& b) { return *a - *b; }

// GCC 12 at -O3 follows the constant out-of-range index into the read that
// the bounds check guards and reports it as an array-bounds error (a known
// false positive of that release); the check itself is what this test pins.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
TEST(ListExtensions, GetValueOrDefaultAndIndexOf) {
  const std::vector<std::string> v{"a", "b"};
  // For two elements the valid indexes are 0 and 1, so -1 and 2 probe just outside each end.
  EXPECT_EQ(GetValueOrDefault(v, -1), "");
  EXPECT_EQ(GetValueOrDefault(v, 2), "");
  EXPECT_EQ(GetValueOrDefault(v, 1), "b");
  List<int> l{3, 4};
  EXPECT_EQ(GetValueOrDefault(l, 1), 4);
  EXPECT_EQ(CollectionExtensions::IndexOf(l, [](int x) { return x > 3; }), 1);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(ListExtensions, InsertSortedLandsAfterEqualElements) {
  std::vector<std::shared_ptr<int>> list;
  for (int v : {1, 3, 3, 5}) list.push_back(std::make_shared<int>(v));
  const auto added = std::make_shared<int>(3);
  InsertSorted(list, added, Ascending);
  ASSERT_EQ(list.size(), 5u);
  // Three elements, 1, 3 and 3, are not greater than the new 3, so it lands at index 3. Comparing
  // pointers tells it from the equal ones before it.
  EXPECT_EQ(list[3], added);
  EXPECT_EQ(*list[4], 5);

  List<int> empty;
  InsertSorted(empty, 7, [](int a, int b) { return a - b; });
  EXPECT_EQ(empty.Items(), (std::vector<int>{7}));
  std::vector<int> ints{1, 2};
  std::vector<std::pair<int, int>> calls;
  InsertSorted(ints, 0, [&](int a, int b) {
    calls.push_back({a, b});
    return a - b;
  });
  EXPECT_EQ(ints, (std::vector<int>{0, 1, 2}));
  // A single comparison settles the place: 0 is less than the first element 1, so 2 is never
  // looked at.
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}}));  // the new item always first
}

TEST(ListExtensions, ElementEquals) {
  const std::vector<int>* none = nullptr;
  const std::vector<int> a{1, 2}, b{1, 2}, c{1, 3}, empty;
  // Null equals nothing, not even another null, whereas two empty lists are equal.
  EXPECT_FALSE(ElementEquals(none, none));
  EXPECT_FALSE(ElementEquals(&a, none));
  EXPECT_TRUE(ElementEquals(empty, std::vector<int>{}));
  EXPECT_TRUE(ElementEquals(a, b));
  EXPECT_FALSE(ElementEquals(a, c));
  EXPECT_FALSE(ElementEquals(a, empty));
}

TEST(ListExtensions, AddRangeUsesTheCollectionsOwnAdd) {
  HashSet<int> set{1};
  AddRange(set, std::vector<int>{2, 1, 3});
  // The set already holds 1 and keeps it once, giving three elements; the vector below appends its
  // second 1.
  EXPECT_EQ(set.Count(), 3);
  std::vector<int> list{1};
  AddRange(list, std::vector<int>{1, 2});
  EXPECT_EQ(list, (std::vector<int>{1, 1, 2}));
  const std::vector<int>* none = nullptr;
  // A null source adds nothing and does not throw.
  AddRange(list, none);
  EXPECT_EQ(list.size(), 3u);
}

TEST(ListExtensions, PopOrCreate) {
  std::stack<std::string> stack;
  stack.push("a");
  int made = 0;
  auto make = [&] {
    ++made;
    return std::string("new");
  };
  EXPECT_EQ(PopOrCreate(stack, make), "a");
  // The first call emptied the stack, so this one has to run the factory.
  EXPECT_EQ(PopOrCreate(stack, make), "new");
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(stack.empty());  // the created one is not pushed
}

TEST(SequenceExtensions, WrappersAreLazyAndReWalkable) {
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  List<std::shared_ptr<int>> source{a, b};
  // The null is a real third element of the sequence, and SkipNull then drops it again.
  auto withNull = ConcatOne(source, nullptr);
  EXPECT_EQ(withNull.ToList(), (std::vector<std::shared_ptr<int>>{a, b, nullptr}));
  EXPECT_EQ(SkipNull(withNull).ToList(), (std::vector<std::shared_ptr<int>>{a, b}));
  EXPECT_EQ(Pass(source).ToList(), source.Items());

  List<int> first{1, 2}, second{3};
  // The List holding 4 is a temporary that is gone before the walk, so the sequence has to keep it
  // alive itself; `first` and `second` are named lists, and a later change to them shows.
  auto all = ConcatMultiple(first, second, List<int>{4}, std::vector<int>{});
  // Added after the sequence was built, 5 still appears, in its own list's place: 1, 2, then 3, 5,
  // then 4.
  second.push_back(5);
  EXPECT_EQ(all.ToList(), (std::vector<int>{1, 2, 3, 5, 4}));

  int calls = 0;
  auto counted = WithAction(first, [&](int) { ++calls; });
  EXPECT_EQ(calls, 0);
  (void)counted.ToList();
  (void)counted.ToList();
  // Two walks over two elements run the action four times; no result is remembered between walks.
  EXPECT_EQ(calls, 4);
}

TEST(SequenceExtensions, ANullSourceFailsOnlyWhenTheWalkReachesIt) {
  List<int> first{1, 2};
  const List<int>* none = nullptr;
  // Building the sequence with a null part succeeds; 1 and 2 are delivered before the walk reaches
  // the null and throws.
  auto seq = ConcatMultiple(first, none);
  std::vector<int> seen;
  EXPECT_THROW(
      {
        for (int v : seq) seen.push_back(v);
      },
      NullReferenceException);
  EXPECT_EQ(seen, first.Items());
  std::function<void(int)> noAction;
  auto acting = WithAction(first, noAction);
  // Asking whether there is any element already takes a step of the walk, which needs the missing
  // action.
  EXPECT_THROW((void)acting.Any(), NullReferenceException);
}

TEST(SequenceExtensions, AsViewsEachElementAsTheType) {
  auto d = std::make_shared<Derived>();
  List<std::shared_ptr<Base>> source{d, std::make_shared<Other>(), nullptr};
  const auto viewed = As<Derived>(source).ToList();
  // An element of another class and a null both become null, so the result keeps the length and
  // positions of the source.
  EXPECT_EQ(viewed, (std::vector<std::shared_ptr<Derived>>{d, nullptr, nullptr}));
}

TEST(SequenceExtensions, CountTestsStopAtTheSecondElement) {
  // An endless sequence: the tests must not walk it to its end.
  int produced = 0;
  // The outer lambda makes a new generator with its own `v`, while `produced` is shared by
  // reference and so adds up the steps of all walks.
  auto endless = Enumerable<int>::Generate([&produced] {
    return [&produced, v = 0]() mutable -> const int* {
      ++produced;
      return &v;
    };
  });
  EXPECT_FALSE(CountOne(endless));
  EXPECT_TRUE(CountMoreThanOne(endless));
  EXPECT_EQ(OnlyOneOfDefault(endless), 0);
  // Three tests at two elements each: the second element is enough to decide all of them.
  EXPECT_EQ(produced, 6);

  const std::vector<int>* none = nullptr;
  // A null source counts as an empty one, so it has neither one element nor more.
  EXPECT_FALSE(CountOne(none));
  EXPECT_FALSE(CountMoreThanOne(none));
  EXPECT_TRUE(CountOne(std::vector<int>{5}));
  EXPECT_FALSE(CountMoreThanOne(std::vector<int>{5}));
  EXPECT_FALSE(CountOne(std::vector<int>{}));
  // The empty string differs from both elements, which shows that two elements give the default
  // and not the first of them.
  EXPECT_EQ(OnlyOneOfDefault(std::vector<std::string>{"a", "b"}), "");
  EXPECT_EQ(OnlyOneOfDefault(std::vector<std::string>{"a"}), "a");
}

TEST(SequenceExtensions, AllEqual) {
  struct Case {
    std::vector<int> values;
    bool emptyValue;
    bool result;
  };
  // The flag is the answer for an empty list only. The unequal rows set it to true and still
  // expect false, with the odd value once at the end and once at the start.
  for (const Case& c : {Case{{}, true, true}, Case{{}, false, false}, Case{{4}, false, true},
                        Case{{1, 1, 1}, false, true}, Case{{1, 1, 2}, true, false}, Case{{2, 1, 1}, true, false}}) {
    EXPECT_EQ(AllEqual(c.values, c.emptyValue), c.result) << c.values.size();
  }
  std::vector<std::string> texts{std::string("a"), std::string("a")};
  EXPECT_TRUE(AllEqual(texts, false));  // contents, not identity
}

TEST(SequenceExtensions, Foreach) {
  std::vector<int> seen;
  // Runs the action at once, unlike WithAction, which waits for a walk.
  Foreach(std::vector<int>{1, 2}, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(RangeExtensions, ClampedLookups) {
  RangeCollection<std::string> c;
  c.AddByLowValue(0, "a");
  c.AddByHighValue(9, "a");  // splits [0, max] into [0, 9] and [10, max]
  c.AddByHighValue(19, "b");
  c.AddByHighValue(29, "c");
  // [0,9] a, [10,19] b, [20,29] c, [30,max] a
  ASSERT_EQ(c.Count(), 4);
  RangeCollection<std::string> three;
  three.AddByLowValue(0, "a");
  three.AddByLowValue(10, "b");
  three.AddByLowValue(20, "c");
  struct Case {
    int number, index;
  };
  // -5 lies below the first range and is held to index 0, and 500 stays in the last range, index
  // 2. 9 and 20 sit on either side of range borders.
  for (const Case k : {Case{-5, 0}, Case{9, 0}, Case{15, 1}, Case{20, 2}, Case{500, 2}}) {
    EXPECT_EQ(FindIndexMinMax(three, k.number), k.index) << k.number;
  }
  // With no ranges there is no index to hold to, so the answer is -1.
  EXPECT_EQ(FindIndexMinMax(RangeCollection<int>(), 3), -1);
  EXPECT_EQ(GetItemMinMax(three, 99), "c");
  EXPECT_EQ(GetItemMinMax(three, -4), "a");
  EXPECT_EQ(GetItemSafe(three, 99), "");
  // The argument is a position, not a number to look up: position 1 is "b", although the number 1
  // falls in the range of "a". Position 99 does not exist and gives the default.
  EXPECT_EQ(GetItemSafe(three, 1), "b");
  EXPECT_EQ(GetItemMinMax(RangeCollection<int>(), 0), 0);
}

}  // namespace
}  // namespace Vessa::Collections
