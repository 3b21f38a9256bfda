/*
 * Defines GameData's type information under its full dotted name.
 */
#include "model/player/game_data.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(GameData, "Vavovi.Model.GameData", nullptr)

}  // namespace Vavovi::Model
