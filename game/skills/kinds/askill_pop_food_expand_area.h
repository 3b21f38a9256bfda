#pragma once
// Pops the cells of the search that grows the attack area.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopFoodExpandArea final : public BaseASkill_PopPosition {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoFood; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
