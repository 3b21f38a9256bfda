/*
 * Exercises the ArrayHelper templates at their edges: indexes outside the list, null and empty
 * containers, absent conditions, and containers changed in the middle of a walk. Several tests
 * loop over a local table of cases and stream the case into the failure message. The lazily
 * evaluated forms are walked with ToList, Any, Count or a range-for, since building them reads no
 * elements.
 */
#include "framework/foundation/array_helper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/hash_set.h"
#include "framework/foundation/list.h"

namespace Vessa::Collections {
namespace {

using namespace ArrayHelper;

// None is zero, so it is what a value-initialised Kind holds and what a safe read outside the list
// returns.
enum class Kind : std::int32_t { None = 0, A = 3 };

// A random source that hands out scripted draws and records the bounds asked.
struct ScriptedRandom {
  std::vector<int> draws;
  std::vector<int> asked;
  // Hands out the scripted draws in order, then 0 once they are used up. The bound n is recorded
  // but not enforced, so a script can also answer out of range.
  int Next(int n) {
    asked.push_back(n);
    const int v = draws.empty() ? 0 : draws.front();
    if (!draws.empty()) draws.erase(draws.begin());
    return v;
  }
};

TEST(ArrayHelper, SafeAndMinMaxReads) {
  const std::vector<int> list{10, 20, 30};
  const std::vector<int>* none = nullptr;
  const std::vector<int> empty;
  struct Case {
    int index;
    int safe;
    int minMax;
  };
  // With three elements the clamp turns -5 into index 0 and 99 into index 2, hence 10 and 30,
  // while the safe read gives 0 for both.
  for (const Case c : {Case{-5, 0, 10}, Case{-1, 0, 10}, Case{0, 10, 10}, Case{1, 20, 20}, Case{3, 0, 30},
                       Case{99, 0, 30}}) {
    EXPECT_EQ(GetListItemSafe(list, c.index), c.safe) << c.index;
    EXPECT_EQ(GetListItemMinMax(list, c.index), c.minMax) << c.index;
    EXPECT_EQ(GetListItemSafe(none, c.index), 0);
    EXPECT_EQ(GetListItemMinMax(none, c.index), 0);
    EXPECT_EQ(GetListItemMinMax(empty, c.index), 0);
  }
  EXPECT_EQ(GetListItemMinMax(std::vector<float>{}, 2), 0.0f);
  EXPECT_EQ(GetArrayItemSafe(std::vector<Kind>{Kind::A}, 1), Kind::None);
  EXPECT_EQ(GetArrayItemMinMax(std::vector<Kind>{Kind::A}, 1), Kind::A);
  List<std::string> texts{"a", "b"};
  EXPECT_EQ(GetIListItemSafe(texts, 2), "");
  EXPECT_EQ(GetIListItemMinMax(texts, 7), "b");
  std::shared_ptr<std::vector<int>> shared;
  EXPECT_EQ(GetListItemSafe(shared, 0), 0);
}

TEST(ArrayHelper, EnsureListSizeOnlyGrows) {
  std::vector<std::shared_ptr<int>> list(2, std::make_shared<int>(1));
  EnsureListSize(list, 5);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[4], nullptr);
  EnsureListSize(list, 2);
  EXPECT_EQ(list.size(), 5u);
  List<int> l;
  EnsureIListSize(l, 2);
  EXPECT_EQ(l.Count(), 2);
  std::vector<int>* none = nullptr;
  EXPECT_THROW(EnsureListSize(none, 1), NullReferenceException);
}

TEST(ArrayHelper, IndexOf) {
  const std::vector<int> v{4, 5, 6, 5};
  EXPECT_EQ(IndexOf(v, [](int x) { return x == 5; }), 1);
  EXPECT_EQ(IndexOf(v, [](int x) { return x == 9; }), -1);
  const std::vector<int>* none = nullptr;
  EXPECT_THROW(IndexOf(none, [](int) { return true; }), NullReferenceException);
  std::function<bool(int)> noCondition;
  EXPECT_THROW(IndexOf(v, noCondition), NullReferenceException);
  EXPECT_EQ(IndexOf(std::vector<int>{}, noCondition), -1);  // never tested
}

TEST(ArrayHelper, RandomPickDrawsOnceAndNotAtAllWhenEmpty) {
  ScriptedRandom rnd{{2}, {}};
  EXPECT_EQ(GetRandomListItem(rnd, std::vector<int>{}), 0);
  EXPECT_TRUE(rnd.asked.empty());
  const std::vector<std::string> v{"a", "b", "c"};
  EXPECT_EQ(GetRandomListItem(v, rnd), "c");
  EXPECT_EQ(rnd.asked, (std::vector<int>{3}));
  // The only scripted draw, 2, went to the pick above, so this one draws 0 and gets the first
  // element.
  EXPECT_EQ(GetRandomArrayItem(rnd, v), "a");
  ScriptedRandom bad{{3}, {}};  // a source that breaks its contract
  EXPECT_THROW(GetRandomArrayItem(v, bad), ArgumentOutOfRangeException);
}

TEST(ArrayHelper, ArrayEquals) {
  using V = std::vector<int>;
  const V* none = nullptr;
  const V empty, a{1, 2, 3}, b{9, 2, 3}, shortA{1, 2};
  EXPECT_TRUE(ArrayEquals(none, none));
  EXPECT_FALSE(ArrayEquals(&empty, none));
  EXPECT_TRUE(ArrayEquals(empty, V{}));
  EXPECT_FALSE(ArrayEquals(a, b));
  EXPECT_FALSE(ArrayEquals(a, shortA));
  struct Case {
    const V* x;
    const V* y;
    int start, len;
    bool equal;
  };
  // The order of the checks decides the odd cases. One null side is unequal even for the empty
  // range 0..0; shortA fails on its length before an element is compared; and 3..1 is equal
  // because start is not below len.
  for (const Case c : {Case{&a, &b, 1, 3, true}, Case{&a, &b, 0, 3, false}, Case{&shortA, &a, 0, 3, false},
                       Case{&shortA, &a, 0, 2, true}, Case{&a, &b, 3, 1, true}, Case{none, none, 0, 5, true},
                       Case{&a, none, 0, 0, false}}) {
    EXPECT_EQ(ArrayEquals(c.x, c.y, c.start, c.len), c.equal) << c.start << ".." << c.len;
  }
  EXPECT_THROW(ArrayEquals(a, b, -1, 2), ArgumentOutOfRangeException);
}

TEST(ArrayHelper, TakesExamineABoundedNumberOfElements) {
  std::vector<std::string> v{"a", "b", "c", "d"};
  auto bOrC = [](const std::string& s) { return s == "b" || s == "c"; };
  // Only a and b are examined: the rejected a uses up one of the two places, so c is not reached
  // although it would be accepted.
  EXPECT_EQ(TakeSafe(v, 2, bOrC).ToList(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(TakeSafe(v, 9).ToList(), v);
  EXPECT_FALSE(TakeSafe(v, 0).Any());
  EXPECT_EQ(TakeLastSafe(v, 2).ToList(), (std::vector<std::string>{"d", "c"}));
  EXPECT_EQ(TakeLastSafe(v, 3, bOrC).ToList(), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(TakeLastSafe(v, 40).ToList(), (std::vector<std::string>{"d", "c", "b", "a"}));
  std::function<bool(const std::string&)> none;
  EXPECT_EQ(TakeSafe(v, 1, none).ToList(), (std::vector<std::string>{"a"}));

  // The front take reads the count at every step; a list that shrinks ends
  // the walk early instead of reading past its end.
  auto take = TakeSafe(v, 4);
  std::vector<std::string> seen;
  // Removing d while a is in hand brings the count down to 3, so the walk stops at index 3
  // although four elements were asked for.
  for (const auto& s : take) {
    seen.push_back(s);
    if (s == "a") v.pop_back();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  auto back = TakeLastSafe(v, 3);
  // v holds a, b, c here. The walk fixed its range as index 2 down to 0 when it began, so after
  // the clear it asks for index 1 of an empty list and throws.
  EXPECT_THROW(
      {
        for (const auto& s : back) {
          (void)s;
          v.clear();
        }
      },
      ArgumentOutOfRangeException);
}

TEST(ArrayHelper, LazyFormsReadWhenWalkedAndFailOnANullContainerThen) {
  std::vector<int> v{1};
  auto take = TakeSafe(v, 5);
  v.push_back(2);
  EXPECT_EQ(take.ToList(), (std::vector<int>{1, 2}));
  const std::vector<int>* none = nullptr;
  auto fromNull = GetPagedItems(none, 0, 3);  // no failure yet
  EXPECT_THROW((void)fromNull.Any(), NullReferenceException);
}

TEST(ArrayHelper, ExceptHashSetKeepsDuplicates) {
  HashSet<std::string> except{"b"};
  List<std::string> v{"a", "b", "a", "c"};
  auto rest = ExceptHashSet(v, except);
  EXPECT_EQ(rest.ToList(), (std::vector<std::string>{"a", "a", "c"}));
  // The result refers to the set rather than to a copy of it, so the second walk also drops both
  // occurrences of a.
  except.Add("a");
  EXPECT_EQ(rest.ToList(), (std::vector<std::string>{"c"}));
}

TEST(ArrayHelper, PagesAgreeWithThePageCount) {
  struct Count {
    int total, size, pages;
  };
  // For size 10, a total of 10 gives 9 / 10 + 1 = 1 page and a total of 11 gives 10 / 10 + 1 = 2.
  for (const Count c : {Count{0, 10, 1}, Count{10, 10, 1}, Count{11, 10, 2}, Count{25, 10, 3}, Count{1, 1, 1}}) {
    EXPECT_EQ(GetPageCount(c.total, c.size), c.pages) << c.total << "/" << c.size;
  }
  EXPECT_THROW(GetPageCount(5, 0), ArgumentOutOfRangeException);

  std::vector<int> items(25);
  for (int i = 0; i < 25; ++i) items[static_cast<std::size_t>(i)] = i;
  struct Page {
    int index, size;
    std::vector<int> items;
  };
  // Page 2 of size 10 starts at 20 and ends at min(25, 30), which leaves five items. Page 3 would
  // start at 30 and page -1 at -10, both outside the list, so they are empty.
  for (const Page& p : {Page{0, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, Page{2, 10, {20, 21, 22, 23, 24}},
                        Page{3, 10, {}}, Page{-1, 10, {}}, Page{0, 0, {}}, Page{1, -3, {}},
                        // 2^30 pages of 4 would wrap to page 0 in 32 bits
                        Page{1 << 30, 4, {}}, Page{0, INT32_MAX, items}}) {
    EXPECT_EQ(GetPagedItems(items, p.index, p.size).ToList(), p.items) << p.index << "x" << p.size;
  }
  // The sizes of the counted pages must add up to n, with no empty page among them. Zero items are
  // left out because the page count is then 1 and that one page is empty.
  for (int n : {1, 9, 10, 11, 25}) {
    std::vector<int> list(static_cast<std::size_t>(n));
    int total = 0;
    for (int page = 0; page < GetPageCount(n, 10); ++page) {
      const int size = GetPagedItems(list, page, 10).Count();
      EXPECT_GT(size, 0);
      total += size;
    }
    EXPECT_EQ(total, n);
  }
}

}  // namespace
}  // namespace Vessa::Collections
