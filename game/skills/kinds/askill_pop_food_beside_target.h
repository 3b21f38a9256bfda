#pragma once
// Pops SkillValue Main pieces, layered: bosses, obstacles, poppable locks,
// foods beside a battle tower (or beside a target, by the buff attack level),
// then any food; none invincible.
#include "game/skills/kinds/base_askill_pop_position.h"

namespace Vavovi::Game {

class ASkill_PopFoodBesideTarget final : public BaseASkill_PopPosition {
public:
  Model::SkillStatusCode NotFoundStatusCode() const override { return Model::SkillStatusCode::NoFood; }
  bool MultipleSiblingPop() const override { return true; }
  std::vector<Int2> FindPositions(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
