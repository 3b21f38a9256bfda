/*
 * DonutKey runs while the base is being built, so it is a free function that needs no member of
 * the skill.
 */
#include "game/skills/kinds/askill_create_donut_on_dish.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

namespace {
NullableKey DonutKey() {
  const auto config = Infos::GameConfigInfo::Default();
  if (!config) return std::nullopt;
  return config->DonutPiece;
}
}  // namespace

ASkill_CreateDonutOnDish::ASkill_CreateDonutOnDish()
    : BaseOnDishSkill(DonutKey(), Model::AreaModes::All, "Game_PieceFly") {}

}  // namespace Vavovi::Game
