#pragma once
// Locks the SkillValue cells of highest total stack count (ties in scan
// order, no draw); the placer is left for the board to start.
#include <optional>

#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateLockThick final : public DudodSkill, public DefenderKinds::LastPlacer {
public:
  explicit DSkill_CreateLockThick(std::optional<Model::AreaModes> areaMode) : _areaMode(areaMode) {}
  std::optional<Model::AreaModes> AreaModeOption() const { return _areaMode; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  std::optional<Model::AreaModes> _areaMode;
};

}  // namespace Vavovi::Game
