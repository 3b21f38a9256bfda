// Ability sums and score rates over pet lists. Battle values and replays
// depend on these numbers bit for bit: every sum is a 32-bit float added in
// list order, and nothing here may be reordered or widened.
#include <algorithm>

#include "framework/foundation/numeric.h"
#include "model/battle/statistics_records.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Storage {

using Model::AttackAbilities;
using Model::BattleSides;
using Model::DefendAbilities;

namespace {

// One body serves attack and defend abilities. Pets in `pets` are asked with the flag true, while
// those in `buffs` give their buff value and then their ability value with the flag false. An
// equipped value of 2.0 with a buff pet holding a buff of 1.0 and an entry of 0.5 gives 3.5.
template <class Ability>
float SumOf(Ability ability, const GameDataCache::PetList& pets, const GameDataCache::PetList* buffs) {
  float sum = 0.0f;
  for (const auto& pet : pets) {
    if (!pet) continue;
    // A pet without the ability yields no value and is passed over, so the running sum stays as it
    // was.
    if (const auto value = pet->GetAbilityValue(ability, true)) sum += *value;
  }
  if (!buffs) return sum;
  for (const auto& pet : *buffs) {
    if (!pet) continue;
    // The buff and the ability value go into the sum one after the other. At a sum of 1e8 floats
    // lie 8 apart, so adding 4 twice leaves 1e8, while adding 4 + 4 at once would give 100000008.
    if (const auto buff = pet->GetBuffValue(ability)) sum += *buff;
    if (const auto value = pet->GetAbilityValue(ability, false)) sum += *value;
  }
  return sum;
}

// Asks for presence with the same flags that SumOf uses for each list. It never looks at the
// values, so entries that cancel to a sum of 0 do not by themselves make the answer false.
template <class Ability>
bool AnyHas(Ability ability, const GameDataCache::PetList& pets, const GameDataCache::PetList* buffs) {
  // Wraps a test so that a null pet counts as not having the ability and is never dereferenced.
  const auto has = [](auto test) { return [test](const auto& pet) { return pet && test(*pet); }; };
  if (std::any_of(pets.begin(), pets.end(), has([ability](const auto& p) { return p.HasPetAbility(ability, true); })))
    return true;
  if (!buffs) return false;
  return std::any_of(buffs->begin(), buffs->end(), has([ability](const auto& p) { return p.HasPetBuff(ability); })) ||
         std::any_of(buffs->begin(), buffs->end(),
                     has([ability](const auto& p) { return p.HasPetAbility(ability, false); }));
}

// The first `count` pets of the list (all of them when it is shorter).
GameDataCache::PetList FirstOf(GameDataCache::PetList pets, std::int32_t count) {
  // A negative count must be raised to 0 before the cast, since -1 as a size_t is huge and would
  // leave the list uncut.
  if (count < 0) count = 0;
  // The list was passed by value, so the cut shortens this copy and not the caller's list.
  if (pets.size() > static_cast<std::size_t>(count)) pets.resize(static_cast<std::size_t>(count));
  return pets;
}

// The attack deck's pets for Attack, the defend deck's for any other side.
GameDataCache::PetList SidePets(const GameDataCache& cache, BattleSides side) {
  return side == BattleSides::Attack ? cache.GetAttackPets() : cache.GetDefendPets();
}

}  // namespace

float GameDataCache::GetAbilitySumValue(AttackAbilities ability, const PetList& pets, const PetList* buffs) {
  return SumOf(ability, pets, buffs);
}
float GameDataCache::GetAbilitySumValue(DefendAbilities ability, const PetList& pets, const PetList* buffs) {
  return SumOf(ability, pets, buffs);
}
float GameDataCache::GetAbilityRateValue(AttackAbilities ability, const PetList& pets, const PetList* buffs) {
  // The 1 is added after the sum is complete. For values 1e8 and -1e8 this gives 0 + 1 = 1, while
  // a sum started at 1 would lose it in rounding and end at 0.
  return 1.0f + SumOf(ability, pets, buffs);
}
float GameDataCache::GetAbilityRateValue(DefendAbilities ability, const PetList& pets, const PetList* buffs) {
  return 1.0f + SumOf(ability, pets, buffs);
}
bool GameDataCache::HasAbility(AttackAbilities ability, const PetList& pets, const PetList* buffs) {
  return AnyHas(ability, pets, buffs);
}
bool GameDataCache::HasAbility(DefendAbilities ability, const PetList& pets, const PetList* buffs) {
  return AnyHas(ability, pets, buffs);
}

float GameDataCache::GetScoreRate(const PetList& pets) {
  float sum = 0.0f;
  for (const auto& pet : pets)
    if (pet) sum += pet->GetScoreRate();
  return 1.0f + sum;
}

// Reads only the first MaxEquipPetSlot pets of the side's deck. With no buff list, entries held
// under the false flag do not count.
float GameDataCache::GetAbilitySumValue(AttackAbilities ability, BattleSides side) const {
  return SumOf(ability, FirstOf(SidePets(*this, side), MaxEquipPetSlot), nullptr);
}
float GameDataCache::GetAbilitySumValue(DefendAbilities ability, BattleSides side) const {
  return SumOf(ability, FirstOf(SidePets(*this, side), MaxEquipPetSlot), nullptr);
}
float GameDataCache::GetAbilityRateValue(AttackAbilities ability, BattleSides side) const {
  return 1.0f + GetAbilitySumValue(ability, side);
}
float GameDataCache::GetAbilityRateValue(DefendAbilities ability, BattleSides side) const {
  return 1.0f + GetAbilitySumValue(ability, side);
}

bool GameDataCache::HasAbility(AttackAbilities ability, BattleSides side, bool staticMode) const {
  // The list is kept in a local so that begin and end belong to the same one; two calls would give
  // iterators into different lists.
  const PetList pets = FirstOf(SidePets(*this, side), MaxEquipPetSlot);
  return std::any_of(pets.begin(), pets.end(), [&](const auto& p) { return p && p->HasPetAbility(ability, staticMode); });
}
bool GameDataCache::HasAbility(DefendAbilities ability, BattleSides side, bool staticMode) const {
  const PetList pets = FirstOf(SidePets(*this, side), MaxEquipPetSlot);
  return std::any_of(pets.begin(), pets.end(), [&](const auto& p) { return p && p->HasPetAbility(ability, staticMode); });
}

// Takes the side's whole list, not cut to MaxEquipPetSlot as the ability overloads do.
float GameDataCache::GetScoreRate(BattleSides side) const { return GetScoreRate(SidePets(*this, side)); }

// The cut comes before null pets are skipped, so a null entry among the first petCount still uses
// up a place.
float GameDataCache::GetScoreRate(BattleSides side, std::int32_t petCount) const {
  return GetScoreRate(FirstOf(SidePets(*this, side), petCount));
}

float GameDataCache::GetAbilityGoldRate(BattleSides side) const {
  return GetAbilityRateValue(AttackAbilities::AddGoldRate, side);
}

// A positive final score is returned as it is; zero or a negative one falls back to the base
// score. With a base of 1000 and a defend rate of 1.25 the result is 1250.
std::int32_t GameDataCache::GetDefendScore(const std::shared_ptr<Model::PlayerHighScoreData>& highScore) const {
  if (!highScore) return 0;
  if (highScore->Score > 0) return highScore->Score;
  // A base score without a final one yet, rated by the present defend deck.
  const float product = GetScoreRate(BattleSides::Defend) * static_cast<float>(highScore->ScoreBase);
  // The product is a float, so a base score above 16777216 may already lose its lowest digits
  // before the fraction is cut off.
  return Vessa::TruncateToInt32(product);
}

}  // namespace Vavovi::Storage
