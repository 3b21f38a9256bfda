/*
 * Supplies the out-of-class type definition for GameSystemConfig, a plain data record.
 */
#include "model/pets/game_system_config.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(GameSystemConfig, "Vavovi.Model.GameSystemConfig", nullptr)

}  // namespace Vavovi::Model
