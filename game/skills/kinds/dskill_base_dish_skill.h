#pragma once
// The dish-making kinds: SkillValue dishes (more with the game's
// additional-dish ability), each filled with the kind's content piece,
// every placer started at once.
#include <string>

#include "game/rules/rule_enums.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_BaseDishSkill : public DudodSkill {
public:
  // Cross when SkillPower is above 1 or the game gives the defender cross
  // dishes; Line otherwise.
  virtual Infos::DishTypes DishType() const;

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
  // The key the dishes' contents become.
  virtual std::string ContentKey() const = 0;
};

}  // namespace Vavovi::Game
