#pragma once
// Queues SkillValue hot-stone placers; SkillPower is the stone's life.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateStoneHot final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
