#pragma once
// Queues SkillValue ice placers of stack level SkillPower.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateIce final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
