#pragma once
// Pops a cross around each of SkillValue centres of the area-growing search:
// the centre and the anchor cells of its four Main-layer neighbours, each
// cell once, at its first place.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopFoodExpandAreaCross final : public BaseASkill_PopPosition {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoFood; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;

protected:
  std::int32_t GetPieceCountMax() const override;
};

}  // namespace Vavovi::Game
