/*
 * Widens each cell of the shared target search into a column of up to three cells, clipped to the
 * board.
 */
#include "game/skills/kinds/askill_pop_target_buttom_up.h"

#include <algorithm>

#include "game/pieces/finder_extensions.h"
#include "game/skills/kinds/pop_kinds_support.h"

namespace Vavovi::Game {

std::int32_t ASkill_PopTargetButtomUp::GetPieceCountMax() const { return PopKinds::ScaledCap(SkillValue, 3); }

std::vector<Int2> ASkill_PopTargetButtomUp::FindPositions(DudodBoard& board) {
  const auto targets = PieceFinderExtensions::FindTargetPositions(board, Random);
  const BoardLayer& main = board.LayerMain();
  std::vector<Int2> cells;
  for (const Int2 t : targets)
    for (std::int32_t up = 0; up < 3; ++up) {
      // Row 0 is the top, so a target at (4, 1) adds (4, 1) and (4, 0), and (4, -1) is dropped.
      const Int2 c{t.x, t.y - up};
      if (main.IsInBoardUV(c.x, c.y) && std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    }
  return cells;
}

}  // namespace Vavovi::Game
