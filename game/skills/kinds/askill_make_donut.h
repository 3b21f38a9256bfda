#pragma once
// Donuts replace obstacles, then pieces of the upper half, then of the lower half.
#include "game/skills/kinds/maker_placer_skill.h"

namespace Vavovi::Game {

class ASkill_MakeDonut final : public MakerPlacerSkill {
protected:
  std::vector<Int2> OnFindPositions(DudodBoard& board) override;
  std::string PieceKey() const override;
  void FillRequest(PieceActions::PieceActionRequest& request) const override;
  std::shared_ptr<PieceActions::PieceAction> MakePlacer(
      DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request) const override;
};

}  // namespace Vavovi::Game
