#pragma once
// A random food flies into every empty cell that no Down piece blocks.
#include <cstdint>

#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_FillEmptyPlace final : public DudodSkill {
public:
  // One new food of the board's generator flies from the skill focus to the cell.
  void CreateRandomFood(DudodBoard& board, std::int32_t u, std::int32_t v);
  std::int32_t Flying() const { return _count; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  void CountDown();
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
