#pragma once
// The shop configuration and its daily advert reward groups. Data files and
// the login message depend on the field order and the wire names
// (`DiamondVitialityRate` and `DailyAdsEnabeld` included): never reorder or
// rename.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/card_records.h"
#include "model/core/configuration_default.h"
#include "model/core/currency_records.h"
#include "model/core/purchase_records.h"
#include "model/core/rare_value.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"

namespace Vavovi::Model {

// The player's daily advert counters of the save, as the player data cache
// hands them to the rules: ads watched today, the next stage to claim (0 to
// 2; 3 once all are taken), the player's group (negative: the initial one).
struct DailyAdsCounters {
  std::int32_t TotalDailyAdsCount = 0;
  std::int32_t DailyAdsRewardIndex = 0;
  std::int32_t DailyAdsRewardGroup = 0;
};

// The player's daily sign-in state, from the save: the next reward to
// claim and when the last one was claimed (UTC). Null for "no cache or no
// save".
struct DailySignCounters {
  std::int32_t DailySignRewardIndex = 0;
  Vessa::DateTime LastDailySignTime;
};

// Whether a reward of a series (a daily advert stage, a daily sign-in) can
// be claimed. Wire and data files depend on the values: never renumber.
enum class RewardClaimState : std::int32_t { CanClaim = 0, Claimed = 1, CanNotClaim = 2 };

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::RewardClaimState)

namespace Vavovi::Model {

// One group of daily advert rewards: three stages, each a number of adverts
// watched today and the reward claimable from then on.
struct DailyAdsRewardConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t DailyAdsCheckPoint1 = 0;  // negative: never claimable
  std::shared_ptr<RewardItem> DailyAdsReward1;
  std::int32_t DailyAdsCheckPoint2 = 0;
  std::shared_ptr<RewardItem> DailyAdsReward2;
  std::int32_t DailyAdsCheckPoint3 = 0;
  std::shared_ptr<RewardItem> DailyAdsReward3;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = DailyAdsRewardConfig;
    return Vessa::FieldList{Field("DailyAdsCheckPoint1", &T::DailyAdsCheckPoint1), Field("DailyAdsReward1", &T::DailyAdsReward1),
                            Field("DailyAdsCheckPoint2", &T::DailyAdsCheckPoint2), Field("DailyAdsReward2", &T::DailyAdsReward2),
                            Field("DailyAdsCheckPoint3", &T::DailyAdsCheckPoint3), Field("DailyAdsReward3", &T::DailyAdsReward3)};
  }

  // Stage 0, 1 or 2's check point; -1 for another index.
  std::int32_t GetDailyAdsCheckPoint(std::int32_t index) const;
  // Stage 0, 1 or 2's reward; null for another index.
  std::shared_ptr<RewardItem> GetDailyAdsReward(std::int32_t index) const;
  // Adverts still to watch for the stage: -1 for another index or without
  // counters; a negative check point as it is; else what is missing, 0 once
  // reached.
  std::int32_t GetDailyAdsCountRest(const DailyAdsCounters* counters, std::int32_t index) const;
  // The stage to claim next is 0 to 2, its check point is 0 or more and
  // reached. False without counters.
  bool GetDailyAdsClaimable(const DailyAdsCounters* counters) const;
  // Claimed below the stage to claim next, CanNotClaim above it; at it,
  // CanClaim once a check point of 1 or more is reached. CanNotClaim
  // without counters. (A check point of 0 is claimable for
  // GetDailyAdsClaimable yet shows CanNotClaim here, as the shop shows it.)
  RewardClaimState GetDailyAdsRewardClaimState(const DailyAdsCounters* counters, std::int32_t index) const;
};

// The shop configuration (singleton).
struct ShopConfig final : Vessa::RootObject, ConfigurationDefault<ShopConfig> {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<ShopCardPriceConfigB>> ShopCardPrices;
  std::vector<std::shared_ptr<ShopCardStrengthenPrice>> ShopStrengthenPrices;  // prices in gold
  std::vector<std::shared_ptr<Card>> DefaultRareCard;
  std::vector<std::shared_ptr<Card>> DefaultEpicCard;
  std::vector<std::shared_ptr<Card>> DefaultLegendCard;
  std::int32_t ChargeDiamondRate = 0;
  float DiamondGoldRate = 0;       // gold per diamond
  float DiamondRingRate = 0;       // rings per diamond
  float DiamondVitialityRate = 0;  // vitality per diamond
  float DiamondTimeRate = 0;       // seconds of cooking per diamond
  float DiamondCDTimeRate = 0;     // seconds of cooldown per diamond
  std::vector<std::shared_ptr<MagicItemDiamondConsume>> DiamondOnMagicItems;
  std::vector<std::shared_ptr<ShopChestConfig>> ShopChests;
  std::vector<std::shared_ptr<InAppPurchaseInfo>> InAppPurchaseItems;
  Vessa::NullableString FirstChargeProductName;  // a Name of InAppPurchaseItems, no key
  bool DailySignEnabled = false;
  std::vector<std::shared_ptr<RewardItem>> DailySignRewards;
  bool DailyAdsEnabeld = false;
  std::shared_ptr<DailyAdsRewardConfig> DailyAdsRewardInit;
  std::vector<std::shared_ptr<DailyAdsRewardConfig>> DailyAdsRewards;
  std::int32_t DiamondScrollPosition = 0;
  std::int32_t DiamondScrollPosition_NoAd = 0;
  std::int32_t DiamondScrollPosition_AdOnly = 0;
  std::int32_t GoldScrollPosition = 0;
  std::int32_t GoldScrollPosition_NoAd = 0;
  std::int32_t GoldScrollPosition_AdOnly = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ShopConfig;
    return Vessa::FieldList{Field("ShopCardPrices", &T::ShopCardPrices),
                            Field("ShopStrengthenPrices", &T::ShopStrengthenPrices),
                            Field("DefaultRareCard", &T::DefaultRareCard),
                            Field("DefaultEpicCard", &T::DefaultEpicCard),
                            Field("DefaultLegendCard", &T::DefaultLegendCard),
                            Field("ChargeDiamondRate", &T::ChargeDiamondRate),
                            Field("DiamondGoldRate", &T::DiamondGoldRate),
                            Field("DiamondRingRate", &T::DiamondRingRate),
                            Field("DiamondVitialityRate", &T::DiamondVitialityRate),
                            Field("DiamondTimeRate", &T::DiamondTimeRate),
                            Field("DiamondCDTimeRate", &T::DiamondCDTimeRate),
                            Field("DiamondOnMagicItems", &T::DiamondOnMagicItems),
                            Field("ShopChests", &T::ShopChests),
                            Field("InAppPurchaseItems", &T::InAppPurchaseItems),
                            Field("FirstChargeProductName", &T::FirstChargeProductName),
                            Field("DailySignEnabled", &T::DailySignEnabled),
                            Field("DailySignRewards", &T::DailySignRewards),
                            Field("DailyAdsEnabeld", &T::DailyAdsEnabeld),
                            Field("DailyAdsRewardInit", &T::DailyAdsRewardInit),
                            Field("DailyAdsRewards", &T::DailyAdsRewards),
                            Field("DiamondScrollPosition", &T::DiamondScrollPosition),
                            Field("DiamondScrollPosition_NoAd", &T::DiamondScrollPosition_NoAd),
                            Field("DiamondScrollPosition_AdOnly", &T::DiamondScrollPosition_AdOnly),
                            Field("GoldScrollPosition", &T::GoldScrollPosition),
                            Field("GoldScrollPosition_NoAd", &T::GoldScrollPosition_NoAd),
                            Field("GoldScrollPosition_AdOnly", &T::GoldScrollPosition_AdOnly)};
  }

  // ---- diamond conversions: ceiling((float)amount ÷ rate) ----
  // A rate of 0 or below, or not a number (data that lacks it reads 0), has
  // no price to give: the answer is 2147483647 diamonds, which no player
  // holds, logged as an error naming the rate. A price beyond the integers
  // is 2147483647 too.
  static constexpr std::int32_t UnpayableDiamonds = 2147483647;

  // 0 for an amount below 1.
  std::int32_t ConvertDiamondFromGold(std::int32_t gold) const;
  std::int32_t ConvertDiamondFromRing(std::int32_t ring) const;
  std::int32_t ConvertDiamondFromVitality(std::int32_t vitality) const;
  // 0 for 0 seconds or fewer; a span by its total seconds, truncated.
  std::int32_t ConvertDiamondFromTime(std::int32_t seconds) const;
  std::int32_t ConvertDiamondFromTime(Vessa::TimeSpan span) const;
  std::int32_t ConvertDiamondFromCDTime(std::int32_t seconds) const;
  std::int32_t ConvertDiamondFromCDTime(Vessa::TimeSpan span) const;
  // The first row of the kind: its Diamond when 2 or more, else 1; 1
  // without a row.
  std::int32_t ConvertDiamondFromMagicItem(MagicItemTypes magicItem) const;

  // ---- lookups ----
  // Count of the first card price row of the rarity; 0 without one.
  std::int32_t GetMaxShopCardBuyTimes(RareValue rare) const;
  // The first product with that ProductId / Name (ordinal); null for a null
  // or empty argument or no match.
  std::shared_ptr<InAppPurchaseInfo> GetInAppProductById(const Vessa::NullableString& productId) const;
  std::shared_ptr<InAppPurchaseInfo> GetInAppProductByName(const Vessa::NullableString& name) const;
  // The first product that gives that currency, or null.
  std::shared_ptr<InAppPurchaseInfo> GetPrimaryProduct(CurrencyTypes currency) const;

  // ---- daily adverts ----
  // The group in force: none while daily adverts are off or without
  // counters; DailyAdsRewardInit for a negative group; else the entry of
  // DailyAdsRewards at the group, clamped to the last; none for an empty list.
  std::shared_ptr<DailyAdsRewardConfig> GetAdsRewardGroup(const DailyAdsCounters* counters) const;
  // The group's answers; -1, null, -1, false and CanNotClaim without one.
  std::int32_t GetDailyAdsCheckPoint(const DailyAdsCounters* counters, std::int32_t index) const;
  std::shared_ptr<RewardItem> GetDailyAdsReward(const DailyAdsCounters* counters, std::int32_t index) const;
  std::int32_t GetDailyAdsCountRest(const DailyAdsCounters* counters, std::int32_t index) const;
  bool GetDailyAdsClaimable(const DailyAdsCounters* counters) const;
  RewardClaimState GetDailyAdsRewardClaimState(const DailyAdsCounters* counters, std::int32_t index) const;

  // ---- daily sign-in (days are UTC calendar dates) ----

  // Claimed before the next index, CanNotClaim after it; the next index is
  // claimable when it names a reward and `now` falls on a later day than
  // the last sign-in. CanNotClaim without counters.
  RewardClaimState GetDailySignRewardState(const DailySignCounters* counters, Vessa::DateTime now,
                                           std::int32_t index) const;
  // Every reward has been claimed; false without counters (the index
  // without a save is -1).
  bool GetDailySignFinished(const DailySignCounters* counters) const;
  // The next reward can be claimed on the day of `now`.
  bool GetDailySignClaimable(const DailySignCounters* counters, Vessa::DateTime now) const;
};

}  // namespace Vavovi::Model
