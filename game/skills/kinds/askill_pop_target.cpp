/*
 * Runs the shared target search with the skill's own Random and drops the cells the board reports
 * as sleeping.
 */
#include "game/skills/kinds/askill_pop_target.h"

#include <algorithm>

#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

std::vector<Int2> ASkill_PopTarget::FindPositions(DudodBoard& board) {
  auto cells = PieceFinderExtensions::FindTargetPositions(board, Random);
  std::erase_if(cells, [&board](Int2 c) { return board.GetIsSleeping(c.x, c.y); });
  return cells;
}

}  // namespace Vavovi::Game
