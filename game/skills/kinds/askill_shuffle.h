#pragma once
// Removes up to SkillValue obstacles or garbage bombs, puts random foods in
// their place, fills the board and shuffles its foods; the cast ends by a
// timer just after the shuffle's tween. Its check is the skill base's and
// it marks nothing.
#include "game/board/board_fwd.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_Shuffle : public DudodSkill {
public:
  static constexpr float kShuffleDuration = 0.8f;
  static constexpr float kFinishDelay = 0.85f;

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
