#pragma once
// Sets off every dish as a harmless bubble blast, whatever SkillValue: a
// projectile follows each dish's view (0.75 s) and queues its blast.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_BlastAllBubble final : public DudodSkill {
protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
