#pragma once
// Locks up to SkillValue targets (in the attack area first, then beside it)
// with the two cells above each, every cell once; started at once.
#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateLockOnTargetButtomUp final : public DudodSkill, public DefenderKinds::LastPlacer {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
