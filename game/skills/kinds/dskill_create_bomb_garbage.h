#pragma once
// One placer puts SkillValue bomb garbage pieces of power SkillPower; with
// detonate they go off by themselves.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_CreateBombGarbage final : public DudodSkill {
public:
  explicit DSkill_CreateBombGarbage(bool detonate) : _detonate(detonate) {}
  bool Detonate() const { return _detonate; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  bool _detonate;
};

}  // namespace Vavovi::Game
