#pragma once
// Pops SkillValue cells, layered: awake bosses, obstacles, poppable locks, foods
// that are not invincible.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopFood final : public BaseASkill_PopPosition {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoFood; }
  bool MultipleSiblingPop() const override { return true; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
