// A loop body that changes the collection it walks: the element reference it
// holds stays usable (ASan catches a reference into freed storage), and the
// walk fails with the invalid-operation error at its next step.
#include "framework/foundation/collection_walks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/array_helper.h"
#include "framework/foundation/collection_extensions.h"
#include "framework/foundation/dictionary.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/hash_set.h"
#include "framework/foundation/list.h"

namespace Vessa::Collections {
namespace {

// Long enough that the text lives on the heap, so a dangling read is seen.
std::string Long(int i) { return "element number " + std::to_string(i) + " of the walked collection"; }

// The body is meant to run once: it copies the element's text, changes the collection, reads the
// same reference again, and then the loop's next step must throw.
template <class C, class Read>
void ExpectChangeInBodyIsSafe(C& c, const std::function<void(C&)>& change, Read read) {
  std::string seen;
  EXPECT_THROW(
      {
        for (auto& e : c) {
          const std::string before = read(e);
          change(c);
          seen = read(e);  // the element handed out before the change
          EXPECT_EQ(seen, before);
        }
      },
      InvalidOperationException);
  // EXPECT_THROW alone would also pass if `change` itself threw; a filled `seen` shows that the
  // second read was reached. This needs elements whose text is not empty.
  EXPECT_FALSE(seen.empty());
}

TEST(CollectionWalks, ListChangedInTheLoopBody) {
  // The changes differ in what they do to the walked element, index 0: Insert shifts it, RemoveAt
  // and Clear drop it, Set leaves it alone and writes index 1. Each of them must end the walk, so
  // a replaced value counts as a change too.
  const std::vector<std::pair<const char*, std::function<void(List<std::string>&)>>> changes = {
      {"Add past the capacity", [](auto& l) { for (int i = 0; i < 64; ++i) l.Add(Long(100 + i)); }},
      {"Insert at the front", [](auto& l) { l.Insert(0, Long(-1)); }},
      {"RemoveAt the walked element", [](auto& l) { l.RemoveAt(0); }},
      {"Remove by value", [](auto& l) { l.Remove(l[0]); }},
      {"Clear", [](auto& l) { l.Clear(); }},
      {"Set", [](auto& l) { l.Set(1, Long(7)); }},
      {"Assign", [](auto& l) { l = List<std::string>{Long(5)}; }},
      {"Move-assign", [](auto& l) { l = List<std::string>{Long(5), Long(6)}; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    List<std::string> l{Long(0), Long(1), Long(2)};
    ExpectChangeInBodyIsSafe<List<std::string>>(l, change, [](const std::string& s) { return s; });
    // Once the walk is over the list is its changed self, and walks again.
    int n = 0;
    // Counts the elements that still have text, so a blank one left behind by the copying would
    // make n fall short of Count(). Insert gives 4 on both sides, Clear 0, Add 3 + 64 = 67.
    for (const auto& e : l) n += e.empty() ? 0 : 1;
    EXPECT_EQ(n, l.Count());
  }
}

// Reserving is no change of the list, so the walk goes on, over storage that
// moved under it.
TEST(CollectionWalks, AReserveInTheLoopBodyKeepsTheWalkGoing) {
  List<std::string> l{Long(0), Long(1)};
  std::vector<std::string> seen;
  int capacity = 100;
  for (const auto& e : l) {
    // Asks for 200 at the first element and 400 at the second, so each request exceeds the one
    // before. `e` was bound before the call and is read after it.
    l.Reserve(capacity *= 2);
    seen.push_back(e);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{Long(0), Long(1)}));
}

TEST(CollectionWalks, DictionaryAndHashSetChangedInTheLoopBody) {
  using Map = Dictionary<int, std::string>;
  const std::vector<std::pair<const char*, std::function<void(Map&)>>> mapChanges = {
      {"Add past the capacity", [](auto& m) { for (int i = 10; i < 80; ++i) m.Add(i, Long(i)); }},
      {"Remove the walked entry", [](auto& m) { m.Remove(1); }},
      {"Clear", [](auto& m) { m.Clear(); }},
      {"Set an existing key", [](auto& m) { m.Set(2, Long(9)); }},
      {"Assign", [](auto& m) {
         const Map other{{3, Long(3)}};
         m = other;
       }},
  };
  for (const auto& [name, change] : mapChanges) {
    SCOPED_TRACE(name);
    // Remove takes key 1, the entry the walk hands out first, while Set writes key 2, so a change
    // beside the walked entry is covered as well.
    Map m{{1, Long(1)}, {2, Long(2)}};
    ExpectChangeInBodyIsSafe<Map>(m, change, [](const auto& kv) { return kv.second; });
  }

  using Set = HashSet<std::string>;
  const std::vector<std::pair<const char*, std::function<void(Set&)>>> setChanges = {
      {"Add past the capacity", [](auto& s) { for (int i = 10; i < 80; ++i) s.Add(Long(i)); }},
      {"Remove the walked element", [](auto& s) { s.Remove(Long(1)); }},
      {"Clear", [](auto& s) { s.Clear(); }},
  };
  for (const auto& [name, change] : setChanges) {
    SCOPED_TRACE(name);
    Set s;
    s.Add(Long(1));
    s.Add(Long(2));
    ExpectChangeInBodyIsSafe<Set>(s, change, [](const std::string& e) { return e; });
  }
}

TEST(CollectionWalks, NestedWalksAndLazyViewsKeepTheirElementsToo) {
  Dictionary<int, std::string> m{{1, Long(1)}};
  auto values = m.Values();
  std::string seen;
  EXPECT_THROW(
      {
        for (const auto& v : values) {
          // Two walks are open here. When the inner one closes, a WalkKeeper count drops from 2 to
          // 1, not to 0, so Clear still finds an open walk and retires the storage `v` refers to
          // instead of freeing it.
          for (const auto& kv : m) (void)kv;  // an inner walk ends first
          m.Clear();
          seen = v;
        }
      },
      InvalidOperationException);
  EXPECT_EQ(seen, Long(1));
}

TEST(CollectionWalks, LazyWrappersOverAListChangedInTheLoopBody) {
  using Seq = Enumerable<std::string>;
  List<std::string> l{Long(0), Long(1)};
  List<std::string> other{Long(5)};
  HashSet<std::string> none;
  const std::vector<std::pair<const char*, std::function<Seq()>>> wrappers = {
      {"Pass", [&] { return CollectionExtensions::Pass(l); }},
      {"SkipNull", [&] { return CollectionExtensions::SkipNull(l); }},
      {"ConcatOne", [&] { return CollectionExtensions::ConcatOne(l, Long(9)); }},
      {"WithAction", [&] { return CollectionExtensions::WithAction(l, [](const std::string&) {}); }},
      {"ConcatMultiple", [&] { return CollectionExtensions::ConcatMultiple(l, other); }},
      {"ExceptHashSet", [&] { return ArrayHelper::ExceptHashSet(l, none); }},
  };
  for (const auto& [name, make] : wrappers) {
    SCOPED_TRACE(name);
    // The factories capture `l` by reference, so the change in the body hits the source beneath
    // the wrapper, not the wrapper.
    const Seq seq = make();
    std::string seen;
    EXPECT_THROW(
        {
          for (const auto& e : seq) {
            for (int i = 0; i < 64; ++i) l.Add(Long(100 + i));
            seen = e;
          }
        },
        InvalidOperationException);
    EXPECT_EQ(seen, Long(0));
    // All wrappers share `l`, which holds 2 + 64 = 66 elements by now; the reset gives the next
    // one the same two-element start.
    l = List<std::string>{Long(0), Long(1)};
  }
}

}  // namespace
}  // namespace Vessa::Collections
