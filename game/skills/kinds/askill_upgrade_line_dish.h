#pragma once
// Turns line dishes into cross dishes: a marker flies to each and the dish
// changes when it lands. The upgraded dish stays until it is popped.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_UpgradeLineDish final : public DudodSkill {
public:
  // Every horizontal or vertical dish, shuffled with the skill's random.
  std::vector<std::shared_ptr<DudodPiece>> GetPieces(DudodBoard& board);
  void Upgrade(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece);
  std::int32_t Flying() const { return _count; }

protected:
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  void CountDown();
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
