/*
 * Builds or picks effect actor keys at run time: confetti keys are joined from a prefix and a
 * number, while stick and dish keys are chosen among fixed constants, so those two allocate
 * nothing.
 */
#include "game/view/effects/effect_actor_keys.h"

#include "game/rules/board_kinds.h"

namespace Vavovi::Game {

std::string EffectActorKeys::GetConfettiBlast(std::int32_t star) {
  return std::string(ConfettiBlast_) + std::to_string(star);
}

std::string_view EffectActorKeys::GetStickTouch(std::int32_t power) {
  switch (power) {
    case 1: return StickTouch1;
    case 2: return StickTouch2;
    case 3: return StickTouch3;
    default: return StickTouch4;
  }
}

std::string_view EffectActorKeys::GetDishBonusKey(Infos::DishTypes dishType, Model::PlayerSides side,
                                                  const Infos::PieceInfo* changeInfo) {
  // The side is tested first, so a defender's dish type has no effect; a null changeInfo counts as
  // no boss.
  if (side == Model::PlayerSides::DefenderSide) return changeInfo && changeInfo->IsBoss ? DishBoss : DishGarbage;
  switch (dishType) {
    case Infos::DishTypes::None:
    case Infos::DishTypes::Line:
    case Infos::DishTypes::Horizontal:
    case Infos::DishTypes::Vertical: return DishBonusLine;
    default: return DishBonusCross;
  }
}

}  // namespace Vavovi::Game
