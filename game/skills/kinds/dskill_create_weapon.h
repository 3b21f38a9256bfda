#pragma once
// The casting pet becomes a weapon buff of the defender.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateWeapon final : public DudodSkill {
public:
  bool RequireUndoStickAction() const override { return true; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
