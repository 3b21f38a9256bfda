// The rank table of the battle configuration, its star tables and the
// rebuild step on BattleConfig::Default().
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "framework/types/object_type.h"
#include "model/config/battle_config.h"
#include "model/config/config_test_support_test.h"
#include "model/config/test_records_test.h"
#include "model/core/model.h"
#include "model/pets/level_series.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;
using Testing::CurveStub;
using Vessa::LogMessageType;

std::shared_ptr<RankConfig> Band(std::int32_t rank) {
  auto band = std::make_shared<RankConfig>();
  band->Rank = rank;
  return band;
}

std::shared_ptr<BattleConfig> WithBands(std::vector<std::int32_t> ranks) {
  auto config = std::make_shared<BattleConfig>();
  for (auto r : ranks) config->RankConfigs.push_back(Band(r));
  return config;
}

std::shared_ptr<BattleStarConfig> Star(float scoreRate, float rankRate = 1) {
  auto star = std::make_shared<BattleStarConfig>();
  star->ScoreRate = scoreRate;
  star->RankRate = rankRate;
  return star;
}

class BattleConfigTest : public ConfigTest {};

// Bands at 0, 500 and 1200, in whatever order the list gives them. A rank
// below the lowest band belongs to the lowest band in both look-ups: the
// band look-up used to answer the highest band there while the index
// look-up answered the lowest.
TEST_F(BattleConfigTest, RanksFindTheirBandWhateverTheListOrder) {
  struct Case {
    std::int32_t Rank;
    std::int32_t Index;
  };
  const Case cases[] = {{INT_MIN, 0}, {-1, 0},      {0, 0},       {499, 0},       {500, 1},
                        {1199, 1},    {1200, 2},    {2000000, 2}, {INT_MAX, 2}};
  for (const auto& order : {std::vector<std::int32_t>{0, 500, 1200}, std::vector<std::int32_t>{500, 0, 1200},
                            std::vector<std::int32_t>{1200, 500, 0}}) {
    auto config = WithBands(order);
    config->CreateCache();
    ASSERT_EQ(config->Ranks().Count(), 3);
    EXPECT_EQ(config->Ranks()[2]->HighValue, INT_MAX) << "the last band has no upper bound";
    const std::int32_t lows[] = {0, 500, 1200};
    for (const Case& c : cases) {
      SCOPED_TRACE("rank " + std::to_string(c.Rank) + ", list starting " + std::to_string(order[0]));
      EXPECT_EQ(config->GetRankIndex(c.Rank), c.Index);
      ASSERT_NE(config->GetRankConfig(c.Rank), nullptr);
      EXPECT_EQ(config->GetRankConfig(c.Rank)->Rank, lows[c.Index]);
    }
  }
}

TEST_F(BattleConfigTest, AnEmptyTableHasNoBand) {
  auto config = std::make_shared<BattleConfig>();
  config->CreateCache();
  EXPECT_EQ(config->GetRankIndex(100), -1);
  EXPECT_EQ(config->GetRankConfig(100), nullptr);
  std::shared_ptr<RankConfig> band = Band(1), next = Band(2);
  EXPECT_FALSE(config->FindRankConfigAndNext(100, band, next));
  EXPECT_EQ(band, nullptr);
  EXPECT_EQ(next, nullptr);
}

TEST_F(BattleConfigTest, TheNextBandOfTheLastIsItself) {
  auto config = WithBands({0, 500, 1200});
  config->CreateCache();
  std::shared_ptr<RankConfig> band, next;
  ASSERT_TRUE(config->FindRankConfigAndNext(600, band, next));
  EXPECT_EQ(band->Rank, 500);
  EXPECT_EQ(next->Rank, 1200);
  ASSERT_TRUE(config->FindRankConfigAndNext(5000, band, next));
  EXPECT_EQ(band, next);
}

// A repeated Rank used to stop the whole model cache rebuild half way; it is
// now logged and the first band of that rank kept, the later bands still added.
TEST_F(BattleConfigTest, ARepeatedRankOrANullBandIsLoggedAndSkipped) {
  auto config = WithBands({0, 500, 500, 1200});
  const auto first500 = config->RankConfigs[1];
  config->RankConfigs.insert(config->RankConfigs.begin() + 1, nullptr);
  ASSERT_NO_THROW(config->CreateCache());
  ASSERT_EQ(config->Ranks().Count(), 3);
  EXPECT_EQ(config->GetRankConfig(700), first500);
  EXPECT_EQ(config->GetRankConfig(1300)->Rank, 1200);
  EXPECT_TRUE(LoggedWith(LogMessageType::Error, "repeats Rank 500 (Low value exist : 500)"));
  EXPECT_TRUE(LoggedWith(LogMessageType::Error, "entry 1 is null"));
}

TEST_F(BattleConfigTest, RebuildingEmptiesTheBandsLevelCachesAndAgainGivesTheSameTable) {
  auto config = WithBands({0, 500});
  config->RankConfigs[0]->LevelCaches = {"a", "b"};
  config->RankConfigs[0]->LevelHashes = {"a", "b"};
  config->CreateCache();
  config->CreateCache();
  EXPECT_EQ(config->Ranks().Count(), 2);
  EXPECT_TRUE(config->RankConfigs[0]->LevelCaches.empty());
  EXPECT_FALSE(config->RankConfigs[0]->ContainsLevel("a"));
  Vessa::Helpers::SeededRandom random(1);
  EXPECT_EQ(config->GetRandomLevel(10, random), std::nullopt);
  EXPECT_EQ(config->RankConfigs[0]->ToString(), "RankConfig LevelCount : 0");
}

std::shared_ptr<ChallengeChapterInfo> ChapterOfLevels(std::vector<Vessa::NullableString> levels) {
  auto chapter = std::make_shared<ChallengeChapterInfo>();
  chapter->LevelCaches = std::move(levels);
  return chapter;
}

// Each band takes the levels of the chapter it names, in the chapter's
// order; the chapter lists stand for what the chapter step of the rebuild
// built before the battle step.
TEST_F(BattleConfigTest, EachBandTakesTheLevelsOfItsChapter) {
  data.Add("ch.low", ChapterOfLevels({"lv.a", "lv.b", "lv.c"}));
  data.Add("ch.high", ChapterOfLevels({"lv.x", std::nullopt, "", "lv.y", "lv.x"}));
  struct Case {
    std::int32_t Rank;
    Vessa::NullableString Chapter;
    std::vector<std::string> Levels;
  };
  const Case cases[] = {
      {0, "ch.low", {"lv.a", "lv.b", "lv.c"}},
      {100, "ch.missing", {}},             // names no chapter record
      {200, std::nullopt, {}},             // no chapter
      {300, "", {}},                       // an empty key
      {400, "ch.low", {"lv.a", "lv.b", "lv.c"}},  // shares the first band's chapter
      {500, "ch.high", {"lv.x", "lv.y"}},  // empty keys left out, a repeated key kept once
  };
  auto config = std::make_shared<BattleConfig>();
  for (const Case& c : cases) {
    auto band = Band(c.Rank);
    band->Chapter = c.Chapter;
    config->RankConfigs.push_back(band);
  }
  config->CreateCache();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("band at " + std::to_string(c.Rank));
    const auto& band = config->RankConfigs[i];
    EXPECT_EQ(band->GetLevels(), c.Levels);
    EXPECT_EQ(band->LevelHashes, std::set<std::string>(c.Levels.begin(), c.Levels.end()));
    for (const auto& level : c.Levels) EXPECT_TRUE(band->ContainsLevel(level)) << level;
    EXPECT_EQ(band->ToString(), "RankConfig LevelCount : " + std::to_string(c.Levels.size()));
  }
  EXPECT_FALSE(config->RankConfigs[0]->ContainsLevel("lv.x")) << "another chapter's level";
}

TEST_F(BattleConfigTest, AfterTheRebuildARankPicksALevelOfItsBandsChapter) {
  data.Add("ch.low", ChapterOfLevels({"lv.a", "lv.b"}));
  data.Add("ch.high", ChapterOfLevels({"lv.x"}));
  auto config = WithBands({0, 500, 1200});
  config->RankConfigs[0]->Chapter = "ch.low";
  config->RankConfigs[1]->Chapter = "ch.high";
  data.Add("battle", config);
  Model::CreateCache();
  ASSERT_EQ(BattleConfig::Default(), config);

  Vessa::Helpers::SeededRandom random(7);
  std::set<std::string> lowPicks;
  for (int i = 0; i < 64; ++i) {
    const auto pick = config->GetRandomLevel(100, random);
    ASSERT_TRUE(pick.has_value());
    EXPECT_TRUE(config->GetRankConfig(100)->ContainsLevel(*pick)) << *pick;
    lowPicks.insert(*pick);
  }
  EXPECT_EQ(lowPicks, (std::set<std::string>{"lv.a", "lv.b"})) << "every level of the band can be picked";
  EXPECT_EQ(config->GetRandomLevel(640, random), Vessa::NullableString("lv.x"));
  EXPECT_EQ(config->GetRandomLevel(5000, random), std::nullopt) << "the top band names no chapter";
  EXPECT_FALSE(config->RankConfigs[1]->ContainsLevel("lv.a"));
}

TEST_F(BattleConfigTest, ARebuildRefillsTheBandsLevelsWithoutDoublingThem) {
  auto chapter = ChapterOfLevels({"lv.a", "lv.b"});
  data.Add("ch", chapter);
  auto config = WithBands({0});
  config->RankConfigs[0]->Chapter = "ch";
  config->CreateCache();
  config->CreateCache();
  EXPECT_EQ(config->RankConfigs[0]->GetLevels(), (std::vector<std::string>{"lv.a", "lv.b"}));

  // The chapter's list as a later chapter step left it: the band follows.
  chapter->LevelCaches = {"lv.c"};
  config->CreateCache();
  EXPECT_EQ(config->RankConfigs[0]->GetLevels(), std::vector<std::string>{"lv.c"});
  EXPECT_FALSE(config->RankConfigs[0]->ContainsLevel("lv.a"));
}

TEST_F(BattleConfigTest, ACloneIsEqualButHasNoRankTable) {
  auto config = WithBands({0, 500});
  config->CreateCache();
  auto copy = Vessa::ObjectType::Clone(config);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(copy), Vessa::Boxed(config)));
  EXPECT_EQ(copy->Ranks().Count(), 0);
}

TEST_F(BattleConfigTest, TheRebuildBuildsTheTableOnTheNewDefault) {
  auto old = WithBands({0});
  BattleConfig::SetDefault(old);
  auto loaded = WithBands({0, 100, 200});
  data.Add("battle", loaded);
  Model::CreateCache();
  EXPECT_EQ(BattleConfig::Default(), loaded);
  EXPECT_EQ(loaded->Ranks().Count(), 3);
}

// Data without a BattleConfig: the step is skipped with a warning, and the
// readers that need one answer their fallbacks.
TEST_F(BattleConfigTest, WithoutABattleConfigTheRebuildGoesOnAndReadersFallBack) {
  EXPECT_NO_THROW(Model::CreateCache());
  EXPECT_TRUE(LoggedWith(LogMessageType::Warning, "Vavovi.Model.BattleConfig"));
  EXPECT_EQ(BattleConfig::GetDefaultScoreStar(1000, 10), 0);
  EXPECT_EQ(BattleConfig::GetDefaultScoreByScoreStar(3, 1000), 0);
  EXPECT_EQ(BattleConfig::GetDefaultRankLevel(500), 0);
  EXPECT_EQ(BattleConfig::GetDefaultStrengthenEffectRate(), 1.0f);
}

TEST_F(BattleConfigTest, StarsAreReachedStrictlyAboveTheRateTimesTheFullScore) {
  auto config = std::make_shared<BattleConfig>();
  config->Star1Config = Star(0.3f);
  config->Star2Config = Star(0.6f);
  config->Star3Config = Star(0.9f);
  const std::pair<float, std::int32_t> cases[] = {{0, 0}, {300, 0}, {301, 1}, {600, 1}, {601, 2}, {900, 2}, {901, 3}};
  for (const auto& [score, stars] : cases) EXPECT_EQ(config->GetScoreStar(score, 1000), stars) << score;
  EXPECT_EQ(config->GetScoreByScoreStar(2, 1001), 600) << "0.6 × 1001 truncated";
  EXPECT_EQ(config->GetScoreByScoreStar(4, 1000), 0);

  config->Star2Config = nullptr;
  EXPECT_EQ(config->GetScoreStar(700, 1000), 1) << "a missing table is a count not reached";
  EXPECT_TRUE(LoggedWith(LogMessageType::Warning, "Star2Config is missing"));
  EXPECT_EQ(config->GetScoreByScoreStar(2, 1000), 0);
}

TEST_F(BattleConfigTest, RankPointsComeFromTheCurveOfTheLevelDifference) {
  auto config = std::make_shared<BattleConfig>();
  config->RankAddLevelUp = "up";
  config->RankAddLevelDown = "down";
  config->Star2Config = Star(0.5f, 1.5f);
  data.Add("up", Testing::Curve({10, 12, 14}));
  data.Add("down", Testing::Curve({10, 8, 6, 4}));
  struct Case {
    std::int32_t Opponent, Mine, Star, Points;
  };
  const Case cases[] = {
      {10, 10, 0, 10},  // equal levels: the up curve at 0
      {12, 10, 0, 14},  // two above: up at 2
      {20, 10, 0, 14},  // past the curve's end: its last value
      {7, 10, 0, 4},    // three below: the down curve at 3
      {12, 10, 2, 21},  // 14 × RankRate 1.5
      {12, 10, 1, 14},  // no one-star table: no factor
      {INT_MIN, INT_MAX, 0, 4},  // a difference beyond 32 bits does not wrap
  };
  for (const Case& c : cases)
    EXPECT_EQ(config->GetRankWin<CurveStub>(c.Opponent, c.Mine, c.Star), c.Points)
        << c.Opponent << " against " << c.Mine << ", " << c.Star << " stars";

  config->RankAddLevelDown = "missing";
  EXPECT_EQ(config->GetRankWin<CurveStub>(5, 10, 0), 0);
  EXPECT_TRUE(LoggedWith(LogMessageType::Error, "\"missing\" names no ValueLevelUpInfo"));
}

}  // namespace
}  // namespace Vavovi::Model
