#pragma once
// The defender takes the foods its hand's pets like and turns them into energy.
#include <memory>
#include <vector>

#include "game/skills/skill.h"

namespace Vavovi::Game {

using PiecePtr = std::shared_ptr<DudodPiece>;

class DSkill_PickupFoodForEnergy final : public DudodSkill {
public:
  bool RequireUndoStickAction() const override { return false; }
  // The foods to take, drawn from the skill's generator.
  std::vector<PiecePtr> FindPieces(DudodBoard& board);

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
