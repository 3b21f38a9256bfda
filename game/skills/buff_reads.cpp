/*
 * Answers the board's questions about a buff by casting the board's types down to DudodBuff and
 * DudodBuffList. The reads share AsBuff and fall back to 0, 1.0, false or an empty string when the
 * cast fails or the value is absent, as for a shield, which has no pet; the two writes do nothing
 * when a cast fails.
 */
#include "game/skills/buff_reads.h"

#include <memory>

#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

namespace {
// The pointer form of the cast gives null for a foreign type, where the reference form would
// throw.
const DudodBuff* AsBuff(const IBoardBuff& buff) { return dynamic_cast<const DudodBuff*>(&buff); }
}  // namespace

std::int32_t DudodBuffReads::GroupAttack(const IBoardBuff& buff) const {
  const DudodBuff* b = AsBuff(buff);
  return b && b->PetItem() ? b->PetItem()->GetGroupAttack(0) : 0;
}

float DudodBuffReads::ShieldAttackRate(const IBoardBuff& buff, Model::PlayerSides side) const {
  const DudodBuff* b = AsBuff(buff);
  // A factor of 1 leaves whatever it multiplies unchanged.
  return b && b->PetItem() ? b->PetItem()->GetShieldAttackRate(side) : 1.0f;
}

bool DudodBuffReads::IsShield(const IBoardBuff& buff) const {
  const DudodBuff* b = AsBuff(buff);
  return b && b->IsShield();
}

std::string DudodBuffReads::AttackEffectActor(const IBoardBuff& buff) const {
  const DudodBuff* b = AsBuff(buff);
  return b && b->Info() && b->Info()->AttackEffectActor ? *b->Info()->AttackEffectActor : std::string();
}

std::string DudodBuffReads::PetKey(const IBoardBuff& buff) const {
  const DudodBuff* b = AsBuff(buff);
  return b ? b->PetKey().value_or("") : std::string();
}

void DudodBuffReads::HandleBuffHeal(IBoardBuffList& row, const BoardBuffPtr& buff, std::int32_t power,
                                    bool maxLimit) {
  auto* r = dynamic_cast<DudodBuffList*>(&row);
  const auto b = std::dynamic_pointer_cast<DudodBuff>(buff);
  // The heal goes through the row, not straight to the buff, so the row can refuse a buff that has
  // left it.
  if (r && b) r->HandleBuffHeal(b, power, maxLimit);
}

void DudodBuffReads::SetHolyShield(IBoardBuff& buff, bool value) {
  if (auto* b = dynamic_cast<DudodBuff*>(&buff)) b->SetHolyShield(value);
}

}  // namespace Vavovi::Game
