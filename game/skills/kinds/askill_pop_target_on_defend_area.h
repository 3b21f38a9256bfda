#pragma once
// Pops the targets of the far target search.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopTargetOnDefendArea final : public BaseASkill_PopPosition {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoTarget; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
