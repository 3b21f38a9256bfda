/*
 * Gives the four statistics records their dotted type names; the larger methods of these records
 * are defined in a separate rules source.
 */
#include "model/player/statistics_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerStatsInfo, "Vavovi.Model.PlayerStatsInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerBriefInfo, "Vavovi.Model.PlayerBriefInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerPeriodicInfo, "Vavovi.Model.PlayerPeriodicInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerSeasonData, "Vavovi.Model.PlayerSeasonData", nullptr)

}  // namespace Vavovi::Model
