/*
 * Builds a lock request over the whole board and keeps the resulting placer in placer_.
 */
#include "game/skills/kinds/dskill_create_lock_on_boundary.h"

#include "game/pieces/actions/action.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_CreateLockOnBoundary::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  auto request = DefenderKinds::LockRequest(*this);
  // Worked out from the skill at each cast, where the sibling lock kinds use an option fixed at
  // construction.
  request->FindOption = DefenderKinds::DefendFindOption(*this);
  request->AreaMode = Model::AreaModes::All;
  request->Count = DefenderKinds::BoundedCount(SkillValue, "DSkill_CreateLockOnBoundary");
  placer_ = DefenderKinds::AddLockPlacer(board, request, std::nullopt, true);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
