/*
 * Scans down from v = 0 for the first row with a food, pops that row's foods in rising u, scores
 * each successful pop and finishes, all within one call.
 */
#include "game/skills/kinds/askill_pop_top_row.h"

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/skills/kinds/pop_kinds_support.h"

namespace Vavovi::Game {

Model::SkillStatusCode ASkill_PopTopRow::OnDoSkill(DudodBoard& board) {
  const BoardLayer& main = board.LayerMain();
  // A value of -1 means no row yet; once a row is set, the outer loop's test ends the search as
  // well.
  std::int32_t row = -1;
  for (std::int32_t v = 0; v < DudodBoard::BoardSizeV && row < 0; ++v)
    for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u)
      if (const DudodPiece* p = main.GetPiece(u, v); p && p->IsFood()) {
        row = v;
        break;
      }
  if (row < 0) return Model::SkillStatusCode::NoTopRow;
  for (std::int32_t j = 0; j < DudodBoard::BoardSizeU; ++j) {
    // Looked up as the row is worked through: a food an earlier pop took is not popped again.
    const PiecePtr piece = main.GetPieceShared(j, row);
    if (!piece || !piece->IsFood()) continue;
    const PopState state = board.PopPosition(piece->U(), piece->V(), Model::PopIntent::Normal, PopSiblingMode::ByPiece,
                                             true, false, true, false);
    if (state.Success) board.HandleSimplePopScore(1, j, row);
  }
  // Played once per cast, after the whole row, however many pops succeeded.
  PopKinds::PlayCombo(board);
  FinishSkill();
  return Model::SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
