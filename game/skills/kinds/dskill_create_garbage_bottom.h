#pragma once
// The garbage placers of DSkill_CreateGarbage, with the same arguments:
// where the garbage goes is the pet's find option's choice.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateGarbageBottom final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
