#pragma once
// Pops the 3 x 3 block around each of SkillValue centres of the area-growing
// search: every cell inside the grid, empty or not, each once, at its first
// place.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopFoodExpandArea3x3 final : public BaseASkill_PopPosition {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoFood; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;

protected:
  std::int32_t GetPieceCountMax() const override;
};

}  // namespace Vavovi::Game
