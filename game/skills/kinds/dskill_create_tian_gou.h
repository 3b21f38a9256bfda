#pragma once
// Queues SkillValue placers of the boss piece; SkillPower is its hp.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateTianGou final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
