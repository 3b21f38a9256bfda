/*
 * Groups daily adventure quests by owning site and resolves the string keys held by site records
 * into objects. CreateCache fills one shared table from the loaded quests, and GetDailyAdventures
 * reads it, so the cache must be built before lookups find anything.
 */
#include "model/quests/site_records.h"

#include <map>
#include <string>

#include "framework/data/data_storage.h"
#include "model/config/client_text_info.h"
#include "model/core/model_data.h"
#include "model/pets/level_curve.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_records.h"

namespace Vavovi::QuestModel {

VESSA_DEFINE_TYPE(NpcInfo, "Vavovi.QuestModel.NpcInfo", nullptr)
VESSA_DEFINE_TYPE(SiteInfo, "Vavovi.QuestModel.SiteInfo", nullptr)
VESSA_DEFINE_TYPE(SiteShopItem, "Vavovi.QuestModel.SiteShopItem", nullptr)
VESSA_DEFINE_TYPE(PlayerSiteItem, "Vavovi.QuestModel.PlayerSiteItem", nullptr)
VESSA_DEFINE_TYPE(ShipPositionItem, "Vavovi.QuestModel.ShipPositionItem", nullptr)

using Model::ModelData;

namespace {

// Site key -> the site's daily adventure quests. Process-wide, rebuilt only
// during a data load on the main thread.
std::map<std::string, std::vector<std::shared_ptr<QuestInfo>>>& DailyAdventures() {
  // Built on first use, so it does not depend on the initialisation order of other globals.
  static std::map<std::string, std::vector<std::shared_ptr<QuestInfo>>> table;
  return table;
}

}  // namespace

void SiteInfo::CreateCache() {
  std::vector<std::shared_ptr<QuestInfo>> quests;
  for (const auto& quest : Vessa::DataStorage::GetObjects<QuestInfo>()) quests.push_back(quest);
  CreateCache(quests);
}

void SiteInfo::CreateCache(const std::vector<std::shared_ptr<QuestInfo>>& quests) {
  auto& table = DailyAdventures();
  // Drops earlier results so a reload does not duplicate quests. Pointers previously returned by
  // GetDailyAdventures dangle from here on.
  table.clear();
  for (const auto& quest : quests) {
    // The null test must come first, and the owner test guards the dereference below.
    if (!quest || quest->Type != QuestTypes::DailyAdventure || Vessa::IsNullOrEmpty(quest->OwnerSite)) continue;
    // Input order is kept: quests A, B, C owned by x, y, x give x: A, C and y: B.
    table[*quest->OwnerSite].push_back(quest);
  }
}

// Returns null for a null key or a site without quests, never an empty list. The table keeps
// ownership.
const std::vector<std::shared_ptr<QuestInfo>>* SiteInfo::GetDailyAdventures(const Vessa::NullableString& site) {
  if (!site) return nullptr;
  const auto& table = DailyAdventures();
  const auto it = table.find(*site);
  return it == table.end() ? nullptr : &it->second;
}

// Looked up on every call; the record stores only the key.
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
