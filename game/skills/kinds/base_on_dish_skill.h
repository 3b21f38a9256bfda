#pragma once
// Changes what the dishes of a region hold to one piece type. The dishes
// are picked (and shuffled) by the board's own random through the content
// change popper, not by the skill's.
#include <functional>
#include <string>

#include "game/board/board_records.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class BaseOnDishSkill : public DudodSkill {
public:
  BaseOnDishSkill(NullableKey typeId, Model::AreaModes areaMode, std::string soundKey);
  // For kinds that give the content type by OnGetTypeId.
  BaseOnDishSkill(Model::AreaModes areaMode, std::string soundKey);

  virtual NullableKey OnGetTypeId() const { return _typeId; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
  // SkillPower 1: line dishes, 2: cross dishes, else any; always a food
  // not already holding the content.
  std::function<bool(const DudodPiece&)> DishFilter() const;

  NullableKey _typeId;
  Model::AreaModes _areaMode;
  std::string _soundKey;
};

}  // namespace Vavovi::Game
