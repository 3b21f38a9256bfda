/*
 * Queues a bounded number of freeze placers that all carry the same options, built once before the
 * loop. No food is looked for here, so the cast succeeds for a SkillValue of 1 or more whatever
 * the board holds.
 */
#include "game/skills/kinds/dskill_freeze_food.h"

#include "game/pieces/actions/action_factories.h"
#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

Model::SkillStatusCode DSkill_FreezeFood::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return Model::SkillStatusCode::ValueNotValid;
  const std::int32_t count = DefenderKinds::BoundedCount(SkillValue, "DSkill_FreezeFood");
  const Model::PieceFindOptions option = DefenderKinds::DefendFindOption(*this);
  for (std::int32_t i = 0; i < count; ++i)
    PlacerExtensions::CreateFreezeFood(board, FocusPosition(), Side, Model::AreaModes::All, SkillAreaMode, option, SkillPower, 0);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return Model::SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
