#pragma once
// Pops a 3 x 3 block around a random centre that never touches the last
// row or column (upper: the centre stays in rows 1 and 2). The check is the
// frame's; no cell is marked; SkillValue and SkillPower are not used.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_Pop3x3 final : public DudodSkill {
public:
  explicit ASkill_Pop3x3(bool upper) : _upper(upper) {}
  bool Upper() const { return _upper; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  bool _upper;
};

}  // namespace Vavovi::Game
