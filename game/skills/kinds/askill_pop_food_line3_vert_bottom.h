#pragma once
// Pops lines of up to three foods upwards from the lowest food of random
// columns.
#include "game/skills/kinds/base_askill_pop_found.h"

namespace Vavovi::Game {

class ASkill_PopFoodLine3VertBottom final : public BaseASkill_PopPiece {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoFood; }
  std::vector<PiecePtr> FindPositions(DudodBoard& board) override;

protected:
  std::int32_t GetPieceCountMax() const override;
};

}  // namespace Vavovi::Game
