/*
 * Defines the type descriptors of the three purchase records and the reward lookup, kept here
 * because reward_pool.h makes RewardPoolEx a complete type.
 */
#include "model/core/purchase_records.h"

#include "model/core/model_data.h"
#include "model/core/reward_pool.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(InAppPurchaseInfo, "Vavovi.Model.InAppPurchaseInfo", nullptr)
VESSA_DEFINE_TYPE(InAppPurchaseRecordInfo, "Vavovi.Model.InAppPurchaseRecordInfo", nullptr)
VESSA_DEFINE_TYPE(PromotionItem, "Vavovi.Model.PromotionItem", nullptr)

std::shared_ptr<RewardPoolEx> InAppPurchaseInfo::GetRewardExObject() const {
  return ModelData::GetObject<RewardPoolEx>(RewardEx);
}

}  // namespace Vavovi::Model
