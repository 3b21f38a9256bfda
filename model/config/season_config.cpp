/*
 * Answers questions about a season from the fields of its configuration. The chest's keys are
 * resolved through ModelData, a level's entry through one bounds-checked helper that both reward
 * getters share, and the pass through the shop's product list or the save's promotions. Nothing is
 * kept between calls, so each answer follows the fields and arguments as they are at that moment.
 */
#include "model/config/season_config.h"

#include "model/config/shop_rules.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(SeasonConfig, "Vavovi.Model.SeasonConfig", nullptr)

namespace {

std::shared_ptr<ExperienceRewardItem> LevelItem(const SeasonConfig& config, std::int32_t level) {
  // Widened to 64 bits before the subtraction, so even the lowest 32-bit level cannot overflow.
  // Level 1 gives index 0; level 0 gives -1, refused below.
  const std::int64_t index = static_cast<std::int64_t>(level) - 1;
  if (index < 0 || static_cast<std::uint64_t>(index) >= config.ExpRewards.size()) return nullptr;
  return config.ExpRewards[static_cast<std::size_t>(index)];
}

}  // namespace

std::shared_ptr<InventoryItemInfo> SeasonConfig::GetChestInventoryItemObject() const {
  return ModelData::GetObject<InventoryItemInfo>(ChestInventoryItem);
}

std::shared_ptr<ValueLevelUpInfo> SeasonConfig::GetChestCardCountLvUpObject() const {
  return ModelData::GetObject<ValueLevelUpInfo>(ChestCardCountLvUp);
}

std::shared_ptr<RewardItem> SeasonConfig::GetRewardItem(std::int32_t level) const {
  const auto item = LevelItem(*this, level);
  return item ? item->Reward : nullptr;
}

std::shared_ptr<RewardItem> SeasonConfig::GetRewardItemEx(std::int32_t level) const {
  const auto item = LevelItem(*this, level);
  return item ? item->RewardEx : nullptr;
}

std::shared_ptr<InAppPurchaseInfo> SeasonConfig::GetSeasonPassProduct(const ShopConfig* shop) const {
  if (Vessa::IsNullOrEmpty(SeasonPassProduct) || !shop) return nullptr;
  return shop->GetInAppProductByName(SeasonPassProduct);
}

bool SeasonConfig::GetSeasonPassPurchased(const std::vector<std::shared_ptr<PromotionItem>>* promotions) const {
  if (!promotions || Vessa::IsNullOrEmpty(SeasonPassProduct)) return false;
  return GetIsPromotionPurchased(*promotions, SeasonPassProduct);
}

}  // namespace Vavovi::Model
