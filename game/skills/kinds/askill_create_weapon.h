#pragma once
// The casting pet becomes the player's stick: its weapon buff replaces every other weapon buff and the stick takes the pet's stick form.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_CreateWeapon final : public DudodSkill {
public:
  bool RequireUndoStickAction() const override { return false; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
};

}  // namespace Vavovi::Game
