#pragma once
// Queues a downgrade placer on every cross dish; SkillValue is not used.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_DownGradeDish final : public DudodSkill {
protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
