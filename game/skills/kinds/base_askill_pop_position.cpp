/*
 * Chooses cells, marks them if allowed, and sends a projectile to pop each one. The cast calls
 * FindPositions once and fixes the cells and their number before a flight starts. Flights leave
 * together or one step apart, and both ways end in HandlePopPosition, whose landing lowers the
 * shared count.
 */
#include "game/skills/kinds/base_askill_pop_position.h"

#include <algorithm>

#include "game/board/dudod_board.h"
#include "game/pieces/actions/flight.h"
#include "game/skills/kinds/pop_kinds_support.h"
#include "game/skills/skill_kind_view.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode BaseASkill_PopPosition::OnCheckSkill(DudodBoard& board) {
  if (PopKinds::ValueNotValid(*this)) return SkillStatusCode::ValueNotValid;
  return FindPositions(board).empty() ? NotFoundStatusCode() : SkillStatusCode::Success;
}

void BaseASkill_PopPosition::OnShowSkillAiming(DudodBoard& board) {
  if (PopKinds::ValueNotValid(*this)) return;
  const std::vector<Int2> cells = FindPositions(board);
  const std::int32_t max = GetPieceCountMax();
  // The view is looked up once for all the marks, not cast per cell.
  ISkillKindView* marks = KindViewOf(*this);
  if (!marks) return;
  // A max of zero or below marks nothing, as the index is compared as a signed number.
  for (std::size_t i = 0; i < cells.size() && static_cast<std::int64_t>(i) < max; ++i)
    marks->ShowSkillAiming(cells[i].x, cells[i].y, true);
}

SkillStatusCode BaseASkill_PopPosition::OnDoSkill(DudodBoard& board) {
  if (PopKinds::ValueNotValid(*this)) return SkillStatusCode::ValueNotValid;
  // Every draw of the cast happens here.
  const std::vector<Int2> cells = FindPositions(board);
  const std::int32_t n =
      static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(cells.size()), GetPieceCountMax()));
  // Includes flights still waiting for their delay, so an early landing cannot finish the skill
  // while others have yet to start.
  _count = n;
  if (n < 1) {
    // A negative max would otherwise leave a count below zero.
    _count = 0;
    return NotFoundStatusCode();
  }
  if (ISkillKindView* marks = ShowAiming() ? KindViewOf(*this) : nullptr)
    for (std::int32_t i = 0; i < n; ++i) marks->ShowSkillAiming(cells[i].x, cells[i].y, true);
  // With a step of 0.1, three cells start at 0, 0.1 and 0.2; a step of zero or less starts all of
  // them in this call.
  const float step = DelayTimeSpan();
  const PopKinds::LifePtr life = PopKinds::LifeOf(*this, board);
  for (std::int32_t i = 0; i < n; ++i) {
    // Cell 0 too goes through a delayed call, so every flight starts from the engine's frame.
    if (step > 0)
      HandlePopPositionDelayed(life, cells[i], static_cast<float>(i) * step);
    else
      HandlePopPosition(board, life, cells[i]);
  }
  return SkillStatusCode::Success;
}

// Takes no board, since the guard hands one over when the delay ends; life is captured again for
// the guard on the landing.
void BaseASkill_PopPosition::HandlePopPositionDelayed(const PopKinds::LifePtr& life, Int2 pos, float delay) {
  PieceActions::DelayUnscaled(delay, PopKinds::Guard<BaseASkill_PopPosition>(
                                         life, [life, pos](BaseASkill_PopPosition& self, DudodBoard& b) {
                                           self.HandlePopPosition(b, life, pos);
                                         }));
}

void BaseASkill_PopPosition::HandlePopPosition(DudodBoard& board, const PopKinds::LifePtr& life, Int2 pos) {
  auto effect = PopKinds::CreateSkillEffect(board, *this);
  board.BoardView()->CurveMoveToUV(
      effect, pos.x, pos.y, Duration(),
      PopKinds::Guard<BaseASkill_PopPosition>(life, [effect, pos](BaseASkill_PopPosition& self, DudodBoard& b) {
        PopKinds::Impact(effect);
        // The callback holds self and b by reference, so it is valid only during this landing.
        b.PopPositionMultiple(pos.x, pos.y, PopKinds::BoundedPower(self), self.MultipleSiblingPop(), self.Intent,
                              self.SkipDefend(),
                              [&self, &b](DudodPiece& piece, Int2 cell) { self.OnPopped(b, piece, cell); });
        PopKinds::PlayCombo(b);
        --self._count;
        if (self._count < 1) {
          // The marks are not cleared here before the last landing, even on cells already popped.
          PopKinds::ClearAiming(self);
          self.FinishSkill();
        }
      }),
      CellFlightPath{CurvePower()});
}

}  // namespace Vavovi::Game
