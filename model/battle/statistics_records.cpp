/*
 * Defines the type information of the statistics records.
 */
#include "model/battle/statistics_records.h"

namespace Vavovi::Model {

// The strings have the form that data files use in "@type", so a changed one would no longer match
// data already written.
VESSA_DEFINE_TYPE(LevelPreStat, "Vavovi.Model.LevelPreStat", nullptr)
VESSA_DEFINE_TYPE(LevelStatData, "Vavovi.Model.LevelStatData", nullptr)
VESSA_DEFINE_TYPE(LevelStatItem, "Vavovi.Model.LevelStatItem", nullptr)
VESSA_DEFINE_TYPE(PetStatData, "Vavovi.Model.PetStatData", nullptr)
VESSA_DEFINE_TYPE(HighScoreBriefItem, "Vavovi.Model.HighScoreBriefItem", nullptr)
VESSA_DEFINE_TYPE(PlayerHighScoreData, "Vavovi.Model.PlayerHighScoreData", nullptr)
VESSA_DEFINE_TYPE(DiamondStatItem, "Vavovi.Model.DiamondStatItem", nullptr)

}  // namespace Vavovi::Model
