#pragma once
// The casting pet joins the defender's buff row (a potion pet does not).
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateBuff final : public DudodSkill {
public:
  bool RequireUndoStickAction() const override { return false; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
