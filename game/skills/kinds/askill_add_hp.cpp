/*
 * Passes SkillValue, SkillPower and the two flags to a heal buff for the player's side, then
 * finishes after a delay of 0.7; the same test of value and power guards check and cast.
 */
#include "game/skills/kinds/askill_add_hp.h"

#include "game/pieces/actions/attack_actions.h"
#include "game/pieces/actions/action_factories.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode ASkill_AddHp::OnCheckSkill(DudodBoard&) {
  return SkillValue < 1 || SkillPower < 1 ? SkillStatusCode::ValueNotValid : SkillStatusCode::Success;
}

SkillStatusCode ASkill_AddHp::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  PopperExtension::CreateBuffHeal(board, Model::PlayerSides::MySide, SkillValue, SkillPower, _maxLimit,
                                  _holyShield, 0);
  DelayFinishSkill(board, 0.7f);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
