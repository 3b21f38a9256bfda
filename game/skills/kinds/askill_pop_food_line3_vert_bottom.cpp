/*
 * Collects the lowest food of each column, shuffles these and extends the first SkillValue of them
 * upwards. Columns without food contribute nothing.
 */
#include "game/skills/kinds/askill_pop_food_line3_vert_bottom.h"

#include "framework/foundation/random_helper.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/skills/kinds/pop_kinds_support.h"

namespace Vavovi::Game {

std::int32_t ASkill_PopFoodLine3VertBottom::GetPieceCountMax() const { return PopKinds::ScaledCap(SkillValue, 3); }

std::vector<PiecePtr> ASkill_PopFoodLine3VertBottom::FindPositions(DudodBoard& board) {
  const BoardLayer& main = board.LayerMain();
  std::vector<PiecePtr> bottoms;
  for (std::int32_t u = 0; u < main.SizeU(); ++u)
    for (std::int32_t v = main.SizeV() - 1; v >= 0; --v) {
      PiecePtr piece = main.GetPieceShared(u, v);
      if (piece && piece->IsFood()) {
        bottoms.push_back(std::move(piece));
        break;
      }
    }
  Vessa::Helpers::RandomHelper::Shuffle(bottoms, Random);
  std::vector<PiecePtr> out;
  for (std::size_t i = 0; i < bottoms.size() && static_cast<std::int64_t>(i) < SkillValue; ++i) {
    const std::int32_t u = bottoms[i]->U(), v = bottoms[i]->V();
    for (std::int32_t dv = 0; dv < 3; ++dv) {
      // A gap does not end the line: with foods at rows 7 and 5 but not 6, both are taken, and
      // nothing further up replaces the missing one.
      PiecePtr piece = main.GetPieceShared(u, v - dv);
      if (piece && piece->IsFood()) out.push_back(std::move(piece));
    }
  }
  return out;
}

}  // namespace Vavovi::Game
