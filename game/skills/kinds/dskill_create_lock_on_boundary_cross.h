#pragma once
// Locks crosses: up to SkillValue unlocked centres (foods, then obstacles,
// beside the attack area, then inside it), each with its four neighbours,
// every cell once; started at once.
#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateLockOnBoundaryCross final : public DudodSkill, public DefenderKinds::LastPlacer {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
