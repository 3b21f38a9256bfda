#pragma once
// Projectiles shrink foods of the attack area, then of the defend area.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_MakeFoodSmall final : public DudodSkill {
public:

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
