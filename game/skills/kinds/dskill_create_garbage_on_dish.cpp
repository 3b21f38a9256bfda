#include "game/skills/kinds/dskill_create_garbage_on_dish.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

namespace {
// The key of the configuration read when the skill is built; none without one.
NullableKey GarbageKey() {
  const auto config = Infos::GameConfigInfo::Default();
  if (!config) return std::nullopt;
  return config->PrimaryGarbageKey();
}
}  // namespace

DSkill_CreateGarbageOnDish::DSkill_CreateGarbageOnDish() : BaseOnDishSkill(GarbageKey(), Model::AreaModes::All, "Game_Garbage") {}

}  // namespace Vavovi::Game
