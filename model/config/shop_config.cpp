/*
 * Turns shop data and the player's counters into prices, products and claim states, without
 * changing either. The diamond conversions for amounts and times meet in one helper that rounds up
 * and deals with unusable rates. Each daily advert question first picks the group in force through
 * GetAdsRewardGroup and then asks that group, so the on/off switch and the clamping live in one
 * place. The sign-in methods compare calendar dates, with the current time passed in by the
 * caller.
 */
#include "model/config/shop_config.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/foundation/logs.h"
#include "framework/foundation/numeric.h"

namespace Vavovi::Model {
namespace {
// Pairs each state's name with its number; a state added to the enum needs its row here too.
constexpr Vessa::EnumValueName kRewardClaimState[] = {{"CanClaim", 0}, {"Claimed", 1}, {"CanNotClaim", 2}};
}  // namespace
}  // namespace Vavovi::Model

VESSA_DEFINE_ENUM(Vavovi::Model::RewardClaimState, "Vavovi.Model.RewardClaimState", Vavovi::Model::kRewardClaimState)

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(DailyAdsRewardConfig, "Vavovi.Model.DailyAdsRewardConfig", nullptr)
VESSA_DEFINE_TYPE(ShopConfig, "Vavovi.Model.ShopConfig", nullptr)

// ---- DailyAdsRewardConfig ----

std::int32_t DailyAdsRewardConfig::GetDailyAdsCheckPoint(std::int32_t index) const {
  switch (index) {
    case 0: return DailyAdsCheckPoint1;
    case 1: return DailyAdsCheckPoint2;
    case 2: return DailyAdsCheckPoint3;
    default: return -1;
  }
}

std::shared_ptr<RewardItem> DailyAdsRewardConfig::GetDailyAdsReward(std::int32_t index) const {
  switch (index) {
    case 0: return DailyAdsReward1;
    case 1: return DailyAdsReward2;
    case 2: return DailyAdsReward3;
    default: return nullptr;
  }
}

std::int32_t DailyAdsRewardConfig::GetDailyAdsCountRest(const DailyAdsCounters* counters, std::int32_t index) const {
  if (!counters || index < 0 || index > 2) return -1;
  const std::int32_t checkPoint = GetDailyAdsCheckPoint(index);
  // A negative check point is handed back unchanged, so callers must read a negative answer as "no
  // count", not as adverts.
  if (checkPoint < 0) return checkPoint;
  // With a check point of 5 and 4 adverts watched, 1 is left.
  if (counters->TotalDailyAdsCount < checkPoint) return checkPoint - counters->TotalDailyAdsCount;
  return 0;
}

bool DailyAdsRewardConfig::GetDailyAdsClaimable(const DailyAdsCounters* counters) const {
  if (!counters) return false;
  const std::int32_t index = counters->DailyAdsRewardIndex;
  // An index of 3, when all stages are taken, ends here with nothing to claim.
  if (index < 0 || index > 2) return false;
  const std::int32_t checkPoint = GetDailyAdsCheckPoint(index);
  return checkPoint >= 0 && counters->TotalDailyAdsCount >= checkPoint;
}

RewardClaimState DailyAdsRewardConfig::GetDailyAdsRewardClaimState(const DailyAdsCounters* counters,
                                                                   std::int32_t index) const {
  if (!counters) return RewardClaimState::CanNotClaim;
  // Compared before any check point is read, so a stage already passed stays Claimed whatever the
  // data says about it.
  if (index < counters->DailyAdsRewardIndex) return RewardClaimState::Claimed;
  if (index > counters->DailyAdsRewardIndex) return RewardClaimState::CanNotClaim;
  // Here index equals the stage to claim next. If that is 3, the check point comes back as -1 and
  // the test below answers CanNotClaim.
  const std::int32_t checkPoint = GetDailyAdsCheckPoint(index);
  if (checkPoint < 1 || counters->TotalDailyAdsCount < checkPoint) return RewardClaimState::CanNotClaim;
  return RewardClaimState::CanClaim;
}

// ---- ShopConfig: diamond conversions ----

namespace {

std::int32_t Diamonds(std::int32_t amount, float rate, const char* rateName) {
  // Written as a negation so that a rate that is not a number lands here too: its comparison with
  // 0 is false.
  if (!(rate > 0)) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ShopConfig: ") + rateName + " " + std::to_string(rate) +
                                       " is not a positive rate; the price in diamonds cannot be paid."));
    return ShopConfig::UnpayableDiamonds;
  }
  // The division is done in float: 11 at a rate of 10 gives 1.1, hence 2 diamonds. Above 16777216
  // not every amount has an exact float, so large prices can be slightly off.
  const float diamonds = std::ceil(static_cast<float>(amount) / rate);
  // The bound is 2 to the power 31, which a float holds exactly, unlike 2147483647. Casting a
  // float at or beyond it to int32 would be undefined behaviour, so the test must come before the
  // cast.
  if (!(diamonds < 2147483648.0f)) return ShopConfig::UnpayableDiamonds;
  return static_cast<std::int32_t>(diamonds);
}

std::int32_t WholeSeconds(Vessa::TimeSpan span) { return Vessa::TruncateToInt32(span.TotalSeconds()); }

}  // namespace

std::int32_t ShopConfig::ConvertDiamondFromGold(std::int32_t gold) const {
  // The amount is tested first, so with nothing to pay a missing rate neither raises the price nor
  // logs an error.
  return gold < 1 ? 0 : Diamonds(gold, DiamondGoldRate, "DiamondGoldRate");
}
std::int32_t ShopConfig::ConvertDiamondFromRing(std::int32_t ring) const {
  return ring < 1 ? 0 : Diamonds(ring, DiamondRingRate, "DiamondRingRate");
}
std::int32_t ShopConfig::ConvertDiamondFromVitality(std::int32_t vitality) const {
  return vitality < 1 ? 0 : Diamonds(vitality, DiamondVitialityRate, "DiamondVitialityRate");
}
std::int32_t ShopConfig::ConvertDiamondFromTime(std::int32_t seconds) const {
  return seconds <= 0 ? 0 : Diamonds(seconds, DiamondTimeRate, "DiamondTimeRate");
}
std::int32_t ShopConfig::ConvertDiamondFromTime(Vessa::TimeSpan span) const {
  // Going through the overload for seconds gives negative spans its answer of 0 as well.
  return ConvertDiamondFromTime(WholeSeconds(span));
}
std::int32_t ShopConfig::ConvertDiamondFromCDTime(std::int32_t seconds) const {
  return seconds <= 0 ? 0 : Diamonds(seconds, DiamondCDTimeRate, "DiamondCDTimeRate");
}
std::int32_t ShopConfig::ConvertDiamondFromCDTime(Vessa::TimeSpan span) const {
  return ConvertDiamondFromCDTime(WholeSeconds(span));
}

std::int32_t ShopConfig::ConvertDiamondFromMagicItem(MagicItemTypes magicItem) const {
  // The search ends at the first row of the kind: if that row holds 0, the price is 1 even when a
  // later row holds 5.
  for (const auto& row : DiamondOnMagicItems)
    if (row && row->MagicItemType == magicItem) return row->Diamond >= 2 ? row->Diamond : 1;
  return 1;
}

// ---- ShopConfig: lookups ----

std::int32_t ShopConfig::GetMaxShopCardBuyTimes(RareValue rare) const {
  for (const auto& row : ShopCardPrices)
    if (row && row->Rare == rare) return row->Count;
  return 0;
}

std::shared_ptr<InAppPurchaseInfo> ShopConfig::GetInAppProductById(const Vessa::NullableString& productId) const {
  // Without this check an empty argument could match a product whose own ProductId is empty.
  if (Vessa::IsNullOrEmpty(productId)) return nullptr;
  for (const auto& item : InAppPurchaseItems)
    if (item && item->ProductId == productId) return item;
  return nullptr;
}

std::shared_ptr<InAppPurchaseInfo> ShopConfig::GetInAppProductByName(const Vessa::NullableString& name) const {
  if (Vessa::IsNullOrEmpty(name)) return nullptr;
  for (const auto& item : InAppPurchaseItems)
    if (item && item->Name == name) return item;
  return nullptr;
}

std::shared_ptr<InAppPurchaseInfo> ShopConfig::GetPrimaryProduct(CurrencyTypes currency) const {
  for (const auto& item : InAppPurchaseItems)
    if (item && item->Currency == currency) return item;
  return nullptr;
}

// ---- ShopConfig: daily adverts ----

std::shared_ptr<DailyAdsRewardConfig> ShopConfig::GetAdsRewardGroup(const DailyAdsCounters* counters) const {
  if (!DailyAdsEnabeld || !counters) return nullptr;
  // Must come before the cast below: a negative group would turn into a huge unsigned number and
  // be clamped to the last entry.
  if (counters->DailyAdsRewardGroup < 0) return DailyAdsRewardInit;
  // Keeps size() - 1 from wrapping round on an empty list.
  if (DailyAdsRewards.empty()) return nullptr;
  const auto group = static_cast<std::size_t>(counters->DailyAdsRewardGroup);
  // With two entries, group 7 gives entry 1. An entry may be null, which is why the callers test
  // the result.
  return DailyAdsRewards[std::min(group, DailyAdsRewards.size() - 1)];
}

std::int32_t ShopConfig::GetDailyAdsCheckPoint(const DailyAdsCounters* counters, std::int32_t index) const {
  const auto group = GetAdsRewardGroup(counters);
  return group ? group->GetDailyAdsCheckPoint(index) : -1;
}
std::shared_ptr<RewardItem> ShopConfig::GetDailyAdsReward(const DailyAdsCounters* counters, std::int32_t index) const {
  const auto group = GetAdsRewardGroup(counters);
  return group ? group->GetDailyAdsReward(index) : nullptr;
}
std::int32_t ShopConfig::GetDailyAdsCountRest(const DailyAdsCounters* counters, std::int32_t index) const {
  const auto group = GetAdsRewardGroup(counters);
  return group ? group->GetDailyAdsCountRest(counters, index) : -1;
}
bool ShopConfig::GetDailyAdsClaimable(const DailyAdsCounters* counters) const {
  const auto group = GetAdsRewardGroup(counters);
  return group && group->GetDailyAdsClaimable(counters);
}
RewardClaimState ShopConfig::GetDailyAdsRewardClaimState(const DailyAdsCounters* counters, std::int32_t index) const {
  const auto group = GetAdsRewardGroup(counters);
  return group ? group->GetDailyAdsRewardClaimState(counters, index) : RewardClaimState::CanNotClaim;
}

RewardClaimState ShopConfig::GetDailySignRewardState(const DailySignCounters* counters, Vessa::DateTime now,
                                                     std::int32_t index) const {
  if (!counters) return RewardClaimState::CanNotClaim;
  const std::int32_t current = counters->DailySignRewardIndex;
  if (index < current) return RewardClaimState::Claimed;
  if (index > current) return RewardClaimState::CanNotClaim;
  // Reached only when index equals the next reward's index, which may be past the end once every
  // reward is taken.
  if (index < 0 || static_cast<std::size_t>(index) >= DailySignRewards.size()) return RewardClaimState::CanNotClaim;
  // Dates are compared, not elapsed hours: a sign-in at 23:59 allows the next at 00:00. A clock
  // set back to an earlier day allows none.
  if (now.Date() <= counters->LastDailySignTime.Date()) return RewardClaimState::CanNotClaim;
  return RewardClaimState::CanClaim;
}

bool ShopConfig::GetDailySignFinished(const DailySignCounters* counters) const {
  if (!counters) return false;
  // The sign is tested before the cast, since -1 as an unsigned number would exceed any size. With
  // an empty reward list, index 0 already counts as finished.
  return counters->DailySignRewardIndex >= 0 &&
         static_cast<std::size_t>(counters->DailySignRewardIndex) >= DailySignRewards.size();
}

bool ShopConfig::GetDailySignClaimable(const DailySignCounters* counters, Vessa::DateTime now) const {
  // These tests leave just an index that names a reward, so this agrees with
  // GetDailySignRewardState answering CanClaim for that index.
  if (!counters || counters->DailySignRewardIndex < 0 || GetDailySignFinished(counters)) return false;
  return now.Date() > counters->LastDailySignTime.Date();
}

}  // namespace Vavovi::Model
