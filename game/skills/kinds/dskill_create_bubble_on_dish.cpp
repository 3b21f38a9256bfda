#include "game/skills/kinds/dskill_create_bubble_on_dish.h"

#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

namespace {
// The key of the configuration read when the skill is built; none without one.
NullableKey BubbleKey() {
  const auto config = Infos::GameConfigInfo::Default();
  if (!config) return std::nullopt;
  return config->BubblePiece;
}
}  // namespace

DSkill_CreateBubbleOnDish::DSkill_CreateBubbleOnDish() : BaseOnDishSkill(BubbleKey(), Model::AreaModes::All, "Game_Garbage") {}

}  // namespace Vavovi::Game
