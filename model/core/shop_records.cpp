/*
 * Ties the shop records to their wire names and resolves a chest offer's reward key to its pool.
 */
#include "model/core/shop_records.h"

#include "model/core/model_data.h"
#include "model/core/reward_pool.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(ShopCardItem, "Vavovi.Model.ShopCardItem", nullptr)
VESSA_DEFINE_TYPE(ShopCardStrengthen, "Vavovi.Model.ShopCardStrengthen", nullptr)
VESSA_DEFINE_TYPE(ShopCardPriceConfig, "Vavovi.Model.ShopCardPriceConfig", nullptr)
VESSA_DEFINE_TYPE(ShopCardPriceConfigB, "Vavovi.Model.ShopCardPriceConfigB", nullptr)
VESSA_DEFINE_TYPE(ShopCardStrengthenPrice, "Vavovi.Model.ShopCardStrengthenPrice", nullptr)
VESSA_DEFINE_TYPE(ShopChestConfig, "Vavovi.Model.ShopChestConfig", nullptr)
VESSA_DEFINE_TYPE(PlayerShopChestItem, "Vavovi.Model.PlayerShopChestItem", nullptr)
VESSA_DEFINE_TYPE(MagicItemDiamondConsume, "Vavovi.Model.MagicItemDiamondConsume", nullptr)

std::shared_ptr<RewardPoolEx> ShopChestConfig::GetRewardObject() const {
  // The lookup is here and not in the header because shop_records.h only forward-declares
  // RewardPoolEx; reward_pool.h supplies the full type.
  return ModelData::GetObject<RewardPoolEx>(Reward);
}

}  // namespace Vavovi::Model
