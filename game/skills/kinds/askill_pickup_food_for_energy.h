#pragma once
// Takes the foods the hand's pets like and turns them into pet energy.
#include <memory>
#include <vector>

#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_PickupFoodForEnergy final : public DudodSkill {
public:
  // The foods to take, drawn from the skill's generator.
  std::vector<std::shared_ptr<DudodPiece>> FindPieces(DudodBoard& board);

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
