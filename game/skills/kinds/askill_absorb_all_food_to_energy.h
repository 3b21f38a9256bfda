#pragma once
// Plain foods gather in the board centre, vanish and turn
// into energy balls for the player's pets.
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_AbsorbAllFoodToEnergy final : public DudodSkill {
public:
  // `limit`: only SkillValue foods, chosen at random.
  explicit ASkill_AbsorbAllFoodToEnergy(bool limit) : _limit(limit) {}
  bool Limit() const { return _limit; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  bool _limit;
};

}  // namespace Vavovi::Game
