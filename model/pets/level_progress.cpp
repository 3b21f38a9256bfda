/*
 * Registers the two player progress records under their wire names, without parent types.
 */
#include "model/pets/level_progress.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerLevelItem, "Vavovi.Model.PlayerLevelItem", nullptr)
VESSA_DEFINE_TYPE(PlayerStoryRewardItem, "Vavovi.Model.PlayerStoryRewardItem", nullptr)

}  // namespace Vavovi::Model
