/*
 * Gathers bosses and edge-column targets, then launches one flight per chosen cell. OnDoSkill sets
 * _count to the number of flights; PopPosition launches one, and its landing callback pops the
 * cell, lowers _count and finishes the skill when the last one lands.
 */
#include "game/skills/kinds/askill_pop_side_target.h"

#include <algorithm>

#include "framework/foundation/random_helper.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/skills/kinds/pop_kinds_support.h"

namespace Vavovi::Game {

Model::SkillStatusCode ASkill_PopSideTarget::OnDoSkill(DudodBoard& board) {
  if (PopKinds::ValueNotValid(*this)) return Model::SkillStatusCode::ValueNotValid;
  const std::int32_t last = board.LayerMain().SizeU() - 1;
  std::vector<Int2> side = board.FindPositions(
      [&board, last](Int2 c) {
        if (c.x != 0 && c.x != last) return false;
        // A cell qualifies through its Main or its Down piece, so a target lying under an ordinary
        // piece is found too.
        return board.GetIsTargetPiece(board.LayerMain().GetPiece(c.x, c.y)) ||
               board.GetIsTargetPiece(board.LayerDown().GetPiece(c.x, c.y));
      },
      AreaMode());
  Vessa::Helpers::RandomHelper::Shuffle(side, Random);
  std::vector<Int2> cells;
  for (const DudodPiece* boss : board.FindMainPieces([](const DudodPiece& p) { return p.IsBoss(); }, AreaMode()))
    cells.push_back({boss->U(), boss->V()});
  Vessa::Helpers::RandomHelper::Shuffle(cells, Random);
  // Bosses stay in front, so the cut to GetPieceCountMax drops side targets first. With 2 bosses,
  // 5 side targets and a cap of 4, the flights go to both bosses and two side targets.
  cells.insert(cells.end(), side.begin(), side.end());
  const std::int32_t n =
      static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(cells.size()), GetPieceCountMax()));
  // Set before any launch, because each landing decrements it.
  _count = n;
  const PopKinds::LifePtr life = PopKinds::LifeOf(*this, board);
  for (std::int32_t i = 0; i < n; ++i) PopPosition(board, life, cells[i]);
  return n == 0 ? Model::SkillStatusCode::NoTarget : Model::SkillStatusCode::Success;
}

void ASkill_PopSideTarget::PopPosition(DudodBoard& board, const PopKinds::LifePtr& life, Int2 cell) {
  auto effect = PopKinds::CreateSkillEffect(board, *this);
  board.BoardView()->CurveMoveToUV(
      effect, cell.x, cell.y, PopKinds::kPieceFlightDuration,
      PopKinds::Guard<ASkill_PopSideTarget>(life, [effect, cell](ASkill_PopSideTarget& self, DudodBoard& b) {
        PopKinds::DestroyNow(effect);
        for (std::int32_t i = 0, power = PopKinds::BoundedPower(self); i < power; ++i) {
          const PopState state = b.PopPosition(cell.x, cell.y, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true,
                                               false, true, false);
          // Scored per successful pop, so with power 3 and one failure the cell scores twice.
          if (state.Success) b.HandleSimplePopScore(1, cell.x, cell.y);
        }
        PopKinds::PlayCombo(b);
        if (--self._count < 1) self.FinishSkill();
      }),
      CellFlightPath{CurvePower()});
}

}  // namespace Vavovi::Game
