/*
 * Supplies the base dish skill with the configuration's primary garbage key, or an empty string
 * without a configuration.
 */
#include "game/skills/kinds/dskill_create_dish_garbage.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

std::string DSkill_CreateDishGarbage::ContentKey() const {
  const auto config = Infos::GameConfigInfo::Default();
  return config ? config->PrimaryGarbageKey() : std::string();
}

}  // namespace Vavovi::Game
