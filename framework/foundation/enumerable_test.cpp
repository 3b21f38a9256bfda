/*
 * Checks when a lazy sequence reads its source, what keeps that source alive and which errors a
 * walk raises, then covers the list, the pool and the shared empty array. The sequence tests build
 * a view with AsEnumerable, some add Select or Where on top, and the source is read only once a
 * walk begins. Lists passed as lvalues are changed between or during walks, which shows that a
 * view refers to its container and holds no snapshot.
 */
#include "framework/foundation/enumerable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/empty_array.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/list.h"
#include "framework/foundation/pool.h"

namespace Vessa::Collections {
namespace {

TEST(Enumerable, NothingIsReadUntilTheWalkAndEachWalkStartsAfresh) {
  List<int> source{1, 2};
  int selected = 0;
  auto seq = AsEnumerable(source).Select([&](const int& v) {
    ++selected;
    return v * 10;
  });
  EXPECT_EQ(selected, 0);
  source.push_back(3);
  EXPECT_EQ(seq.ToList(), (std::vector<int>{10, 20, 30}));
  source.RemoveAt(0);
  EXPECT_EQ(seq.ToList(), (std::vector<int>{20, 30}));
  // Three selector calls from the first walk plus two from the second: results are not cached
  // between walks.
  EXPECT_EQ(selected, 5);
}

TEST(Enumerable, AnRvalueSourceIsOwnedAndAnEnumerableShared) {
  auto owned = AsEnumerable(std::vector<std::string>{"a", "b"});
  EXPECT_EQ(owned.ToList(), (std::vector<std::string>{"a", "b"}));
  auto filtered = owned.Where([](const std::string& s) { return s == "b"; });
  owned = Enumerable<std::string>();  // the filter keeps its own share
  EXPECT_EQ(filtered.ToList(), (std::vector<std::string>{"b"}));
}

TEST(Enumerable, AWalkOutlivesItsSequenceAndCannotBeRewound) {
  std::unique_ptr<Enumerator<int>> walk;
  {
    auto seq = AsEnumerable(std::vector<int>{4, 5});
    walk = seq.GetEnumerator();
  }
  // Current has no element until the first MoveNext, so reading it early throws instead of
  // returning a default.
  EXPECT_THROW((void)walk->Current(), InvalidOperationException);
  ASSERT_TRUE(walk->MoveNext());
  EXPECT_EQ(walk->Current(), 4);
  EXPECT_THROW(walk->Reset(), NotSupportedException);
  ASSERT_TRUE(walk->MoveNext());
  EXPECT_FALSE(walk->MoveNext());
  // Asking again after the end must stay false: the enumerator remembers that it is done and does
  // not call its step function again.
  EXPECT_FALSE(walk->MoveNext());
}

TEST(Enumerable, ANullSourceFailsTheWalkNotTheCall) {
  const List<int>* none = nullptr;
  // The null pointer is only stored here; it is dereferenced when the first MoveNext inside Any
  // runs the step.
  auto seq = AsEnumerable(none);
  EXPECT_THROW((void)seq.Any(), NullReferenceException);
  Enumerable<int> empty;
  EXPECT_FALSE(empty.Any());
  EXPECT_EQ(empty.Count(), 0);
}

TEST(Enumerable, AChangeOfAFrameworkContainerFailsTheWalk) {
  List<int> list{1, 2, 3};
  auto doubled = AsEnumerable(list).Select([](const int& v) { return v * 2; });
  EXPECT_THROW(
      {
        for (int v : doubled) {
          // The first doubled value is 2, so the list grows during the first pass and the next
          // advance must throw, even through Select.
          if (v == 2) list.Add(4);
        }
      },
      InvalidOperationException);
  Dictionary<int, int> d{{1, 1}};
  EXPECT_THROW(
      {
        for (int k : d.Keys()) d.Set(k + 1, 0);
      },
      InvalidOperationException);
}

TEST(List, IndexesAndVersionedWalks) {
  List<std::string> list{"a", "b"};
  EXPECT_THROW((void)list[2], ArgumentOutOfRangeException);
  EXPECT_THROW((void)list[-1], ArgumentOutOfRangeException);
  EXPECT_THROW(list.Insert(3, "x"), ArgumentOutOfRangeException);
  // An index equal to the size appends, so 2 is valid for two elements while 3 was refused above.
  list.Insert(2, "c");
  list.Insert(0, "z");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"z", "a", "b", "c"}));
  EXPECT_TRUE(list.Remove("a"));
  EXPECT_FALSE(list.Remove("a"));
  list.RemoveAt(0);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(list.IndexOf("c"), 1);

  struct Change {
    const char* name;
    void (*apply)(List<std::string>&);
  };
  // Set and Sort keep the size unchanged, yet they must end a walk just as adding or removing
  // does.
  const Change changes[] = {
      {"Add", [](List<std::string>& l) { l.Add("d"); }},
      {"Set", [](List<std::string>& l) { l.Set(0, "q"); }},
      {"RemoveAt", [](List<std::string>& l) { l.RemoveAt(0); }},
      {"Clear", [](List<std::string>& l) { l.Clear(); }},
      {"Sort", [](List<std::string>& l) { l.Sort(); }},
  };
  for (const auto& change : changes) {
    List<std::string> l{"b", "a"};
    EXPECT_THROW(
        {
          for (const auto& v : l) {
            (void)v;
            // The change happens on the first element. After RemoveAt or Clear no second element
            // is left to visit, but the walk must still throw rather than end quietly.
            change.apply(l);
          }
        },
        InvalidOperationException)
        << change.name;
  }
  for (auto& v : list) v += "!";  // in-place writes are not changes of the list
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"b!", "c!"}));
}

TEST(Pool, GivesBackTheMostRecentlyRecycledInstance) {
  Pool<std::shared_ptr<int>> pool;
  auto first = pool.Get();
  auto second = pool.Get();
  EXPECT_EQ(first, nullptr);  // a new default instance each time
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  pool.Recycle(a);
  pool.Recycle(b);
  // A recycled null is kept like any other instance, so it comes out first, ahead of b and a.
  pool.Recycle(nullptr);
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Count(), 0);

  Pool<std::vector<int>> lists;
  std::vector<int> held{7, 8};
  lists.Recycle(std::move(held));
  EXPECT_EQ(lists.Get(), (std::vector<int>{7, 8}));  // not reset
  EXPECT_TRUE(lists.Get().empty());
}

TEST(EmptyArray, OneSharedEmptyArrayPerElementType) {
  const auto& a = EmptyArray<int>::Empty;
  EXPECT_EQ(&a, &EmptyArray<int>::Empty);
  EXPECT_TRUE(a.empty());
  // The two arrays have unrelated types, so their addresses are compared as untyped pointers.
  EXPECT_NE(static_cast<const void*>(&EmptyArray<int>::Empty),
            static_cast<const void*>(&EmptyArray<std::string>::Empty));
}

}  // namespace
}  // namespace Vessa::Collections
