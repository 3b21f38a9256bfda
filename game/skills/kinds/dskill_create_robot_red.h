#pragma once
// Red robots on up to SkillValue cells: beside a boss first, then beside a
// target, then any cell an attacker piece may take. One placer puts them
// all; the cast ends on the first casting update after it has finished.
#include <memory>
#include <vector>

#include "game/board/board_records.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

namespace PieceActions {
class PieceAction;
}

class DSkill_CreateRobotRed final : public DudodSkill {
public:
  void OnUpdateSkillCasting(DudodBoard& board) override;
  const std::shared_ptr<PieceActions::PieceAction>& Placer() const { return _placer; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  std::vector<Int2> FindPositions(DudodBoard& board);
  std::shared_ptr<PieceActions::PieceAction> _placer;
};

}  // namespace Vavovi::Game
