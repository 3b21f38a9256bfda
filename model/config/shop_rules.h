#pragma once
// The shop's rules on the player's records: card levels bought in the shop
// and their strengthen cooldown, chest purchases, the diamonds that finish
// a cooking slot, promotion offers and the daily sign-in. The records live
// with the core and pet records, which cannot see the shop configuration.
//
// Every rule that compares times takes `now` from its caller: the client
// passes the server clock's RemoteNow, never the device's clock.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/foundation/datetime.h"
#include "model/config/shop_config.h"
#include "model/core/purchase_records.h"
#include "model/core/shop_records.h"
#include "model/pets/hotpot_info.h"

namespace Vavovi::Model {

// ---- ShopCardItem ----

// Gold for the next `count` levels of the card: the n-th purchase costs n
// times the rarity's base price. -1 when the purchase is impossible (no
// pet, no price row of its rarity, more purchases than the row allows); 0
// for a count of 0 or below. A sum beyond the 32-bit range is -1 as well:
// no price can be paid for it.
std::int32_t GetLevelGold(const ShopCardItem& item, const ShopConfig& shopConfig, std::int32_t count);
// Purchases left: the row's Count minus Times; 0 without pet or row.
std::int32_t GetLevelUpRemainTimes(const ShopCardItem& item, const ShopConfig& shopConfig);
// Gold to strengthen at card level `lv` (entry lv - 1 clamped into the
// row's prices, 0 for an empty list); -1 without pet or row.
std::int32_t GetStrengthenGold(const ShopCardItem& item, const ShopConfig& shopConfig, std::int32_t lv);
// Starts the rarity's strengthen cooldown at `now`; nothing without pet or row.
void UpdateCoolDownTimeStamp(ShopCardItem& item, const ShopConfig& shopConfig, Vessa::DateTime now);
// Ends the cooldown: both stamps become `now`.
void ClearCoolDownTimeStamp(ShopCardItem& item, Vessa::DateTime now);
// Never in cooldown with the zero end stamp; else while the end is later than now.
bool IsInCD(const ShopCardItem& item, Vessa::DateTime now);
// Diamonds to skip the rest of the cooldown (whole seconds, truncated; 0 once past).
std::int32_t GetClearCDDiamond(const ShopCardItem& item, const ShopConfig& shopConfig, Vessa::DateTime now);

// ---- chests ----

// The chest has a price: a currency and a Value above 0.
bool RequireCurrency(const ShopChestConfig& config);
bool IsInCD(const PlayerShopChestItem& item, Vessa::DateTime now);
// Outside cooldown, and under the daily limit (a limit below 1 is none).
bool CanBuy(const PlayerShopChestItem& item, const ShopChestConfig& config, Vessa::DateTime now);
bool IsTimesLimitExceeded(const PlayerShopChestItem& item, const ShopChestConfig& config);
// No ad for a chest that takes none; for one that takes ads and also has a
// price, only the day's first purchase is by ad.
bool GetAdDisabled(const PlayerShopChestItem& item, const ShopChestConfig& config);

// ---- cooking and promotions ----

// Diamonds to finish the cooking now.
std::int32_t ConvertDiamondFromRestTime(const CookingSlotItem& slot, const ShopConfig& shopConfig,
                                        Vessa::DateTime now);
// Ended once purchased, or after its end time; available while not
// purchased and before its end time. At the end time exactly, neither.
bool GetIsEnded(const PromotionItem& item, Vessa::DateTime now);
bool GetIsAvailable(const PromotionItem& item, Vessa::DateTime now);
// The player holds a purchased promotion of that product name.
bool GetIsPromotionPurchased(const std::vector<std::shared_ptr<PromotionItem>>& promotions,
                             const Vessa::NullableString& productName);

}  // namespace Vavovi::Model
