#pragma once
// Pops each target of the target search with the two cells above it, each
// cell once, at its first place.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopTargetButtomUp final : public BaseASkill_PopPosition {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoTargetOnAttackArea; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;

protected:
  std::int32_t GetPieceCountMax() const override;
};

}  // namespace Vavovi::Game
