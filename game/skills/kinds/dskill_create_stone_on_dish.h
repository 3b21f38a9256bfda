#pragma once
// Turns what dishes hold into stones. SkillPower picks both the dishes and
// the stone's stack level, so the key is asked at each check and cast.
#include "game/skills/kinds/base_on_dish_skill.h"

namespace Vavovi::Game {

class DSkill_CreateStoneOnDish final : public BaseOnDishSkill {
public:
  DSkill_CreateStoneOnDish();

  NullableKey OnGetTypeId() const override;
};

}  // namespace Vavovi::Game
