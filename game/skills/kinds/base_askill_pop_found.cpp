/*
 * Sends an image projectile at each chosen piece and pops the cell where the piece stood. Check,
 * aiming and cast each ask FindPositions again, so none of them reuses a list from an earlier
 * call. The cast stores the number of flights before launching, and each landing pops, scores and
 * then lowers that number.
 */
#include "game/skills/kinds/base_askill_pop_found.h"

#include <algorithm>

#include "game/board/dudod_board.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/pop_kinds_support.h"
#include "game/skills/skill_kind_view.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode BaseASkill_PopPiece::OnCheckSkill(DudodBoard& board) {
  if (PopKinds::ValueNotValid(*this)) return SkillStatusCode::ValueNotValid;
  return FindPositions(board).empty() ? NotFoundStatusCode() : SkillStatusCode::Success;
}

void BaseASkill_PopPiece::OnShowSkillAiming(DudodBoard& board) {
  if (PopKinds::ValueNotValid(*this)) return;
  const std::vector<PiecePtr> pieces = FindPositions(board);
  const std::int32_t max = GetPieceCountMax();
  // The view is looked up once for all the marks, not cast per piece.
  ISkillKindView* marks = KindViewOf(*this);
  if (!marks) return;
  // The comparison is signed, so a max of -1 marks nothing instead of turning into a huge unsigned
  // limit.
  for (std::size_t i = 0; i < pieces.size() && static_cast<std::int64_t>(i) < max; ++i)
    marks->ShowSkillAiming(pieces[i]->U(), pieces[i]->V(), true);
}

SkillStatusCode BaseASkill_PopPiece::OnDoSkill(DudodBoard& board) {
  if (PopKinds::ValueNotValid(*this)) return SkillStatusCode::ValueNotValid;
  const std::vector<PiecePtr> pieces = FindPositions(board);
  // With 5 pieces and a max of 3, n is 3; a negative max gives a negative n, which the next line
  // stores as 0.
  const std::int32_t n =
      static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(pieces.size()), GetPieceCountMax()));
  _count = n < 1 ? 0 : n;
  if (n < 1) return NotFoundStatusCode();
  const PopKinds::LifePtr life = PopKinds::LifeOf(*this, board);
  for (std::int32_t i = 0; i < n; ++i) PopPiece(board, life, pieces[i]);
  return SkillStatusCode::Success;
}

void BaseASkill_PopPiece::PopPiece(DudodBoard& board, const PopKinds::LifePtr& life, const PiecePtr& piece) {
  // The flight goes where the piece stands now, whatever happens to it meanwhile.
  const Int2 cell{piece->U(), piece->V()};
  auto effect = PopKinds::CreateImageEffect(board, *this);
  board.BoardView()->CurveMoveToUV(
      effect, cell.x, cell.y, PopKinds::kPieceFlightDuration,
      PopKinds::Guard<BaseASkill_PopPiece>(life, [effect, cell](BaseASkill_PopPiece& self, DudodBoard& b) {
        PopKinds::DestroyNow(effect);
        std::int32_t popped = 0;
        // The power is read at the landing, not at the cast.
        for (std::int32_t i = 0, power = PopKinds::BoundedPower(self); i < power; ++i) {
          const PopState state = b.PopPosition(cell.x, cell.y, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true,
                                               false, true, self.SkipDefend());
          // A failed try does not end the loop: with power 3 and only the second try failing,
          // popped ends at 2.
          if (!state.Success) continue;
          if (state.Piece) self.OnPopped(b, *state.Piece, cell);
          ++popped;
        }
        if (popped > 0) b.HandleSimplePopScore(popped, cell.x, cell.y);
        PopKinds::PlayCombo(b);
        // Runs even when nothing popped, since a miss must still end its flight.
        if (--self._count < 1) self.FinishSkill();
      }),
      CellFlightPath{CurvePower()});
}

void BaseASkill_PopPiece::OnPopped(DudodBoard& board, DudodPiece&, Int2 pos) {
  // Without a config no area is opened.
  const auto config = Infos::GameConfigInfo::Default();
  if (config && config->CreateAttackAreaSkillPop) board.CreateAttackArea(pos.x, pos.y, SkillAreaMode, false, false);
}

}  // namespace Vavovi::Game
