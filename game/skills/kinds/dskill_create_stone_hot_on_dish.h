#pragma once
// Turns what dishes hold into hot stones; which dishes, SkillPower says.
#include "game/skills/kinds/base_on_dish_skill.h"

namespace Vavovi::Game {

class DSkill_CreateStoneHotOnDish final : public BaseOnDishSkill {
public:
  DSkill_CreateStoneHotOnDish();
};

}  // namespace Vavovi::Game
