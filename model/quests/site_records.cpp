#include "model/quests/site_records.h"

#include "model/config/client_text_info.h"
#include "model/core/model_data.h"
#include "model/pets/level_curve.h"
#include "model/quests/quest_bases.h"

namespace Vavovi::QuestModel {

VESSA_DEFINE_TYPE(NpcInfo, "Vavovi.QuestModel.NpcInfo", nullptr)
VESSA_DEFINE_TYPE(SiteInfo, "Vavovi.QuestModel.SiteInfo", nullptr)
VESSA_DEFINE_TYPE(SiteShopItem, "Vavovi.QuestModel.SiteShopItem", nullptr)
VESSA_DEFINE_TYPE(PlayerSiteItem, "Vavovi.QuestModel.PlayerSiteItem", nullptr)
VESSA_DEFINE_TYPE(ShipPositionItem, "Vavovi.QuestModel.ShipPositionItem", nullptr)

using Model::ModelData;

std::shared_ptr<NpcInfo> SiteInfo::GetSiteNpcObject() const { return ModelData::GetObject<NpcInfo>(SiteNpc); }
std::shared_ptr<Model::ClientTextInfo> SiteInfo::GetCustomChestNameObject() const {
  return ModelData::GetObject<Model::ClientTextInfo>(CustomChestName);
}
std::shared_ptr<RewardStrategyInfo> SiteInfo::GetCustomChestStrategyObject() const {
  return ModelData::GetObject<RewardStrategyInfo>(CustomChestStrategy);
}

std::shared_ptr<Model::ClientTextInfo> SiteShopItem::GetTextObject() const {
  return ModelData::GetObject<Model::ClientTextInfo>(Text);
}
std::shared_ptr<Model::ValueLevelUpInfo> SiteShopItem::GetPriceLevelUpObject() const {
  return ModelData::GetObject<Model::ValueLevelUpInfo>(PriceLevelUp);
}
std::shared_ptr<RewardStrategyInfo> SiteShopItem::GetCustomRewardHandlerObject() const {
  return ModelData::GetObject<RewardStrategyInfo>(CustomRewardHandler);
}

std::shared_ptr<SiteInfo> PlayerSiteItem::GetSiteObject() const { return ModelData::GetObject<SiteInfo>(Site); }

}  // namespace Vavovi::QuestModel
