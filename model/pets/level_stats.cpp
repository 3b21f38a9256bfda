/*
 * Defines the type information that the counter record declares.
 */
#include "model/pets/level_stats.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(LevelStats, "Vavovi.Model.LevelStats", nullptr)

}  // namespace Vavovi::Model
