#pragma once
// Dishes filled with hot stones.
#include "game/skills/kinds/dskill_base_dish_skill.h"

namespace Vavovi::Game {

class DSkill_CreateDishStoneHotLine final : public DSkill_BaseDishSkill {
protected:
  std::string ContentKey() const override;
};

}  // namespace Vavovi::Game
