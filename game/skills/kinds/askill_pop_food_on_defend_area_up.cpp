/*
 * Takes its cells from FindAreaFar, with the piece cap as the number to find.
 */
#include "game/skills/kinds/askill_pop_food_on_defend_area_up.h"

#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopFoodOnDefendAreaUp::FindPositions(DudodBoard& board) {
  return PieceFinderExtensions::FindAreaFar(board, Random, GetPieceCountMax());
}

}  // namespace Vavovi::Game
