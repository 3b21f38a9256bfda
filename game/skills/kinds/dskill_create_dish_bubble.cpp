/*
 * Supplies the base dish skill with the configuration's bubble key, or an empty string without a
 * configuration.
 */
#include "game/skills/kinds/dskill_create_dish_bubble.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

std::string DSkill_CreateDishBubble::ContentKey() const {
  const auto config = Infos::GameConfigInfo::Default();
  return config ? config->BubblePiece : std::string();
}

}  // namespace Vavovi::Game
