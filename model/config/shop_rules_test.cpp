// The shop's rules on the player's records: card levels and their
// cooldown, chests, cooking, promotions, the daily sign-in, computer
// opponents' names and the season pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "model/config/config_test_support_test.h"
#include "model/config/match_config.h"
#include "model/config/season_config.h"
#include "model/config/shop_rules.h"
#include "model/pets/pet_info.h"
#include "testing/scripted_random.h"

namespace Vavovi::Model {
namespace {

using Vessa::DateTime;
using Vessa::TimeSpan;

// A fixed instant keeps the results independent of the machine's clock. It falls on the same UTC
// day as todayEarly in the daily sign-in test, which relies on that.
const DateTime kNow(2026, 12, 28, 10, 30, 0, 0, Vessa::DateTimeKind::Utc);

// Shares one small shop among the tests: petR has both a level price row and a strengthen row,
// petSR exists but has neither, and a key such as "nobody" resolves to no pet. Together they reach
// each way a row lookup can end.
class ShopRulesTest : public Testing::ConfigTest {
protected:
  void SetUp() override {
    // The base fixture is set up before anything is added to data.
    ConfigTest::SetUp();
    auto rare = std::make_shared<PetInfo>();
    rare->Rare = RareValue::Rare;
    data.Add("petR", rare);
    auto epic = std::make_shared<PetInfo>();
    epic->Rare = RareValue::Epic;
    data.Add("petSR", epic);
    auto row = std::make_shared<ShopCardPriceConfigB>();
    row->Rare = RareValue::Rare;
    row->Count = 5;
    row->Prices = 100;
    // The leading null checks that the row search skips empty entries. It also puts the real row
    // at index 1, where the price overflow test edits it.
    shop.ShopCardPrices = {nullptr, row};
    auto strengthen = std::make_shared<ShopCardStrengthenPrice>();
    strengthen->Rare = RareValue::Rare;
    strengthen->Prices = {10, 20, 30};
    strengthen->CoolDown = 60;
    shop.ShopStrengthenPrices = {strengthen};
    // At a rate of 60 a started minute costs a whole diamond: 60 s is 1 and 61 s is 2.
    shop.DiamondCDTimeRate = 60;
    shop.DiamondTimeRate = 60;
  }
  // Builds a card with just its key and purchase count. The cooldown stamps keep their defaults,
  // which the cooldown test uses as a card that was not yet put in cooldown.
  static ShopCardItem Card(const char* key, std::int32_t times) {
    ShopCardItem item;
    item.Card = key;
    item.Times = times;
    return item;
  }
  ShopConfig shop;
};

TEST_F(ShopRulesTest, CardLevelsCostTheirRankTimesTheBasePrice) {
  struct Case {
    const char* Pet;
    std::int32_t Times, Count, Gold;
  };
  // Times is what was already bought, Count what is asked for now. The row allows 5, so Times 0
  // with Count 5 is the largest purchase that still passes.
  const std::vector<Case> cases = {
      {"petR", 2, 3, 1200},   // 300 + 400 + 500
      {"petR", 2, 1, 300},
      {"petR", 0, 5, 1500},   // 100 + ... + 500
      {"petR", 2, 4, -1},     // only 3 purchases left
      {"petR", 2, 0, 0},
      {"petR", 2, -3, 0},
      {"petSR", 0, 1, -1},    // no price row of its rarity
      {"nobody", 0, 1, -1},   // no pet
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetLevelGold(Card(c.Pet, c.Times), shop, c.Count), c.Gold) << c.Pet << " " << c.Times << "+" << c.Count;
  // 5 allowed minus 2 bought leaves 3. The other two cards have no price row, so their Times of 2
  // plays no part.
  EXPECT_EQ(GetLevelUpRemainTimes(Card("petR", 2), shop), 3);
  EXPECT_EQ(GetLevelUpRemainTimes(Card("petSR", 2), shop), 0);
  EXPECT_EQ(GetLevelUpRemainTimes(Card("nobody", 2), shop), 0);
}

TEST_F(ShopRulesTest, ACardPriceBeyondTheIntegersCannotBePaid) {
  // 1e9 × (1 + 2 + 3) is 6e9: a 32-bit product would wrap to 1705032704.
  shop.ShopCardPrices[1]->Prices = 1000000000;
  // Lifts the purchase limit out of the way, so that the -1 for the next two purchases comes from
  // the price and not from the count.
  shop.ShopCardPrices[1]->Count = 2147483647;
  EXPECT_EQ(GetLevelGold(Card("petR", 0), shop, 3), -1);
  EXPECT_EQ(GetLevelGold(Card("petR", 0), shop, 2), -1);  // 3e9
  EXPECT_EQ(GetLevelGold(Card("petR", 0), shop, 1), 1000000000);
  // The sum is 2147483648, one above Count. Added in 32 bits it could wrap to a negative number
  // and slip under the limit.
  EXPECT_EQ(GetLevelGold(Card("petR", 2147483647), shop, 1), -1) << "Times + count past 32 bits";
}

TEST_F(ShopRulesTest, StrengthenGoldReadsTheClampedLevel) {
  // Level 9 gives index 8, held to the last index 2 and so 30; level -4 gives index -5, held to 0
  // and so 10.
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{-4, 10}, {0, 10}, {1, 10}, {2, 20}, {3, 30},
                                                                    {9, 30}};
  for (const auto& [lv, gold] : cases) EXPECT_EQ(GetStrengthenGold(Card("petR", 0), shop, lv), gold) << lv;
  EXPECT_EQ(GetStrengthenGold(Card("petSR", 0), shop, 1), -1);
  EXPECT_EQ(GetStrengthenGold(Card("nobody", 0), shop, 1), -1);
  // Empties the row the fixture holds, so this check has to come after those that read its prices.
  shop.ShopStrengthenPrices[0]->Prices.clear();
  EXPECT_EQ(GetStrengthenGold(Card("petR", 0), shop, 1), 0);
}

// The steps build on one item: it starts without a cooldown, gets one of 60 s at kNow, and has it
// cleared 5 s later.
TEST_F(ShopRulesTest, StrengthenCooldownRunsFromNow) {
  ShopCardItem item = Card("petR", 0);
  EXPECT_FALSE(IsInCD(item, kNow)) << "never put in cooldown";
  UpdateCoolDownTimeStamp(item, shop, kNow);
  EXPECT_EQ(item.CDStartTimeStamp, kNow);
  EXPECT_EQ(item.CDEndTimeStamp, kNow.AddSeconds(60));
  EXPECT_TRUE(IsInCD(item, kNow.AddSeconds(59)));
  EXPECT_FALSE(IsInCD(item, kNow.AddSeconds(60))) << "over at its end";
  EXPECT_EQ(GetClearCDDiamond(item, shop, kNow), 1);
  // Asking 30 s before the start leaves 60 + 30 = 90 s, and the half-used second minute is charged
  // in full.
  EXPECT_EQ(GetClearCDDiamond(item, shop, kNow - TimeSpan::FromSeconds(30)), 2) << "90 s at 60 a diamond";
  EXPECT_EQ(GetClearCDDiamond(item, shop, kNow.AddSeconds(61)), 0) << "past";
  // Clearing moves the end from 60 s to 5 s after kNow. The check at that same instant passes
  // because the end must be strictly later than now.
  ClearCoolDownTimeStamp(item, kNow.AddSeconds(5));
  EXPECT_FALSE(IsInCD(item, kNow.AddSeconds(5)));
  EXPECT_FALSE(IsInCD(item, kNow.AddSeconds(6)));

  // A pet without a strengthen row must leave the stamps alone; writing now into them would show
  // up as a nonzero end.
  ShopCardItem epic = Card("petSR", 0);
  UpdateCoolDownTimeStamp(epic, shop, kNow);
  EXPECT_EQ(epic.CDEndTimeStamp.Ticks(), 0) << "no strengthen row: unchanged";
}

// The cooldown row with no limit shows the two results are independent: buying is refused although
// the limit is not exceeded.
TEST_F(ShopRulesTest, ChestPurchasesByLimitAndCooldown) {
  struct Case {
    std::int32_t Limit, Bought, CoolDownSeconds;
    bool CanBuy, Exceeded;
  };
  const std::vector<Case> cases = {
      {0, 50, 0, true, false},   // no limit
      {-1, 50, 0, true, false},  // no limit
      {2, 1, 0, true, false},
      {2, 2, 0, false, true},
      {2, 3, 0, false, true},
      {0, 0, 10, false, false},  // in cooldown
      {2, 0, -10, true, false},  // cooldown over
  };
  for (const auto& c : cases) {
    ShopChestConfig config;
    config.DailyCountLimit = c.Limit;
    PlayerShopChestItem item;
    item.BuyCount = c.Bought;
    // An offset of 0 puts the end exactly at kNow, which already counts as over, so those rows
    // test the limit alone.
    item.CoolDownEndTime = kNow.AddSeconds(c.CoolDownSeconds);
    EXPECT_EQ(CanBuy(item, config, kNow), c.CanBuy) << c.Limit << " " << c.Bought << " " << c.CoolDownSeconds;
    EXPECT_EQ(IsTimesLimitExceeded(item, config), c.Exceeded) << c.Limit << " " << c.Bought;
  }
}

TEST_F(ShopRulesTest, ChestAdsServeOnlyTheFirstPaidPurchase) {
  struct Case {
    bool Ads;
    CurrencyTypes Currency;
    std::int32_t Value, Bought;
    bool Price, AdDisabled;
  };
  // Price is the expected RequireCurrency. The last two rows lack a price for different reasons,
  // no currency and a Value of 0, and both keep their ads after 3 purchases.
  const std::vector<Case> cases = {
      {false, CurrencyTypes::Diamond, 10, 0, true, true},
      {true, CurrencyTypes::Diamond, 10, 0, true, false},
      {true, CurrencyTypes::Diamond, 10, 1, true, true},
      {true, CurrencyTypes::None, 10, 3, false, false},
      {true, CurrencyTypes::Gold, 0, 3, false, false},
  };
  for (const auto& c : cases) {
    ShopChestConfig config;
    config.RequireAds = c.Ads;
    config.Currency = c.Currency;
    config.Value = c.Value;
    PlayerShopChestItem item;
    item.BuyCount = c.Bought;
    EXPECT_EQ(RequireCurrency(config), c.Price);
    EXPECT_EQ(GetAdDisabled(item, config), c.AdDisabled) << c.Ads << " " << c.Value << " " << c.Bought;
  }
}

// Ticks are ten million to the second. The span is first cut to whole seconds and then rounded up
// to diamonds, so 59.9 s becomes 59 s and costs 1, while 61 s costs 2.
TEST_F(ShopRulesTest, CookingFinishesForItsWholeSecondsLeft) {
  CookingSlotItem slot;
  const std::vector<std::pair<std::int64_t, std::int32_t>> cases = {
      {599'000'000, 1},   // 59.9 s counts as 59
      {610'000'000, 2},   // 61 s
      {0, 0},
      {-50'000'000, 0},   // finished
  };
  for (const auto& [ticks, diamonds] : cases) {
    slot.FinishTime = kNow + TimeSpan(ticks);
    EXPECT_EQ(ConvertDiamondFromRestTime(slot, shop, kNow), diamonds) << ticks;
  }
}

TEST_F(ShopRulesTest, PromotionsEndWhenBoughtOrPastTheirEnd) {
  struct Case {
    bool Purchased, HasEnd;
    std::int64_t EndOffset;
    bool Ended, Available;
  };
  // A purchase ends the offer even with 100 s left. Without HasEndTime an end 100 s in the past is
  // ignored, and an offset of 0 meets the strict comparisons on both sides, giving false twice.
  const std::vector<Case> cases = {
      {true, true, 100, true, false},  {true, false, 0, true, false},    {false, false, -100, false, true},
      {false, true, 100, false, true}, {false, true, -100, true, false}, {false, true, 0, false, false},
  };
  for (const auto& c : cases) {
    PromotionItem p;
    p.Purchased = c.Purchased;
    p.HasEndTime = c.HasEnd;
    p.EndTime = kNow.AddSeconds(c.EndOffset);
    EXPECT_EQ(GetIsEnded(p, kNow), c.Ended) << c.Purchased << c.HasEnd << c.EndOffset;
    EXPECT_EQ(GetIsAvailable(p, kNow), c.Available) << c.Purchased << c.HasEnd << c.EndOffset;
  }
}

// The two instants are only two minutes apart but on different UTC days, so a rule that waited for
// 24 hours to pass would fail here.
TEST_F(ShopRulesTest, DailySignByIndexAndCalendarDay) {
  // Seven rewards make 0 to 6 the valid indexes; a Current of 7 means each of them has been taken.
  shop.DailySignRewards.resize(7);
  const DateTime yesterdayLate(2026, 12, 27, 23, 59, 0, 0, Vessa::DateTimeKind::Utc);
  const DateTime todayEarly(2026, 12, 28, 0, 1, 0, 0, Vessa::DateTimeKind::Utc);
  struct Case {
    std::int32_t Current;
    DateTime Last;
    std::int32_t Index;
    RewardClaimState State;
  };
  // Index is compared with Current first: below it is Claimed, above it cannot be claimed yet.
  // Only when they are equal does the day of the last sign-in decide.
  const std::vector<Case> cases = {
      {3, yesterdayLate, 3, RewardClaimState::CanClaim},
      {3, todayEarly, 3, RewardClaimState::CanNotClaim},
      {3, todayEarly, 2, RewardClaimState::Claimed},
      {3, yesterdayLate, 4, RewardClaimState::CanNotClaim},
      {7, yesterdayLate, 7, RewardClaimState::CanNotClaim},  // past the last reward
      {-1, yesterdayLate, -1, RewardClaimState::CanNotClaim},
  };
  for (const auto& c : cases) {
    const DailySignCounters counters{c.Current, c.Last};
    EXPECT_EQ(shop.GetDailySignRewardState(&counters, todayEarly, c.Index), c.State) << c.Current << " " << c.Index;
  }
  EXPECT_EQ(shop.GetDailySignRewardState(nullptr, todayEarly, 0), RewardClaimState::CanNotClaim);

  // Claimable needs both a reward left and a last sign-in on an earlier day. signedToday fails on
  // the day, finished on the reward count.
  const DailySignCounters signedYesterday{3, yesterdayLate};
  const DailySignCounters signedToday{3, todayEarly};
  const DailySignCounters finished{7, yesterdayLate};
  EXPECT_TRUE(shop.GetDailySignClaimable(&signedYesterday, todayEarly));
  EXPECT_FALSE(shop.GetDailySignClaimable(&signedToday, kNow));
  EXPECT_FALSE(shop.GetDailySignClaimable(&finished, kNow));
  EXPECT_FALSE(shop.GetDailySignClaimable(nullptr, kNow));
  EXPECT_TRUE(shop.GetDailySignFinished(&finished));
  EXPECT_FALSE(shop.GetDailySignFinished(&signedToday));
  EXPECT_FALSE(shop.GetDailySignFinished(nullptr));
}

using Testing::ScriptedRandom;

TEST_F(ShopRulesTest, FakePlayerNamesAreOneDrawBelowTenThousand) {
  // The scripted source hands back 42 and records the bound it was asked for, so a single entry of
  // 10000 proves both the range and the number of draws.
  ScriptedRandom scripted({42});
  EXPECT_EQ(MatchConfig::GetRandomFakePlayerName(scripted), "42");
  EXPECT_EQ(scripted.Bounds, std::vector<std::int32_t>{10000});
  Vessa::Helpers::SeededRandom rnd(7);
  // Two generators with the same seed stay in step only while they draw equally often. After one
  // draw on the reference, equal next values show that the name used exactly one.
  Vessa::Helpers::SeededRandom reference(7);
  SeededModelRandom source(rnd);
  const std::string name = MatchConfig::GetRandomFakePlayerName(source);
  reference.NextInt();
  EXPECT_EQ(rnd.NextInt(), reference.NextInt()) << "one draw";
  ASSERT_FALSE(name.empty());
  EXPECT_LT(std::stoi(name), 10000);
  // The number is written without leading zeros, so 42 is "42" and not "0042".
  EXPECT_TRUE(name == "0" || name[0] != '0') << name;
}

TEST_F(ShopRulesTest, SeasonPassNeedsAPurchasedPromotionOfItsProduct) {
  SeasonConfig season;
  season.SeasonPassProduct = "pass";
  auto offered = std::make_shared<PromotionItem>();
  offered->ProductName = "pass";
  auto bought = std::make_shared<PromotionItem>();
  bought->ProductName = "pass";
  bought->Purchased = true;
  auto other = std::make_shared<PromotionItem>();
  other->ProductName = "other";
  other->Purchased = true;
  const std::vector<std::shared_ptr<PromotionItem>> none;
  // Covers what must not count as a pass: an empty entry, the right product not yet bought, and a
  // bought promotion of another product.
  const std::vector<std::shared_ptr<PromotionItem>> onlyOffered = {nullptr, offered, other};
  // The unpurchased entry comes first, so the search has to go on past it to find the purchased
  // one.
  const std::vector<std::shared_ptr<PromotionItem>> withBought = {offered, bought};
  EXPECT_FALSE(season.GetSeasonPassPurchased(nullptr));
  EXPECT_FALSE(season.GetSeasonPassPurchased(&none));
  EXPECT_FALSE(season.GetSeasonPassPurchased(&onlyOffered));
  EXPECT_TRUE(season.GetSeasonPassPurchased(&withBought));
  season.SeasonPassProduct = "";
  EXPECT_FALSE(season.GetSeasonPassPurchased(&withBought));
}

// The argument picks the curve's factor by index, here 1 at index 0 and 2.5 at index 1. An index
// past the end uses the last factor, so 9 gives 7 × 2.5 = 17.5.
TEST_F(ShopRulesTest, IslandBattleAmountsScaleByTheRewardCurve) {
  ResourceIslandRewardItem item;
  item.BattleGold = 12.9f;
  item.BattleRing = 3;
  item.BattleDiamond = 1.5f;
  item.BattleExp = 7;
  EXPECT_EQ(item.GetBattleGold<Testing::CurveStub>(4), 12) << "no curve: the amount truncated";
  item.LevelUps = "curve";
  data.Add("curve", Testing::Curve({1, 2.5f}));
  // The fraction is dropped after multiplying. Truncating 12.9 first would give 12 × 2.5 = 30
  // instead of 32.
  EXPECT_EQ(item.GetBattleGold<Testing::CurveStub>(1), 32);  // 12.9 × 2.5 = 32.25
  EXPECT_EQ(item.GetBattleRing<Testing::CurveStub>(0), 3);
  EXPECT_EQ(item.GetBattleDiamond<Testing::CurveStub>(1), 3);  // 3.75
  EXPECT_EQ(item.GetBattleExp<Testing::CurveStub>(9), 17);     // 17.5
}

}  // namespace
}  // namespace Vavovi::Model
