#pragma once
// The season configuration: the season's identity, the rewards of each
// season level, the season chest and the season pass. Data files depend on
// the field order and the wire names (`SoloAdvantureItemReward` included):
// never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/activity_rewards.h"
#include "model/config/linked_config_records.h"
#include "model/config/shop_config.h"
#include "model/core/configuration_default.h"
#include "model/core/currency_records.h"
#include "model/core/purchase_records.h"
#include "model/pets/level_curve.h"

namespace Vavovi::Model {

struct SeasonConfig final : Vessa::RootObject, ConfigurationDefault<SeasonConfig> {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString SeasonId;
  std::vector<std::shared_ptr<ExperienceRewardItem>> ExpRewards;  // season level L at L - 1
  Vessa::NullableString ChestInventoryItem;                       // key of an InventoryItemInfo
  std::int32_t ChestItemCount = 0;
  std::vector<Vessa::NullableString> ChestPets;  // keys of PetInfo
  float ChestCardCountInit = 0;
  Vessa::NullableString ChestCardCountLvUp;  // key of a ValueLevelUpInfo
  std::shared_ptr<ValueRangeInfo> ChallengeItemReward;
  std::shared_ptr<ValueRangeInfo> ResourceIslandItemReward;
  std::shared_ptr<ValueRangeInfo> SoloAdvantureItemReward;
  std::shared_ptr<ValueRangeInfo> SideQuestItemReward;
  Vessa::NullableString SeasonPassProduct;  // a Name of ShopConfig.InAppPurchaseItems; empty: no pass

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SeasonConfig;
    return Vessa::FieldList{Field("SeasonId", &T::SeasonId),
                            Field("ExpRewards", &T::ExpRewards),
                            Field("ChestInventoryItem", &T::ChestInventoryItem),
                            Field("ChestItemCount", &T::ChestItemCount),
                            Field("ChestPets", &T::ChestPets),
                            Field("ChestCardCountInit", &T::ChestCardCountInit),
                            Field("ChestCardCountLvUp", &T::ChestCardCountLvUp),
                            Field("ChallengeItemReward", &T::ChallengeItemReward),
                            Field("ResourceIslandItemReward", &T::ResourceIslandItemReward),
                            Field("SoloAdvantureItemReward", &T::SoloAdvantureItemReward),
                            Field("SideQuestItemReward", &T::SideQuestItemReward),
                            Field("SeasonPassProduct", &T::SeasonPassProduct)};
  }

  std::shared_ptr<InventoryItemInfo> GetChestInventoryItemObject() const;
  std::shared_ptr<ValueLevelUpInfo> GetChestCardCountLvUpObject() const;

  // Reward / RewardEx of season level `level`; null outside ExpRewards (or
  // for a null entry).
  std::shared_ptr<RewardItem> GetRewardItem(std::int32_t level) const;
  std::shared_ptr<RewardItem> GetRewardItemEx(std::int32_t level) const;
  // The season chest opens with ChestItemCount items held (so at once when
  // that is 0).
  bool CanClaimChest(std::int32_t heldItems) const { return heldItems >= ChestItemCount; }
  // The in-app product of the pass among the shop's products (by Name,
  // ordinal); null without a pass, a shop or such a product.
  std::shared_ptr<InAppPurchaseInfo> GetSeasonPassProduct(const ShopConfig* shop) const;
  // The player holds the pass: a purchased promotion of SeasonPassProduct
  // among the save's promotions (null: no cache or no save). False without
  // a pass.
  bool GetSeasonPassPurchased(const std::vector<std::shared_ptr<PromotionItem>>* promotions) const;
};

}  // namespace Vavovi::Model
