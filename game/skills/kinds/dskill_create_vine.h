#pragma once
// Queues SkillValue vine placers of power SkillPower.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateVine final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
