#include "game/skills/kinds/dskill_create_egg_closed_on_dish.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

namespace {
// The key of the configuration read when the skill is built; none without one.
NullableKey EggClosedKey() {
  const auto config = Infos::GameConfigInfo::Default();
  if (!config) return std::nullopt;
  return config->EggClosedPiece;
}
}  // namespace

DSkill_CreateEggClosedOnDish::DSkill_CreateEggClosedOnDish() : BaseOnDishSkill(EggClosedKey(), Model::AreaModes::All, "Game_Garbage") {}

}  // namespace Vavovi::Game
