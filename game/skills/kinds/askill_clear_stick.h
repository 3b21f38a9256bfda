#pragma once
// Pops up to SkillValue pieces off the bottom of the player's stick.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_ClearStick final : public DudodSkill {
public:
  bool RequireUndoStickAction() const override { return false; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  void OnHideSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
