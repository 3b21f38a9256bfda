/*
 * Hands the whole amount to one placer call and ignores its result, so the finish delay and the
 * status are the same either way.
 */
#include "game/skills/kinds/dskill_create_bomb_garbage.h"

#include "game/pieces/actions/action_factories.h"
#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

Model::SkillStatusCode DSkill_CreateBombGarbage::OnDoSkill(DudodBoard& board) {
  // Only SkillValue is tested; SkillPower goes to the placer as it is, even when zero or negative.
  if (SkillValue < 1) return Model::SkillStatusCode::ValueNotValid;
  // A board that forbids dishes gets no placer; the cast still succeeds.
  PlacerExtensions::CreatePlacerBombGarbage(board, FocusPosition(), Side, Model::AreaModes::All, SkillAreaMode,
                                            DefenderKinds::BoundedCount(SkillValue, "DSkill_CreateBombGarbage"),
                                            SkillPower, _detonate, NullableKey());
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return Model::SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
