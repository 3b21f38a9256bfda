#pragma once
// Turns what dishes hold into bubbles; which dishes, SkillPower says.
#include "game/skills/kinds/base_on_dish_skill.h"

namespace Vavovi::Game {

class DSkill_CreateBubbleOnDish final : public BaseOnDishSkill {
public:
  DSkill_CreateBubbleOnDish();
};

}  // namespace Vavovi::Game
