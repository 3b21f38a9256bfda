#pragma once
// Queues SkillValue garbage placers of stack level SkillPower, cells by the pet's find option.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateGarbage final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
