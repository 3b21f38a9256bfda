#pragma once
// The configuration of one pet card and its descriptive flags. Wire and data
// files depend on the field order, the wire names and the enumerator values:
// never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
#include "model/pets/fwd.h"
#include "model/pets/pet_enums.h"
#include "model/pets/skill_records.h"

namespace Vavovi::Model {

struct PetInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool Enabled = false;
  bool Abandoned = false;
  ::Vavovi::Model::CardUnlockMode UnlockMode{};
  std::int32_t UnlockCharacterLevel = 0;
  std::int32_t UnlockRankLevel = 0;
  ::Vavovi::Model::RareValue Rare{};
  ::Vavovi::Model::CardSeries Series{};
  ::Vavovi::Model::PetFoodType FavorateFood{};
  Vessa::NullableString ScoreRate;
  Vessa::NullableString PetAsStick;
  std::shared_ptr<PetFeatureItem> Features;
  std::shared_ptr<SkillUpgradeInfo> Upgrades;
  ::Vavovi::Model::AttackSkillTypes AttackSkill{};
  ::Vavovi::Model::SkillIcons AttackSkillIcon{};
  ::Vavovi::Model::PieceFindOptions AttackFindOption{};
  ::Vavovi::Model::SkillOpenAreaMode AttackOpenAreaMode{};
  ::Vavovi::Model::AttackAbilities AttackBuff{};
  std::shared_ptr<SkillUpgradeInfo> AttackUpgrades;
  std::vector<std::shared_ptr<AttackAbilityInfo>> AttackAbilities;
  Vessa::NullableString AttackEffectActor;
  ::Vavovi::Model::DefendSkillTypes DefendSkill{};
  ::Vavovi::Model::SkillIcons DefendSkillIcon{};
  ::Vavovi::Model::PieceFindOptions DefendFindOption{};
  ::Vavovi::Model::SkillOpenAreaMode DefendCloseAreaMode{};
  ::Vavovi::Model::DefendAbilities DefendBuff{};
  std::shared_ptr<SkillUpgradeInfo> DefendUpgrades;
  std::vector<std::shared_ptr<DefendAbilityInfo>> DefendAbilities;
  Vessa::NullableString DefendEffectActor;
  std::int32_t Version = 0;
  bool SocialAdditionCardEnabled = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("Enabled", &PetInfo::Enabled),
                      Field("Abandoned", &PetInfo::Abandoned),
                      Field("UnlockMode", &PetInfo::UnlockMode),
                      Field("UnlockCharacterLevel", &PetInfo::UnlockCharacterLevel),
                      Field("UnlockRankLevel", &PetInfo::UnlockRankLevel),
                      Field("Rare", &PetInfo::Rare),
                      Field("Series", &PetInfo::Series),
                      Field("FavorateFood", &PetInfo::FavorateFood),
                      Field("ScoreRate", &PetInfo::ScoreRate),
                      Field("PetAsStick", &PetInfo::PetAsStick),
                      Field("Features", &PetInfo::Features),
                      Field("Upgrades", &PetInfo::Upgrades),
                      Field("AttackSkill", &PetInfo::AttackSkill),
                      Field("AttackSkillIcon", &PetInfo::AttackSkillIcon),
                      Field("AttackFindOption", &PetInfo::AttackFindOption),
                      Field("AttackOpenAreaMode", &PetInfo::AttackOpenAreaMode),
                      Field("AttackBuff", &PetInfo::AttackBuff),
                      Field("AttackUpgrades", &PetInfo::AttackUpgrades),
                      Field("AttackAbilities", &PetInfo::AttackAbilities),
                      Field("AttackEffectActor", &PetInfo::AttackEffectActor),
                      Field("DefendSkill", &PetInfo::DefendSkill),
                      Field("DefendSkillIcon", &PetInfo::DefendSkillIcon),
                      Field("DefendFindOption", &PetInfo::DefendFindOption),
                      Field("DefendCloseAreaMode", &PetInfo::DefendCloseAreaMode),
                      Field("DefendBuff", &PetInfo::DefendBuff),
                      Field("DefendUpgrades", &PetInfo::DefendUpgrades),
                      Field("DefendAbilities", &PetInfo::DefendAbilities),
                      Field("DefendEffectActor", &PetInfo::DefendEffectActor),
                      Field("Version", &PetInfo::Version),
                      Field("SocialAdditionCardEnabled", &PetInfo::SocialAdditionCardEnabled)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetScoreRateObject() const {
    return ModelData::GetObject<Target>(ScoreRate);
  }

  template <class Target = ::Vavovi::Model::StickInfo>
  std::shared_ptr<Target> GetPetAsStickObject() const {
    return ModelData::GetObject<Target>(PetAsStick);
  }

  template <class Target = ::Vavovi::Model::EffectActorInfo>
  std::shared_ptr<Target> GetAttackEffectActorObject() const {
    return ModelData::GetObject<Target>(AttackEffectActor);
  }

  template <class Target = ::Vavovi::Model::EffectActorInfo>
  std::shared_ptr<Target> GetDefendEffectActorObject() const {
    return ModelData::GetObject<Target>(DefendEffectActor);
  }
  // In play: Enabled and not Abandoned.
  bool IsEnabled() const { return Enabled && !Abandoned; }
};

struct PetFeatureItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool IsPotion = false;
  bool IsSword = false;
  bool IsShield = false;
  bool IsNinja = false;
  bool IsFighter = false;
  bool IsArcherGunner = false;
  bool IsMage = false;
  bool IsFemale = false;
  bool IsHammer = false;
  bool IsChopstick = false;
  bool IsBomb = false;
  bool IsActiveSkill = false;
  bool IsPassiveSkill = false;
  bool IsEnergySkill = false;
  bool IsFillFoodSkill = false;
  bool IsFillCardSkill = false;
  bool IsDishSkill = false;
  bool IsBlastSkill = false;
  bool IsGroupAttack = false;
  bool IsMultiple = false;
  bool IsBlackIron = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("IsPotion", &PetFeatureItem::IsPotion),
                      Field("IsSword", &PetFeatureItem::IsSword),
                      Field("IsShield", &PetFeatureItem::IsShield),
                      Field("IsNinja", &PetFeatureItem::IsNinja),
                      Field("IsFighter", &PetFeatureItem::IsFighter),
                      Field("IsArcherGunner", &PetFeatureItem::IsArcherGunner),
                      Field("IsMage", &PetFeatureItem::IsMage),
                      Field("IsFemale", &PetFeatureItem::IsFemale),
                      Field("IsHammer", &PetFeatureItem::IsHammer),
                      Field("IsChopstick", &PetFeatureItem::IsChopstick),
                      Field("IsBomb", &PetFeatureItem::IsBomb),
                      Field("IsActiveSkill", &PetFeatureItem::IsActiveSkill),
                      Field("IsPassiveSkill", &PetFeatureItem::IsPassiveSkill),
                      Field("IsEnergySkill", &PetFeatureItem::IsEnergySkill),
                      Field("IsFillFoodSkill", &PetFeatureItem::IsFillFoodSkill),
                      Field("IsFillCardSkill", &PetFeatureItem::IsFillCardSkill),
                      Field("IsDishSkill", &PetFeatureItem::IsDishSkill),
                      Field("IsBlastSkill", &PetFeatureItem::IsBlastSkill),
                      Field("IsGroupAttack", &PetFeatureItem::IsGroupAttack),
                      Field("IsMultiple", &PetFeatureItem::IsMultiple),
                      Field("IsBlackIron", &PetFeatureItem::IsBlackIron)};
  }
  // The flag that `feature` names (Potion is IsPotion, BlackIron is
  // IsBlackIron); false for None and for any value outside the 21 flags,
  // such as one read from data as a number.
  bool HasFeature(PetFeatures feature) const;
};

}  // namespace Vavovi::Model
