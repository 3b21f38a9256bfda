#pragma once
// Locks SkillValue cells found by the kind's find option in the opposite area; started at once.
#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateLockOnAttackArea final : public DudodSkill, public DefenderKinds::LastPlacer {
public:
  explicit DSkill_CreateLockOnAttackArea(Model::PieceFindOptions placeOption) : _placeOption(placeOption) {}
  Model::PieceFindOptions PlaceOption() const { return _placeOption; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  Model::PieceFindOptions _placeOption;
};

}  // namespace Vavovi::Game
