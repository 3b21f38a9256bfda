/*
 * Has the far-target search list cells for the given lock power, trims that list and gives it to
 * one lock placer that is kept in placer_.
 */
#include "game/skills/kinds/dskill_lock_target_on_attack_area.h"

#include "game/pieces/actions/action.h"
#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_LockTargetOnAttackArea::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  std::vector<Int2> cells = PieceFinderExtensions::FindTargetPositionsForLockFar(board, Random, SkillPower);
  const std::int32_t count = GetPieceCountMax();
  // The cut drops cells from the end, so the order of the search decides which targets stay. An
  // empty list is still handed on and counts as success.
  if (cells.size() > static_cast<std::size_t>(count)) cells.resize(static_cast<std::size_t>(count));
  auto request = DefenderKinds::LockRequest(*this);
  request->AreaMode = OppositeAreaMode();
  placer_ = DefenderKinds::AddLockPlacer(board, request, std::move(cells), true);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
