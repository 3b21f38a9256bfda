#pragma once
// Turns obstacles and foods into new dishes through one dish placer; the
// skill ends on the first casting update after the placer is done.
#include <memory>
#include <vector>

#include "game/board/board_records.h"
#include "game/rules/rule_enums.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

namespace PieceActions {
class PieceAction;
}

class ASkill_MakeDish final : public DudodSkill {
public:
  ASkill_MakeDish(Infos::DishTypes dishType, NullableKey changeType);

  Infos::DishTypes DishType() const { return _dishType; }
  const NullableKey& ChangeType() const { return _changeType; }
  // The cells to make dishes at, in the finder's order.
  std::vector<Int2> FindPositions(DudodBoard& board);
  // One type per cell; one draw per cell only for a Line skill without the
  // cross-dish ability.
  std::vector<Infos::DishTypes> GetRandomDishType(std::int32_t count);
  void OnUpdateSkillCasting(DudodBoard& board) override;

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  std::shared_ptr<PieceActions::PieceAction> _placer;
  Infos::DishTypes _dishType;
  NullableKey _changeType;
};

}  // namespace Vavovi::Game
