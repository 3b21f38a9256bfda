/*
 * Takes its cells from FindAreaAcross, with the piece cap as the number to find.
 */
#include "game/skills/kinds/askill_pop_food_on_defend_area.h"

#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopFoodOnDefendArea::FindPositions(DudodBoard& board) {
  return PieceFinderExtensions::FindAreaAcross(board, Random, GetPieceCountMax());
}

}  // namespace Vavovi::Game
