#pragma once
// Locks targets: those without a lock first, then those whose lock is below
// the power; the first SkillValue of them, started at once.
#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_LockTarget final : public DudodSkill, public DefenderKinds::LastPlacer {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
