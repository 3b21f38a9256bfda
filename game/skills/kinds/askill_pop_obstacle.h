#pragma once
// Pops cells of the whole board, layered: obstacles, landscapes, poppable
// locks, plain foods of the Main layer.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopObstacle final : public BaseASkill_PopPosition {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoObstacle; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
