#pragma once
// How a pet's skill grows with the card's level, and the abilities of pets and
// sticks on each side. Wire and data files depend on the field order, the wire
// names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
#include "model/pets/fwd.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Model {

struct SkillUpgradeInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t StickLength = 0;
  std::int32_t SkillEnergy = 0;
  std::int32_t SkillValue = 0;
  std::int32_t SkillPower = 0;
  std::int32_t BuffDuration = 0;
  std::int32_t Attack = 0;
  std::int32_t GroupAttack = 0;
  std::int32_t Multiple = 0;
  std::vector<SkillUpgradeTypes> Items;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("StickLength", &SkillUpgradeInfo::StickLength),
                            Field("SkillEnergy", &SkillUpgradeInfo::SkillEnergy),
                            Field("SkillValue", &SkillUpgradeInfo::SkillValue),
                            Field("SkillPower", &SkillUpgradeInfo::SkillPower),
                            Field("BuffDuration", &SkillUpgradeInfo::BuffDuration),
                            Field("Attack", &SkillUpgradeInfo::Attack),
                            Field("GroupAttack", &SkillUpgradeInfo::GroupAttack),
                            Field("Multiple", &SkillUpgradeInfo::Multiple),
                            Field("Items", &SkillUpgradeInfo::Items)};
  }
  // The numbers at a card level (1-based): entry level - 1 of the table,
  // the index clamped into it, 0 for an empty table. The energy, value,
  // power, duration, attack and stick-length tables start with the base
  // numbers and hold one entry more than Items; the group-attack and
  // multiple tables hold one entry per item, the value after that step, so
  // with no Items they give 0 whatever the base. Built on the first call.
  std::int32_t GetSkillEnergy(std::int32_t level);
  std::int32_t GetSkillValue(std::int32_t level);
  std::int32_t GetSkillPower(std::int32_t level);
  std::int32_t GetBuffDuration(std::int32_t level);
  std::int32_t GetAttack(std::int32_t level);
  std::int32_t GetStickLength(std::int32_t level);
  std::int32_t GetGroupAttack(std::int32_t level);
  std::int32_t GetMultiple(std::int32_t level);
  // Builds the eight tables from the base numbers and Items. Each step
  // lowers the energy or raises one number by 1, never below 0 and, for
  // data that starts at the top, never past the 32-bit maximum.
  void Calculate();

  // Caches of the model rules, built once on first use and never written,
  // read, cloned, compared or exchanged.
  bool _init = false;
  std::vector<std::int32_t> _skillEnergies;
  std::vector<std::int32_t> _skillValues;
  std::vector<std::int32_t> _skillPowers;
  std::vector<std::int32_t> _durations;
  std::vector<std::int32_t> _attacks;
  std::vector<std::int32_t> _stickLengths;
  std::vector<std::int32_t> _groupAttacks;
  std::vector<std::int32_t> _multiples;
};

struct AttackAbilityInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  AttackAbilities Ability{};
  Vessa::NullableString LevelUps;
  SkillIcons Icon{};
  bool StaticMode = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Ability", &AttackAbilityInfo::Ability),
                            Field("LevelUps", &AttackAbilityInfo::LevelUps),
                            Field("Icon", &AttackAbilityInfo::Icon),
                            Field("StaticMode", &AttackAbilityInfo::StaticMode)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetLevelUpsObject() const {
    return ModelData::GetObject<Target>(LevelUps);
  }
  // The ability's curve at a card level: the curve's value at level - 1;
  // null when LevelUps names no curve.
  std::optional<float> GetValue(std::int32_t level) const;
  // The same for a card of `rare`: its curves begin at the ArrayStartIndex
  // of the rarity's level-up table (no shift without one).
  std::optional<float> GetValue(std::int32_t level, RareValue rare) const;
  // The curve's grade; None without curve.
  ValueLevelQuality GetValueQuality() const;
};

struct DefendAbilityInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  DefendAbilities Ability{};
  Vessa::NullableString LevelUps;
  SkillIcons Icon{};
  bool StaticMode = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Ability", &DefendAbilityInfo::Ability),
                            Field("LevelUps", &DefendAbilityInfo::LevelUps),
                            Field("Icon", &DefendAbilityInfo::Icon),
                            Field("StaticMode", &DefendAbilityInfo::StaticMode)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetLevelUpsObject() const {
    return ModelData::GetObject<Target>(LevelUps);
  }
  // The ability's curve at a card level: the curve's value at level - 1;
  // null when LevelUps names no curve.
  std::optional<float> GetValue(std::int32_t level) const;
  // The same for a card of `rare`: its curves begin at the ArrayStartIndex
  // of the rarity's level-up table (no shift without one).
  std::optional<float> GetValue(std::int32_t level, RareValue rare) const;
  // The curve's grade; None without curve.
  ValueLevelQuality GetValueQuality() const;
};

}  // namespace Vavovi::Model
