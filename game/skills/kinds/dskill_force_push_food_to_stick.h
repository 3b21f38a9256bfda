#pragma once
// Random foods are pushed onto the player's stick, always leaving one place free.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_ForcePushFoodToStick final : public DudodSkill {
public:
  // Pieces that cannot be made still count as tries; past this many the
  // push stops with an error line.
  static constexpr std::int32_t MaxTries = 256;

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
