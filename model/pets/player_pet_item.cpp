/*
 * Answers the game rules for one owned pet card by combining the card's own fields with the shared
 * PetInfo that its key names. Each rule looks the PetInfo up again, passes it the card's Level
 * (shifted by an offset for the skill numbers) and falls back to a neutral value when the lookup
 * fails. Small templates and macros hold the logic once and stamp it out for the attack and defend
 * sides. Level-up, strengthening and guild rules read the rarity's level table or the pet
 * configuration instead. Only the cooldown methods change the card, and AssertIsValid is the one
 * rule that throws on a bad key.
 */
#include "model/pets/player_pet_item.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "framework/foundation/array_helper.h"
#include "framework/foundation/errors.h"
#include "model/core/card_records.h"
#include "model/pets/level_index.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerPetItem, "Vavovi.Model.PlayerPetItem", nullptr)

namespace {

using Pet = std::shared_ptr<PetInfo>;

// Linear scan in list order: null entries are skipped and, if an ability is listed twice, the
// earlier entry wins. The result is null when nothing matches, so callers must test it.
template <class List, class Ability>
typename List::value_type FirstOfAbility(const List& entries, Ability ability) {
  for (const auto& entry : entries)
    if (entry && entry->Ability == ability) return entry;
  return nullptr;
}

template <class Ability>
std::optional<float> BothModes(const PlayerPetItem& card, const Pet& pet, Ability ability) {
  if (!pet) return std::nullopt;
  const float dynamicValue = pet->GetAbilityValue(ability, card.Level, false).value_or(0.0f);
  const float staticValue = pet->GetAbilityValue(ability, card.Level, true).value_or(0.0f);
  return dynamicValue + staticValue;
}

// The buff has no static or dynamic form and is added whichever mode is asked for. Adding the
// results of both modes would therefore count the buff twice.
template <class Ability>
float AbilityAndBuff(const PlayerPetItem& card, const Pet& pet, Ability ability, bool staticMode) {
  if (!pet) return 0.0f;
  return pet->GetAbilityValue(ability, card.Level, staticMode).value_or(0.0f) +
         pet->GetBuffValue(ability, card.Level).value_or(0.0f);
}

template <class Ability>
ValueLevelQuality Quality(const Pet& pet, Ability ability) {
  if (!pet) return ValueLevelQuality::None;
  // The enum type alone decides which list is searched. The branch must be resolved at compile
  // time, because comparing an entry of one list with the other side's enum would not compile.
  if constexpr (std::is_same_v<Ability, AttackAbilities>) {
    const auto entry = FirstOfAbility(pet->AttackAbilities, ability);
    return entry ? entry->GetValueQuality() : ValueLevelQuality::None;
  } else {
    const auto entry = FirstOfAbility(pet->DefendAbilities, ability);
    return entry ? entry->GetValueQuality() : ValueLevelQuality::None;
  }
}

// Strict lookup: an index outside the rows gives null instead of the nearest row. The negative
// test has to come before the cast, which would turn -1 into a huge unsigned number.
std::shared_ptr<CardLevelUpItem> Row(const std::shared_ptr<CardLevelUpInfo>& table, std::int32_t index) {
  if (!table || index < 0 || static_cast<std::size_t>(index) >= table->LevelUps.size()) return nullptr;
  return table->LevelUps[static_cast<std::size_t>(index)];
}

Vessa::DateTime AddSecondsWithin(Vessa::DateTime at, std::int64_t seconds) {
  const std::int64_t room = (Vessa::DateTime::MaxTicks - at.Ticks()) / Vessa::TimeSpan::TicksPerSecond;
  const std::int64_t floor = -at.Ticks() / Vessa::TimeSpan::TicksPerSecond;
  return at.AddSeconds(std::clamp(seconds, floor, room));
}

}  // namespace

bool PlayerPetItem::HasFeature(PetFeatures feature) const {
  const auto pet = GetPetObject();
  // Features may be null on an existing pet, which reads as having no feature.
  return pet && pet->Features && pet->Features->HasFeature(feature);
}
PetFoodType PlayerPetItem::GetFavFood() const {
  const auto pet = GetPetObject();
  return pet ? pet->FavorateFood : PetFoodType::Any;
}
RareValue PlayerPetItem::GetRare() const {
  const auto pet = GetPetObject();
  return pet ? pet->Rare : RareValue::Normal;
}
CardUnlockMode PlayerPetItem::GetUnlockMode() const {
  const auto pet = GetPetObject();
  return pet ? pet->UnlockMode : CardUnlockMode::None;
}
bool PlayerPetItem::GetIsStick() const {
  const auto pet = GetPetObject();
  return pet && pet->GetPetAsStickObject() != nullptr;
}
bool PlayerPetItem::GetIsEnabled() const {
  const auto pet = GetPetObject();
  return pet && pet->IsEnabled();
}
bool PlayerPetItem::MatchCharacterLevel(std::int32_t charLevel) const {
  const auto pet = GetPetObject();
  return pet && pet->MatchCharacterLevel(charLevel);
}
bool PlayerPetItem::HasSkill(PlayerSides side) const {
  const auto pet = GetPetObject();
  if (!pet) return false;
  // The zero value of either skill enum stands for "no skill", so a value-initialised enum is what
  // both sides are compared with.
  return side == PlayerSides::MySide ? pet->AttackSkill != AttackSkillTypes{} : pet->DefendSkill != DefendSkillTypes{};
}
// Keeps the order and any duplicates of the pet's list, static and dynamic entries alike; only
// null entries are dropped.
std::vector<AttackAbilities> PlayerPetItem::GetAttackAbilities() const {
  std::vector<AttackAbilities> out;
  if (const auto pet = GetPetObject())
    for (const auto& entry : pet->AttackAbilities)
      if (entry) out.push_back(entry->Ability);
  return out;
}
std::vector<DefendAbilities> PlayerPetItem::GetDefendAbilities() const {
  std::vector<DefendAbilities> out;
  if (const auto pet = GetPetObject())
    for (const auto& entry : pet->DefendAbilities)
      if (entry) out.push_back(entry->Ability);
  return out;
}
std::shared_ptr<CardLevelUpInfo> PlayerPetItem::GetCardLevelUpInfo() const {
  const auto pet = GetPetObject();
  return pet ? pet->GetCardLevelUpInfo() : nullptr;
}

// Defines the whole ability family for one enum, so a change here reaches the attack and defend
// overloads together. The calls pick their PetInfo overload and template instance from the type of
// the ability argument. HasPetAbility without a mode is true when either mode has the ability,
// matching the sum that GetAbilityValue forms without one.
#define DUDOD_CARD_ABILITY_FORMS(Ability)                                                          \
  std::optional<float> PlayerPetItem::GetAbilityValue(Ability ability, bool staticMode) const {     \
    const auto pet = GetPetObject();                                                               \
    return pet ? pet->GetAbilityValue(ability, Level, staticMode) : std::nullopt;                  \
  }                                                                                                \
  std::optional<float> PlayerPetItem::GetAbilityValue(Ability ability) const {                      \
    return BothModes(*this, GetPetObject(), ability);                                              \
  }                                                                                                \
  std::optional<float> PlayerPetItem::GetBuffValue(Ability ability) const {                         \
    const auto pet = GetPetObject();                                                               \
    return pet ? pet->GetBuffValue(ability, Level) : std::nullopt;                                 \
  }                                                                                                \
  float PlayerPetItem::GetAbilityAndBuffValue(Ability ability, bool staticMode) const {             \
    return AbilityAndBuff(*this, GetPetObject(), ability, staticMode);                             \
  }                                                                                                \
  bool PlayerPetItem::HasPetAbility(Ability ability, bool staticMode) const {                       \
    const auto pet = GetPetObject();                                                               \
    return pet && pet->HasPetAbility(ability, staticMode);                                         \
  }                                                                                                \
  bool PlayerPetItem::HasPetAbility(Ability ability) const {                                        \
    const auto pet = GetPetObject();                                                               \
    return pet && (pet->HasPetAbility(ability, false) || pet->HasPetAbility(ability, true));       \
  }                                                                                                \
  bool PlayerPetItem::HasPetBuff(Ability ability) const {                                           \
    const auto pet = GetPetObject();                                                               \
    return pet && pet->HasBuffAbility(ability);                                                    \
  }                                                                                                \
  bool PlayerPetItem::HasPetBuffOrAbility(Ability ability) const {                                  \
    return HasPetBuff(ability) || HasPetAbility(ability);                                          \
  }                                                                                                \
  ValueLevelQuality PlayerPetItem::GetAbilityQuality(Ability ability) const {                       \
    return Quality(GetPetObject(), ability);                                                       \
  }
DUDOD_CARD_ABILITY_FORMS(AttackAbilities)
DUDOD_CARD_ABILITY_FORMS(DefendAbilities)
#undef DUDOD_CARD_ABILITY_FORMS

float PlayerPetItem::GetShieldAttackRate(PlayerSides side) const {
  // A card without a pet gets the neutral multiplier at once; the sum below would be 0 and end in
  // the same 1.
  if (!GetPetObject()) return 1.0f;
  const float rate = side == PlayerSides::MySide
                         ? GetAbilityAndBuffValue(AttackAbilities::ShieldAttackRate, false)
                         : GetAbilityAndBuffValue(DefendAbilities::ShieldAttackRate, false);
  // No rate at all multiplies by 1, not by 0.
  return rate == 0.0f ? 1.0f : rate;
}

// The name is pasted twice, as the card's method and as the PetInfo method it forwards to, so both
// classes must spell it alike. The level goes through LevelIndex::Add instead of a plain signed +,
// whose overflow would be undefined.
#define DUDOD_CARD_SIDE_NUMBER(Name)                                                             \
  std::int32_t PlayerPetItem::Name(PlayerSides side, std::int32_t levelOffset) const {          \
    const auto pet = GetPetObject();                                                             \
    return pet ? pet->Name(LevelIndex::Add(Level, levelOffset), side) : 0;                       \
  }
DUDOD_CARD_SIDE_NUMBER(GetSkillEnergy)
DUDOD_CARD_SIDE_NUMBER(GetSkillValue)
DUDOD_CARD_SIDE_NUMBER(GetSkillPower)
DUDOD_CARD_SIDE_NUMBER(GetBuffDuration)
DUDOD_CARD_SIDE_NUMBER(GetAttack)
DUDOD_CARD_SIDE_NUMBER(GetStickLength)
DUDOD_CARD_SIDE_NUMBER(GetGroupAttack)
DUDOD_CARD_SIDE_NUMBER(GetMultiple)
#undef DUDOD_CARD_SIDE_NUMBER

#define DUDOD_CARD_LARGER_SIDE(Name)                                       \
  std::int32_t PlayerPetItem::Name(std::int32_t levelOffset) const {      \
    const auto pet = GetPetObject();                                       \
    return pet ? pet->Name(LevelIndex::Add(Level, levelOffset)) : 0;       \
  }
DUDOD_CARD_LARGER_SIDE(GetBuffDuration)
DUDOD_CARD_LARGER_SIDE(GetAttack)
DUDOD_CARD_LARGER_SIDE(GetStickLength)
DUDOD_CARD_LARGER_SIDE(GetGroupAttack)
DUDOD_CARD_LARGER_SIDE(GetMultiple)
#undef DUDOD_CARD_LARGER_SIDE

#define DUDOD_CARD_INCREMENT(Name)                                                              \
  std::int32_t PlayerPetItem::GetLevelUpIncrement_##Name(PlayerSides side) const {             \
    return LevelIndex::Clamp32(static_cast<std::int64_t>(Get##Name(side, 1)) - Get##Name(side, 0)); \
  }
DUDOD_CARD_INCREMENT(SkillEnergy)
DUDOD_CARD_INCREMENT(SkillValue)
DUDOD_CARD_INCREMENT(SkillPower)
DUDOD_CARD_INCREMENT(BuffDuration)
DUDOD_CARD_INCREMENT(Attack)
DUDOD_CARD_INCREMENT(StickLength)
#undef DUDOD_CARD_INCREMENT

float PlayerPetItem::GetScoreRate(bool strengthen) const {
  const auto pet = GetPetObject();
  return pet ? pet->GetScoreRate(Level, strengthen) : 0.0f;
}

// Rows count from 0, so with 10 rows a card at Level 9 gets the last one and a card at Level 10
// gets null.
std::shared_ptr<CardLevelUpItem> PlayerPetItem::GetNextLevel() const { return Row(GetCardLevelUpInfo(), Level); }

// Looks at cards alone. With a next row of 20 cards and 500 gold, a card holding 20 passes here,
// yet fails the gold overload with 499 gold. A missing row means no level-up.
bool PlayerPetItem::CanLevelup() const {
  const auto next = GetNextLevel();
  return next && CardNum >= next->CardNum;
}

bool PlayerPetItem::CanLevelup(std::int32_t goldCurrent) const {
  const auto next = GetNextLevel();
  return next && CardNum >= next->CardNum && goldCurrent >= next->Gold;
}

// Reads the same index as GetNextLevel but clamps it, so a card at the top still gets a row. Do
// not use it to test whether another level exists.
std::shared_ptr<CardLevelUpItem> PlayerPetItem::GetLevelUp() const {
  const auto table = GetCardLevelUpInfo();
  return table ? Vessa::Collections::ArrayHelper::GetListItemMinMax(table->LevelUps, Level) : nullptr;
}

// Subtracts in 64 bits so that extreme field values cannot overflow before the clamp. Level 7 with
// Strengthen 3 leaves 4; a Strengthen above Level gives a negative count, not 0.
std::int32_t PlayerPetItem::GetRestStrengthenTimes() const {
  return LevelIndex::Clamp32(static_cast<std::int64_t>(Level) - Strengthen);
}

std::int32_t PlayerPetItem::GetStrengthenRing() const {
  const auto pet = GetPetObject();
  return pet ? PetConfigReaders::GetStrengthenRing(pet->Rare, Level) : 0;
}

void PlayerPetItem::UpdateCoolDownTimeStamp(Vessa::DateTime now) {
  const auto pet = GetPetObject();
  // Without a pet there is no rarity to take a duration from, and both stamps keep their old
  // values.
  if (!pet) return;
  CDStartTimeStamp = now;
  CDEndTimeStamp = AddSecondsWithin(now, PetConfigReaders::GetStrengthenCD(pet->Rare));
}

// Ends the cooldown by moving its end to now; IsInCD then answers false for this moment and later
// ones, but still true for an earlier one.
void PlayerPetItem::ClearCoolDownTimeStamp(Vessa::DateTime now) {
  CDStartTimeStamp = now;
  CDEndTimeStamp = now;
}

bool PlayerPetItem::IsInCD(Vessa::DateTime now) const {
  // An end stamp at tick 0 never counts as a cooldown, whatever now is. The comparison is strict,
  // so the cooldown is over at the exact end moment.
  return CDEndTimeStamp.Ticks() > 0 && CDEndTimeStamp > now;
}

// With 1.9 seconds left this gives 1, and with half a second left it gives 0 while IsInCD is still
// true. Ask IsInCD, not this count, whether the cooldown is over.
std::int32_t PlayerPetItem::GetCDRestSeconds(Vessa::DateTime now) const {
  // Truncated toward zero, as a whole-seconds count of a span is.
  return LevelIndex::Clamp32((CDEndTimeStamp - now).Ticks / Vessa::TimeSpan::TicksPerSecond);
}

namespace {
// The member pointer selects which count of the level table to read, so the three reward getters
// share one rule. The flag is only read here; marking a reward as taken is left to the caller.
std::int32_t ExtraCards(const PlayerPetItem& card, bool taken, std::int32_t CardLevelUpInfo::*count) {
  if (taken) return 0;
  const auto table = card.GetCardLevelUpInfo();
  return table ? (*table).*count : 0;
}
}  // namespace

std::int32_t PlayerPetItem::GetSocialShareRewardCountNew() const {
  return ExtraCards(*this, SocialSharedNewCard, &CardLevelUpInfo::SocialShareRewardCountNew);
}
// Guarded by its own flag, so taking the share reward does not use up the invite reward.
std::int32_t PlayerPetItem::GetSocialInviteRewardCount() const {
  return ExtraCards(*this, SocialInvited, &CardLevelUpInfo::SocialInviteRewardCount);
}
std::int32_t PlayerPetItem::GetAdditionalAdsRewardCountNew() const {
  // The ads extra is taken together with the share reward: one flag.
  return ExtraCards(*this, SocialSharedNewCard, &CardLevelUpInfo::AdsAdditionalCount);
}

std::int32_t PlayerPetItem::GetGuildRequestCardCount() const {
  const auto table = GetCardLevelUpInfo();
  if (!table || !table->GuildCardRequestEnabled) return -1;
  // The clamped row lets a card at the top level still ask for cards, where the strict lookup
  // would give null.
  const auto row = Vessa::Collections::ArrayHelper::GetListItemMinMax(table->LevelUps, Level);
  const float n = row ? static_cast<float>(row->CardNum) : 1.0f;
  // Without a guild configuration no rate is known: ask for the least.
  const float rate = PetConfigReaders::GetGuildCardRequestNumRate().value_or(0.0f);
  // A CardNum of 30 at a rate of 0.25 gives 7.5, rounded up to 8. A rate of 0 gives 0, which the
  // next line lifts to 1.
  const float x = std::ceil(n * rate);
  if (!(x >= 1.0f)) return 1;  // also NaN
  // INT32_MAX has no exact float form, so the test uses 2 to the power 31, which has one. Casting
  // a float at or above it to int32 would be undefined.
  return x >= 2147483648.0f ? INT32_MAX : static_cast<std::int32_t>(x);
}

void PlayerPetItem::AssertIsValid() const {
  const auto pet = GetPetObject();
  // The key may itself be null; it is then reported as empty text, since the messages need a plain
  // string.
  const std::string key = Pet.value_or(std::string());
  if (!pet) throw Vessa::InvalidOperationException("Pet is not defined : " + key);
  // The checks run in order and the first failure is the one reported: a pet both abandoned and
  // not enabled is called abandoned.
  if (pet->Abandoned) throw Vessa::InvalidOperationException("Pet is abandoned : " + key);
  if (!pet->Enabled) throw Vessa::InvalidOperationException("Pet is not enabled : " + key);
}

}  // namespace Vavovi::Model
