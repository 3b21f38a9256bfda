#pragma once
// Dishes, floating foods and bombs become plain foods, empty cells fill, the board is shuffled.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_Shuffle final : public DudodSkill {
public:

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
