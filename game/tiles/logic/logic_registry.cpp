/*
 * Registers the food, spreading, tapped and feature logics of the pieces, in that order, so a
 * caller needs just one call.
 */
#include "game/tiles/logic/logic_registry.h"

#include "game/tiles/logic/feature_logics.h"
#include "game/tiles/logic/food_logics.h"
#include "game/tiles/logic/spreading_logics.h"
#include "game/tiles/logic/tapped_logics.h"

namespace Vavovi::Game::PieceLogic {

void RegisterPieceLogics() {
  RegisterFoodLogics();
  RegisterSpreadingLogics();
  RegisterTappedLogics();
  RegisterFeatureLogics();
}

}  // namespace Vavovi::Game::PieceLogic
