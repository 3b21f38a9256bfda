/*
 * Draws a centre, flies one effect to it and, on landing, pops the nine cells row by row before
 * finishing the skill. The centre's range keeps the block on the grid, so the landing loop needs
 * no bounds check.
 */
#include "game/skills/kinds/askill_pop3x3.h"

#include "game/board/dudod_board.h"
#include "game/skills/kinds/pop_kinds_support.h"

namespace Vavovi::Game {

Model::SkillStatusCode ASkill_Pop3x3::OnDoSkill(DudodBoard& board) {
  // Column first, then the row; the maximum is excluded.
  const std::int32_t u = Random.Range(1, DudodBoard::BoardSizeU - 2);
  // Upper draws row 1 or 2, so the block stays within rows 0 to 3. Otherwise, if there were 8
  // rows, the centre would be in 1 to 5.
  const std::int32_t v = _upper ? Random.Range(1, 3) : Random.Range(1, DudodBoard::BoardSizeV - 2);
  auto effect = PopKinds::CreateSkillEffect(board, *this);
  board.BoardView()->CurveMoveToUV(
      effect, u, v, PopKinds::kShapeFlightDuration,
      PopKinds::Guard<ASkill_Pop3x3>(PopKinds::LifeOf(*this, board), [effect, u, v](ASkill_Pop3x3& self, DudodBoard& b) {
        PopKinds::DestroyNow(effect);
        for (std::int32_t row = v - 1; row <= v + 1; ++row)
          for (std::int32_t column = u - 1; column <= u + 1; ++column)
            b.PopPosition(column, row, Model::PopIntent::Normal, PopSiblingMode::None, true, false, true, false);
        PopKinds::PlayCombo(b);
        self.FinishSkill();
      }),
      // The block's centre, not a piece in it.
      CellFlightPath{CurvePower(), CellAim::Middle});
  return Model::SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
