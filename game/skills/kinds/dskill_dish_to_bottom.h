#pragma once
// Sinks dishes: each of the first SkillValue shuffled dishes swaps with the
// lowest food below it in its column; the food slides up, the dish flies
// down.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_DishToBottom final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
