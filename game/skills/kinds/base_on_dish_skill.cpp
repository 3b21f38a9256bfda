/*
 * Changes the content of dishes in a region to one piece type. The check and the cast use the same
 * filter and area, and the change popper does the picking. No flights are counted here: a fixed
 * delay after a successful cast finishes the skill.
 */
#include "game/skills/kinds/base_on_dish_skill.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/actions/action_factories.h"

namespace Vavovi::Game {

using Infos::DishTypes;
using Model::SkillStatusCode;

namespace {
constexpr float kFinishDelay = 1.1f;
}

BaseOnDishSkill::BaseOnDishSkill(NullableKey typeId, Model::AreaModes areaMode, std::string soundKey)
    : _typeId(std::move(typeId)), _areaMode(areaMode), _soundKey(std::move(soundKey)) {}

BaseOnDishSkill::BaseOnDishSkill(Model::AreaModes areaMode, std::string soundKey)
    : _areaMode(areaMode), _soundKey(std::move(soundKey)) {}

// Power and content are copied into the returned function, so it does not depend on the skill
// staying alive or unchanged.
std::function<bool(const DudodPiece&)> BaseOnDishSkill::DishFilter() const {
  const std::int32_t power = SkillPower;
  const NullableKey content = OnGetTypeId();
  return [power, content](const DudodPiece& piece) {
    const DishTypes dish = piece.CompondDishType();
    // Power 3, for example, passes both tests whatever the dish type.
    if (power == 1 && dish != DishTypes::Horizontal && dish != DishTypes::Vertical) return false;
    if (power == 2 && dish != DishTypes::Cross) return false;
    // With no content type set, a food passes whatever it holds.
    return piece.IsFood() && (!content || piece.TypeId() != *content);
  };
}

SkillStatusCode BaseOnDishSkill::OnCheckSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  return board.CheckDishReplacer(FocusPosition(), Side, _areaMode, DishFilter()) ? SkillStatusCode::Success
                                                                                 : SkillStatusCode::PlaceNotFound;
}

SkillStatusCode BaseOnDishSkill::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  const std::int32_t n = PopperExtension::CreatePopperDishContentChange(
      board, FocusPosition(), Side, _areaMode, DishFilter(), SkillValue, OnGetTypeId(), NullableKey(_soundKey));
  // Returns before the delay is started, so a cast that changed nothing schedules no finish.
  if (n < 1) return SkillStatusCode::NoDish;
  DelayFinishSkill(board, kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
