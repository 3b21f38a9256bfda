// The singleton configurations' Default across data loads, the rebuild
// steps of this folder, and the fallbacks of readers that need a singleton
// the data lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "model/config/activity_configs.h"
#include "model/config/ads_config.h"
#include "model/config/battle_config.h"
#include "model/config/config_test_support_test.h"
#include "model/config/effect_config.h"
#include "model/config/resource_island.h"
#include "model/config/season_config.h"
#include "model/config/social_config.h"
#include "model/core/model.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;
using Vessa::LogMessageType;

class ConfigDefaultsTest : public ConfigTest {};

// Each settable singleton: a record set by hand (a login result's) gives way
// to the data's record at the rebuild.
template <class Config>
void ExpectResetByTheRebuild(Testing::FakeModelData& data) {
  // Names the configuration in a failure message, since one test runs these checks for many types.
  SCOPED_TRACE(std::string(Vessa::TypeOf<Config>().FullName()));
  const auto stored = std::make_shared<Config>();
  data.Add("stored", stored);
  // A second record of the same type, so that the check after the rebuild shows which of the two
  // is chosen.
  data.Add("second", std::make_shared<Config>());
  const auto set = std::make_shared<Config>();
  Config::SetDefault(set);
  // The record set by hand wins while no rebuild has run, even though the data already holds
  // others.
  EXPECT_EQ(Config::Default(), set);
  Model::CreateCache();
  EXPECT_EQ(Config::Default(), stored) << "the first record of the data";
  // Reads again to show that looking up the default does not move on to the second record.
  EXPECT_EQ(Config::Default(), stored) << "and it stays";
}

// The types here are those that ConfigRecords::Register gives a reset step. A new singleton with a
// setter belongs in both places.
TEST_F(ConfigDefaultsTest, TheRebuildResetsEverySettableSingleton) {
  ExpectResetByTheRebuild<DudodGameConfig>(data);
  ExpectResetByTheRebuild<PlayerConfig>(data);
  ExpectResetByTheRebuild<BattleConfig>(data);
  ExpectResetByTheRebuild<ShopConfig>(data);
  ExpectResetByTheRebuild<MatchConfig>(data);
  ExpectResetByTheRebuild<ResourceIslandConfig>(data);
  ExpectResetByTheRebuild<MistBusinessmanConfig>(data);
  ExpectResetByTheRebuild<BlackIronConfig>(data);
  ExpectResetByTheRebuild<SoloAdventureConfig>(data);
  ExpectResetByTheRebuild<HomelandConfig>(data);
  ExpectResetByTheRebuild<SeasonConfig>(data);
  ExpectResetByTheRebuild<SocialConfig>(data);
  ExpectResetByTheRebuild<AdsConfig>(data);
  ExpectResetByTheRebuild<IronSourceConfig>(data);
}

// The ad network's units and the board's effects keep the record they
// found first, across data loads.
TEST_F(ConfigDefaultsTest, TheAdUnitsAndTheBoardEffectsKeepTheirFirstRecord) {
  const auto firstUnits = std::make_shared<TouTiaoConfig>();
  const auto firstEffects = std::make_shared<ClientEffectConfig>();
  data.Add("u", firstUnits);
  data.Add("e", firstEffects);
  // The first read is what fixes the record, so it has to happen before the data is replaced.
  EXPECT_EQ(TouTiaoConfig::Default(), firstUnits);
  EXPECT_EQ(ClientEffectConfig::Default(), firstEffects);
  data.Clear();
  data.Add("u2", std::make_shared<TouTiaoConfig>());
  data.Add("e2", std::make_shared<ClientEffectConfig>());
  // The rebuild has no reset step for these two types, so the records found earlier outlive both
  // the cleared data and the new records.
  Model::CreateCache();
  EXPECT_EQ(TouTiaoConfig::Default(), firstUnits);
  EXPECT_EQ(ClientEffectConfig::Default(), firstEffects);
}

TEST_F(ConfigDefaultsTest, ADefaultIsLookedForUntilTheDataHasOne) {
  // A search that finds nothing must not be remembered, or the record added below would stay
  // hidden until a rebuild.
  EXPECT_EQ(MatchConfig::Default(), nullptr);
  const auto match = std::make_shared<MatchConfig>();
  data.Add("m", match);
  EXPECT_EQ(MatchConfig::Default(), match) << "found without a reset";
}

TEST_F(ConfigDefaultsTest, TheFoldersStepsRunInTheRebuildsOrder) {
  const auto steps = Model::CacheSteps();
  // Presence is tested step by step and order once at the end, so steps of other folders may stand
  // between these.
  auto has = [&](ModelCacheStep step) { return std::find(steps.begin(), steps.end(), step) != steps.end(); };
  for (ModelCacheStep step :
       {ModelCacheStep::ResetDudodGameConfig, ModelCacheStep::ResetPlayerConfig, ModelCacheStep::ResetBattleConfig,
        ModelCacheStep::ResetShopConfig, ModelCacheStep::ResetMatchConfig, ModelCacheStep::ResetResourceIslandConfig,
        ModelCacheStep::ResetMistBusinessmanConfig, ModelCacheStep::ResetBlackIronConfig,
        ModelCacheStep::ResetSoloAdventureConfig, ModelCacheStep::ResetHomelandConfig,
        ModelCacheStep::ResetSeasonConfig, ModelCacheStep::ResetSocialConfig, ModelCacheStep::ResetAdsConfig, ModelCacheStep::ResetIronSourceConfig,
        ModelCacheStep::BattleConfig, ModelCacheStep::ResourceIslandRewardItem})
    EXPECT_TRUE(has(step)) << static_cast<int>(step);
  // Sorted by the enumeration's own values, so the order of the enumerators in ModelCacheStep is
  // the order in which the rebuild runs.
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

TEST_F(ConfigDefaultsTest, ReadersOfAMissingSoloAdventureOrIslandConfigurationFallBack) {
  EXPECT_EQ(SoloAdventureConfig::GetDefaultMaxCount(), 0);
  // Without a record the step count falls back to 10, while the maximum counts fall back to 0.
  EXPECT_EQ(SoloAdventureConfig::GetDefaultStepCount(), 10);
  EXPECT_EQ(ResourceIslandConfig::GetDefaultMaxCount(), 0);
  // With no configuration, time still left counts as no progress and time past the deadline as
  // full progress, whatever the amount.
  EXPECT_EQ(ResourceIslandConfig::GetDefaultDefendProgress(Vessa::TimeSpan::FromMinutes(5)), 0.0f);
  EXPECT_EQ(ResourceIslandConfig::GetDefaultClaimProgress(Vessa::TimeSpan::FromMinutes(-5)), 1.0f);
  // The fallback is not silent: a warning names the record type that the data lacks.
  EXPECT_TRUE(LoggedWith(LogMessageType::Warning, "no \"Vavovi.Model.SoloAdventureConfig\" record"));
  EXPECT_TRUE(LoggedWith(LogMessageType::Warning, "no \"Vavovi.Model.ResourceIslandConfig\" record"));

  auto solo = std::make_shared<SoloAdventureConfig>();
  solo->MaxCount = 3;
  solo->StepCount = 25;
  data.Add("solo", solo);
  // The record is used as soon as the data has it, without a rebuild, although the earlier calls
  // found none.
  EXPECT_EQ(SoloAdventureConfig::GetDefaultMaxCount(), 3);
  EXPECT_EQ(SoloAdventureConfig::GetDefaultStepCount(), 25);
}

// Windows that start together: a defence of 60 minutes, an attack window
// 10 minutes shorter, a claim window 2 hours longer.
TEST_F(ConfigDefaultsTest, IslandWindowsShowTheirProgressAndNeverDivideByAZeroSpan) {
  ResourceIslandConfig island;
  island.DefendTimeSpanM = 60;
  island.AttackRestM = 10;
  island.ClaimTimeSpanH = 2;
  const auto minutes = [](std::int64_t m) { return Vessa::TimeSpan::FromMinutes(m); };
  // Progress is the share of the window already gone, worked out from the time left: 15 of 60
  // minutes left gives 1 - 15/60 = 0.75. The attack window is 60 - 10 = 50 minutes, so 25 left
  // gives 0.5. The claim window is 60 + 120 = 180 minutes, so 90 left gives 0.5.
  EXPECT_FLOAT_EQ(island.GetDefendProgress(minutes(15)), 0.75f);
  EXPECT_FLOAT_EQ(island.GetAttackProgress(minutes(25)), 0.5f);
  EXPECT_FLOAT_EQ(island.GetClaimProgress(minutes(90)), 0.5f);
  // The result is not capped at 1: six minutes late gives 1 + 6/60 = 1.1.
  EXPECT_FLOAT_EQ(island.GetDefendProgress(minutes(-6)), 1.1f) << "past the deadline";

  // The rest equals the defence time, so the window is 60 - 60 = 0 minutes. Progress then has two
  // values: 0 while time is left and 1 once none is.
  island.AttackRestM = 60;  // an attack window of 0 minutes
  EXPECT_EQ(island.GetAttackProgress(minutes(5)), 0.0f);
  EXPECT_EQ(island.GetAttackProgress(minutes(0)), 1.0f);
  island.DefendTimeSpanM = 0;
  // The claim window adds its hours to the defence time, so both must be 0 for its span to be 0.
  island.ClaimTimeSpanH = 0;
  EXPECT_EQ(island.GetDefendProgress(minutes(-1)), 1.0f);
  EXPECT_EQ(island.GetClaimProgress(minutes(1)), 0.0f);
  EXPECT_TRUE(LoggedWith(LogMessageType::Warning, "the attack window is 0.000000 minutes long"));
}

// The reward table is read from the data store as a data load leaves it.
class IslandRewardTable : public ConfigTest {
protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // The store is shared by the whole process, so it is emptied before each test as well as after
    // it, and rows loaded elsewhere cannot add to the weights.
    Vessa::DataStorage::Clear(true);
  }
  void TearDown() override { Vessa::DataStorage::Clear(true); }

  // Builds one row as JSON holding a single reward component. The key and local id are inserted
  // without escaping, so they must not contain quotes or backslashes.
  static std::string Row(const char* key, const char* localId, float weight) {
    return std::string(R"({"Key":")") + key + R"(","LocalId":")" + localId +
           R"(","Component":[{"@type":"Vavovi.Model.ResourceIslandRewardItem","RandomWeight":)" +
           std::to_string(weight) + "}]}";
  }
  static void Load(const std::vector<std::string>& rows) {
    std::string table = R"({"DataCollection":[{"Key":"Islands","TableId":"I","Data":[)";
    // Puts a comma before each row but the first, so one row or none still gives valid JSON.
    for (std::size_t i = 0; i < rows.size(); ++i) table += (i ? "," : "") + rows[i];
    Vessa::DataStorage::Load(table + "]}]}", Vessa::DataConflictMode::Override);
  }
};

TEST_F(IslandRewardTable, IsRebuiltFromTheStoreAndPicksByWeight) {
  // The weights 1 and 3 add up to the total of 4 expected below.
  Load({Row("a", "1", 1), Row("b", "2", 3)});
  ModelData::SetSource(nullptr);  // the rebuild reads the store itself
  ResourceIslandRewardItem::CreateCache();
  ResourceIslandRewardItem::CreateCache();
  EXPECT_EQ(ResourceIslandRewardItem::AllWeight(), 4.0f) << "a second rebuild does not add the weights again";
  ASSERT_EQ(ResourceIslandRewardItem::Cache().size(), 2u);

  // A fixed seed makes the picks the same on each run, so the comparison below cannot fail by
  // chance now and then.
  Vessa::Helpers::SeededRandom random(3);
  int picks[2] = {0, 0};
  for (int i = 0; i < 400; ++i) {
    const auto key = ResourceIslandRewardItem::GetRandomIslandKey(random);
    ASSERT_TRUE(key.has_value());
    // Counts by position in the cache: slot 0 for its first entry and slot 1 for the other.
    ++picks[*key == ResourceIslandRewardItem::Cache()[0].first ? 0 : 1];
  }
  // Expects the lighter row "a" to be the first cache entry. By weight, about 100 of the 400 picks
  // should fall to it and about 300 to "b".
  EXPECT_GT(picks[1], picks[0]) << "the heavier item is picked more often";

  // Rebuilding from an empty store must drop the old entries and their weight, and a pick from an
  // empty table gives no key instead of a stale one.
  Vessa::DataStorage::Clear(true);
  ResourceIslandRewardItem::CreateCache();
  EXPECT_EQ(ResourceIslandRewardItem::AllWeight(), 0.0f);
  EXPECT_EQ(ResourceIslandRewardItem::GetRandomIslandKey(random), std::nullopt);
}

}  // namespace
}  // namespace Vavovi::Model
