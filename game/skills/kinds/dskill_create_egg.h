#pragma once
// Queues SkillValue egg placers, opened or closed as the kind was built.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateEgg final : public DudodSkill {
public:
  explicit DSkill_CreateEgg(bool opened) : _opened(opened) {}
  bool Opened() const { return _opened; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  bool _opened;
};

}  // namespace Vavovi::Game
