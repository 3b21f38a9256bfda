#pragma once
// Blasts up to SkillValue obstacle energy pieces and bomb garbage: a
// projectile flies to each cell (0.75 s) and pops it.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_Blast final : public DudodSkill {
public:
  // Cells blasted by the last cast.
  std::int32_t Count() const { return _count; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
