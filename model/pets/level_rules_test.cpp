// The level rules: series and chapter caches, challenge picks and scores,
// condition progress, the per-game counters and tutorial levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/types/object_type.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/pets/level_stats.h"
#include "model/pets/pets_formatter.h"
#include "testing/scripted_random.h"

namespace Vavovi::Model {
namespace {

using Keys = std::vector<Vessa::NullableString>;
using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Each test gets a new fixture and so its own FakeModelData, which answers the lookups that the
// rules make by key. No record carries over from one test to the next.
class LevelRules : public ::testing::Test {
protected:
  // Runs once, before the first test of the suite, because the typed lookups and the record
  // equality used below rest on the registered types.
  static void SetUpTestSuite() {
    AddPetsModelTypes();
    ModelFormatter();
  }
  // Stores an empty record and returns the same pointer, so a test can fill in its fields
  // afterwards and the rules see the change.
  template <class T>
  std::shared_ptr<T> Add(const std::string& key) {
    auto r = std::make_shared<T>();
    data.Add(key, r);
    return r;
  }
  Testing::FakeModelData data;
};

TEST_F(LevelRules, SeriesListTheirLevelsInStoreOrder) {
  auto a = Add<LevelSeries>("A");
  auto b = Add<LevelSeries>("B");
  std::vector<std::pair<std::string, std::shared_ptr<LevelBasicInfo>>> levels;
  // L1 and L3 share series A with L2 of series B between them, which shows that each list keeps
  // the given order and takes only its own levels.
  for (auto [id, series] : {std::pair{"L1", "A"}, std::pair{"L2", "B"}, std::pair{"L3", "A"},
                            std::pair{"L4", "nowhere"}}) {
    auto level = Add<LevelBasicInfo>(id);
    level->Series = series;
    levels.emplace_back(id, level);
  }
  // A leftover entry: if the rebuild only appended, it would stand before L1 and the comparison
  // would fail.
  a->LevelCaches = {"stale"};
  LevelSeries::CreateCache({a, b}, levels);
  EXPECT_EQ(a->LevelCaches, (Keys{"L1", "L3"}));
  EXPECT_EQ(b->LevelCaches, (Keys{"L2"}));
  // The array position and the index in the series differ: levels[2] is L3, which is second in A
  // and so has index 1.
  EXPECT_EQ(levels[2].second->GetIndexInSeries("L3"), 1);
  EXPECT_EQ(levels[0].second->GetIndexInSeries("L1"), 0);
  EXPECT_EQ(levels[3].second->GetIndexInSeries("L4"), -1);  // its series does not resolve
  EXPECT_EQ(levels[2].second->GetIndexInSeries("L2"), -1);  // not in A's list
  EXPECT_EQ(levels[2].second->GetIndexInSeries(std::nullopt), -1);
  EXPECT_EQ(levels[2].second->GetIndexInSeries(), -1);  // not loaded as a row: no data id

  // With no levels at all the lists must still be emptied, not left as they were.
  LevelSeries::CreateCache({a, b}, {});
  EXPECT_TRUE(a->LevelCaches.empty());
}

TEST_F(LevelRules, ChaptersMatchTheirLevelsAndTakeFurtherKeysOnce) {
  auto chapter = Add<ChallengeChapterInfo>("C");
  auto other = Add<ChallengeChapterInfo>("D");
  std::vector<std::pair<std::string, std::shared_ptr<LevelChallengeInfo>>> levels;
  for (auto [id, c] : {std::pair{"c1", "C"}, std::pair{"c2", "C"}, std::pair{"x", "nowhere"}}) {
    auto level = Add<LevelChallengeInfo>(id);
    level->Chapter = c;
    levels.emplace_back(id, level);
  }
  // The stale key goes into both the list and the set, since ContainsMatchableLevel reads only the
  // set and would not notice a leftover in the list.
  chapter->MatchableLevelCaches = {"stale"};
  chapter->MatchableLevelCachesHash = {"stale"};
  ChallengeChapterInfo::CreateCache({chapter, other}, levels);
  EXPECT_EQ(chapter->LevelCaches, (Keys{"c1", "c2"}));
  EXPECT_EQ(chapter->MatchableLevelCaches, (Keys{"c1", "c2"}));
  EXPECT_FALSE(chapter->ContainsMatchableLevel("stale"));
  EXPECT_TRUE(chapter->ContainsMatchableLevel("c2"));
  EXPECT_FALSE(chapter->ContainsMatchableLevel(""));
  EXPECT_FALSE(chapter->ContainsMatchableLevel(std::nullopt));
  EXPECT_TRUE(other->LevelCaches.empty());

  // Of the five keys one is added: c2 is there from the rebuild, the empty and the null key are
  // skipped, and the second extra is found in the set.
  chapter->AddMatchableLevels({"c2", "", std::nullopt, "extra", "extra"});
  EXPECT_EQ(chapter->MatchableLevelCaches, (Keys{"c1", "c2", "extra"}));
  EXPECT_EQ(chapter->LevelCaches, (Keys{"c1", "c2"}));  // only matchable, not a level of it

  // The scripted answer 2 picks the third of three keys. The recorded call of 0 and 3 pins a
  // single draw over the whole list.
  Testing::ScriptedRandom random({2});
  EXPECT_EQ(chapter->GetRandomLevel(random), Vessa::NullableString("extra"));
  EXPECT_EQ(random.Calls, (Calls{{0, 3}}));
  Testing::ScriptedRandom none;
  EXPECT_EQ(other->GetRandomLevel(none), std::nullopt);
  EXPECT_TRUE(none.Calls.empty());  // nothing to choose from: no draw
}

TEST_F(LevelRules, ChallengePicksWithTheSeededGeneratorAreRepeatable) {
  // Filled by hand without a rebuild, so the matchable list alone is enough for a pick.
  ChallengeChapterInfo chapter;
  chapter.AddMatchableLevels({"a", "b", "c", "d", "e"});
  // Two generators with the same seed but separate state: the picks agree only if both runs draw
  // the same numbers in the same order.
  Vessa::Helpers::SeededRandom first(7), second(7);
  SeededModelRandom r1(first), r2(second);
  std::vector<Vessa::NullableString> picks1, picks2;
  for (int i = 0; i < 20; ++i) picks1.push_back(chapter.GetRandomLevel(r1));
  for (int i = 0; i < 20; ++i) picks2.push_back(chapter.GetRandomLevel(r2));
  EXPECT_EQ(picks1, picks2);
  for (const auto& p : picks1) EXPECT_TRUE(chapter.ContainsMatchableLevel(p));
  // Each pick took one number: the generators are still in step.
  EXPECT_EQ(first.NextInt(), second.NextInt());
}

TEST_F(LevelRules, InitialScoresDrawBetweenHalfAndOneAndAHalfOfTheChapters) {
  struct Row {
    bool hasChapter;
    std::int32_t initialScore;
    std::pair<std::int32_t, std::int32_t> range;
  };
  const Row table[] = {
      {false, 0, {5000, 15000}},
      {true, 3, {1, 4}},  // 1.5 and 4.5 truncated
      {true, 0, {0, 0}},
      {true, -7, {-3, -10}},  // -3.5 and -10.5 truncated toward zero
      {true, INT32_MAX, {1073741824, INT32_MAX}},  // 2^31 x 1.5 saturates
  };
  for (const Row& r : table) {
    // Removes the chapter of the row before. The level of each row is a new local object that is
    // never stored; only its chapter has to be found by key.
    data.Clear();
    LevelChallengeInfo level;
    if (r.hasChapter) {
      level.Chapter = "C";
      Add<ChallengeChapterInfo>("C")->InitialScore = r.initialScore;
    }
    // 42 lies outside the range of every row, so getting it back shows that the draw is returned
    // as it is; the recorded call is what checks the bounds.
    Testing::ScriptedRandom random({42});
    EXPECT_EQ(level.GetInitialScore(random), 42);
    EXPECT_EQ(random.Calls, (Calls{r.range})) << r.initialScore;
  }
  // The last row left chapter C in the store, so the check on C below fails by its type and not
  // because the key is missing.
  Add<LevelChallengeInfo>("known");
  EXPECT_TRUE(LevelChallengeInfo::ContainsLevelChallengeInfo("known"));
  EXPECT_FALSE(LevelChallengeInfo::ContainsLevelChallengeInfo("C"));  // a record of another type
  EXPECT_FALSE(LevelChallengeInfo::ContainsLevelChallengeInfo(""));
}

TEST_F(LevelRules, ConditionProgressIsClampedIntoZeroToOne) {
  struct Row {
    std::int32_t required, current;
    float rate;
  };
  // The requirement is raised to at least 1 before dividing: 0 of 0 becomes 0/1, and 5 of 0 is cut
  // to 1/1. A current value of -2 is raised to 0, and 9 of 4 is cut to 4/4.
  for (const Row& r : {Row{0, 0, 0.0f}, Row{4, 9, 1.0f}, Row{4, 1, 0.25f}, Row{0, 5, 1.0f}, Row{3, -2, 0.0f},
                       Row{-5, 0, 0.0f}, Row{3, 2, 0.666666686534881591796875f},
                       Row{INT32_MAX, INT32_MAX, 1.0f}}) {
    EXPECT_EQ(LevelCondition::GetRate(r.required, r.current), r.rate) << r.required << "/" << r.current;
  }
}

TEST_F(LevelRules, ClearingTheCountersKeepsTheFloor) {
  LevelStats stats;
  // Some counters get values other than 0, so a Clear that skipped one of them would break the
  // equality below.
  stats.StickPopTimes = 4;
  stats.Combo = 7;
  stats.FoodEnergyAdded = 9;
  stats.BossPopTimes = 1;
  stats.Floor = 3;
  stats.Clear();
  LevelStats expected;
  expected.Floor = 3;
  // Every field but the floor is back at 0: compared through the record's
  // own equality, which covers each field.
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(std::make_shared<LevelStats>(stats)),
                                              Vessa::Boxed(std::make_shared<LevelStats>(expected))));
  EXPECT_EQ(stats.Floor, 3);
}

TEST_F(LevelRules, TutorialLevelsAreMainLevelsWithAScript) {
  Add<MainLevelInfo>("m1")->Tutorial = "intro.js";
  // A main level with an empty script is found but does not count, whereas ch is a record of
  // another type and missing has no record.
  Add<MainLevelInfo>("m2")->Tutorial = "";
  Add<LevelChallengeInfo>("ch");
  for (auto [level, expected] : {std::pair{"m1", true}, std::pair{"m2", false}, std::pair{"ch", false},
                                 std::pair{"missing", false}}) {
    PlayerLevelItem item;
    item.Level = level;
    EXPECT_EQ(item.IsInTutorial(), expected) << level;
  }
}

}  // namespace
}  // namespace Vavovi::Model
