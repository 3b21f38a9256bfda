/*
 * Passes on the cells of the far target search unchanged, in the order it returns them.
 */
#include "game/skills/kinds/askill_pop_target_on_defend_area.h"

#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopTargetOnDefendArea::FindPositions(DudodBoard& board) {
  return PieceFinderExtensions::FindTargetPositionsFar(board, Random);
}

}  // namespace Vavovi::Game
