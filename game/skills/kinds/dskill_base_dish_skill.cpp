/*
 * Settles the count, content key and dish shape of a cast first, then runs a loop that makes and
 * starts one placer per dish. Derived kinds steer it through ContentKey and may override DishType.
 */
#include "game/skills/kinds/dskill_base_dish_skill.h"

#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/actions/action_factories.h"
#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

Infos::DishTypes DSkill_BaseDishSkill::DishType() const {
  const auto& ability = GamePlays::Ability();
  if (SkillPower > 1 || (ability && ability->Defend_CreateCrossDish)) return Infos::DishTypes::Cross;
  return Infos::DishTypes::Line;
}

Model::SkillStatusCode DSkill_BaseDishSkill::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return Model::SkillStatusCode::ValueNotValid;
  // Held in 64 bits so that adding the ability's extra dishes cannot overflow before BoundedCount
  // turns the sum into a 32-bit count. A SkillValue of 2 with 1 extra dish asks for 3.
  std::int64_t count = SkillValue;
  const auto& ability = GamePlays::Ability();
  if (ability && ability->Defend_CreateAdditionalDish > 0) {
    // Highlights the buffs that give the ability; the anchor is not used.
    board.FindDefenderOriginPosition(Model::DefendAbilities::CreateDoubleDishAndBomb, true);
    count += ability->Defend_CreateAdditionalDish;
  }
  const NullableKey content(ContentKey());
  const Infos::DishTypes type = DishType();
  const std::int32_t bounded = DefenderKinds::BoundedCount(count, "DSkill_BaseDishSkill");
  for (std::int32_t i = 0; i < bounded; ++i) {
    auto placer = PlacerExtensions::CreatePlacerDish(board, FocusPosition(), Side, Model::AreaModes::All,
                                                     SkillAreaMode, type, NullableKey(), content, 0);
    // A null placer is skipped, and the cast still reports Success.
    if (placer) placer->Start();
  }
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return Model::SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
