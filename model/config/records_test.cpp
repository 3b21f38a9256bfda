// What the configuration records read from configuration data: kinds of
// type-tagged entries, absent members, and the rules of the monster and
// solo-adventure records.
#include <gtest/gtest.h>

#include <string>

#include "framework/foundation/errors.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/config/activity_rewards.h"
#include "model/config/config_test_support_test.h"
#include "model/config/match_config.h"
#include "model/config/monster_config.h"
#include "model/config/shop_config.h"
#include "model/config/solo_adventure.h"
#include "model/config/test_records_test.h"
#include "model/pets/level_curve.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;
using Testing::CurveStub;

class ConfigRecordsTest : public ConfigTest {};

// Writes through the type info registered for T, the same route FromJson reads by, so the tests
// can edit real output and not hand-written text. A writer that yields no string gives the text
// "null".
template <class T>
std::string Json(const std::shared_ptr<T>& record) {
  Vessa::JsonDataWriter writer;
  ModelFormatter::TypeInfoOf<T>()->Write(&writer, Vessa::Boxed(record));
  return writer.ToString().value_or("null");
}

template <class T>
std::shared_ptr<T> FromJson(const std::string& json) {
  Vessa::JsonDataReader reader(json);
  return ModelFormatter::TypeInfoOf<T>()->Read(&reader).template GetRef<T>();
}

// Changes the first occurrence only. A failed ASSERT_NE returns from this helper and not from the
// calling test, which then goes on with the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << text;
  text.replace(at, from.size(), to);
}

// An entry of a list of one abstract kind that names a class of another
// fails the read as a whole.
TEST_F(ConfigRecordsTest, ATypeTaggedEntryOfAnotherKindFailsTheRead) {
  auto item = std::make_shared<ExperienceRewardItem>();
  item->Experience = 5;
  item->Reward = Testing::MakeRewardItemSample(50);
  std::string json = Json(item);
  // The untouched text has to read back first; otherwise the throws below could come from a broken
  // sample and not from the swapped type name.
  ASSERT_NE(FromJson<ExperienceRewardItem>(json), nullptr);
  EXPECT_EQ(std::static_pointer_cast<Testing::RewardItemSample>(FromJson<ExperienceRewardItem>(json)->Reward)->Count, 50);

  std::string range = json;
  Replace(range, "Vavovi.Model.Testing.RewardItemSample", "Vavovi.Model.ValueRangeInfo");
  EXPECT_ANY_THROW(FromJson<ExperienceRewardItem>(range)) << "a registered type that is no reward";
  // Starts again from the good text, so that one unregistered name is the only difference.
  std::string unknown = json;
  Replace(unknown, "Vavovi.Model.Testing.RewardItemSample", "Vavovi.Model.NoSuchReward");
  EXPECT_ANY_THROW(FromJson<ExperienceRewardItem>(unknown));

  auto shop = std::make_shared<ShopConfig>();
  shop->DailySignRewards = {Testing::MakeRewardItemSample(1)};
  std::string sign = Json(shop);
  Replace(sign, "Vavovi.Model.Testing.RewardItemSample", "Vavovi.Model.CardPet");
  // Pins the exception type as well, for an entry inside a list; the two cases above accept any
  // throw.
  EXPECT_THROW(FromJson<ShopConfig>(sign), Vessa::InvalidCastException);
}

TEST_F(ConfigRecordsTest, MembersTheDataLacksReadAsTheirZeroValues) {
  const auto shop = FromJson<ShopConfig>("{}");
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->DefaultRareCard.empty());
  EXPECT_EQ(shop->DailyAdsRewardInit, nullptr);
  EXPECT_EQ(shop->FirstChargeProductName, std::nullopt);
  EXPECT_EQ(shop->DiamondGoldRate, 0.0f);

  // The wire names bind letter for letter: a corrected spelling is not read.
  const auto match = FromJson<MatchConfig>(R"({"NpcDifficultyDecreaseByHours":7,"NpcDifficaltyDecreaseByHours":3})");
  // Both spellings are present with different values, so the 3 shows which one was bound; a 7
  // would mean the corrected spelling had been read.
  EXPECT_EQ(match->NpcDifficaltyDecreaseByHours, 3);
  EXPECT_EQ(match->NpcHotpotConfig, nullptr);
  const auto ads = FromJson<ShopConfig>(R"({"DailyAdsEnabled":true})");
  // The data says true, so false can only be the member's default.
  EXPECT_FALSE(ads->DailyAdsEnabeld);
  const auto units = FromJson<TouTiaoConfig>(R"({"SeasonRewardExName":"x"})");
  EXPECT_EQ(units->SeasonRewadExName, std::nullopt);
}

TEST_F(ConfigRecordsTest, MonstersAreFoundByGradeAndIndex) {
  MonsterConfigInfo config;
  // Every item is a separate object, so the pointer comparisons below catch a mixed-up grade as
  // well as a wrong index.
  for (auto* grade : {&config.MonsterGrade, &config.EliteGrade, &config.BossGrade})
    for (int i = 0; i < 2; ++i) grade->push_back(std::make_shared<MonsterConfigItem>());
  // Gives the elite list an index 2 that exists but holds null, while index 2 of the monster list
  // lies past its end. Both must come back as null.
  config.EliteGrade.push_back(nullptr);
  // Grades count from 1 (MonsterGrade, EliteGrade, BossGrade) and indexes from 0, which is why
  // grade 0 and grade 4 find nothing.
  EXPECT_EQ(config.GetConfigItem(2, 0), config.EliteGrade[0]);
  EXPECT_EQ(config.GetConfigItem(1, 1), config.MonsterGrade[1]);
  EXPECT_EQ(config.GetConfigItem(3, 1), config.BossGrade[1]);
  EXPECT_EQ(config.GetConfigItem(0, 0), nullptr);
  EXPECT_EQ(config.GetConfigItem(4, 0), nullptr);
  EXPECT_EQ(config.GetConfigItem(1, 2), nullptr);
  EXPECT_EQ(config.GetConfigItem(1, -1), nullptr);
  EXPECT_EQ(config.GetConfigItem(2, 2), nullptr) << "a null entry";
}

// HpBase 100, HpIncr 1.5: the product is rounded half to even.
TEST_F(ConfigRecordsTest, MonsterHitPointsAddTheCurveTimesTheFactorRoundedHalfToEven) {
  MonsterConfigItem item;
  item.HpBase = 100;
  item.HpIncr = 1.5f;
  item.AttackBase = 10;
  item.AttackIncr = 2;
  EXPECT_EQ(item.GetHp<CurveStub>(0), 100) << "no curve key";
  item.HpIncrLvUp = "hp";
  // Has to run before the curve is added below, while "hp" still resolves to nothing; the base
  // then stands alone.
  EXPECT_EQ(item.GetHp<CurveStub>(0), 100) << "a key that names no curve";
  data.Add("hp", Testing::Curve({5, 3, 2.5f}));
  EXPECT_EQ(item.GetHp<CurveStub>(0), 108) << "7.5 rounds to 8";
  // 3 × 1.5 = 4.5 lies between 4 and 5 and goes to the even 4, where rounding half up would give
  // 105. Together with the 7.5 case, which goes up, this tells the rule from plain truncation.
  EXPECT_EQ(item.GetHp<CurveStub>(1), 104) << "4.5 rounds to 4";
  // Index 9 is past the three values, and the last one is used: 2.5 × 1.5 = 3.75.
  EXPECT_EQ(item.GetHp<CurveStub>(9), 104) << "3.75 rounds to 4";
  item.AttackIncrLvUp = "hp";
  // Attack has its own base, factor and curve key: 10 + 3 × 2 = 16.
  EXPECT_EQ(item.GetAttack<CurveStub>(1), 16);
  item.HpIncr = 1e30f;
  // 5 × 1e30 is far beyond the 32-bit range, so the increment is held at 2147483647 and adding the
  // base of 100 wraps to -2147483549. The expected sum is formed in unsigned arithmetic, because
  // the signed one would overflow.
  EXPECT_EQ(item.GetHp<CurveStub>(0), static_cast<std::int32_t>(100u + 2147483647u)) << "saturates, then wraps";
}

TEST_F(ConfigRecordsTest, AdventureScoresAndTowers) {
  AdventureLevelInfo level;
  level.ScoreBase = 1000;
  EXPECT_EQ(level.GetScore<CurveStub>(0), 1000) << "no curve";
  level.ScoreLevelUp = "score";
  data.Add("score", Testing::Curve({1.25f}));
  EXPECT_EQ(level.GetScore<CurveStub>(0), 1250);
  level.TowerRate = 1;
  EXPECT_EQ(level.GetTowerCount(3, 6), 4) << "4.5 truncated";
  level.TowerRate = 0;
  EXPECT_EQ(level.GetTowerCount(3, 6), 0);

  PlayerSoloAdventureItem slot;
  slot.Level = "score";
  EXPECT_EQ(slot.GetLevelObject(), nullptr) << "the key names a curve, not an adventure level";
  // The slot is left untouched and now finds its level under the same key, so the getter must look
  // the key up at each call and not keep an earlier null.
  data.Add("score", std::make_shared<AdventureLevelInfo>());
  EXPECT_NE(slot.GetLevelObject(), nullptr);
}

// The curves of model/pets resolve through the default link targets.
TEST_F(ConfigRecordsTest, LinkGettersDefaultToTheLinkedFamiliesRecords) {
  MatchConfig match;
  match.RefreshingBattlePrices = "prices";
  EXPECT_EQ(match.GetRefreshingBattlePricesObject(), nullptr);
  data.Add("prices", std::make_shared<ValueRangeInfo>());
  EXPECT_EQ(match.GetRefreshingBattlePricesObject(), nullptr) << "a record of another type";
  auto curve = std::make_shared<ValueLevelUpInfo>();
  data.Add("prices", curve);
  // Compares pointers: the getter has to hand out the stored curve itself, not an equal copy.
  EXPECT_EQ(match.GetRefreshingBattlePricesObject(), curve);
}

}  // namespace
}  // namespace Vavovi::Model
