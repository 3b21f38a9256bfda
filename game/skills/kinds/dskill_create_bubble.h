#pragma once
// Queues SkillValue bubble placers; SkillPower is not used.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateBubble final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
