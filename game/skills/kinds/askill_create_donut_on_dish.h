#pragma once
// Fills dishes with donuts; which dishes, SkillPower says.
#include "game/skills/kinds/base_on_dish_skill.h"

namespace Vavovi::Game {

class ASkill_CreateDonutOnDish final : public BaseOnDishSkill {
public:
  // The donut key of the configuration read now (none without one).
  ASkill_CreateDonutOnDish();
};

}  // namespace Vavovi::Game
