// The reward preview's folding rules, by table: the minimum rule that counts
// 0 as unset, the pools' field mapping, the rarity ranges, the chest types
// that change nothing, the hotpot rarity and the gold scaling.
#include "client/viewobjects/reward_assessment_vo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Vavovi::ClientModel {
namespace {

std::shared_ptr<Model::RewardPoolExItem> ExItem(std::int32_t goldMin, std::int32_t goldMax) {
  auto i = std::make_shared<Model::RewardPoolExItem>();
  i->GoldMin = goldMin;
  i->GoldMax = goldMax;
  return i;
}

TEST(RewardAssessment, MinimumRuleCountsZeroAsUnset) {
  struct Case {
    std::vector<std::int32_t> Mins;
    std::int32_t ExpectedMin;
  } cases[] = {
      {{5}, 5}, {{5, 0, 3}, 3}, {{5, 3, 0}, 0}, {{0}, 0}, {{7, 2, 9}, 2}, {{}, 0},
  };
  for (const Case& c : cases) {
    Model::RewardPoolEx pool;
    for (std::int32_t m : c.Mins) pool.PoolItems.push_back(ExItem(m, m * 2));
    auto a = RewardAssessmentVo::Create(&pool);
    EXPECT_EQ(a->GoldMin, c.ExpectedMin) << c.Mins.size();
    std::int32_t max = 0;
    for (std::int32_t m : c.Mins) max = std::max(max, m * 2);
    EXPECT_EQ(a->GoldMax, max);
  }
}

TEST(RewardAssessment, PoolExFoldsEveryKindAndTakesCardEndsFromTheMinimumCounts) {
  Model::RewardPoolEx pool;
  auto i = std::make_shared<Model::RewardPoolExItem>();
  i->GoldMin = 5, i->GoldMax = 9, i->RingMin = 1, i->RingMax = 2, i->DiamondMin = 3, i->DiamondMax = 4;
  i->VitalityMin = 6, i->VitalityMax = 7, i->ExperienceMin = 10, i->ExperienceMax = 20, i->HotpotMin = 1;
  i->HotpotMax = 3, i->PetCardCount = 4, i->PetCardMinR = 2, i->PetCardMinSR = 1, i->PetCardMinSSR = 1;
  i->PetCardMaxSSR = 3;
  pool.PoolItems = {i, nullptr};
  const auto a = RewardAssessmentVo::Create(&pool);
  const std::int32_t got[] = {a->HotpotMin, a->HotpotMax, a->CardMin, a->CardMax, a->GoldMin, a->GoldMax,
                              a->RingMin, a->RingMax, a->VitalityMin, a->VitalityMax, a->ExperienceMin,
                              a->ExperienceMax, a->DiamondMin, a->DiamondMax, a->RCardMin, a->RCardMax,
                              a->SRCardMin, a->SRCardMax, a->SSRCardMin, a->SSRCardMax};
  const std::int32_t want[] = {1, 3, 4, 4, 5, 9, 1, 2, 6, 7, 10, 20, 3, 4, 2, 2, 1, 1, 1, 1};
  for (std::size_t k = 0; k < std::size(want); ++k) EXPECT_EQ(got[k], want[k]) << "field " << k;
  EXPECT_EQ(RewardAssessmentVo::Create(static_cast<const Model::RewardPoolEx*>(nullptr))->GoldMax, 0);
}

std::shared_ptr<Model::RewardPoolCard> Card(Model::RareValue rare, std::int32_t min, std::int32_t max) {
  auto c = std::make_shared<Model::RewardPoolCard>();
  c->Rare = rare;
  c->Min = min;
  c->Max = max;
  return c;
}

TEST(RewardAssessment, PoolFoldsCardsByRarityAndClearsExperience) {
  Model::RewardPool pool;
  auto a = std::make_shared<Model::RewardPoolItem>();
  a->GoldMin = 10, a->GoldMax = 20, a->DiamondMin = 1, a->DiamondMax = 2;
  a->Cards = {Card(Model::RareValue::Epic, 0, 1), Card(Model::RareValue::Normal, 3, 8)};
  auto b = std::make_shared<Model::RewardPoolItem>();
  b->GoldMin = 15, b->GoldMax = 30;
  b->Cards = {Card(Model::RareValue::Epic, 2, 4), Card(Model::RareValue::Rare, 1, 1)};
  pool.PoolItems = {a, b};
  RewardAssessmentVo v;
  v.ExperienceMin = 5;
  v.ExperienceMax = 9;
  v.SSRCardMin = 0;
  v.SetupRewardPoolInfo(&pool);
  EXPECT_EQ(v.GoldMin, 10);
  EXPECT_EQ(v.GoldMax, 30);
  EXPECT_EQ(v.CardMin, 1) << "0, 3, 2, 1: the 0 counts as unset, then the smallest";
  EXPECT_EQ(v.CardMax, 8);
  EXPECT_EQ(v.SRCardMin, 0) << "a rarity's range counts 0 like any value";
  EXPECT_EQ(v.SRCardMax, 4);
  EXPECT_EQ(v.RCardMin, 1);
  EXPECT_EQ(v.RCardMax, 1);
  EXPECT_EQ(v.SSRCardMin, 0);
  EXPECT_EQ(v.SSRCardMax, 0);
  EXPECT_EQ(v.ExperienceMin, 0);
  EXPECT_EQ(v.ExperienceMax, 0);

  RewardAssessmentVo untouched;
  untouched.ExperienceMin = 5;
  Model::RewardPool empty;
  untouched.SetupRewardPoolInfo(&empty);
  EXPECT_EQ(untouched.ExperienceMin, 5) << "a pool without items leaves experience alone";
}

TEST(RewardAssessment, ChestsWithoutAPoolGiveZeros) {
  for (Model::ChestTypes type : {Model::ChestTypes::None, Model::ChestTypes::GuildAdventure}) {
    const auto a = RewardAssessmentVo::CreateChest(type, 3, 10, 2);
    std::apply([&](const auto&... f) { (([&] { EXPECT_EQ((*a).*f.Member, 0) << f.Name; }()), ...); },
               RewardAssessmentVo::Fields());
  }
}

TEST(RewardAssessment, HotpotRarityKeepsOneToThree) {
  const std::pair<std::int32_t, Model::RareValue> cases[] = {
      {1, Model::RareValue::Rare},   {2, Model::RareValue::Epic},   {3, Model::RareValue::Legend},
      {0, Model::RareValue::Normal}, {4, Model::RareValue::Normal}, {-1, Model::RareValue::Normal},
  };
  for (const auto& [index, rare] : cases) EXPECT_EQ(RewardAssessmentVo::GetHotpotRare(index), rare) << index;
}

TEST(RewardAssessment, AddSumsEveryFieldAndGoldScalingTruncates) {
  RewardAssessmentVo a, b;
  a.GoldMin = 1, a.SSRCardMax = 2;
  b.GoldMin = 10, b.SSRCardMax = 20, b.HotpotMin = 3;
  a.Add(b);
  EXPECT_EQ(a.GoldMin, 11);
  EXPECT_EQ(a.SSRCardMax, 22);
  EXPECT_EQ(a.HotpotMin, 3);
  const struct {
    std::int32_t Gold;
    float Rate;
    std::int32_t Expected;
  } scaling[] = {{101, 1.5f, 151}, {205, 1.5f, 307}, {3, 0.5f, 1}, {0, 2.0f, 0}, {2147483647, 2.0f, 2147483647}};
  for (const auto& c : scaling) EXPECT_EQ(RewardAssessmentVo::ScaledGold(c.Gold, c.Rate), c.Expected) << c.Gold;
}

}  // namespace
}  // namespace Vavovi::ClientModel
