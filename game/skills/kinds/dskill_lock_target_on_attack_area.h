#pragma once
// DSkill_LockTarget over the far targets' search.
#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_LockTargetOnAttackArea final : public DudodSkill, public DefenderKinds::LastPlacer {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
