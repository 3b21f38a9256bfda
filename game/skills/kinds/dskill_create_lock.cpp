/*
 * Fills a lock request from the kind's settings and keeps the resulting placer in placer_.
 */
#include "game/skills/kinds/dskill_create_lock.h"

#include "game/pieces/actions/action.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_CreateLock::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  auto request = DefenderKinds::LockRequest(*this);
  // An area given at construction wins; without one the skill's own AreaMode() is used.
  request->AreaMode = _areaMode.value_or(AreaMode());
  request->OpenAreaMode = SkillAreaMode;
  request->FindOption = _placeOption;
  request->Count = DefenderKinds::BoundedCount(SkillValue, "DSkill_CreateLock");
  placer_ = DefenderKinds::AddLockPlacer(board, request, std::nullopt, false);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
