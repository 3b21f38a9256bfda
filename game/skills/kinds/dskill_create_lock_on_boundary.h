#pragma once
// Locks SkillValue cells found by the pet's own find option; started at once.
#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateLockOnBoundary final : public DudodSkill, public DefenderKinds::LastPlacer {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
