/*
 * Supplies the hot stone key at each cast and leaves the dish shape to the base skill.
 */
#include "game/skills/kinds/dskill_create_dish_stone_hot_line.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

std::string DSkill_CreateDishStoneHotLine::ContentKey() const {
  const auto config = Infos::GameConfigInfo::Default();
  return config ? config->StoneHotPiece : std::string();
}

}  // namespace Vavovi::Game
