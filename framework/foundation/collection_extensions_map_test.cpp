/*
 * Runs the keyed-map helpers on small maps and checks both what they answer and what they leave
 * behind. Most of the maps are Dictionary objects; a std::map in the look-up test takes the other
 * branch of the helpers' map access. Shared pointers serve as values where identity matters, and
 * lambdas that count or record their calls show when a factory or predicate runs. The tests share
 * no map or counter, so their order does not matter.
 */
#include "framework/foundation/collection_extensions_map.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"

namespace Vessa::Collections {
namespace {

using namespace CollectionExtensions;
using Texts = Dictionary<NullableString, std::shared_ptr<std::string>>;

// Makes a new object on each call, and shared pointers compare by address, so an EXPECT_EQ on two
// of them checks for the same object and not for equal text.
std::shared_ptr<std::string> Text(const char* s) { return std::make_shared<std::string>(s); }

// Lists the keys in the order the map walks them, so a comparison with a vector checks order as
// well as content.
template <class D>
std::vector<typename D::key_type> KeysOf(const D& d) {
  std::vector<typename D::key_type> out;
  for (const auto& kv : d) out.push_back(kv.first);
  return out;
}

TEST(MapExtensions, GetValueOrDefaultTreatsANullKeyAsMissingButNotAsTheFallback) {
  Texts d;
  auto a = Text("a");
  auto fallback = Text("fallback");
  d.Add("a", a);
  EXPECT_EQ(GetValueOrDefault(d, "a"), a);
  EXPECT_EQ(GetValueOrDefault(d, "b"), nullptr);
  // A null key is answered before the map is asked; passed on, it would make Dictionary throw.
  EXPECT_EQ(GetValueOrDefault(d, std::nullopt), nullptr);
  EXPECT_EQ(GetValueOrDefault(d, "b", fallback), fallback);
  // The null-key test comes before the fallback is considered, so the answer is the default of the
  // value type, here a null pointer.
  EXPECT_EQ(GetValueOrDefault(d, std::nullopt, fallback), nullptr);
  // Five look-ups, four of them misses, have added no entry.
  EXPECT_EQ(d.Count(), 1);

  Dictionary<int, float> numbers;
  EXPECT_EQ(GetValueOrDefault(numbers, 3), 0.0f);
  std::map<std::string, int> plain{{"x", 5}};
  // std::map has no Find member, so the look-up goes through find and end; the literal converts to
  // the map's std::string key.
  EXPECT_EQ(GetValueOrDefault(plain, "x"), 5);
  EXPECT_EQ(GetValueOrDefault(plain, "y", 7), 7);
}

TEST(MapExtensions, GetValueOrCreateCallsTheFactoryOnlyForAMissingKey) {
  Texts d;
  d.Add("null", nullptr);
  int calls = 0;
  auto make = [&] {
    ++calls;
    return Text("made");
  };
  EXPECT_EQ(GetValueOrCreate(d, "null", make), nullptr);  // a stored null counts as present
  EXPECT_EQ(calls, 0);
  // Plain auto copies the pointer out of the returned reference, so `first` stays usable when
  // later calls add entries and end the reference's validity.
  auto first = GetValueOrCreate(d, "new", make);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GetValueOrCreate(d, "new", make), first);
  EXPECT_EQ(calls, 1);
  // The null key is answered with an unstored default before the factory is reached, so the call
  // count stays at 1 and the map keeps just "null" and "new".
  EXPECT_EQ(GetValueOrCreate(d, std::nullopt, make), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(d.Count(), 2);

  auto given = Text("given");
  // A shared pointer cannot be called, so the overload that takes a ready value is chosen here.
  EXPECT_EQ(GetValueOrCreate(d, "given", given), given);  // the very object is stored
  EXPECT_EQ(d["given"], given);

  // Values held by value are filled in place through the answer.
  Dictionary<int, std::vector<int>> groups;
  // The reference is used within the same statement, before the map can change again. The second
  // call finds the list holding 10 and appends 11 to it; a copy as the answer would leave the
  // stored list empty.
  GetValueOrCreate(groups, 1, [] { return std::vector<int>(); }).push_back(10);
  GetValueOrCreate(groups, 1, [] { return std::vector<int>(); }).push_back(11);
  EXPECT_EQ(groups[1], (std::vector<int>{10, 11}));
}

// The helper looks up the key, runs the factory and then adds. A factory that stores the key in
// between turns that last step into a duplicate, which is reported and does not overwrite.
TEST(MapExtensions, AFactoryThatStoresTheSameKeyMakesTheAddFail) {
  Dictionary<int, int> d;
  EXPECT_THROW(GetValueOrCreate(d, 1,
                                [&] {
                                  d.Add(1, 5);
                                  return 6;
                                }),
               DuplicateKeyException);
  // The factory's own entry of 5 survives, and its result of 6 is dropped.
  EXPECT_EQ(d[1], 5);
  std::function<int()> none;
  // The empty function is detected before it is invoked, hence this exception and not
  // std::bad_function_call. It also comes before the add, so key 2 stays absent.
  EXPECT_THROW(GetValueOrCreate(d, 2, none), NullReferenceException);
  EXPECT_FALSE(d.ContainsKey(2));
}

TEST(MapExtensions, TryAddLeavesAPresentKeyAlone) {
  Dictionary<std::string, int> d{{"a", 1}};
  int calls = 0;
  EXPECT_FALSE(TryAdd(d, "a", 2));
  EXPECT_FALSE(TryAdd(d, "a", [&] { return ++calls; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(d["a"], 1);
  EXPECT_TRUE(TryAdd(d, "b", 2));
  // The refused call above never ran its factory, so `calls` goes from 0 to 1 here and the stored
  // value is 1 + 10 = 11.
  EXPECT_TRUE(TryAdd(d, "c", [&] { return ++calls + 10; }));
  EXPECT_EQ(d["c"], 11);
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MapExtensions, AddRangeSetsByTheResolvedKeyLaterWins) {
  Dictionary<int, std::string> d{{1, "old"}};
  // The key is the text's length: "a" replaces "old" under 1, "b" then replaces "a", and "cc"
  // opens key 2.
  AddRange(d, std::vector<std::string>{"a", "b", "cc"}, [](const std::string& s) { return static_cast<int>(s.size()); });
  EXPECT_EQ(d[1], "b");
  EXPECT_EQ(d[2], "cc");
  EXPECT_EQ(d.Count(), 2);
}

TEST(MapExtensions, RemoveAndGet) {
  Texts d;
  auto a = Text("a");
  d.Add("a", a);
  EXPECT_EQ(RemoveAndGet(d, "missing"), nullptr);
  EXPECT_EQ(RemoveAndGet(d, std::nullopt), nullptr);
  EXPECT_EQ(d.Count(), 1);
  EXPECT_EQ(RemoveAndGet(d, "a"), a);
  // The first removal took the entry, so the same key is now a missing one and gives the default.
  EXPECT_EQ(RemoveAndGet(d, "a"), nullptr);
  EXPECT_EQ(d.Count(), 0);

  Dictionary<int, int> n{{1, 10}};
  int v = -1;
  EXPECT_TRUE(TryRemoveAndGet(n, 1, v));
  EXPECT_EQ(v, 10);
  // A miss also writes to the output: v drops from 10 to 0, so a caller cannot take the earlier
  // value for a new result.
  EXPECT_FALSE(TryRemoveAndGet(n, 1, v));
  EXPECT_EQ(v, 0);
  // Only the three look-ups above excuse a null key; the rest leave it to the map.
  std::shared_ptr<std::string> out;
  EXPECT_THROW(TryRemoveAndGet(d, std::nullopt, out), ArgumentNullException);
}

TEST(MapExtensions, RemoveByKeySequence) {
  Dictionary<std::string, int> d{{"k1", 1}, {"k2", 2}};
  // The second "k1" finds its entry already gone and adds nothing, so the answer is {1} and not
  // {1, 1}.
  EXPECT_EQ(RemoveAllByKeyAndGet(d, std::vector<std::string>{"k1", "missing", "k1"}), (std::vector<int>{1}));
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"k2"}));
  EXPECT_TRUE(RemoveAllByKeyAndGet(d, std::vector<std::string>{"none"}).empty());
  RemoveAllByKey(d, std::vector<std::string>{"none", "k2"});
  EXPECT_EQ(d.Count(), 0);
}

TEST(MapExtensions, TwoPhaseRemovalTestsEachEntryOnceInMapOrder) {
  // One row per removal form. `run` is a plain function pointer, so the lambdas capture nothing
  // and get the map and the log as parameters; the two forms without an answer return an empty
  // list to fit the same check.
  struct Case {
    const char* name;
    std::vector<int> removed;  // values answered, in map order
    std::vector<int> kept;     // keys left
    std::vector<int> (*run)(Dictionary<int, int>&, std::vector<int>& tested);
  };
  const Case cases[] = {
      {"by key", {}, {1, 5, 3}, [](Dictionary<int, int>& d, std::vector<int>& tested) {
         // Of the keys 1, 2, 5, 4, 3 the even ones, 2 and 4, go, which leaves 1, 5, 3.
         RemoveAllByKey(d, [&](const int& k) {
           tested.push_back(k);
           return k % 2 == 0;
         });
         return std::vector<int>{};
       }},
      {"by value", {}, {1, 4, 3}, [](Dictionary<int, int>& d, std::vector<int>& tested) {
         RemoveAllByValue(d, [&](const int& v) {
           // Each value is ten times its key, so dividing by 10 logs the key and lets all rows
           // share one expected test order.
           tested.push_back(v / 10);
           return v == 50 || v == 20;
         });
         return std::vector<int>{};
       }},
      {"by key and get", {20, 50}, {1, 4, 3}, [](Dictionary<int, int>& d, std::vector<int>& tested) {
         return RemoveAllByKeyAndGet(d, [&](const int& k) {
           tested.push_back(k);
           return k == 5 || k == 2;
         });
       }},
      {"by value and get", {10, 40, 30}, {2, 5}, [](Dictionary<int, int>& d, std::vector<int>& tested) {
         return RemoveAllByValueAndGet(d, [&](const int& v) {
           tested.push_back(v / 10);
           return v != 50 && v != 20;
         });
       }},
  };
  for (const auto& c : cases) {
    Dictionary<int, int> d;
    // With a reused slot, the walk order is neither sorted nor the order of insertion, so neither
    // can pass for map order in the checks below.
    for (int k : {1, 6, 5, 4, 3}) d.Add(k, k * 10);
    d.Remove(6);
    d.Set(2, 20);  // takes 6's slot: map order is 1, 2, 5, 4, 3
    std::vector<int> tested;
    const auto removed = c.run(d, tested);
    EXPECT_EQ(tested, (std::vector<int>{1, 2, 5, 4, 3})) << c.name;
    EXPECT_EQ(removed, c.removed) << c.name;
    EXPECT_EQ(KeysOf(d), c.kept) << c.name;
  }
}

TEST(MapExtensions, TwoPhaseRemovalOfAllAndOfNothing) {
  Dictionary<int, int> d{{1, 1}, {2, 2}};
  int calls = 0;
  RemoveAllByValue(d, [&](const int&) {
    ++calls;
    return true;
  });
  // Both entries were tested although both match: nothing is removed until the walk has ended.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(d.Count(), 0);
  // An empty map never tests, so not even a null predicate fails.
  EXPECT_TRUE(RemoveAllByValueAndGet(d, nullptr).empty());
  d.Add(1, 1);
  // With one entry present the predicate is needed, and the throw comes while matches are still
  // being collected, so the count stays at 1.
  EXPECT_THROW(RemoveAllByValueAndGet(d, nullptr), NullReferenceException);
  EXPECT_EQ(d.Count(), 1);
  EXPECT_TRUE(RemoveAllByKeyAndGet(d, [](const int&) { return false; }).empty());
}

TEST(MapExtensions, APredicateThatChangesTheMapFailsBeforeAnythingIsRemoved) {
  Dictionary<int, int> d{{1, 1}, {2, 2}, {3, 3}};
  // Key 9 is stored while the keys are being collected, and the Dictionary's walk refuses to go on
  // after the change. The removal phase is never reached, so 1, 2 and 3 stay, together with the
  // new 9.
  EXPECT_THROW(RemoveAllByKey(d,
                              [&](const int& k) {
                                if (k == 1) d.Set(9, 9);
                                return true;
                              }),
               InvalidOperationException);
  EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 2, 3, 9}));
}

}  // namespace
}  // namespace Vessa::Collections
