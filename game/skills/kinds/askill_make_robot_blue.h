#pragma once
// Blue robots beside bosses, then beside targets, then anywhere else.
#include "game/skills/kinds/maker_placer_skill.h"

namespace Vavovi::Game {

class ASkill_MakeRobotBlue final : public MakerPlacerSkill {
protected:
  bool AimsWithValueBelowOne() const override { return false; }
  std::vector<Int2> OnFindPositions(DudodBoard& board) override;
  std::string PieceKey() const override;
  void FillRequest(PieceActions::PieceActionRequest& request) const override;
  std::shared_ptr<PieceActions::PieceAction> MakePlacer(
      DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request) const override;
};

}  // namespace Vavovi::Game
