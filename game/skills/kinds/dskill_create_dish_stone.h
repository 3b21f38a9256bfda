#pragma once
// Dishes filled with the stone of stack level SkillPower.
#include "game/skills/kinds/dskill_base_dish_skill.h"

namespace Vavovi::Game {

class DSkill_CreateDishStone final : public DSkill_BaseDishSkill {
protected:
  std::string ContentKey() const override;
};

}  // namespace Vavovi::Game
