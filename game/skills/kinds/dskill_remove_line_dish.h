#pragma once
// Takes dishes of type Horizontal or Vertical off the board (the first
// SkillValue in scan order, or all of them); each flies to the skill focus
// anchor and is destroyed.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_RemoveLineDish final : public DudodSkill {
public:
  explicit DSkill_RemoveLineDish(bool all) : _all(all) {}
  bool All() const { return _all; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  bool _all;
};

}  // namespace Vavovi::Game
