/*
 * Defines the types of the recorded board and its pieces, and works out the share of towers
 * destroyed.
 */
#include "model/guild/map_record.h"

namespace Vavovi::GuildModel {

VESSA_DEFINE_TYPE(MapRecordPieceItem, "Vavovi.GuildModel.MapRecordPieceItem", nullptr)
VESSA_DEFINE_TYPE(MapRecordInfo, "Vavovi.GuildModel.MapRecordInfo", nullptr)

float MapRecordInfo::GetRate() const {
  if (Win) return 1.0f;
  if (TowerTotal == 0) return 0.0f;
  const std::int32_t destroyed = TowerTotal - TowerRest;  // int32, wraps like the server's
  // Both sides are cast before dividing, as 6 / 10 in integers would give 0 instead of 0.6.
  return static_cast<float>(destroyed) / static_cast<float>(TowerTotal);
}

}  // namespace Vavovi::GuildModel
