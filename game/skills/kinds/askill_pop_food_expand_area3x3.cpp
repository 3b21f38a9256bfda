/*
 * Widens the centres from the area-growing search into themselves and their eight neighbours,
 * dropping cells off the grid and repeats.
 */
#include "game/skills/kinds/askill_pop_food_expand_area3x3.h"

#include <algorithm>

#include "game/pieces/finder_extensions.h"
#include "game/pieces/sibling_helper.h"
#include "game/skills/kinds/pop_kinds_support.h"

namespace Vavovi::Game {

// SkillValue counts centres here, so the cap is scaled by nine, the most cells one centre can add.
std::int32_t ASkill_PopFoodExpandArea3x3::GetPieceCountMax() const { return PopKinds::ScaledCap(SkillValue, 9); }

std::vector<Int2> ASkill_PopFoodExpandArea3x3::FindPositions(DudodBoard& board) {
  const auto centres = PieceFinderExtensions::FindToExpandArea(board, Random, SkillValue);
  const BoardLayer& main = board.LayerMain();
  std::vector<Int2> cells;
  for (const Int2 centre : centres)
    for (const Int2 c : Helpers::SiblingHelper::GetSibling8AndSelf(centre.x, centre.y))
      if (main.IsInBoardUV(c.x, c.y) && std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
  return cells;
}

}  // namespace Vavovi::Game
