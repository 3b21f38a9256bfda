#include "game/skills/kinds/dskill_create_stone_hot_on_dish.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

namespace {
// The key of the configuration read when the skill is built; none without one.
NullableKey StoneHotKey() {
  const auto config = Infos::GameConfigInfo::Default();
  if (!config) return std::nullopt;
  return config->StoneHotPiece;
}
}  // namespace

DSkill_CreateStoneHotOnDish::DSkill_CreateStoneHotOnDish() : BaseOnDishSkill(StoneHotKey(), Model::AreaModes::All, "Game_Garbage") {}

}  // namespace Vavovi::Game
