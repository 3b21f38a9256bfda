/*
 * Gives the base constructor no key and works it out on request from the current SkillPower,
 * answering with none when there is no configuration.
 */
#include "game/skills/kinds/dskill_create_stone_on_dish.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

DSkill_CreateStoneOnDish::DSkill_CreateStoneOnDish() : BaseOnDishSkill(Model::AreaModes::All, "Game_Garbage") {}

NullableKey DSkill_CreateStoneOnDish::OnGetTypeId() const {
  const auto config = Infos::GameConfigInfo::Default();
  if (!config) return std::nullopt;
  return config->GetStoneKey(SkillPower);
}

}  // namespace Vavovi::Game
