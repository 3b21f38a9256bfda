/*
 * Registers the two solo-adventure record types and defines their out-of-line members: a tower
 * count worked out from two bounds, and lookups that resolve the stored keys through ModelData at
 * each call.
 */
#include "model/config/solo_adventure.h"

#include "model/core/model_data.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(AdventureLevelInfo, "Vavovi.Model.AdventureLevelInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerSoloAdventureItem, "Vavovi.Model.PlayerSoloAdventureItem", nullptr)

std::int32_t AdventureLevelInfo::GetTowerCount(std::int32_t towerMin, std::int32_t towerMax) const {
  // The counts wrap, as 32-bit integers do; the product saturates.
  const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(towerMin) + static_cast<std::uint32_t>(towerMax));
  // With bounds 3 and 4 and a TowerRate of 1.5, 7 × 0.5 × 1.5 is 5.25, which truncates to 5.
  return Vessa::TruncateToInt32(static_cast<float>(sum) * 0.5f * TowerRate);
}

std::shared_ptr<AdventureLevelInfo> PlayerSoloAdventureItem::GetLevelObject() const {
  return ModelData::GetObject<AdventureLevelInfo>(Level);
}
std::shared_ptr<MonsterConfigInfo> PlayerSoloAdventureItem::GetMonsterObject() const {
  return ModelData::GetObject<MonsterConfigInfo>(Monster);
}

}  // namespace Vavovi::Model
