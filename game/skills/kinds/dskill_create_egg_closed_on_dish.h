#pragma once
// Turns what dishes hold into closed eggs; which dishes, SkillPower says.
#include "game/skills/kinds/base_on_dish_skill.h"

namespace Vavovi::Game {

class DSkill_CreateEggClosedOnDish final : public BaseOnDishSkill {
public:
  DSkill_CreateEggClosedOnDish();
};

}  // namespace Vavovi::Game
