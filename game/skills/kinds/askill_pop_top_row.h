#pragma once
// Pops every food of the highest row that holds one, inside its own cast:
// no projectile, no delay, no marks; SkillValue and SkillPower are not used.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_PopTopRow final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
