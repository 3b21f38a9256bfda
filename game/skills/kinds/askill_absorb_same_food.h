#pragma once
// Every food of the type of the stick's first piece flies to the stick; one such food then goes on the stick and the stick's matches pop.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_AbsorbSameFood final : public DudodSkill {
public:
  bool RequireUndoStickAction() const override { return false; }
  // The skill pops the stick's runs itself, once its piece is on.
  bool AutoMatchPopStick() const override { return false; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
