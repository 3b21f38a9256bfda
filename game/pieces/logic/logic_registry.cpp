/*
 * Registers the piece behaviours group by group; a new group needs its own call here, or its kinds
 * have no factory.
 */
#include "game/pieces/logic/logic_registry.h"

#include "game/pieces/logic/feature_logics.h"
#include "game/pieces/logic/food_logics.h"
#include "game/pieces/logic/spreading_logics.h"
#include "game/pieces/logic/tapped_logics.h"

namespace Vavovi::Game::PieceLogic {

void RegisterPieceLogics() {
  RegisterFoodLogics();
  RegisterSpreadingLogics();
  RegisterTappedLogics();
  RegisterFeatureLogics();
}

}  // namespace Vavovi::Game::PieceLogic
