/*
 * Defines the type information that the series and chapter records declare.
 */
#include "model/pets/level_series.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(LevelSeries, "Vavovi.Model.LevelSeries", nullptr)
VESSA_DEFINE_TYPE(ChallengeChapterInfo, "Vavovi.Model.ChallengeChapterInfo", nullptr)

}  // namespace Vavovi::Model
