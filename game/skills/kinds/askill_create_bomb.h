#pragma once
// Bombs beside bosses, then beside targets, then anywhere else; air-dropped ones go off at once.
#include "game/skills/kinds/maker_placer_skill.h"

namespace Vavovi::Game {

class ASkill_CreateBomb final : public MakerPlacerSkill {
public:
  explicit ASkill_CreateBomb(bool detonate) : _detonate(detonate) {}
  bool Detonate() const { return _detonate; }

protected:
  bool AimsWithValueBelowOne() const override { return false; }
  std::vector<Int2> OnFindPositions(DudodBoard& board) override;
  std::string PieceKey() const override;
  void FillRequest(PieceActions::PieceActionRequest& request) const override;
  std::shared_ptr<PieceActions::PieceAction> MakePlacer(
      DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request) const override;

private:
  bool _detonate;
};

}  // namespace Vavovi::Game
