// The statistics sums, the brief copy and the periodic counters that
// guarantee a rarity after enough tries.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "model/config/game_config.h"
#include "model/core/card_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/hotpot_info.h"
#include "model/player/statistics_records.h"
#include "testing/scripted_random.h"

namespace Vavovi::Model {
namespace {

using Testing::ScriptedRandom;

// Thresholds for the three counted rarities, once for hotpots and once for cards. A threshold of 0
// or less switches its rarity off. The designated initializers in the tests must keep this
// declaration order.
struct Periods {
  std::int32_t HotpotRare, HotpotEpic, HotpotLegend;
  std::int32_t CardRare, CardEpic, CardLegend;
  // These default to 0 so that a test which does not look at points can leave them out; 0 points
  // count as 1 when a card counter moves.
  std::int32_t PointsNormal = 0, PointsRare = 0, PointsEpic = 0, PointsLegend = 0;
};

// A game configuration whose four level-up tables carry the given periods.
class PeriodicRules : public ::testing::Test {
protected:
  // Builds a fresh configuration and refills the tables, so a test may call it again without
  // keeping old entries. It does not install the configuration as the default: a test either
  // passes config.get() or calls SetDefault after this.
  void Use(const Periods& p) {
    data.Clear();
    config = std::make_shared<DudodGameConfig>();
    config->CardLevelUpNormal = "lvN";
    config->CardLevelUpRare = "lvR";
    config->CardLevelUpEpic = "lvSR";
    config->CardLevelUpLegend = "lvSSR";
    // Normal has no counter of its own, so its table carries no periods, only the points that a
    // Normal hotpot adds to the card counters.
    Add("lvN", 0, 0, p.PointsNormal);
    Add("lvR", p.HotpotRare, p.CardRare, p.PointsRare);
    Add("lvSR", p.HotpotEpic, p.CardEpic, p.PointsEpic);
    Add("lvSSR", p.HotpotLegend, p.CardLegend, p.PointsLegend);
  }
  // The key must equal one of the four names set in Use, since the configuration holds only names
  // and the periods are found through them.
  void Add(const std::string& key, std::int32_t hotpot, std::int32_t card, std::int32_t points) {
    auto info = std::make_shared<CardLevelUpInfo>();
    info->HotpotPeriodic = hotpot;
    info->CardPeriodic = card;
    info->CardHotpotPoints = points;
    data.Add(key, info);
  }
  // The default configuration is shared by the whole process. Clearing it before and after each
  // test keeps the tests independent of their order, and the test without a configuration relies
  // on it.
  void SetUp() override { DudodGameConfig::SetDefault(nullptr); }
  void TearDown() override { DudodGameConfig::SetDefault(nullptr); }

  Testing::FakeModelData data;
  std::shared_ptr<DudodGameConfig> config;
};

// Expected values are written in the order Rare, Epic, Legend, although the counters are processed
// from Legend down. The defaulted comparison lets one EXPECT_EQ check all three.
struct Counters {
  std::int32_t Rare, Epic, Legend;
  bool operator==(const Counters&) const = default;
};
// Lifts the three hotpot counters out of the record, so a check also notices a counter that moved
// when it should have stayed.
Counters HotpotCounters(const PlayerPeriodicInfo& p) {
  return {p.HotpotPeriodicRare, p.HotpotPeriodicEpic, p.HotpotPeriodicLegend};
}
Counters CardCounters(const PlayerPeriodicInfo& p) {
  return {p.CardPeriodicRare, p.CardPeriodicEpic, p.CardPeriodicLegend};
}

// The comparison is strict: a counter equal to its period does not trigger. With a Rare period of
// 2, calls one and two give Normal and the third reaches 3, which grants Rare.
TEST_F(PeriodicRules, HotpotCallsMoveEveryTriedRarityUntilOneTriggers) {
  Use({.HotpotRare = 2, .HotpotEpic = 5, .HotpotLegend = 10, .CardRare = 0, .CardEpic = 0, .CardLegend = 0});
  struct Step {
    RareValue Granted;
    Counters After;
  };
  // Worked by hand: Legend, Epic, Rare each +1 per call until one passes
  // its threshold; the one that passes goes back to 0 and stops the call.
  const std::vector<Step> steps = {
      {RareValue::Normal, {1, 1, 1}}, {RareValue::Normal, {2, 2, 2}}, {RareValue::Rare, {0, 3, 3}},
      {RareValue::Normal, {1, 4, 4}}, {RareValue::Normal, {2, 5, 5}}, {RareValue::Epic, {2, 0, 6}},
      {RareValue::Rare, {0, 1, 7}},
  };
  // One record lives through all the steps, so each row depends on the rows before it. In call 6
  // Epic reaches 6, passes 5 and ends the call, which leaves Rare at 2; in call 7 Rare then
  // reaches 3 and triggers.
  PlayerPeriodicInfo p;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(p.IncreaseHotpotPeriodic(config.get()), steps[i].Granted) << "call " << i + 1;
    EXPECT_EQ(HotpotCounters(p), steps[i].After) << "call " << i + 1;
  }
}

TEST_F(PeriodicRules, HotpotLegendTriggersFirstAndStopsTheCall) {
  Use({.HotpotRare = 2, .HotpotEpic = 5, .HotpotLegend = 10, .CardRare = 0, .CardEpic = 0, .CardLegend = 0});
  PlayerPeriodicInfo p;
  // All three counters stand exactly on their thresholds, so one more step would make any of them
  // pass. Legend goes to 11 and is reset to 0, while Epic 5 and Rare 2 are not even increased.
  p.HotpotPeriodicLegend = 10;
  p.HotpotPeriodicEpic = 5;
  p.HotpotPeriodicRare = 2;
  EXPECT_EQ(p.IncreaseHotpotPeriodic(config.get()), RareValue::Legend);
  EXPECT_EQ(HotpotCounters(p), (Counters{2, 5, 0}));
}

TEST_F(PeriodicRules, ARarityThatIsOffNeverMovesNorTriggers) {
  Use({.HotpotRare = 2, .HotpotEpic = 0, .HotpotLegend = -3, .CardRare = 2, .CardEpic = 0, .CardLegend = -1});
  PlayerPeriodicInfo p;
  // The starting values already lie above the periods 0 and -3, so a bare comparison without the
  // check for an inactive rarity would grant Epic or Legend at once.
  p.HotpotPeriodicEpic = 7;
  p.HotpotPeriodicLegend = 9;
  p.CardPeriodicEpic = 7;
  p.CardPeriodicLegend = 9;
  for (int i = 0; i < 6; ++i) {
    const RareValue hotpot = p.IncreaseHotpotPeriodic(config.get());
    EXPECT_TRUE(hotpot == RareValue::Normal || hotpot == RareValue::Rare);
    // A Legend hotpot is passed so that the condition on the hotpot's rarity cannot be what holds
    // Legend back; only the negative period does.
    const RareValue card = p.IncreaseCardPeriodic(1, RareValue::Legend, config.get());
    EXPECT_TRUE(card == RareValue::Normal || card == RareValue::Rare);
  }
  EXPECT_EQ(p.HotpotPeriodicEpic, 7);
  EXPECT_EQ(p.HotpotPeriodicLegend, 9);
  EXPECT_EQ(p.CardPeriodicEpic, 7);
  EXPECT_EQ(p.CardPeriodicLegend, 9);
}

// Card counters differ from hotpot counters in two ways: they move by a number of points, and
// passing a threshold does not reset them. Legend also needs a hotpot above Normal before it can
// be granted.
TEST_F(PeriodicRules, CardPointsAndTheLegendCondition) {
  Use({.HotpotRare = 0, .HotpotEpic = 0, .HotpotLegend = 0, .CardRare = 2, .CardEpic = 5, .CardLegend = 10});
  struct Case {
    const char* Name;
    Counters Before;
    std::int32_t Points;
    RareValue Hotpot;
    RareValue Granted;
    Counters After;
  };
  // Each row runs Legend, Epic, Rare against 10, 5 and 2. With Legend at 10 and 1 point it reaches
  // 11: a Rare hotpot gets Legend and the others stay at 0, while a Normal hotpot goes on and
  // moves Epic and Rare to 1. In the last row Legend stays at the maximum instead of wrapping,
  // Epic stops at exactly 5, and Rare at 5 passes 2.
  const std::vector<Case> cases = {
      {"points below 1 count as 1", {0, 0, 0}, 0, RareValue::Normal, RareValue::Normal, {1, 1, 1}},
      {"negative points count as 1", {0, 0, 0}, -8, RareValue::Rare, RareValue::Normal, {1, 1, 1}},
      {"rare passes and is not reset", {0, 0, 0}, 3, RareValue::Normal, RareValue::Rare, {3, 3, 3}},
      {"a normal hotpot never grants legend, but legend still counts", {0, 0, 10}, 1, RareValue::Normal,
       RareValue::Normal, {1, 1, 11}},
      {"a rare hotpot grants legend and stops there", {0, 0, 10}, 1, RareValue::Rare, RareValue::Legend, {0, 0, 11}},
      {"epic stops before rare", {2, 5, 0}, 1, RareValue::Epic, RareValue::Epic, {2, 6, 1}},
      {"a counter at the top saturates", {0, 0, std::numeric_limits<std::int32_t>::max()}, 5, RareValue::Normal,
       RareValue::Rare, {5, 5, std::numeric_limits<std::int32_t>::max()}},
  };
  for (const auto& c : cases) {
    // A new record for each case, because the counters would otherwise carry over into the next
    // row.
    PlayerPeriodicInfo p;
    p.CardPeriodicRare = c.Before.Rare;
    p.CardPeriodicEpic = c.Before.Epic;
    p.CardPeriodicLegend = c.Before.Legend;
    EXPECT_EQ(p.IncreaseCardPeriodic(c.Points, c.Hotpot, config.get()), c.Granted) << c.Name;
    EXPECT_EQ(CardCounters(p), c.After) << c.Name;
  }
}

TEST_F(PeriodicRules, CardPointsComeFromTheHotpotRaritysTable) {
  // Thresholds of 100 are far above any points used here, so no rarity passes and all three
  // counters show the added points directly.
  Use({.HotpotRare = 0, .HotpotEpic = 0, .HotpotLegend = 0, .CardRare = 100, .CardEpic = 100, .CardLegend = 100,
       .PointsNormal = 2, .PointsRare = 3, .PointsEpic = 4, .PointsLegend = 0});
  // Legend's table holds 0 points and the value 9 has no table at all; both fall back to 1 point.
  const std::vector<std::pair<RareValue, std::int32_t>> cases = {
      {RareValue::Normal, 2}, {RareValue::Rare, 3}, {RareValue::Epic, 4}, {RareValue::Legend, 1},
      {static_cast<RareValue>(9), 1}};
  for (const auto& [rare, added] : cases) {
    PlayerPeriodicInfo p;
    p.IncreaseCardPeriodic(rare, config.get());
    EXPECT_EQ(CardCounters(p), (Counters{added, added, added})) << static_cast<int>(rare);
  }
}

// SetUp has removed the default, so the calls find no thresholds. They return Normal and leave the
// counters at 50 instead of counting on.
TEST_F(PeriodicRules, WithoutAGameConfigurationNothingIsGranted) {
  PlayerPeriodicInfo p;
  p.HotpotPeriodicRare = 50;
  p.CardPeriodicRare = 50;
  EXPECT_EQ(p.IncreaseHotpotPeriodic(), RareValue::Normal);
  EXPECT_EQ(p.IncreaseCardPeriodic(RareValue::Epic), RareValue::Normal);
  EXPECT_EQ(p.HotpotPeriodicRare, 50);
  EXPECT_EQ(p.CardPeriodicRare, 50);
}

TEST_F(PeriodicRules, TheFormsWithoutAConfigurationReadTheDefault) {
  Use({.HotpotRare = 1, .HotpotEpic = 0, .HotpotLegend = 0, .CardRare = 1, .CardEpic = 0, .CardLegend = 0});
  // This must follow Use, which replaces the configuration object. With periods of 1 and counters
  // at 1, a single call reaches 2 and passes.
  DudodGameConfig::SetDefault(config);
  PlayerPeriodicInfo p;
  p.HotpotPeriodicRare = 1;
  p.CardPeriodicRare = 1;
  EXPECT_EQ(p.IncreaseHotpotPeriodic(), RareValue::Rare);
  EXPECT_EQ(p.IncreaseCardPeriodic(1, RareValue::Normal), RareValue::Rare);
}

// A reset needs no configuration, so Use is not called. Normal and a value outside the rarities
// have no counter and change nothing.
TEST_F(PeriodicRules, ResetsTouchOneCounterOnly) {
  const std::vector<std::pair<RareValue, Counters>> cases = {
      {RareValue::Normal, {1, 2, 3}},
      {RareValue::Rare, {0, 2, 3}},
      {RareValue::Epic, {1, 0, 3}},
      {RareValue::Legend, {1, 2, 0}},
      {static_cast<RareValue>(4), {1, 2, 3}},
  };
  for (const auto& [rare, after] : cases) {
    PlayerPeriodicInfo p;
    p.HotpotPeriodicRare = p.CardPeriodicRare = 1;
    p.HotpotPeriodicEpic = p.CardPeriodicEpic = 2;
    p.HotpotPeriodicLegend = p.CardPeriodicLegend = 3;
    p.ResetHotpotPeriodic(rare);
    EXPECT_EQ(HotpotCounters(p), after) << static_cast<int>(rare);
    // Checked between the two resets, to show that resetting a hotpot counter leaves the card
    // counter of the same rarity alone.
    EXPECT_EQ(CardCounters(p), (Counters{1, 2, 3}));
    p.ResetCardPeriodic(rare);
    EXPECT_EQ(CardCounters(p), after) << static_cast<int>(rare);
  }
}

// The draws go Rare, Epic, Legend for hotpots and then the same for cards. A rarity that is off
// still takes a draw, with bound 0 even for a period of -4, so the number of draws does not depend
// on the configuration.
TEST_F(PeriodicRules, InitialValuesDrawOncePerCounterInTheirOrder) {
  Use({.HotpotRare = 2, .HotpotEpic = 5, .HotpotLegend = 10, .CardRare = 3, .CardEpic = 0, .CardLegend = -4});
  ScriptedRandom rnd;
  rnd.Ints = {1, 4, 9, 2, 0, 0};
  PlayerPeriodicInfo p;
  // Nonzero beforehand, so the zeros expected below prove that the counters are overwritten and
  // not merely left as they were.
  p.CardPeriodicEpic = 6;
  p.CardPeriodicLegend = 6;
  p.InitializeRandomValue(rnd, config.get());
  EXPECT_EQ(rnd.Draws, 6);
  EXPECT_EQ(rnd.Bounds, (std::vector<std::int32_t>{2, 5, 10, 3, 0, 0}));
  EXPECT_EQ(HotpotCounters(p), (Counters{1, 4, 9}));
  // A rarity that is off starts at 0 whatever the draw.
  EXPECT_EQ(CardCounters(p), (Counters{2, 0, 0}));
}

TEST_F(PeriodicRules, InitialValuesFromTheSeededGeneratorStayBelowTheirThresholds) {
  Use({.HotpotRare = 2, .HotpotEpic = 5, .HotpotLegend = 10, .CardRare = 3, .CardEpic = 7, .CardLegend = 1});
  for (const std::int32_t seed : {1, 42, 20261228}) {
    Vessa::Helpers::SeededRandom rnd(seed);
    // A twin with the same seed is advanced by six plain steps. If the next numbers of both agree,
    // the initialization consumed exactly six steps of the real generator.
    Vessa::Helpers::SeededRandom reference(seed);
    PlayerPeriodicInfo p;
    SeededModelRandom source(rnd);
    p.InitializeRandomValue(source, config.get());
    for (int i = 0; i < 6; ++i) reference.NextInt();
    EXPECT_EQ(rnd.NextInt(), reference.NextInt()) << "six draws, seed " << seed;
    EXPECT_TRUE(p.HotpotPeriodicRare >= 0 && p.HotpotPeriodicRare < 2);
    EXPECT_TRUE(p.HotpotPeriodicEpic >= 0 && p.HotpotPeriodicEpic < 5);
    EXPECT_TRUE(p.HotpotPeriodicLegend >= 0 && p.HotpotPeriodicLegend < 10);
    EXPECT_TRUE(p.CardPeriodicRare >= 0 && p.CardPeriodicRare < 3);
    EXPECT_TRUE(p.CardPeriodicEpic >= 0 && p.CardPeriodicEpic < 7);
    // A period of 1 leaves 0 as the only value below the threshold.
    EXPECT_EQ(p.CardPeriodicLegend, 0);
  }
}

// ---- statistics ----

TEST(PlayerStatsRules, AddFromSumsAllButTheRecordsOwnCounters) {
  // The values are chosen so that a sum and an untouched field cannot be confused: BattleTimes
  // becomes 1 + 3 = 4, while the shop chest, debug battle and challenge counters stay at 1 despite
  // the 5 on the other side. The list of most used cards is not merged either.
  PlayerStatsInfo mine;
  mine.BattleTimes = 1;
  mine.ShopOpenChestTimes = 1;
  mine.BattleDebugTimes = 1;
  mine.ChallengeNpcSuccessTimes = 1;
  mine.ChallengeNpcFailTimes = 1;
  mine.HighestRank = 100;
  mine.StarChestAds = 2;
  mine.OnlineTimeSpan = std::numeric_limits<std::int64_t>::max();
  mine.CardUsedMost = {"a"};
  PlayerStatsInfo other;
  other.BattleTimes = 3;
  other.ShopOpenChestTimes = 5;
  other.BattleDebugTimes = 5;
  other.ChallengeNpcSuccessTimes = 5;
  other.ChallengeNpcFailTimes = 5;
  other.HighestRank = 20;
  other.StarChestAds = 3;
  other.OnlineTimeSpan = 1;
  other.CardUsedMost = {"b", "c"};
  mine.AddFrom(other);
  EXPECT_EQ(mine.BattleTimes, 4);
  EXPECT_EQ(mine.ShopOpenChestTimes, 1);
  EXPECT_EQ(mine.BattleDebugTimes, 1);
  EXPECT_EQ(mine.ChallengeNpcSuccessTimes, 1);
  EXPECT_EQ(mine.ChallengeNpcFailTimes, 1);
  EXPECT_EQ(mine.HighestRank, 120);
  EXPECT_EQ(mine.StarChestAds, 5);
  EXPECT_EQ(mine.OnlineTimeSpan, std::numeric_limits<std::int64_t>::min()) << "wraps";
  EXPECT_EQ(mine.CardUsedMost, (std::vector<Vessa::NullableString>{"a"}));
}

TEST(PlayerStatsRules, AddHotpotCountsByTheKindsRarity) {
  Testing::FakeModelData data;
  auto epic = std::make_shared<HotpotInfo>();
  epic->Rare = RareValue::Epic;
  data.Add("epicPot", epic);
  struct Case {
    const char* Key;
    bool Grab;
    std::int64_t Obtains, EpicObtains, Grabs, EpicGrabs, RareAll;
  };
  // A key without a record still counts in the totals but in no rarity. A grab is counted as an
  // obtain as well, so epicPot with Grab set raises four counters.
  const std::vector<Case> cases = {
      {"unknown", true, 1, 0, 1, 0, 0},
      {"unknown", false, 1, 0, 0, 0, 0},
      {"epicPot", false, 1, 1, 0, 0, 0},
      {"epicPot", true, 1, 1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    PlayerStatsInfo s;
    s.AddHotpot(Vessa::NullableString(c.Key), c.Grab);
    EXPECT_EQ(s.HotpotObtains, c.Obtains) << c.Key << c.Grab;
    EXPECT_EQ(s.HotpotEpicObtains, c.EpicObtains) << c.Key << c.Grab;
    EXPECT_EQ(s.HotpotGrabs, c.Grabs) << c.Key << c.Grab;
    EXPECT_EQ(s.HotpotEpicGrabs, c.EpicGrabs) << c.Key << c.Grab;
    EXPECT_EQ(s.HotpotRareObtains + s.HotpotLegendObtains + s.HotpotRareGrabs + s.HotpotLegendGrabs, c.RareAll);
  }
  // The overload that takes a rarity needs no record. Both calls add to the total of 2, but only
  // the first counts as a grab.
  PlayerStatsInfo s;
  s.AddHotpot(RareValue::Legend, true);
  s.AddHotpot(RareValue::Rare, false);
  EXPECT_EQ(s.HotpotObtains, 2);
  EXPECT_EQ(s.HotpotLegendGrabs, 1);
  EXPECT_EQ(s.HotpotRareObtains, 1);
  EXPECT_EQ(s.HotpotRareGrabs, 0);
}

// The brief record combines Epic and Legend into its big hotpot numbers: 2 + 1 = 3 obtained and 1
// + 1 = 2 grabbed. PurchaseTimes keeps all 64 bits; its low half is 0 here, so a narrowed copy
// would be noticed.
TEST(PlayerStatsRules, BriefCopyTakesLow32BitsAndReportsNumberChangesOnly) {
  PlayerStatsInfo s;
  s.BattleTimes = 0x100000005;  // low 32 bits: 5
  s.WinTimes = 4;
  s.HotpotObtains = 9;
  s.HotpotGrabs = 3;
  s.HotpotOpenTimes = 7;
  s.HotpotEpicObtains = 2;
  s.HotpotLegendObtains = 1;
  s.HotpotEpicGrabs = 1;
  s.HotpotLegendGrabs = 1;
  s.HighestRank = 900;
  s.AdWatchTimes = 11;
  s.PurchaseTimes = 0x200000000;
  s.DiamondIncome = 40;
  s.DiamondCharge = 30;
  s.DiamondConsume = 0xFFFFFFFF;  // low 32 bits: -1
  s.CardUsedMost = {"p1", "p2"};
  PlayerBriefInfo b;
  EXPECT_TRUE(b.CopyFrom(s));
  EXPECT_EQ(b.BattleTimes, 5);
  EXPECT_EQ(b.WinTimes, 4);
  EXPECT_EQ(b.HotpotObtainTimes, 9);
  EXPECT_EQ(b.HotpotGrabTimes, 3);
  EXPECT_EQ(b.HotpotCookTimes, 7);
  EXPECT_EQ(b.BigHotpotObtainTimes, 3);
  EXPECT_EQ(b.BigHotpotGrabTimes, 2);
  EXPECT_EQ(b.HighestRank, 900);
  EXPECT_EQ(b.AdWatchTimes, 11);
  EXPECT_EQ(b.PurchaseTimes, 0x200000000);
  EXPECT_EQ(b.GemsObtained, 40);
  EXPECT_EQ(b.GemsCharge, 30);
  EXPECT_EQ(b.GemsSpent, -1);
  EXPECT_EQ(b.CardUsedMost, s.CardUsedMost);

  b.CardUsedMost = {"other"};
  EXPECT_FALSE(b.CopyFrom(s)) << "the list is replaced but is no change";
  EXPECT_EQ(b.CardUsedMost, s.CardUsedMost);

  // After the copy above the numbers are equal, so this single increment is the only possible
  // cause of the reported change.
  s.PurchaseTimes += 1;
  EXPECT_TRUE(b.CopyFrom(s)) << "the 64-bit purchase count counts as a change";
}

// CompareSet raises the flag on a difference and never lowers it, so one flag can run through a
// series of fields and tell at the end whether any of them changed.
TEST(PlayerStatsRules, CompareSetKeepsAnEarlierChange) {
  bool changed = false;
  std::int32_t out = 3;
  PlayerBriefInfo::CompareSet(3, out, changed);
  EXPECT_FALSE(changed);
  PlayerBriefInfo::CompareSet(4, out, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(out, 4);
  PlayerBriefInfo::CompareSet(4, out, changed);
  EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace Vavovi::Model
