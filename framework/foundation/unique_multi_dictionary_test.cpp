/*
 * Checks the one-to-many index through its public calls, mostly against a small filled fixture.
 * Each fixture test starts from the same three keys and five pairs, then compares key and pair
 * totals and the exact order of the sequences. Since those sequences read the index when walked,
 * some tests build one first and change the index afterwards, or change it in the middle of a
 * walk, where an exception is expected.
 */
#include "framework/foundation/unique_multi_dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"

namespace Vessa::Collections {
namespace {

using Index = UniqueMultiDictionary<std::string, int>;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

class UniqueMultiDictionaryTest : public ::testing::Test {
protected:
  // a: {1, 2}, b: {2}, c: {3, 2}
  void SetUp() override {
    // The order matters: c gets 3 before 2, so its first value is 3. The value 2 sits under all
    // three keys.
    for (auto [k, v] : std::vector<std::pair<std::string, int>>{{"a", 1}, {"a", 2}, {"b", 2}, {"c", 3}, {"c", 2}}) {
      index.Add(k, v);
    }
  }
  // Count and KeyCount both answer the number of keys. ValueCount answers pairs, so the fixture's
  // 2 counts three times.
  void ExpectCounts(int keys, int values) const {
    EXPECT_EQ(index.KeyCount(), keys);
    EXPECT_EQ(index.Count(), keys);
    EXPECT_EQ(index.ValueCount(), values);
  }
  Index index;
};

TEST_F(UniqueMultiDictionaryTest, AddKeepsValuesDistinctPerKey) {
  ExpectCounts(3, 5);
  EXPECT_FALSE(index.Add("a", 1));
  ExpectCounts(3, 5);
  EXPECT_TRUE(index.Add("a", 9));
  ExpectCounts(3, 6);
  EXPECT_EQ(index["a"].ToList(), (Ints{1, 2, 9}));
  EXPECT_EQ(index.GetValueCount("a"), 3);
  EXPECT_EQ(index.GetValueCount("zz"), 0);
  EXPECT_TRUE(index.Contains("c", 2));
  EXPECT_FALSE(index.Contains("c", 1));
  EXPECT_FALSE(index.Contains("zz", 1));
}

TEST_F(UniqueMultiDictionaryTest, RemovingTheLastValueRemovesTheKey) {
  EXPECT_FALSE(index.Remove("zz", 1));
  EXPECT_FALSE(index.Remove("b", 1));
  ExpectCounts(3, 5);
  EXPECT_TRUE(index.Remove("b", 2));
  EXPECT_FALSE(index.ContainsKey("b"));
  ExpectCounts(2, 4);
  index.RemoveAll("zz");
  ExpectCounts(2, 4);
  // c takes both of its pairs along, so the total falls from 4 to 2.
  index.RemoveAll("c");
  ExpectCounts(1, 2);
}

TEST_F(UniqueMultiDictionaryTest, RemoveAllValues) {
  // Taking out 2 empties b, which vanishes, and leaves a: {1} and c: {3}.
  EXPECT_EQ(index.RemoveAllValues(2), 3);
  ExpectCounts(2, 2);
  EXPECT_FALSE(index.ContainsKey("b"));
  EXPECT_EQ(index.RemoveAllValues(42), 0);
  ExpectCounts(2, 2);
}

TEST_F(UniqueMultiDictionaryTest, RenameKey) {
  EXPECT_FALSE(index.RenameKey("a", "b"));
  EXPECT_FALSE(index.RenameKey("a", "a"));
  EXPECT_FALSE(index.RenameKey("zz", "y"));
  ExpectCounts(3, 5);
  EXPECT_TRUE(index.RenameKey("a", "z"));
  EXPECT_EQ(index["z"].ToList(), (Ints{1, 2}));
  // The old key is removed before the new one is added, so z takes the place a has just freed and
  // comes first.
  EXPECT_EQ(index.Keys().ToList(), (Strings{"z", "b", "c"}));
  ExpectCounts(3, 5);
}

TEST_F(UniqueMultiDictionaryTest, RenameCombineKey) {
  // c {3, 2} onto a {1, 2}: a becomes {1, 2, 3}, one pair fewer.
  index.RenameCombineKey("c", "a");
  EXPECT_EQ(index["a"].ToList(), (Ints{1, 2, 3}));
  EXPECT_FALSE(index.ContainsKey("c"));
  ExpectCounts(2, 4);
  index.RenameCombineKey("zz", "a");
  ExpectCounts(2, 4);
  // Combining a key with itself takes its set out first, finds no target under that key and stores
  // the same set again, so no pair is lost.
  index.RenameCombineKey("a", "a");
  EXPECT_EQ(index["a"].ToList(), (Ints{1, 2, 3}));
  // First c and then a left a free place. The order a, b shows that the place freed last is
  // refilled first.
  EXPECT_EQ(index.Keys().ToList(), (Strings{"a", "b"}));
  index.RenameCombineKey("b", "new");
  EXPECT_EQ(index["new"].ToList(), (Ints{2}));
  ExpectCounts(2, 4);
}

TEST_F(UniqueMultiDictionaryTest, Sequences) {
  index.Add("d", 7);
  EXPECT_EQ(index.Values().ToList(), (Ints{1, 2, 2, 3, 2, 7}));
  EXPECT_EQ(index.SoloValues().ToList(), (Ints{2, 7}));
  EXPECT_EQ(index.FirstValues().ToList(), (Ints{1, 2, 3, 7}));
  EXPECT_EQ(index.Pairs().Count(), index.ValueCount());
  EXPECT_EQ(index.Pairs().ToList().back(), (std::pair<std::string, int>("d", 7)));
  EXPECT_EQ(index.GetKeysByValue(2).ToList(), (Strings{"a", "b", "c"}));
  EXPECT_FALSE(index.GetKeysByValue(99).Any());
  EXPECT_EQ(index.GetFirstOrDefault("c"), 3);
  EXPECT_EQ(index.GetFirstOrDefault("zz"), 0);
}

TEST_F(UniqueMultiDictionaryTest, SequencesReadTheDictionaryWhenWalked) {
  auto missing = index["new"];
  EXPECT_FALSE(missing.Any());
  index.Add("new", 5);
  EXPECT_EQ(missing.ToList(), (Ints{5}));
  // Built while b still has one value but walked after b has gained 8, so the 5 under "new" is the
  // only solo value left.
  auto solo = index.SoloValues();
  index.Add("b", 8);
  EXPECT_EQ(solo.ToList(), (Ints{5}));
}

TEST_F(UniqueMultiDictionaryTest, EveryChangeDuringAWalkFailsIt) {
  struct Change {
    const char* name;
    void (*apply)(Index&);
    // True when the change adds or removes a key and so alters the map itself, not just one set.
    bool changesKeys;
  };
  // Adding a key can move the sets and removing the last value destroys one:
  // a walk inside a set must notice those too.
  const Change changes[] = {
      {"add to the walked set", [](Index& d) { d.Add("a", 50); }, false},
      {"add a key", [](Index& d) {
         for (int i = 0; i < 20; ++i) d.Add("k" + std::to_string(i), i);
       }, true},
      {"remove a key", [](Index& d) { d.RemoveAll("a"); }, true},
      {"remove a value", [](Index& d) { d.Remove("a", 2); }, false},
      {"clear", [](Index& d) { d.Clear(); }, true},
  };
  struct Walk {
    const char* name;
    Enumerable<int> (*make)(const Index&);
    bool withinASet;  // else it leaves each set once it has taken a value
  };
  const Walk walks[] = {
      {"indexer", [](const Index& d) { return d["a"]; }, true},
      {"Values", [](const Index& d) { return d.Values(); }, true},
      {"FirstValues", [](const Index& d) { return d.FirstValues(); }, false},
  };
  for (const auto& change : changes) {
    for (const auto& walk : walks) {
      // FirstValues drops its cursor on a set after taking one value and from then on watches the
      // map alone, so a change that leaves the keys as they are is not expected to fail it.
      if (!walk.withinASet && !change.changesKeys) continue;
      // The changes are destructive, so each combination gets its own copy and the fixture stays
      // whole.
      Index copy = index.Clone();
      try {
        for (int v : walk.make(copy)) {
          (void)v;
          // Runs after the first value has been handed out. The next step of the walk must throw;
          // a walk that ends normally reaches the failure below.
          change.apply(copy);
        }
        ADD_FAILURE() << change.name << " during " << walk.name << " was not noticed";
      } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), ErrorMessages::CollectionModified);
      }
    }
  }
}

TEST_F(UniqueMultiDictionaryTest, CloneSharesValuesNotSets) {
  auto clone = index.Clone();
  EXPECT_EQ(clone.KeyCount(), 3);
  EXPECT_EQ(clone.ValueCount(), 5);
  EXPECT_EQ(clone.Pairs().ToList(), index.Pairs().ToList());
  clone.Add("a", 77);
  clone.Remove("b", 2);
  EXPECT_FALSE(index.Contains("a", 77));
  EXPECT_TRUE(index.ContainsKey("b"));
  index.Add("c", 99);
  EXPECT_FALSE(clone.Contains("c", 99));

  UniqueMultiDictionary<int, std::shared_ptr<std::string>> records;
  auto r = std::make_shared<std::string>("quest");
  records.Add(1, r);
  records.Add(1, std::make_shared<std::string>("quest"));  // another object, so another value
  EXPECT_EQ(records.GetValueCount(1), 2);
  // Compares pointers, not texts: the clone has its own set, but that set holds the same object.
  EXPECT_EQ(records.Clone().GetFirstOrDefault(1), r);
  EXPECT_EQ(records.GetFirstOrDefault(2), nullptr);
}

TEST(UniqueMultiDictionary, NullKeysAreRefusedAndTextIsTheCount) {
  UniqueMultiDictionary<NullableString, int> d;
  EXPECT_THROW(d.Add(std::nullopt, 1), ArgumentNullException);
  // The key is refused before the pair is counted, so the total stays 0.
  EXPECT_EQ(d.ValueCount(), 0);
  d.Add("x", 1);
  EXPECT_EQ(d.ToString(), "UniqueMultiDictionary`2(1)");
}

}  // namespace
}  // namespace Vessa::Collections
