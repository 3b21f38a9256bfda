#pragma once
// Heals the defender's pet buffs, with a holy shield when asked.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class DSkill_AddHp final : public DudodSkill {
public:
  DSkill_AddHp(bool maxLimit, bool holyShield) : _maxLimit(maxLimit), _holyShield(holyShield) {}
  bool MaxLimit() const { return _maxLimit; }
  bool HolyShield() const { return _holyShield; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  bool _maxLimit;
  bool _holyShield;
};

}  // namespace Vavovi::Game
