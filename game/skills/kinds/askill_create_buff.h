#pragma once
// The casting pet joins the player's buff row (a potion pet does not).
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_CreateBuff final : public DudodSkill {
public:
  bool RequireUndoStickAction() const override { return true; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
