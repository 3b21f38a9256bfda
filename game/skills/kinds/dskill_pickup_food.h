#pragma once
// The defender takes foods off the board: they fly to its skill focus.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_PickupFood final : public DudodSkill {
public:

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
