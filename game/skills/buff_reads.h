#pragma once
// What the board's attacks and heals read and change of a buff beyond the
// board's buff seam, served by the buffs and rows of this folder: a buff's
// group attack and shield factor (from its card), whether it is the shield,
// its projectile and pet key, the heal through its row (capped as the row
// caps it) and its holy shield. The battle view hands it to the board's
// attack factory (BoardAttackActions::Buffs); a buff that is not a
// DudodBuff answers as one known only through the board's seam.
#include <cstdint>
#include <string>

#include "game/pieces/actions/attack_actions.h"

namespace Vavovi::Game {

class DudodBuffReads final : public PieceActions::IAttackBuffReads {
public:
  std::int32_t GroupAttack(const IBoardBuff& buff) const override;
  float ShieldAttackRate(const IBoardBuff& buff, Model::PlayerSides side) const override;
  bool IsShield(const IBoardBuff& buff) const override;
  std::string AttackEffectActor(const IBoardBuff& buff) const override;
  std::string PetKey(const IBoardBuff& buff) const override;
  void HandleBuffHeal(IBoardBuffList& row, const BoardBuffPtr& buff, std::int32_t power, bool maxLimit) override;
  void SetHolyShield(IBoardBuff& buff, bool value) override;
};

}  // namespace Vavovi::Game
