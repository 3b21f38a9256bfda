/*
 * Answers what a stick does to the score and which attack and defend abilities it has. Ability
 * queries go through FirstEntry, which picks the entry, and EntryValue, which reads that entry's
 * curve for a level and rarity. PlayerStickItem resolves its stick from the model data on each
 * call and forwards the query with its own Level.
 */
#include "model/pets/stick_records.h"

#include <cmath>
#include <cstdint>
#include "model/pets/level_curve.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(StickInfo, "Vavovi.Model.StickInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerStickItem, "Vavovi.Model.PlayerStickItem", nullptr)


std::int32_t StickInfo::GetScoreReduce(std::int32_t index, float scoreRate) const {
  const std::shared_ptr<ValueLevelUpInfo> curve = GetReduceScoreObject();
  // Without a curve the factor is 1, so only the score rate counts.
  const float value = curve ? curve->GetValue(index) : 1.0f;
  // The result is in thousandths: a curve value of 0.5 at a rate of 1.5 gives 750.
  const float product = value * scoreRate * 1000.0f;
  // nearbyint in the default rounding mode takes a tie to the even number.
  const float rounded = std::nearbyint(product);
  // NaN must be caught first: it fails both range tests below, and converting it to an integer is
  // undefined.
  if (std::isnan(rounded)) return 0;
  // The bound is 2^31 with >= because a float cannot hold INT32_MAX exactly.
  if (rounded >= 2147483648.0f) return INT32_MAX;
  // -2^31 itself is a valid result, hence the strict comparison.
  if (rounded < -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(rounded);
}

float StickInfo::GetScoreReduce(const PlayerPetItem& petItem) const {
  return static_cast<float>(GetScoreReduce(petItem.Level, petItem.GetScoreRate()));
}

namespace {

// An empty staticMode accepts entries of either mode, while false accepts only those that are not
// static. Null entries are passed over.
template <class List, class Ability>
auto FirstEntry(const List& entries, Ability ability, const std::optional<bool>& staticMode) ->
    typename List::value_type {
  for (const auto& entry : entries)
    if (entry && entry->Ability == ability && (!staticMode || entry->StaticMode == *staticMode)) return entry;
  return nullptr;
}

template <class List, class Ability>
std::optional<float> EntryValue(const List& entries, Ability ability, std::int32_t level, RareValue rare,
                                const std::optional<bool>& staticMode) {
  // Only the first match counts: if it has no curve the answer is null, even when a later entry of
  // the same ability has one.
  const auto entry = FirstEntry(entries, ability, staticMode);
  return entry ? entry->GetValue(level, rare) : std::nullopt;
}

}  // namespace

// The enum is written with its full name because the member list AttackAbilities hides it inside
// this class.
std::optional<float> StickInfo::GetAttackAbilityValue(::Vavovi::Model::AttackAbilities ability, std::int32_t level,
                                                      RareValue rare) const {
  return EntryValue(AttackAbilities, ability, level, rare, std::nullopt);
}
std::optional<float> StickInfo::GetAttackAbilityValue(::Vavovi::Model::AttackAbilities ability, std::int32_t level,
                                                      RareValue rare, bool staticMode) const {
  return EntryValue(AttackAbilities, ability, level, rare, staticMode);
}
// Tests for the entry alone, so it can be true while GetAttackAbilityValue gives null for lack of
// a curve.
bool StickInfo::HasAttackAbility(::Vavovi::Model::AttackAbilities ability) const {
  return FirstEntry(AttackAbilities, ability, std::nullopt) != nullptr;
}
bool StickInfo::HasAttackAbility(::Vavovi::Model::AttackAbilities ability, bool staticMode) const {
  return FirstEntry(AttackAbilities, ability, staticMode) != nullptr;
}
std::optional<float> StickInfo::GetDefendAbilityValue(::Vavovi::Model::DefendAbilities ability, std::int32_t level,
                                                      RareValue rare) const {
  return EntryValue(DefendAbilities, ability, level, rare, std::nullopt);
}
std::optional<float> StickInfo::GetDefendAbilityValue(::Vavovi::Model::DefendAbilities ability, std::int32_t level,
                                                      RareValue rare, bool staticMode) const {
  return EntryValue(DefendAbilities, ability, level, rare, staticMode);
}
bool StickInfo::HasDefendAbility(::Vavovi::Model::DefendAbilities ability) const {
  return FirstEntry(DefendAbilities, ability, std::nullopt) != nullptr;
}
bool StickInfo::HasDefendAbility(::Vavovi::Model::DefendAbilities ability, bool staticMode) const {
  return FirstEntry(DefendAbilities, ability, staticMode) != nullptr;
}

// buffMode is handed on as the staticMode filter, so false finds only the entries that are not
// static.
std::optional<float> PlayerStickItem::GetStickAttackAbility(AttackAbilities ability, RareValue rare,
                                                            bool buffMode) const {
  const auto stick = GetStickObject();
  return stick ? stick->GetAttackAbilityValue(ability, Level, rare, buffMode) : std::nullopt;
}
bool PlayerStickItem::HasStickAttackAbility(AttackAbilities ability, bool buffMode) const {
  const auto stick = GetStickObject();
  // An item whose stick is not found has no abilities.
  return stick && stick->HasAttackAbility(ability, buffMode);
}
std::optional<float> PlayerStickItem::GetStickDefendAbility(DefendAbilities ability, RareValue rare,
                                                            bool buffMode) const {
  // The level is the item's own, while the rarity comes from the caller.
  const auto stick = GetStickObject();
  return stick ? stick->GetDefendAbilityValue(ability, Level, rare, buffMode) : std::nullopt;
}
bool PlayerStickItem::HasStickDefendAbility(DefendAbilities ability, bool buffMode) const {
  const auto stick = GetStickObject();
  return stick && stick->HasDefendAbility(ability, buffMode);
}

}  // namespace Vavovi::Model
