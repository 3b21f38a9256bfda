#pragma once
// What the skill kinds call above the board beyond ISkillBoardView: the
// board view's aiming marks on a cell, plain, with a dish shape or with the
// drawn shape of a piece. The battle view implements this one interface on
// the object it hands the skill as SkillView; the kinds find it there with
// KindViewOf. Without it no mark is drawn, as the board does without its
// hosts. Main thread only.
#include <cstdint>
#include <string_view>

#include "game/skills/skill_board_view.h"
#include "game/rules/rule_enums.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ISkillKindView : public ISkillBoardView {
public:
  // A plain mark on the cell.
  virtual void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) = 0;
  // A dish shape drawn over the cell, offset from the cell's corner.
  virtual void ShowSkillAiming(std::int32_t u, std::int32_t v, Infos::DishTypes shape, bool highLightMyArea,
                               float offsetX, float offsetY) = 0;
  // The shape of piece `pieceKey` drawn at `sortingOrder`, offset from the
  // cell's corner; the view builds the shape from the piece key.
  virtual void ShowSkillAiming(std::int32_t u, std::int32_t v, std::string_view pieceKey, std::int32_t sortingOrder,
                               bool highLightMyArea, float offsetX, float offsetY) = 0;
};

// The skill's view as the kinds' seam; null when it has none.
inline ISkillKindView* KindViewOf(const DudodSkill& skill) {
  return dynamic_cast<ISkillKindView*>(skill.SkillView.get());
}

}  // namespace Vavovi::Game
