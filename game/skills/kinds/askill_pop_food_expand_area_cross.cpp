#include "game/skills/kinds/askill_pop_food_expand_area_cross.h"

#include <algorithm>

#include "game/pieces/finder_extensions.h"
#include "game/pieces/sibling_helper.h"
#include "game/skills/kinds/pop_kinds_support.h"

namespace Vavovi::Game {

std::int32_t ASkill_PopFoodExpandAreaCross::GetPieceCountMax() const { return PopKinds::ScaledCap(SkillValue, 5); }

std::vector<Int2> ASkill_PopFoodExpandAreaCross::FindPositions(DudodBoard& board) {
  const auto centres = PieceFinderExtensions::FindToExpandArea(board, Random, SkillValue);
  std::vector<Int2> cells;
  // A cell met again keeps its first place.
  auto add = [&cells](Int2 c) {
    if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
  };
  for (const Int2 centre : centres) {
    add(centre);
    for (const Int2 offset : Helpers::SiblingHelper::Sibling4Offsets) {
      // Off the grid the layer holds nothing; a piece covering several cells names its anchor.
      if (const DudodPiece* piece = board.LayerMain().GetPiece(centre.x + offset.x, centre.y + offset.y))
        add({piece->U(), piece->V()});
    }
  }
  return cells;
}

}  // namespace Vavovi::Game
