#pragma once
// How a pet's skill grows with the card's level, and the abilities of pets and
// sticks on each side. Wire and data files depend on the field order, the wire
// names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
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
    return std::tuple{Field("StickLength", &SkillUpgradeInfo::StickLength),
                      Field("SkillEnergy", &SkillUpgradeInfo::SkillEnergy),
                      Field("SkillValue", &SkillUpgradeInfo::SkillValue),
                      Field("SkillPower", &SkillUpgradeInfo::SkillPower),
                      Field("BuffDuration", &SkillUpgradeInfo::BuffDuration),
                      Field("Attack", &SkillUpgradeInfo::Attack),
                      Field("GroupAttack", &SkillUpgradeInfo::GroupAttack),
                      Field("Multiple", &SkillUpgradeInfo::Multiple),
                      Field("Items", &SkillUpgradeInfo::Items)};
  }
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
    return std::tuple{Field("Ability", &AttackAbilityInfo::Ability),
                      Field("LevelUps", &AttackAbilityInfo::LevelUps),
                      Field("Icon", &AttackAbilityInfo::Icon),
                      Field("StaticMode", &AttackAbilityInfo::StaticMode)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetLevelUpsObject() const {
    return ModelData::GetObject<Target>(LevelUps);
  }
};

struct DefendAbilityInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  DefendAbilities Ability{};
  Vessa::NullableString LevelUps;
  SkillIcons Icon{};
  bool StaticMode = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("Ability", &DefendAbilityInfo::Ability),
                      Field("LevelUps", &DefendAbilityInfo::LevelUps),
                      Field("Icon", &DefendAbilityInfo::Icon),
                      Field("StaticMode", &DefendAbilityInfo::StaticMode)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetLevelUpsObject() const {
    return ModelData::GetObject<Target>(LevelUps);
  }
};

}  // namespace Vavovi::Model
