#pragma once
// Locks SkillValue cells the placer finds by the kind's find option; the
// placer is left for the board to start.
#include <optional>

#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateLock final : public DudodSkill, public DefenderKinds::LastPlacer {
public:
  DSkill_CreateLock(Model::PieceFindOptions placeOption, std::optional<Model::AreaModes> areaMode)
      : _placeOption(placeOption), _areaMode(areaMode) {}
  Model::PieceFindOptions PlaceOption() const { return _placeOption; }
  std::optional<Model::AreaModes> AreaModeOption() const { return _areaMode; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  Model::PieceFindOptions _placeOption;
  std::optional<Model::AreaModes> _areaMode;
};

}  // namespace Vavovi::Game
