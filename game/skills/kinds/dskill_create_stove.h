#pragma once
// Queues SkillValue stove placers; SkillPower is the stove's step life.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateStove final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
