// The global game configuration's rules, the character level rows of the
// player configuration, and the hotpot rarity pick.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/types/object_type.h"
#include "model/config/config_test_support_test.h"
#include "model/config/game_config.h"
#include "model/config/hotpot_rarity.h"
#include "model/config/player_config.h"
#include "model/config/test_records_test.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;
using Testing::CurveStub;
using Vessa::LogMessageType;

class GameConfigTest : public ConfigTest {};

// A scale of 2 halves every duration; 1 keeps it. A scale that data left at
// 0 (or below, or not a number) used to divide by it: times are now taken
// as configured.
TEST_F(GameConfigTest, DurationsAreDividedByAPositiveTimeScaleOnly) {
  // Each row runs one scale through both overloads of GetTimeSpan, the one on float seconds and
  // the one on a TimeSpan, because both must agree on which scales they refuse.
  struct Case {
    float Scale;
    float Seconds, Expected;
    std::int64_t SpanSeconds, ExpectedSpanSeconds;
  };
  // The span uses an odd 601 seconds so that halving it shows the rounding: 601 / 2 = 300.5 comes
  // back as 300 whole seconds, while scale 0.5 gives 1202. Infinity is refused like 0 and NaN;
  // dividing by it would turn every duration into 0.
  const Case cases[] = {{1, 600, 600, 601, 601},
                        {2, 600, 300, 601, 300},
                        {0.5f, 600, 1200, 601, 1202},
                        {0, 600, 600, 601, 601},
                        {-2, 600, 600, 601, 601},
                        {std::numeric_limits<float>::quiet_NaN(), 600, 600, 601, 601},
                        {std::numeric_limits<float>::infinity(), 600, 600, 601, 601}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.Scale));
    DudodGameConfig config;
    config.DebugTimeScale = c.Scale;
    EXPECT_EQ(config.GetTimeSpan(c.Seconds), c.Expected);
    EXPECT_EQ(config.GetTimeSpan(Vessa::TimeSpan::FromSeconds(c.SpanSeconds)),
              Vessa::TimeSpan::FromSeconds(c.ExpectedSpanSeconds));
  }
  // Checked once after the loop, so it shows that refused scales are reported, but not which of
  // the four wrote the message.
  EXPECT_TRUE(LoggedWith(LogMessageType::Warning, "is not a positive factor"));
}

// A tiny positive scale gives more seconds than a span holds: the span
// saturates instead of wrapping to a negative duration.
TEST_F(GameConfigTest, ATinyTimeScaleSaturatesTheSpan) {
  DudodGameConfig config;
  for (const float scale : {1e-30f, 1e-9f, std::numeric_limits<float>::denorm_min()}) {
    SCOPED_TRACE(scale);
    config.DebugTimeScale = scale;
    // Even the largest of the three scales, 1e-9, makes 3600 / 1e-9 = 3.6e12 seconds out of one
    // hour, already more than the ticks can hold.
    EXPECT_EQ(config.GetTimeSpan(Vessa::TimeSpan::FromHours(1)).Ticks, INT64_MAX);
    // The sign of the input chooses the bound, so a negative span must end at the minimum and not
    // at the maximum.
    EXPECT_EQ(config.GetTimeSpan(Vessa::TimeSpan::FromHours(-1)).Ticks, INT64_MIN);
    // Zero stays zero whatever the scale; saturation must depend on the result and not merely on
    // the scale being tiny.
    EXPECT_EQ(config.GetTimeSpan(Vessa::TimeSpan()).Ticks, 0);
  }
  // Just inside the range the whole seconds are kept exactly.
  config.DebugTimeScale = 0.5f;
  // A quarter of the largest whole number of seconds: scale 0.5 doubles it to about half the
  // range, so nothing saturates and the result has to match without rounding.
  const std::int64_t seconds = INT64_MAX / Vessa::TimeSpan::TicksPerSecond / 4;
  EXPECT_EQ(config.GetTimeSpan(Vessa::TimeSpan::FromSeconds(seconds)), Vessa::TimeSpan::FromSeconds(2 * seconds));
}

TEST_F(GameConfigTest, TheChallengeChestCountsItsStarsAgainstChallengeChestStar) {
  DudodGameConfig config;
  config.ChallengeChestStar = 10;
  EXPECT_TRUE(config.CanOpenChallengeChest(25));
  // 25 stars at 10 per chest make 25 / 10 = 2 whole chests, hence "x2"; the progress below keeps
  // the fraction and is not capped at 1.
  EXPECT_EQ(config.GetChallengeChestCountText(25), "x2");
  EXPECT_FLOAT_EQ(config.GetChallengeChestProgress(25), 2.5f);
  // 19 stars fill one chest, and a single chest shows no count: the text starts with the second
  // one.
  EXPECT_EQ(config.GetChallengeChestCountText(19), "");
  EXPECT_FALSE(config.CanOpenChallengeChest(9));

  // Data without the field: no division by 0.
  config.ChallengeChestStar = 0;
  // With no stars required, 0 stars already open the chest, the bar reads full, and the count
  // stays empty because there is no number to divide by.
  EXPECT_TRUE(config.CanOpenChallengeChest(0));
  EXPECT_EQ(config.GetChallengeChestProgress(7), 1.0f);
  EXPECT_EQ(config.GetChallengeChestCountText(7), "");
  EXPECT_TRUE(LoggedWith(LogMessageType::Warning, "ChallengeChestStar 0"));
}

// The price and the cool-down must come from the same row: the first non-null one of the asked
// rarity.
TEST_F(GameConfigTest, StrengthenPricesAreTheFirstRowOfTheRarityClampedByLevel) {
  DudodGameConfig config;
  auto row = [](RareValue rare, std::vector<std::int32_t> prices, std::int32_t coolDown) {
    auto r = std::make_shared<ShopCardStrengthenPrice>();
    r->Rare = rare;
    r->Prices = std::move(prices);
    r->CoolDown = coolDown;
    return r;
  };
  // The leading null has to be skipped, the second Rare row {99} has to lose to the first, and the
  // Epic row has a cool-down but no prices, which separates an empty row from a missing one.
  config.MyCardStrengthen = {nullptr, row(RareValue::Rare, {10, 20, 30}, 60), row(RareValue::Rare, {99}, 99),
                             row(RareValue::Epic, {}, 5)};
  // Levels count from 1, so level 2 reads the second price, 20. Level 4 stays on the last price
  // and 0 on the first. INT_MIN is included because taking 1 off before clamping would overflow.
  const std::pair<std::int32_t, std::int32_t> levels[] = {{1, 10}, {2, 20}, {3, 30}, {4, 30}, {0, 10}, {INT_MIN, 10}};
  for (const auto& [level, price] : levels) EXPECT_EQ(config.GetStrengthenRing(RareValue::Rare, level), price) << level;
  EXPECT_EQ(config.GetStrengthenCD(RareValue::Rare), 60);
  EXPECT_EQ(config.GetStrengthenRing(RareValue::Epic, 1), 0) << "an empty row";
  EXPECT_EQ(config.GetStrengthenCD(RareValue::Epic), 5);
  EXPECT_EQ(config.GetStrengthenRing(RareValue::Legend, 1), 0) << "no row";
  EXPECT_EQ(config.GetStrengthenCD(RareValue::Legend), 0);
}

TEST_F(GameConfigTest, LostHotpotGoldIsByRarityClampedIntoTheList) {
  DudodGameConfig config;
  config.GoldClearLostHotpot = 7;
  // An empty list gives 0 and not GoldClearLostHotpot, although that is already set to 7.
  EXPECT_EQ(config.GetHotpotLostRemainGold(RareValue::Epic), 0) << "an empty list";
  config.HotpotLostRemainGold = {1, 2};
  EXPECT_EQ(config.GetHotpotLostRemainGold(RareValue::Normal), 1);
  // Legend has no entry of its own in a list of two and takes the last one.
  EXPECT_EQ(config.GetHotpotLostRemainGold(RareValue::Legend), 2);
  // Values outside the known rarities are not clamped like Legend; 4 and -1 both fall back to
  // GoldClearLostHotpot, which is 7.
  EXPECT_EQ(config.GetHotpotLostRemainGold(static_cast<RareValue>(4)), 7);
  EXPECT_EQ(config.GetHotpotLostRemainGold(static_cast<RareValue>(-1)), 7);
}

TEST_F(GameConfigTest, RecordsNamedByTheConfigurationResolveByKeyAndType) {
  DudodGameConfig config;
  auto epic = std::make_shared<CardLevelUpInfo>();
  epic->HotpotPeriodic = 4;
  data.Add("epic-table", epic);
  data.Add("pool-2", std::make_shared<RewardPoolEx>());
  data.Add("pool-1", std::make_shared<RewardPool>());  // another type under the key
  config.CardLevelUpEpic = "epic-table";
  // This key exists but names a RewardPool. A lookup of another type must answer null, as for an
  // absent key, and never hand back the wrong record.
  config.CardLevelUpRare = "pool-1";
  config.RingChestRewards = {"pool-1", "pool-2"};
  EXPECT_EQ(config.GetCardLevelUpInfo(RareValue::Epic), epic);
  EXPECT_EQ(config.GetHotpotPeriodic(RareValue::Epic), 4);
  EXPECT_EQ(config.GetCardLevelUpInfo(RareValue::Rare), nullptr);
  // The number getters turn a record that did not resolve into 0, so their callers need no null
  // check.
  EXPECT_EQ(config.GetCardPeriodic(RareValue::Rare), 0);
  EXPECT_EQ(config.GetCardLevelUpInfo(static_cast<RareValue>(9)), nullptr);
  EXPECT_EQ(config.GetRingChestRewardPool(1), nullptr) << "pool-1 is no RewardPoolEx";
  // Ring chests count from 1: chest 2 reads the second name, pool-2, and chest 50 is clamped to
  // the same one. The clamp works on the list of names; a name that fails to resolve, as for chest
  // 1, is not replaced by a neighbour.
  EXPECT_NE(config.GetRingChestRewardPool(2), nullptr);
  EXPECT_NE(config.GetRingChestRewardPool(50), nullptr) << "clamped to the last";
  config.RingChestRewards.clear();
  // With no names there is nothing to clamp to, so the result is null instead of a read outside
  // the list.
  EXPECT_EQ(config.GetRingChestRewardPool(1), nullptr);
}

TEST_F(GameConfigTest, PetSlotsOpenByTheirCurves) {
  DudodGameConfig config;
  EXPECT_EQ(config.GetOpenEquipPetSlotLevel<CurveStub>(0), 0) << "no curve";
  config.OpenEquipPetSlotLevel = "levels";
  config.OpenEquipPetSlotPrices = "prices";
  data.Add("levels", Testing::Curve({1, 5.9f, 12}));
  data.Add("prices", Testing::Curve({0, 100.25f, 200.5f}));
  EXPECT_EQ(config.GetOpenEquipPetSlotLevel<CurveStub>(1), 5) << "truncated";
  // The arguments are the first slot and the number of slots: slots 1 and 2 cost 100.25 + 200.5 =
  // 300.75, returned as 300. Slot 0 alone costs 0, and so does a count of 0.
  EXPECT_EQ(config.GetOpenEquipPetSlotPrice<CurveStub>(1, 2), 300) << "summed in float, then truncated";
  EXPECT_EQ(config.GetOpenEquipPetSlotPrice<CurveStub>(0, 1), 0);
  EXPECT_EQ(config.GetOpenEquipPetSlotPrice<CurveStub>(1, 0), 0);
}

// Weights 50, 30, 15, 5 over draws in [0, 100).
TEST(HotpotRarity, ADrawPicksTheRarityWhoseShareItFallsIn) {
  HotpotRareConfig config;
  config.HotpotRate_N = 50;
  config.HotpotRate_R = 30;
  config.HotpotRate_SR = 15;
  config.HotpotRate_SSR = 5;
  // Each border belongs to the next rarity, since a draw must be strictly below a weight to stop
  // there. 94.99 becomes 44.99 and then 14.99, still below 15 and so Epic; 95 becomes 15 and falls
  // through to Legend.
  const std::pair<float, RareValue> cases[] = {{0, RareValue::Normal},   {49.9f, RareValue::Normal},
                                               {50, RareValue::Rare},    {79.9f, RareValue::Rare},
                                               {80, RareValue::Epic},    {94.99f, RareValue::Epic},
                                               {95, RareValue::Legend},  {99, RareValue::Legend}};
  for (const auto& [draw, rare] : cases) EXPECT_EQ(PickHotpotRareValue(config, draw), rare) << draw;
  EXPECT_TRUE(HotpotRareExist(config));
}

// The weight-by-weight subtraction and a comparison with running sums part
// in the last bit of a float: with weights 0.3 and 0.1 a draw of exactly
// their float sum is Epic by running sums, but after taking 0.3 off what is
// left is below 0.1, so it is Rare.
TEST(HotpotRarity, TheWeightsAreTakenOffOneByOne) {
  HotpotRareConfig config;
  config.HotpotRate_N = 0.3f;
  config.HotpotRate_R = 0.1f;
  // Gives Epic a share for the running-sum reading to land in; with 0 here that reading would go
  // on to Legend.
  config.HotpotRate_SR = 1;
  const float draw = config.HotpotRate_N + config.HotpotRate_R;
  // If float arithmetic did not separate the two readings here, the check below would pass for
  // either of them, so the test stops instead.
  ASSERT_LT(draw - config.HotpotRate_N, config.HotpotRate_R) << "the fixture must tell the two readings apart";
  EXPECT_EQ(PickHotpotRareValue(config, draw), RareValue::Rare);
}

TEST(HotpotRarity, OnlyWeightsAboveZeroExistAndAllDrawsAreSeeded) {
  HotpotRareConfig config;
  EXPECT_FALSE(HotpotRareExist(config));
  config.HotpotRate_N = 1;
  Vessa::Helpers::SeededRandom seeded(7);
  SeededModelRandom random(seeded);
  // With HotpotRate_N as the only weight the sum is 1, and a draw in [0, 1) stays below it, so the
  // outcome does not depend on the seed.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GetRandomRareValue(config, random), RareValue::Normal);
  config.HotpotRate_N = 0;
  config.HotpotRate_SSR = 1;
  // A weight of 0 can never win, not even on a draw of 0, because 0 < 0 is false; the draw passes
  // Normal, Rare and Epic and ends at Legend.
  EXPECT_EQ(GetRandomRareValue(config, random), RareValue::Legend);
}

// Thirty character level rows.
TEST_F(GameConfigTest, CharacterLevelsFindTheirRowsExactlyOrClamped) {
  PlayerConfig config;
  // Clamping needs at least one row; without any the lookup gives null, and the two step getters
  // answer with their default of 10.
  EXPECT_EQ(config.GetCharLevelConfigMinMax(1), nullptr);
  EXPECT_EQ(config.GetPlayerGameStepLimit(1), 10) << "without rows";
  EXPECT_EQ(config.GetPlayerGameStepShield(1), 10);
  for (int level = 1; level <= 30; ++level) {
    auto row = std::make_shared<CharacterLevelConfig>();
    // The offsets 100 and 200 make each value name both its level and its field, so a wrong row or
    // a swapped field shows in the result.
    row->GameStep = 100 + level;
    row->StepShield = 200 + level;
    config.CharacterLevelConfigs.push_back(row);
  }
  EXPECT_EQ(config.CharacterLevelMax(), 30);
  // Level n is kept at index n - 1. The exact lookup gives null for a level outside 1 to 30,
  // whereas the MinMax one moves it to the nearest row.
  EXPECT_EQ(config.GetCharLevelConfig(30), config.CharacterLevelConfigs[29]);
  EXPECT_EQ(config.GetCharLevelConfig(31), nullptr);
  EXPECT_EQ(config.GetCharLevelConfig(0), nullptr);
  EXPECT_EQ(config.GetCharLevelConfig(INT_MIN), nullptr);
  EXPECT_EQ(config.GetCharLevelConfigMinMax(31), config.CharacterLevelConfigs[29]);
  EXPECT_EQ(config.GetCharLevelConfigMinMax(0), config.CharacterLevelConfigs[0]);
  EXPECT_EQ(config.GetPlayerGameStepLimit(5), 105);
  // The step getters use the clamped lookup: level 99 reads row 30, and 200 + 30 = 230.
  EXPECT_EQ(config.GetPlayerGameStepShield(99), 230);
}

TEST_F(GameConfigTest, TutorialLevelsAreTakenAsTheyStoodAtTheFirstTest) {
  PlayerConfig config;
  // The null entry must match neither a null question nor an empty string, both asked below.
  config.TutorialChallangeLevels = {"L1", std::nullopt, "L2"};
  // This first question builds the lookup set from the list. Whatever is added to the list
  // afterwards, like "L3", stays unknown to it.
  EXPECT_TRUE(config.ContainsTutorialChallengeLevel("L2"));
  EXPECT_FALSE(config.ContainsTutorialChallengeLevel("l2"));
  EXPECT_FALSE(config.ContainsTutorialChallengeLevel(std::string()));
  EXPECT_FALSE(config.ContainsTutorialChallengeLevel(std::nullopt));
  config.TutorialChallangeLevels.push_back("L3");
  EXPECT_FALSE(config.ContainsTutorialChallengeLevel("L3")) << "the set is not rebuilt";

  // Not data: a clone into a target keeps the target's set, and equality
  // does not look at it.
  auto source = std::make_shared<PlayerConfig>();
  source->TutorialChallangeLevels = {"S"};
  auto target = std::make_shared<PlayerConfig>();
  target->TutorialChallangeLevels = {"T"};
  // Has to come before the clone, because it builds the target's set from "T". Without this call
  // the set would first be built after cloning and would hold "S".
  EXPECT_TRUE(target->ContainsTutorialChallengeLevel("T"));
  Vessa::ObjectType::Clone(source, target);
  EXPECT_TRUE(target->ContainsTutorialChallengeLevel("T"));
  EXPECT_FALSE(target->ContainsTutorialChallengeLevel("S"));
  // After the clone both lists hold "S", while only the target has built a set, from "T". Equality
  // in this state shows that the set is left out of the comparison.
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(source), Vessa::Boxed(target)));
}

// Three openings: levels 1, 5 and 5, stars 10, 20 and 30.
TEST_F(GameConfigTest, TheChallengeChestFollowsItsRowOfOpenings) {
  PlayerConfig config;
  // Without rows there is no chest left to open, so the sequence counts as exhausted from the
  // start.
  EXPECT_TRUE(config.IsChallengeCatExhausted(0, 10)) << "no rows";
  EXPECT_EQ(config.GetChallengeCatStar(0), 0);
  for (auto [level, star] : {std::pair{1, 10}, std::pair{5, 20}, std::pair{5, 30}}) {
    auto row = std::make_shared<ChallengeCatConfig>();
    row->CharacterLevel = level;
    row->Star = star;
    config.ChallengeCatConfigs.push_back(row);
  }
  // Times is the number of chests already opened and so the index of the next row; that row sets
  // the level and the stars needed.
  struct Case {
    std::int32_t Times, Level, Stars;
    bool Open, Exhausted, Claimable;
  };
  // Exhausted has two causes: at times 1 the next row needs level 5, so level 4 fails even with 99
  // stars, and at times 3 the rows have run out. Too few stars or a closed event only block the
  // claim. A negative count reads the first row.
  const Case cases[] = {
      {0, 4, 10, true, false, true},   {0, 4, 9, true, false, false},  {0, 4, 10, false, false, false},
      {1, 4, 99, true, true, false},   {1, 5, 20, true, false, true},  {3, 9, 99, true, true, false},
      {-1, 1, 10, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("times " + std::to_string(c.Times) + ", level " + std::to_string(c.Level));
    EXPECT_EQ(config.IsChallengeCatExhausted(c.Times, c.Level), c.Exhausted);
    EXPECT_EQ(config.CanClaimChallengeChest(c.Times, c.Level, c.Stars, c.Open), c.Claimable);
  }
  // The star lookup clamps past the last row, where the exhausted test does not; a caller can
  // still show a number after the final chest.
  EXPECT_EQ(config.GetChallengeCatStar(7), 30) << "clamped";
}

TEST_F(GameConfigTest, TheRingChestBarNeverDividesByAMissingMark) {
  PlayerConfig config;
  config.CurrencyBankingMax = 200;
  config.CurrencyBankingStorageMax = 50;
  EXPECT_FLOAT_EQ(config.GetRingChestProgress(50), 0.25f);
  // 100 / 50 = 2: the storage bar may pass 1, so a caller drawing it has to limit the value
  // itself.
  EXPECT_FLOAT_EQ(config.GetCurrencyBankingStorageProgress(100), 2.0f);
  // A mark of 0 and a negative one are treated alike: the bar reads full, and no negative share
  // such as 50 / -1 comes out.
  config.CurrencyBankingMax = 0;
  config.CurrencyBankingStorageMax = -1;
  EXPECT_EQ(config.GetRingChestProgress(50), 1.0f);
  EXPECT_EQ(config.GetCurrencyBankingStorageProgress(50), 1.0f);
  EXPECT_TRUE(LoggedWith(LogMessageType::Warning, "CurrencyBankingMax 0"));
}

}  // namespace
}  // namespace Vavovi::Model
