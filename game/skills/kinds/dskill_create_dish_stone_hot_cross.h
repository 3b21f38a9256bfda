#pragma once
// Cross dishes, whatever the power, filled with hot stones.
#include "game/skills/kinds/dskill_base_dish_skill.h"

namespace Vavovi::Game {

class DSkill_CreateDishStoneHotCross final : public DSkill_BaseDishSkill {
public:
  Infos::DishTypes DishType() const override { return Infos::DishTypes::Cross; }

protected:
  std::string ContentKey() const override;
};

}  // namespace Vavovi::Game
