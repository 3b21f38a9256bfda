/*
 * Builds a lock request for the area opposite the skill's own and keeps the resulting placer in
 * placer_.
 */
#include "game/skills/kinds/dskill_create_lock_on_attack_area.h"

#include "game/pieces/actions/action.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_CreateLockOnAttackArea::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  auto request = DefenderKinds::LockRequest(*this);
  request->FindOption = _placeOption;
  request->AreaMode = OppositeAreaMode();
  request->Count = DefenderKinds::BoundedCount(SkillValue, "DSkill_CreateLockOnAttackArea");
  // With nullopt no cells are listed here, so the request's option, area and count describe them.
  placer_ = DefenderKinds::AddLockPlacer(board, request, std::nullopt, true);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
