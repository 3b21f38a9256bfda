// The shop configuration's diamond prices, product look-ups and daily advert
// rewards.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/config/config_test_support_test.h"
#include "model/config/shop_config.h"
#include "model/config/test_records_test.h"
#include "model/core/model.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;
using Vessa::LogMessageType;

// Adds nothing to ConfigTest; it gives these tests a suite name of their own.
class ShopConfigTest : public ConfigTest {};

constexpr std::int32_t kUnpayable = ShopConfig::UnpayableDiamonds;

// ceiling((float)amount ÷ rate); nothing to pay below 1; a rate that data
// left at 0 (or set below it, or not a number) used to divide by it: now no
// player can pay the price.
TEST_F(ShopConfigTest, AmountsConvertToDiamondsRoundedUp) {
  // One row: the rate given to all five rate fields, the amount to convert and the price expected
  // from every conversion.
  struct Case {
    float Rate;
    std::int32_t Amount, Diamonds;
  };
  // Compares false with everything, so this row fails if the rate check is turned into a plain
  // "rate <= 0".
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rows cover exact and rounded-up divisions (10 / 10 is 1, 11 / 10 becomes 2), a rate below
  // 1 (3 / 0.5 is 6) and amounts with nothing to pay, which stay 0 even at a rate of 0. 16777217
  // has no exact float and becomes 16777216. The last row has a positive rate, but its quotient of
  // about 5e30 does not fit an int32.
  const Case cases[] = {
      {10, 1, 1},           {10, 10, 1},          {10, 11, 2},        {0.5f, 3, 6},
      {10, 0, 0},           {10, -5, 0},          {0, 0, 0},          {1, 16777217, 16777216},  // the float's 24 bits
      {0, 5, kUnpayable},   {-2, 5, kUnpayable},  {nan, 5, kUnpayable}, {1e-30f, 5, kUnpayable},  // beyond int32
  };
  for (const Case& c : cases) {
    // Names the row in a failure message. to_string prints six decimals, so the rate 1e-30 shows
    // as 0.000000; the amount and the row's expected price help to tell rows apart.
    SCOPED_TRACE("rate " + std::to_string(c.Rate) + ", amount " + std::to_string(c.Amount));
    ShopConfig shop;
    shop.DiamondGoldRate = shop.DiamondRingRate = shop.DiamondVitialityRate = c.Rate;
    shop.DiamondTimeRate = shop.DiamondCDTimeRate = c.Rate;
    EXPECT_EQ(shop.ConvertDiamondFromGold(c.Amount), c.Diamonds);
    EXPECT_EQ(shop.ConvertDiamondFromRing(c.Amount), c.Diamonds);
    EXPECT_EQ(shop.ConvertDiamondFromVitality(c.Amount), c.Diamonds);
    EXPECT_EQ(shop.ConvertDiamondFromTime(c.Amount), c.Diamonds);
    EXPECT_EQ(shop.ConvertDiamondFromCDTime(c.Amount), c.Diamonds);
  }
  // Comes from the row with rate 0 and amount 5. The number is in to_string's format, so a change
  // to how the message prints the rate breaks this line.
  EXPECT_TRUE(LoggedWith(LogMessageType::Error, "DiamondGoldRate 0.000000 is not a positive rate"));
}

TEST_F(ShopConfigTest, TimeSpansConvertByTheirWholeSeconds) {
  ShopConfig shop;
  shop.DiamondTimeRate = 60;
  shop.DiamondCDTimeRate = 30;
  // 60 / 60 is 1; if the fraction were kept, 60.9 / 60 would round up to 2.
  EXPECT_EQ(shop.ConvertDiamondFromTime(Vessa::TimeSpan::FromMilliseconds(60'900)), 1) << "60.9 s counts 60";
  // One whole second over the minute is enough for a second diamond: 61 / 60 rounds up to 2.
  EXPECT_EQ(shop.ConvertDiamondFromTime(Vessa::TimeSpan::FromSeconds(61)), 2);
  // The cooldown has its own rate: 61 / 30 is a little over 2, so 3. With the cooking rate of 60
  // it would be 2.
  EXPECT_EQ(shop.ConvertDiamondFromCDTime(Vessa::TimeSpan::FromSeconds(61)), 3);
  EXPECT_EQ(shop.ConvertDiamondFromCDTime(Vessa::TimeSpan::FromSeconds(-61)), 0) << "a cooldown already over";
}

TEST_F(ShopConfigTest, MagicItemsCostTheirFirstRowAndAtLeastOne) {
  ShopConfig shop;
  EXPECT_EQ(shop.ConvertDiamondFromMagicItem(MagicItemTypes::AddStep), 1) << "no row";
  auto row = [](MagicItemTypes type, std::int32_t diamond) {
    auto r = std::make_shared<MagicItemDiamondConsume>();
    r->MagicItemType = type;
    r->Diamond = diamond;
    return r;
  };
  // The null entry must be skipped, the 0 raised to 1, and the first AddStep row must win over the
  // second, giving 5 and not 9.
  shop.DiamondOnMagicItems = {nullptr, row(MagicItemTypes::ClearOne, 0), row(MagicItemTypes::AddStep, 5),
                              row(MagicItemTypes::AddStep, 9)};
  EXPECT_EQ(shop.ConvertDiamondFromMagicItem(MagicItemTypes::AddStep), 5);
  EXPECT_EQ(shop.ConvertDiamondFromMagicItem(MagicItemTypes::ClearOne), 1);
  // Unlike the first check, the list has rows here, but none of this kind.
  EXPECT_EQ(shop.ConvertDiamondFromMagicItem(MagicItemTypes::ClearCross), 1);
}

TEST_F(ShopConfigTest, ProductsAreFoundByIdNameAndCurrency) {
  ShopConfig shop;
  auto product = [](const char* name, const char* id, CurrencyTypes currency) {
    auto p = std::make_shared<InAppPurchaseInfo>();
    p->Name = name;
    p->ProductId = id;
    p->Currency = currency;
    return p;
  };
  const auto diamonds = product("diamonds", "com.d", CurrencyTypes::Diamond);
  const auto gold = product("gold", "com.g", CurrencyTypes::Gold);
  // The null entry comes first, so each search has to step over it. Two products share the name
  // and currency "gold", so the checks below also show that list order decides.
  shop.InAppPurchaseItems = {nullptr, diamonds, gold, product("gold", "com.g2", CurrencyTypes::Gold)};
  // Shared pointers compare by address, so this asks for the very same product object, not one
  // with equal fields.
  EXPECT_EQ(shop.GetInAppProductById("com.g"), gold);
  EXPECT_EQ(shop.GetInAppProductByName("gold"), gold);
  EXPECT_EQ(shop.GetInAppProductByName("Gold"), nullptr) << "ordinal";
  EXPECT_EQ(shop.GetInAppProductById(std::string()), nullptr);
  EXPECT_EQ(shop.GetInAppProductByName(std::nullopt), nullptr);
  EXPECT_EQ(shop.GetPrimaryProduct(CurrencyTypes::Gold), gold);
  EXPECT_EQ(shop.GetPrimaryProduct(CurrencyTypes::Ring), nullptr);

  auto row = std::make_shared<ShopCardPriceConfigB>();
  row->Rare = RareValue::Epic;
  row->Count = 4;
  shop.ShopCardPrices = {row};
  EXPECT_EQ(shop.GetMaxShopCardBuyTimes(RareValue::Epic), 4);
  EXPECT_EQ(shop.GetMaxShopCardBuyTimes(RareValue::Rare), 0);
}

// Builds a group from its three check points. The rewards are separate objects with counts 1 to 3,
// so a getter that picks the wrong stage is noticed.
std::shared_ptr<DailyAdsRewardConfig> Group(std::int32_t a, std::int32_t b, std::int32_t c) {
  auto g = std::make_shared<DailyAdsRewardConfig>();
  g->DailyAdsCheckPoint1 = a;
  g->DailyAdsCheckPoint2 = b;
  g->DailyAdsCheckPoint3 = c;
  g->DailyAdsReward1 = Testing::MakeRewardItemSample(1);
  g->DailyAdsReward2 = Testing::MakeRewardItemSample(2);
  g->DailyAdsReward3 = Testing::MakeRewardItemSample(3);
  return g;
}

// A group with check points 2, 5 and 10 (and variants): the claim state and
// the adverts still to watch of each stage, by the player's counters.
TEST_F(ShopConfigTest, DailyAdvertStagesByTheCounters) {
  using S = RewardClaimState;
  // Watched and Index fill the counters; States and Rest hold the expected answer for each stage
  // in order, while Claimable is the single answer for the group.
  struct Case {
    const char* Name;
    std::int32_t CheckPoints[3];
    std::int32_t Watched, Index;
    S States[3];
    std::int32_t Rest[3];
    bool Claimable;
  };
  // In the first row 4 adverts are watched: check point 2 is passed, 5 needs 1 more and 10 needs
  // 6. Stage 1 is next, so stage 0 is already claimed. The disabled row keeps its -1 as the rest
  // and blocks the later stages too, since the index still points at stage 0.
  const Case cases[] = {
      {"stage 1 short of one", {2, 5, 10}, 4, 1, {S::Claimed, S::CanNotClaim, S::CanNotClaim}, {0, 1, 6}, false},
      {"stage 1 reached", {2, 5, 10}, 5, 1, {S::Claimed, S::CanClaim, S::CanNotClaim}, {0, 0, 5}, true},
      {"all taken", {2, 5, 10}, 12, 3, {S::Claimed, S::Claimed, S::Claimed}, {0, 0, 0}, false},
      {"a disabled stage", {-1, 5, 10}, 7, 0, {S::CanNotClaim, S::CanNotClaim, S::CanNotClaim}, {-1, 0, 3}, false},
      // Claimable by the to-do count, yet shown as not claimable.
      {"a check point of 0", {0, 5, 10}, 0, 0, {S::CanNotClaim, S::CanNotClaim, S::CanNotClaim}, {0, 5, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto group = Group(c.CheckPoints[0], c.CheckPoints[1], c.CheckPoints[2]);
    // The player's group, -1, plays no part here, because the methods are called on the group
    // itself and not through the shop.
    const DailyAdsCounters counters{c.Watched, c.Index, -1};
    for (std::int32_t stage = 0; stage < 3; ++stage) {
      EXPECT_EQ(group->GetDailyAdsRewardClaimState(&counters, stage), c.States[stage]) << "stage " << stage;
      EXPECT_EQ(group->GetDailyAdsCountRest(&counters, stage), c.Rest[stage]) << "stage " << stage;
    }
    EXPECT_EQ(group->GetDailyAdsClaimable(&counters), c.Claimable);
  }
}

TEST_F(ShopConfigTest, StagesOutsideTheGroupAndMissingCounters) {
  const auto group = Group(2, 5, 10);
  const DailyAdsCounters counters{4, 1, -1};
  EXPECT_EQ(group->GetDailyAdsCheckPoint(3), -1);
  EXPECT_EQ(group->GetDailyAdsCheckPoint(-1), -1);
  EXPECT_EQ(group->GetDailyAdsReward(3), nullptr);
  // Indexes count from 0 while the field names count from 1, so index 1 is DailyAdsReward2.
  EXPECT_EQ(group->GetDailyAdsReward(1), group->DailyAdsReward2);
  EXPECT_EQ(group->GetDailyAdsCountRest(&counters, 3), -1);
  EXPECT_EQ(group->GetDailyAdsRewardClaimState(nullptr, 1), RewardClaimState::CanNotClaim);
  EXPECT_EQ(group->GetDailyAdsCountRest(nullptr, 1), -1);
  EXPECT_FALSE(group->GetDailyAdsClaimable(nullptr));
}

TEST_F(ShopConfigTest, TheGroupInForceFollowsThePlayersGroup) {
  ShopConfig shop;
  shop.DailyAdsEnabeld = true;
  shop.DailyAdsRewardInit = Group(1, 2, 3);
  shop.DailyAdsRewards = {Group(4, 5, 6), Group(7, 8, 9)};
  // Pairs of the player's group and the expected object. Group 7 lies past the two entries and
  // falls back to the last one.
  const std::pair<std::int32_t, std::shared_ptr<DailyAdsRewardConfig>> cases[] = {
      {-1, shop.DailyAdsRewardInit}, {0, shop.DailyAdsRewards[0]}, {1, shop.DailyAdsRewards[1]},
      {7, shop.DailyAdsRewards[1]}};
  for (const auto& [group, expected] : cases) {
    const DailyAdsCounters counters{0, 0, group};
    EXPECT_EQ(shop.GetAdsRewardGroup(&counters), expected) << "group " << group;
  }
  // Group 1 has check points 7, 8 and 9. With 8 adverts watched and stage 2 next, its check point
  // of 9 is one short, which gives the three answers below.
  const DailyAdsCounters counters{8, 2, 1};
  EXPECT_EQ(shop.GetDailyAdsCheckPoint(&counters, 2), 9);
  EXPECT_EQ(shop.GetDailyAdsRewardClaimState(&counters, 2), RewardClaimState::CanNotClaim);
  EXPECT_EQ(shop.GetDailyAdsCountRest(&counters, 2), 1);

  // The counters still say group 1, so this also shows that DailyAdsRewardInit does not stand in
  // for an empty list.
  shop.DailyAdsRewards.clear();
  EXPECT_EQ(shop.GetAdsRewardGroup(&counters), nullptr) << "an empty list gives no group";
  shop.DailyAdsEnabeld = false;
  // With 5 adverts watched and a first check point of 1 in DailyAdsRewardInit, stage 0 would be
  // claimable; the switch alone brings about the empty answers below.
  const DailyAdsCounters initial{5, 0, -1};
  EXPECT_EQ(shop.GetAdsRewardGroup(&initial), nullptr) << "daily adverts off";
  EXPECT_EQ(shop.GetDailyAdsCheckPoint(&initial, 0), -1);
  EXPECT_EQ(shop.GetDailyAdsReward(&initial, 0), nullptr);
  EXPECT_EQ(shop.GetDailyAdsCountRest(&initial, 0), -1);
  EXPECT_FALSE(shop.GetDailyAdsClaimable(&initial));
  EXPECT_EQ(shop.GetDailyAdsRewardClaimState(&initial, 0), RewardClaimState::CanNotClaim);
}

// A login result's configuration stays the Default until the next data load.
TEST_F(ShopConfigTest, ASetDefaultLastsUntilTheRebuild) {
  // Two separate objects with equal contents: only their addresses tell which one Default()
  // returns.
  const auto stored = std::make_shared<ShopConfig>();
  data.Add("shop", stored);
  const auto fromLogin = std::make_shared<ShopConfig>();
  ShopConfig::SetDefault(fromLogin);
  EXPECT_EQ(ShopConfig::Default(), fromLogin);
  // Rebuilding the cache drops the configuration set by hand, and Default() finds the object added
  // to the data again.
  Model::CreateCache();
  EXPECT_EQ(ShopConfig::Default(), stored);
}

}  // namespace
}  // namespace Vavovi::Model
