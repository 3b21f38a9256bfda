/*
 * Looks up the stone key by SkillPower, which above 1 also makes the base skill's dishes Cross.
 */
#include "game/skills/kinds/dskill_create_dish_stone.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

std::string DSkill_CreateDishStone::ContentKey() const {
  const auto config = Infos::GameConfigInfo::Default();
  return config ? config->GetStoneKey(SkillPower) : std::string();
}

}  // namespace Vavovi::Game
