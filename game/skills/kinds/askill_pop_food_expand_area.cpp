/*
 * Leaves the choice to the area-growing search, asking for up to GetPieceCountMax cells.
 */
#include "game/skills/kinds/askill_pop_food_expand_area.h"

#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopFoodExpandArea::FindPositions(DudodBoard& board) {
  return PieceFinderExtensions::FindToExpandArea(board, Random, GetPieceCountMax());
}

}  // namespace Vavovi::Game
