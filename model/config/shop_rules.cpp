/*
 * Works out prices, purchase limits and time checks for shop cards, chests, cooking slots and
 * promotions from the records and configuration the caller passes in. The card rules first resolve
 * the card to its pet, then take the price row of that pet's rarity; without a row, prices become
 * -1, purchases left 0, and a cooldown is not started. Only the two cooldown stamp functions write
 * to a record. Charging the price and counting the purchase are left to the caller.
 */
#include "model/config/shop_rules.h"

#include <algorithm>
#include <limits>

#include "model/pets/pet_info.h"

namespace Vavovi::Model {

namespace {

// Null stands for both a card that resolves to no pet and a rarity without a row. With two rows of
// one rarity the first wins.
std::shared_ptr<ShopCardPriceConfigB> PriceRow(const ShopCardItem& item, const ShopConfig& shopConfig) {
  const auto pet = item.GetCardObject<PetInfo>();
  if (!pet) return nullptr;
  for (const auto& row : shopConfig.ShopCardPrices)
    if (row && row->Rare == pet->Rare) return row;
  return nullptr;
}

// Searches its own list, so a rarity can have level prices and still lack a strengthen row.
std::shared_ptr<ShopCardStrengthenPrice> StrengthenRow(const ShopCardItem& item, const ShopConfig& shopConfig) {
  const auto pet = item.GetCardObject<PetInfo>();
  if (!pet) return nullptr;
  for (const auto& row : shopConfig.ShopStrengthenPrices)
    if (row && row->Rare == pet->Rare) return row;
  return nullptr;
}

// Whole seconds of a span, truncated toward zero, held to the 32-bit range.
std::int32_t WholeSeconds(Vessa::TimeSpan span) {
  const std::int64_t s = span.Ticks / Vessa::TimeSpan::TicksPerSecond;
  // Without the clamp, a span beyond about 68 years would not fit the cast and could change sign.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(s, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t GetLevelGold(const ShopCardItem& item, const ShopConfig& shopConfig, std::int32_t count) {
  const auto row = PriceRow(item, shopConfig);
  if (!row) return -1;
  const std::int64_t times = item.Times;
  const std::int64_t n = count;
  // Checked before the zero count, so a card already past its row's Count gets -1 even for a count
  // of 0.
  if (times + n > row->Count) return -1;
  if (n <= 0) return 0;
  // Prices × (Times+1 + ... + Times+count), in 64 bits: a 32-bit product
  // would wrap for large counts and sell the levels cheaply.
  const std::int64_t steps = n * times + n * (n + 1) / 2;
  // With Times 2 and count 3, steps is 3 × 2 + 3 × 4 / 2 = 12, the same as 3 + 4 + 5; at a base
  // price of 100 that is 1200.
  const std::int64_t price = static_cast<std::int64_t>(row->Prices) * steps;
  if (price > std::numeric_limits<std::int32_t>::max() || price < std::numeric_limits<std::int32_t>::min()) return -1;
  return static_cast<std::int32_t>(price);
}

std::int32_t GetLevelUpRemainTimes(const ShopCardItem& item, const ShopConfig& shopConfig) {
  const auto row = PriceRow(item, shopConfig);
  if (!row) return 0;
  // The rest is not raised to 0: Count 5 with Times 7 gives -2, so compare with > 0 rather than !=
  // 0.
  const std::int64_t rest = static_cast<std::int64_t>(row->Count) - item.Times;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(rest, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::int32_t GetStrengthenGold(const ShopCardItem& item, const ShopConfig& shopConfig, std::int32_t lv) {
  const auto row = StrengthenRow(item, shopConfig);
  if (!row) return -1;
  if (row->Prices.empty()) return 0;
  const std::int64_t last = static_cast<std::int64_t>(row->Prices.size()) - 1;
  // The clamp needs last to be at least 0, which the empty check above ensures. Widening lv first
  // keeps lv - 1 from overflowing at the lowest integer.
  const std::int64_t index = std::clamp<std::int64_t>(static_cast<std::int64_t>(lv) - 1, 0, last);
  return row->Prices[static_cast<std::size_t>(index)];
}

void UpdateCoolDownTimeStamp(ShopCardItem& item, const ShopConfig& shopConfig, Vessa::DateTime now) {
  const auto row = StrengthenRow(item, shopConfig);
  if (!row) return;
  // A cooldown still running is replaced, not extended.
  item.CDStartTimeStamp = now;
  item.CDEndTimeStamp = now.AddSeconds(row->CoolDown);
}

void ClearCoolDownTimeStamp(ShopCardItem& item, Vessa::DateTime now) {
  item.CDStartTimeStamp = now;
  item.CDEndTimeStamp = now;
}

bool IsInCD(const ShopCardItem& item, Vessa::DateTime now) {
  if (item.CDEndTimeStamp.Ticks() <= 0) return false;
  return item.CDEndTimeStamp > now;
}

std::int32_t GetClearCDDiamond(const ShopCardItem& item, const ShopConfig& shopConfig, Vessa::DateTime now) {
  return shopConfig.ConvertDiamondFromCDTime(WholeSeconds(item.CDEndTimeStamp - now));
}

bool RequireCurrency(const ShopChestConfig& config) {
  return config.Currency != CurrencyTypes::None && config.Value > 0;
}

bool IsInCD(const PlayerShopChestItem& item, Vessa::DateTime now) { return now < item.CoolDownEndTime; }

bool CanBuy(const PlayerShopChestItem& item, const ShopChestConfig& config, Vessa::DateTime now) {
  if (IsInCD(item, now)) return false;
  return config.DailyCountLimit < 1 || item.BuyCount < config.DailyCountLimit;
}

bool IsTimesLimitExceeded(const PlayerShopChestItem& item, const ShopChestConfig& config) {
  // The exact opposite of the limit test in CanBuy, with cooldown left out; change both together.
  return config.DailyCountLimit >= 1 && item.BuyCount >= config.DailyCountLimit;
}

bool GetAdDisabled(const PlayerShopChestItem& item, const ShopChestConfig& config) {
  if (!config.RequireAds) return true;
  if (RequireCurrency(config)) return item.BuyCount > 0;
  return false;
}

std::int32_t ConvertDiamondFromRestTime(const CookingSlotItem& slot, const ShopConfig& shopConfig,
                                        Vessa::DateTime now) {
  return shopConfig.ConvertDiamondFromTime(slot.FinishTime - now);
}

bool GetIsEnded(const PromotionItem& item, Vessa::DateTime now) {
  if (item.Purchased) return true;
  return item.HasEndTime && now > item.EndTime;
}

bool GetIsAvailable(const PromotionItem& item, Vessa::DateTime now) {
  if (item.Purchased) return false;
  return !item.HasEndTime || now < item.EndTime;
}

bool GetIsPromotionPurchased(const std::vector<std::shared_ptr<PromotionItem>>& promotions,
                             const Vessa::NullableString& productName) {
  // An unpurchased entry of the same product does not end the search, so a later purchased one
  // still counts.
  for (const auto& p : promotions)
    if (p && p->ProductName == productName && p->Purchased) return true;
  return false;
}

}  // namespace Vavovi::Model
