#pragma once
// Queues SkillValue freeze placers of stack level SkillPower.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_FreezeFood final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
