// The reward preview's folding rules, by table: the minimum rule that counts
// 0 as unset, the pools' field mapping, the rarity ranges, the pool each
// chest type folds, the hotpot rarity, the hotpots' four pools by rank level
// and the gold scaling.
#include "client/viewobjects/reward_assessment_vo.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "model/config/game_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_config.h"
#include "model/pets/hotpot_rules.h"

namespace Vavovi::ClientModel {
namespace {

// Sets gold alone, so a case can follow one minimum and one maximum with nothing else in play.
std::shared_ptr<Model::RewardPoolExItem> ExItem(std::int32_t goldMin, std::int32_t goldMax) {
  auto i = std::make_shared<Model::RewardPoolExItem>();
  i->GoldMin = goldMin;
  i->GoldMax = goldMax;
  return i;
}

TEST(RewardAssessment, MinimumRuleCountsZeroAsUnset) {
  // Mins are the items' minimums in pool order, and the order decides the result. For 7, 2, 9 the
  // 7 fills the unset field, 2 lowers it and 9 is refused. In 5, 3, 0 the 0 comes last, so no
  // later item replaces it.
  struct Case {
    std::vector<std::int32_t> Mins;
    std::int32_t ExpectedMin;
  } cases[] = {
      {{5}, 5}, {{5, 0, 3}, 3}, {{5, 3, 0}, 0}, {{0}, 0}, {{7, 2, 9}, 2}, {{}, 0},
  };
  for (const Case& c : cases) {
    Model::RewardPoolEx pool;
    // The maximum is twice the minimum, which lets the expected maximum be worked out from the
    // same list.
    for (std::int32_t m : c.Mins) pool.PoolItems.push_back(ExItem(m, m * 2));
    auto a = RewardAssessmentVo::Create(&pool);
    EXPECT_EQ(a->GoldMin, c.ExpectedMin) << c.Mins.size();
    // Starts at 0 as the field does, so the empty list expects 0 too.
    std::int32_t max = 0;
    for (std::int32_t m : c.Mins) max = std::max(max, m * 2);
    EXPECT_EQ(a->GoldMax, max);
  }
}

// With a single real item both ends of each range come straight from it, so a wrong field mapping
// shows up directly as a wrong number.
TEST(RewardAssessment, PoolExFoldsEveryKindAndTakesCardEndsFromTheMinimumCounts) {
  Model::RewardPoolEx pool;
  auto i = std::make_shared<Model::RewardPoolExItem>();
  i->GoldMin = 5, i->GoldMax = 9, i->RingMin = 1, i->RingMax = 2, i->DiamondMin = 3, i->DiamondMax = 4;
  i->VitalityMin = 6, i->VitalityMax = 7, i->ExperienceMin = 10, i->ExperienceMax = 20, i->HotpotMin = 1;
  i->HotpotMax = 3, i->PetCardCount = 4, i->PetCardMinR = 2, i->PetCardMinSR = 1, i->PetCardMinSSR = 1;
  // Differs from the SSR minimum of 1 on purpose: the expected SSRCardMax is 1, so reading this 3
  // would fail the test.
  i->PetCardMaxSSR = 3;
  // The null entry checks that the fold skips it and keeps the first item's numbers.
  pool.PoolItems = {i, nullptr};
  const auto a = RewardAssessmentVo::Create(&pool);
  // The order here must match the expected list below position by position, since the failure
  // message gives only the index; field 19, for example, is SSRCardMax.
  const std::int32_t got[] = {a->HotpotMin, a->HotpotMax, a->CardMin, a->CardMax, a->GoldMin, a->GoldMax,
                              a->RingMin, a->RingMax, a->VitalityMin, a->VitalityMax, a->ExperienceMin,
                              a->ExperienceMax, a->DiamondMin, a->DiamondMax, a->RCardMin, a->RCardMax,
                              a->SRCardMin, a->SRCardMax, a->SSRCardMin, a->SSRCardMax};
  const std::int32_t want[] = {1, 3, 4, 4, 5, 9, 1, 2, 6, 7, 10, 20, 3, 4, 2, 2, 1, 1, 1, 1};
  for (std::size_t k = 0; k < std::size(want); ++k) EXPECT_EQ(got[k], want[k]) << "field " << k;
  // The cast picks the Ex overload; a bare nullptr would be ambiguous.
  EXPECT_EQ(RewardAssessmentVo::Create(static_cast<const Model::RewardPoolEx*>(nullptr))->GoldMax, 0);
}

// Builds one card entry; the rarity decides which range it joins besides the overall card range.
std::shared_ptr<Model::RewardPoolCard> Card(Model::RareValue rare, std::int32_t min, std::int32_t max) {
  auto c = std::make_shared<Model::RewardPoolCard>();
  c->Rare = rare;
  c->Min = min;
  c->Max = max;
  return c;
}

// Spreads the Epic cards over two items, so their range of 0 to 4 comes out only if cards are
// collected across the whole pool before the rarity ranges are formed.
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
  // Values from an imagined earlier fold; they must be gone afterwards, as the plain fold clears
  // experience.
  v.ExperienceMin = 5;
  v.ExperienceMax = 9;
  v.SSRCardMin = 0;
  v.SetupRewardPoolInfo(&pool);
  EXPECT_EQ(v.GoldMin, 10);
  EXPECT_EQ(v.GoldMax, 30);
  EXPECT_EQ(v.CardMin, 1) << "0, 3, 2, 1: the 0 counts as unset, then the smallest";
  // Comes from the Normal card, which belongs to none of the three rarity ranges.
  EXPECT_EQ(v.CardMax, 8);
  EXPECT_EQ(v.SRCardMin, 0) << "a rarity's range counts 0 like any value";
  EXPECT_EQ(v.SRCardMax, 4);
  EXPECT_EQ(v.RCardMin, 1);
  EXPECT_EQ(v.RCardMax, 1);
  // No Legend card is in the pool, so this range is never written and keeps its 0.
  EXPECT_EQ(v.SSRCardMin, 0);
  EXPECT_EQ(v.SSRCardMax, 0);
  EXPECT_EQ(v.ExperienceMin, 0);
  EXPECT_EQ(v.ExperienceMax, 0);

  RewardAssessmentVo untouched;
  untouched.ExperienceMin = 5;
  // Has no items, so the loop body that clears experience never runs.
  Model::RewardPool empty;
  untouched.SetupRewardPoolInfo(&empty);
  EXPECT_EQ(untouched.ExperienceMin, 5) << "a pool without items leaves experience alone";
}

// Needs no fixture, because these two types end in the default branch before a configuration is
// asked for.
TEST(RewardAssessment, ChestsWithoutAPoolGiveZeros) {
  for (Model::ChestTypes type : {Model::ChestTypes::None, Model::ChestTypes::GuildAdventure}) {
    const auto a = RewardAssessmentVo::CreateChest(type, 3, 10, 2);
    // EXPECT_EQ is a statement and cannot stand in a comma fold, so each check is wrapped in a
    // lambda that is called at once. The field's name labels a failure.
    Vessa::ApplyFields([&](const auto&... f) { (([&] { EXPECT_EQ((*a).*f.Member, 0) << f.Name; }()), ...); },
                       RewardAssessmentVo::Fields());
  }
}

TEST(RewardAssessment, HotpotRarityKeepsOneToThree) {
  // Covers the three kept values and the neighbours just outside them, 0 and 4, as well as a
  // negative index.
  const std::pair<std::int32_t, Model::RareValue> cases[] = {
      {1, Model::RareValue::Rare},   {2, Model::RareValue::Epic},   {3, Model::RareValue::Legend},
      {0, Model::RareValue::Normal}, {4, Model::RareValue::Normal}, {-1, Model::RareValue::Normal},
  };
  for (const auto& [index, rare] : cases) EXPECT_EQ(RewardAssessmentVo::GetHotpotRare(index), rare) << index;
}

// Add is checked on a field set on both sides and on one set only in the other object, where 0 + 3
// gives 3.
TEST(RewardAssessment, AddSumsEveryFieldAndGoldScalingTruncates) {
  RewardAssessmentVo a, b;
  a.GoldMin = 1, a.SSRCardMax = 2;
  b.GoldMin = 10, b.SSRCardMax = 20, b.HotpotMin = 3;
  a.Add(b);
  EXPECT_EQ(a.GoldMin, 11);
  EXPECT_EQ(a.SSRCardMax, 22);
  EXPECT_EQ(a.HotpotMin, 3);
  // The products are 151.5, 307.5 and 1.5, so rounding to nearest would give 152 for the first
  // where truncation gives 151. The last row far exceeds the int32 range and must stop at
  // 2147483647.
  const struct {
    std::int32_t Gold;
    float Rate;
    std::int32_t Expected;
  } scaling[] = {{101, 1.5f, 151}, {205, 1.5f, 307}, {3, 0.5f, 1}, {0, 2.0f, 0}, {2147483647, 2.0f, 2147483647}};
  for (const auto& c : scaling) EXPECT_EQ(RewardAssessmentVo::ScaledGold(c.Gold, c.Rate), c.Expected) << c.Gold;
}

// The configuration the chest and hotpot previews read: pools in a fake
// data source, the game configuration (gold rate 1.5) and the guild one as
// the defaults, and hotpot kinds in the rarity caches. Each pool is told
// apart by its gold range; the ex pools also carry experience, which the
// plain pools' fold clears, so a result also shows which fold ran.
class RewardAssessmentConfig : public ::testing::Test {
protected:
  void SetUp() override {
    // The caches are reached through static functions and outlive a single test, so kinds left by
    // an earlier one must go before this test adds its own.
    ClearHotpots();
    Pool("timer", 1, 11);
    Pool("challenge", 2, 12);
    Pool("gold", 3, 13);
    Pool("level", 5, 15);
    // Gives ring-1 the range 41 to 51, ring-2 42 to 52 and ring-3 43 to 53, so the gold alone
    // tells which one was picked. The experience of 7 marks the Ex fold.
    for (int i = 1; i <= 3; ++i) PoolEx("ring-" + std::to_string(i), 40 + i, 50 + i, /*ring*/ 0, /*exp*/ 7);
    auto game = std::make_shared<Model::DudodGameConfig>();
    // The configuration holds keys, not pools; they must match the keys registered above or a
    // chest finds nothing to fold.
    game->TimerChestReward = "timer";
    game->ChallengeChestReward = "challenge";
    game->GoldChestReward = "gold";
    game->LevelChestReward = "level";
    game->RingChestRewards = {"ring-1", "ring-2", "ring-3"};
    game->HotpotGoldRate = 1.5f;
    Model::DudodGameConfig::SetDefault(game);
    // Left with its default fields. The Guild cases still expect the ring pools' ranges, such as
    // 42 to 52 for character level 1 and guild level 2.
    GuildModel::GuildConfig::SetDefault(std::make_shared<GuildModel::GuildConfig>());
  }
  // Undoes the shared state, so tests that run later see neither these defaults nor these hotpots.
  void TearDown() override {
    ClearHotpots();
    Model::DudodGameConfig::SetDefault(nullptr);
    GuildModel::GuildConfig::SetDefault(nullptr);
  }
  // Each rarity has its own cache, so all four are emptied.
  static void ClearHotpots() {
    for (const auto rare : {Model::RareValue::Normal, Model::RareValue::Rare, Model::RareValue::Epic,
                            Model::RareValue::Legend})
      Model::HotpotCaches::ByRarity(rare)->Clear();
  }
  // One item per pool makes the pool's gold range exactly the one given.
  void Pool(const std::string& key, std::int32_t goldMin, std::int32_t goldMax) {
    auto pool = std::make_shared<Model::RewardPool>();
    auto item = std::make_shared<Model::RewardPoolItem>();
    item->GoldMin = goldMin;
    item->GoldMax = goldMax;
    pool->PoolItems = {item};
    data.Add(key, pool);
  }
  void PoolEx(const std::string& key, std::int32_t goldMin, std::int32_t goldMax, std::int32_t ring = 0,
              std::int32_t experience = 0) {
    auto pool = std::make_shared<Model::RewardPoolEx>();
    auto item = std::make_shared<Model::RewardPoolExItem>();
    item->GoldMin = goldMin;
    item->GoldMax = goldMax;
    // Equal ends let a single number check both the minimum and the maximum.
    item->RingMin = item->RingMax = ring;
    item->ExperienceMin = item->ExperienceMax = experience;
    pool->PoolItems = {item};
    data.Add(key, pool);
  }
  // The four lists hold pool keys, one entry per rank level. Lists not given stay empty and add
  // nothing.
  void Hotpot(Model::HotpotTypes type, Model::RareValue rare, std::vector<Vessa::NullableString> a,
              std::vector<Vessa::NullableString> b = {}, std::vector<Vessa::NullableString> c = {},
              std::vector<Vessa::NullableString> d = {}) {
    auto info = std::make_shared<Model::HotpotInfo>();
    info->Type = type;
    info->Rare = rare;
    info->PooledRewardsA = std::move(a);
    info->PooledRewardsB = std::move(b);
    info->PooledRewardsC = std::move(c);
    info->PooledRewardsD = std::move(d);
    auto* cache = Model::HotpotCaches::ByRarity(rare);
    // The cache's current size and the rarity keep the keys apart: the first Epic kind becomes
    // kind-0-2, the next kind-1-2.
    cache->Add("kind-" + std::to_string(cache->Cache().size()) + "-" + std::to_string(static_cast<int>(rare)), info);
  }
  // A fixture object is made for each test, so pools registered in one test do not carry over to
  // the next.
  Model::Testing::FakeModelData data;
};

TEST_F(RewardAssessmentConfig, EachChestTypeFoldsItsOwnPool) {
  // For the Guild rows, character level 2 and guild level 2 give 2 + 2 - 1 = 3, which selects
  // ring-3 and its 43 to 53.
  struct Case {
    Model::ChestTypes Type;
    std::int32_t Rank, CharLevel, GuildLevel;
    std::int32_t GoldMin, GoldMax, Experience;
  } cases[] = {
      {Model::ChestTypes::Timer, 1, 1, 0, 1, 11, 0},
      {Model::ChestTypes::Timer, 99, 1, 0, 1, 11, 0},  // the rank level is never used
      {Model::ChestTypes::Challenge, 3, 1, 0, 2, 12, 0},
      {Model::ChestTypes::GoldBuying, 3, 1, 0, 3, 13, 0},
      {Model::ChestTypes::Level, 3, 1, 0, 5, 15, 0},
      {Model::ChestTypes::Ring, 3, 1, 0, 41, 51, 7},
      {Model::ChestTypes::Ring, 3, 2, 9, 42, 52, 7},   // by character level only
      {Model::ChestTypes::Ring, 3, 99, 0, 43, 53, 7},  // clamped to the last pool
      {Model::ChestTypes::Ring, 3, 0, 0, 41, 51, 7},   // and to the first
      {Model::ChestTypes::Guild, 3, 1, 2, 42, 52, 7},  // character plus guild level, less one
      {Model::ChestTypes::Guild, 3, 2, 2, 43, 53, 7},
      {Model::ChestTypes::Guild, 3, 1, 1, 41, 51, 7},
      {Model::ChestTypes::None, 3, 2, 2, 0, 0, 0},
      {Model::ChestTypes::GuildAdventure, 3, 2, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Type)) + " rank " + std::to_string(c.Rank) + " char " +
                 std::to_string(c.CharLevel) + " guild " + std::to_string(c.GuildLevel));
    const auto a = RewardAssessmentVo::CreateChest(c.Type, c.Rank, c.CharLevel, c.GuildLevel);
    EXPECT_EQ(a->GoldMin, c.GoldMin) << "a chest's gold is never scaled";
    EXPECT_EQ(a->GoldMax, c.GoldMax);
    EXPECT_EQ(a->ExperienceMin, c.Experience);
    EXPECT_EQ(a->ExperienceMax, c.Experience);

    // Sends the same inputs through the record overload. Comparing GoldMax is enough, as no two
    // pools here share a maximum; swapped level fields would show in the rows where they pick
    // different pools.
    ChestDetailVo detail;
    detail.ChestType = c.Type;
    detail.RankLevel = c.Rank;
    detail.CharacterLevel = c.CharLevel;
    detail.GuildLevel = c.GuildLevel;
    EXPECT_EQ(RewardAssessmentVo::CreateChest(detail)->GoldMax, c.GoldMax) << "the detail record's fields";
  }

  // A chest folds into what the assessment already holds.
  RewardAssessmentVo v;
  // The range 2 to 100 encloses ring-1's 41 to 51, so it must come out unchanged; starting over
  // would leave 41 and 51.
  v.GoldMin = 2;
  v.GoldMax = 100;
  v.SetupChestDetail(Model::ChestTypes::Ring, 0, 1, 0);
  EXPECT_EQ(v.GoldMin, 2);
  EXPECT_EQ(v.GoldMax, 100);

  // Removes both configurations, and the loop then tries types that read each of them. The
  // creation must still return an object, with zeros.
  Model::DudodGameConfig::SetDefault(nullptr);
  GuildModel::GuildConfig::SetDefault(nullptr);
  for (const auto type : {Model::ChestTypes::Timer, Model::ChestTypes::Ring, Model::ChestTypes::Guild})
    EXPECT_EQ(RewardAssessmentVo::CreateChest(type, 1, 1, 1)->GoldMax, 0) << "no configuration, no pool";
}

TEST_F(RewardAssessmentConfig, AHotpotAddsItsFourPoolsAtTheRankLevelThenScalesGold) {
  // Each pool folded into a fresh assessment, so a low pool does not pull
  // another's minimum down; B's list has one key, C's none.
  PoolEx("a1", 1, 2, 1);
  // In these pools the ring amount equals the gold minimum, so the ring result shows the gold sum
  // as it was before scaling.
  PoolEx("a2", 10, 20, 10);
  PoolEx("b1", 100, 200, 100);
  PoolEx("d1", 1000, 2000, 1000);
  PoolEx("d2", 3000, 4000, 3000);
  PoolEx("d3", 5000, 6000, 5000);
  PoolEx("n1", 7, 9, 7);
  // At rank 1 this kind adds a1, b1 and d1: 1 + 100 + 1000 = 1101, times 1.5 is 1651.5, cut to
  // 1651. The maximum is 2 + 200 + 2000 = 2202, which gives 3303.
  Hotpot(Model::HotpotTypes::Ring, Model::RareValue::Epic, {"a1", "a2"}, {"b1"}, {}, {"d1", "d2", "d3"});
  // The target for rarity indexes outside 1 to 3: 7 and 9 gold scale to 10.5 and 13.5, cut to 10
  // and 13.
  Hotpot(Model::HotpotTypes::Ring, Model::RareValue::Normal, {"n1"});
  Hotpot(Model::HotpotTypes::Gold, Model::RareValue::Rare, {"a1"});
  // Ranks past a list's end clamp separately in each list. Rank 3 takes a2, b1 and d3: 10 + 100 +
  // 5000 = 5110, scaled to 7665. For INT_MIN the subtraction of 1 wraps to INT_MAX, hence the last
  // entries.
  struct Case {
    const char* Name;
    std::int32_t Rare, Rank;
    Model::HotpotTypes Type;
    std::int32_t GoldMin, GoldMax, Ring;
  } cases[] = {
      // gold: sum times 1.5, truncated; ring: the plain sum
      {"rank 1 takes the first keys", 2, 1, Model::HotpotTypes::Ring, 1651, 3303, 1101},
      {"rank 2", 2, 2, Model::HotpotTypes::Ring, 4665, 6330, 3110},
      {"rank 3: A clamped to its last", 2, 3, Model::HotpotTypes::Ring, 7665, 9330, 5110},
      {"rank 0 clamps to the first", 2, 0, Model::HotpotTypes::Ring, 1651, 3303, 1101},
      {"the lowest rank wraps to the last", 2, INT_MIN, Model::HotpotTypes::Ring, 7665, 9330, 5110},
      {"rarity 0 is Normal", 0, 1, Model::HotpotTypes::Ring, 10, 13, 7},
      {"rarity 4 is Normal", 4, 1, Model::HotpotTypes::Ring, 10, 13, 7},
      {"rarity -1 is Normal", -1, 1, Model::HotpotTypes::Ring, 10, 13, 7},
      {"no kind of that type and rarity", 3, 1, Model::HotpotTypes::Ring, 0, 0, 0},
      {"the rare gold kind", 1, 1, Model::HotpotTypes::Gold, 1, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto a = RewardAssessmentVo::CreateHotpot(c.Rare, c.Rank, c.Type);
    EXPECT_EQ(a->GoldMin, c.GoldMin);
    EXPECT_EQ(a->GoldMax, c.GoldMax);
    EXPECT_EQ(a->RingMin, c.Ring) << "only gold is scaled";
    EXPECT_EQ(a->RingMax, c.Ring);

    // Repeats the case through the record overload, where Quality carries the rarity index.
    HotpotDetailVo detail;
    detail.Quality = c.Rare;
    detail.RankLV = c.Rank;
    detail.Type = c.Type;
    EXPECT_EQ(RewardAssessmentVo::CreateHotpot(detail)->GoldMax, c.GoldMax) << "the detail record's fields";
  }

  // The instance operation adds without scaling.
  RewardAssessmentVo v;
  // The starting 1 is added to, not folded: 1 + 1101 = 1102, whereas the minimum rule would have
  // kept 1. The maximum of 2202 is the bare sum, not the scaled 3303.
  v.GoldMin = 1;
  v.SetupHotpotDetail(2, 1, Model::HotpotTypes::Ring);
  EXPECT_EQ(v.GoldMin, 1102);
  EXPECT_EQ(v.GoldMax, 2202);
}

TEST_F(RewardAssessmentConfig, AllSumsFourHotpotTypesAndScalesGoldOnce) {
  // Gold 1101 and 1 scaled once give 1653; scaled one by one they would
  // give 1651 + 1.
  PoolEx("ring", 1101, 2202, 1);
  // Each type's ring amount fills its own decimal digit, so the sum names the types that took
  // part: 111 means the first three, and Gold or Card would add 1000 or 10000.
  PoolEx("vitality", 1, 2, 10);
  PoolEx("experience", 0, 0, 100);
  PoolEx("gold", 500000, 500000, 1000);
  PoolEx("card", 700000, 700000, 10000);
  Hotpot(Model::HotpotTypes::Ring, Model::RareValue::Legend, {"ring"});
  Hotpot(Model::HotpotTypes::Vitality, Model::RareValue::Legend, {"vitality"});
  Hotpot(Model::HotpotTypes::Experience, Model::RareValue::Legend, {"experience"});
  Hotpot(Model::HotpotTypes::Gold, Model::RareValue::Legend, {"gold"});
  Hotpot(Model::HotpotTypes::Card, Model::RareValue::Legend, {"card"});
  // No Diamond kind: it adds nothing.
  for (const auto& a : {RewardAssessmentVo::CreateHotpot(3, 1, Model::HotpotTypes::All),
                        RewardAssessmentVo::CreateHotpotAll(3, 1)}) {
    // 1101 + 1 + 0 = 1102, times 1.5 is 1653; the maximum is 2202 + 2 + 0 = 2204, giving 3306.
    EXPECT_EQ(a->GoldMin, 1653);
    EXPECT_EQ(a->GoldMax, 3306);
    EXPECT_EQ(a->RingMin, 111) << "Ring, Vitality and Experience; never Gold or Card";
    EXPECT_EQ(a->RingMax, 111);
  }
  // Only the game configuration goes away. The hotpots stay in their caches and the pools in the
  // data source, so the sum is still formed and just the scaling is skipped.
  Model::DudodGameConfig::SetDefault(nullptr);
  EXPECT_EQ(RewardAssessmentVo::CreateHotpotAll(3, 1)->GoldMax, 2204) << "without the configuration, no rate";
}

}  // namespace
}  // namespace Vavovi::ClientModel
