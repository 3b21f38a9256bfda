#pragma once
// Turns what dishes hold into the first garbage; which dishes, SkillPower says.
#include "game/skills/kinds/base_on_dish_skill.h"

namespace Vavovi::Game {

class DSkill_CreateGarbageOnDish final : public BaseOnDishSkill {
public:
  DSkill_CreateGarbageOnDish();
};

}  // namespace Vavovi::Game
