/*
 * Works out a skill's numbers per card level and reads the level curves of attack and defend
 * abilities. For skills, the first getter call runs Calculate, which replays Items in order and
 * stores the running numbers after each step; later calls only index the stored tables. Ability
 * entries store no numbers: they fetch their curve from the model data on each call.
 */
#include "model/pets/skill_records.h"

#include <cstdint>
#include <vector>

#include "framework/foundation/array_helper.h"
#include "model/pets/level_curve.h"
#include "model/pets/level_index.h"
#include "model/pets/pet_config_readers.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(SkillUpgradeInfo, "Vavovi.Model.SkillUpgradeInfo", nullptr)
VESSA_DEFINE_TYPE(AttackAbilityInfo, "Vavovi.Model.AttackAbilityInfo", nullptr)
VESSA_DEFINE_TYPE(DefendAbilityInfo, "Vavovi.Model.DefendAbilityInfo", nullptr)

namespace {

// Level 1 reads entry 0; a level beyond the table reads its last entry.
std::int32_t AtLevel(const std::vector<std::int32_t>& table, std::int32_t level) {
  return Vessa::Collections::ArrayHelper::GetListItemMinMax(table, LevelIndex::Add(level, -1));
}

// Stops at the maximum because signed overflow is undefined.
std::int32_t Raised(std::int32_t v) { return v == INT32_MAX ? v : v + 1; }
std::int32_t NotBelowZero(std::int32_t v) { return v < 0 ? 0 : v; }

template <class Ability>
std::optional<float> CurveAtLevel(const Ability& entry, std::int32_t level) {
  const std::shared_ptr<ValueLevelUpInfo> curve = entry.GetLevelUpsObject();
  if (!curve) return std::nullopt;
  return curve->GetValue(LevelIndex::Add(level, -1));
}

template <class Ability>
ValueLevelQuality CurveQuality(const Ability& entry) {
  const std::shared_ptr<ValueLevelUpInfo> curve = entry.GetLevelUpsObject();
  return curve ? curve->Quality : ValueLevelQuality::None;
}

}  // namespace

// Can be called again to rebuild: after a change to the base numbers or Items the getters keep
// answering from the old tables until then.
void SkillUpgradeInfo::Calculate() {
  _init = true;
  for (auto* table : {&_skillEnergies, &_skillValues, &_skillPowers, &_durations, &_attacks, &_stickLengths,
                      &_groupAttacks, &_multiples})
    table->clear();
  // Negative bases are lifted to 0 before any step, so an Attack of -5 with one Attack item ends
  // at 1, not -4.
  std::int32_t e = NotBelowZero(SkillEnergy), v = NotBelowZero(SkillValue), p = NotBelowZero(SkillPower),
               d = NotBelowZero(BuffDuration), a = NotBelowZero(Attack), g = NotBelowZero(GroupAttack),
               m = NotBelowZero(Multiple), s = NotBelowZero(StickLength);
  // Group attack and multiple get no entry for the base numbers: a level-1
  // card already has the first step of those two.
  _skillEnergies.push_back(e);
  _skillValues.push_back(v);
  _skillPowers.push_back(p);
  _durations.push_back(d);
  _attacks.push_back(a);
  _stickLengths.push_back(s);
  for (const SkillUpgradeTypes item : Items) {
    switch (item) {
      case SkillUpgradeTypes::Energy: e = NotBelowZero(e - 1); break;
      case SkillUpgradeTypes::Value: v = Raised(v); break;
      case SkillUpgradeTypes::Power: p = Raised(p); break;
      case SkillUpgradeTypes::Duration: d = Raised(d); break;
      case SkillUpgradeTypes::Attack: a = Raised(a); break;
      case SkillUpgradeTypes::GroupAttack: g = Raised(g); break;
      case SkillUpgradeTypes::Multiple: m = Raised(m); break;
      case SkillUpgradeTypes::StickLength: s = Raised(s); break;
      // An unknown item changes no number but still fills a level below, so later items keep their
      // levels.
      default: break;
    }
    // Unchanged numbers are stored too, which keeps the position equal to level - 1. A SkillEnergy
    // of 1 with Items {Energy, Attack} gives energies {1, 0, 0}.
    _skillEnergies.push_back(e);
    _skillValues.push_back(v);
    _skillPowers.push_back(p);
    _durations.push_back(d);
    _attacks.push_back(a);
    _stickLengths.push_back(s);
    _groupAttacks.push_back(g);
    _multiples.push_back(m);
  }
}

#define DUDOD_SKILL_GETTER(Name, table)                 \
  std::int32_t SkillUpgradeInfo::Name(std::int32_t level) { \
    if (!_init) Calculate();                            \
    return AtLevel(table, level);                       \
  }
DUDOD_SKILL_GETTER(GetSkillEnergy, _skillEnergies)
DUDOD_SKILL_GETTER(GetSkillValue, _skillValues)
DUDOD_SKILL_GETTER(GetSkillPower, _skillPowers)
DUDOD_SKILL_GETTER(GetBuffDuration, _durations)
DUDOD_SKILL_GETTER(GetAttack, _attacks)
DUDOD_SKILL_GETTER(GetStickLength, _stickLengths)
DUDOD_SKILL_GETTER(GetGroupAttack, _groupAttacks)
DUDOD_SKILL_GETTER(GetMultiple, _multiples)
#undef DUDOD_SKILL_GETTER

std::optional<float> AttackAbilityInfo::GetValue(std::int32_t level) const { return CurveAtLevel(*this, level); }
// The start index is added to the level before the usual step down: level 2 with a start of 3
// becomes 5 and reads the curve at 4.
std::optional<float> AttackAbilityInfo::GetValue(std::int32_t level, RareValue rare) const {
  return GetValue(LevelIndex::Add(level, PetConfigReaders::GetArrayStartIndex(rare)));
}
ValueLevelQuality AttackAbilityInfo::GetValueQuality() const { return CurveQuality(*this); }

std::optional<float> DefendAbilityInfo::GetValue(std::int32_t level) const { return CurveAtLevel(*this, level); }
std::optional<float> DefendAbilityInfo::GetValue(std::int32_t level, RareValue rare) const {
  return GetValue(LevelIndex::Add(level, PetConfigReaders::GetArrayStartIndex(rare)));
}
ValueLevelQuality DefendAbilityInfo::GetValueQuality() const { return CurveQuality(*this); }

}  // namespace Vavovi::Model
