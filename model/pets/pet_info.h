#pragma once
// The configuration of one pet card and its descriptive flags. Wire and data
// files depend on the field order, the wire names and the enumerator values:
// never reorder or rename.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
#include "model/pets/board_enums.h"
#include "model/pets/fwd.h"
#include "model/pets/pet_enums.h"
#include "model/pets/skill_records.h"

namespace Vavovi::Model {

struct CardLevelUpInfo;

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
    return Vessa::FieldList{Field("Enabled", &PetInfo::Enabled),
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
  bool GetIsEnabled() const { return IsEnabled(); }

  // ---- lookup caches: pet data ids, in the store's order ----

  // Rebuilds every cache from the PetInfo records of the data store; the
  // second form from given (data id, record) pairs in that order. Only pets
  // in play enter a cache; a level below 1 keeps a pet out of that level's
  // lists. Run by the model's cache rebuild after every data load.
  static void CreateCache();
  static void CreateCache(const std::vector<std::pair<std::string, std::shared_ptr<PetInfo>>>& records);
  // The pets unlocked exactly at a level; empty outside 1..highest.
  static std::vector<std::string> GetPetsInCharacterLevel(std::int32_t charLevel);
  static std::vector<std::string> GetPetsInRankLevel(std::int32_t rankLevel);
  // The pets unlocked at or below a level, the level clamped into
  // 1..highest (so 0 gives the lowest level's pets and any level at or above
  // the highest every pet of the list); of one rarity, or empty for a value
  // outside the four.
  static std::vector<std::string> GetPetsByCharacterLevel(std::int32_t level);
  static std::vector<std::string> GetPetsByCharacterLevel(std::int32_t level, RareValue rare);
  static std::vector<std::string> GetPetsByRankLevel(std::int32_t rankLevel);
  static std::vector<std::string> GetPetsByRankLevel(std::int32_t rankLevel, RareValue rare);
  // By rank: the rank level is the battle configuration's band of the rank
  // plus 1.
  static std::vector<std::string> GetPetsByRank(std::int32_t rank);
  static std::vector<std::string> GetPetsByRank(std::int32_t rank, RareValue rare);
  static std::vector<std::string> GetPetsByFavFood(PetFoodType foodType);
  static bool ContainsFoodPet(PetFoodType foodType, std::string_view pet);
  static bool IsUnlockableInCommonChest(std::string_view pet);

  // ---- by key ----

  static bool GetPetKeyIsEnabled(const Vessa::NullableString& pet);
  static bool GetPetKeyIsStick(const Vessa::NullableString& pet);
  // Whether a computer opponent of that character level may field the pet:
  // its unlock level reached, and Rare, Epic and Legend cards only from
  // levels 5, 6, 7 (common-chest cards) or 3, 4, 5 (others). The in-play
  // flags are not consulted.
  static bool CanNpcUse(const Vessa::NullableString& pet, std::int32_t npcCharLevel);
  // The Text of the client text stored under the pet's key (the record's
  // own key when the name finds a record), even an empty one;
  // "miss-text:" + key without text record. A null record reads "???".
  static std::string GetPetName(const Vessa::NullableString& key);
  static std::string GetPetName(const std::shared_ptr<PetInfo>& info);

  // ---- the card's numbers (level: the card level, 1 for a new card) ----

  bool MatchFood(PetFoodType foodType) const;
  bool MatchCharacterLevel(std::int32_t charLevel) const { return charLevel >= UnlockCharacterLevel; }
  // The level-up table of the card's rarity, possibly null.
  std::shared_ptr<CardLevelUpInfo> GetCardLevelUpInfo() const;
  bool GuildCardRequestEnabled() const;
  // The number of level-up rows; 0 without table.
  std::int32_t GetLevelMax() const;
  // The ScoreRate curve at level - 1 for the card's rarity, times the
  // battle configuration's StrengthenEffectRate when strengthened (float);
  // 0 without curve.
  float GetScoreRate(std::int32_t level, bool strengthen) const;

  std::shared_ptr<AttackAbilityInfo> GetAbility(::Vavovi::Model::AttackAbilities ability, bool staticMode) const;
  std::shared_ptr<DefendAbilityInfo> GetAbility(::Vavovi::Model::DefendAbilities ability, bool staticMode) const;
  std::optional<float> GetAbilityValue(::Vavovi::Model::AttackAbilities ability, std::int32_t level,
                                       bool staticMode) const;
  std::optional<float> GetAbilityValue(::Vavovi::Model::DefendAbilities ability, std::int32_t level,
                                       bool staticMode) const;
  bool HasPetAbility(::Vavovi::Model::AttackAbilities ability, bool staticMode) const;
  bool HasPetAbility(::Vavovi::Model::DefendAbilities ability, bool staticMode) const;
  // The card's own buff ability, or one its stick has (any StaticMode).
  bool HasBuffAbility(::Vavovi::Model::AttackAbilities ability) const;
  bool HasBuffAbility(::Vavovi::Model::DefendAbilities ability) const;
  // For its own buff ability the side's skill value (present even at 0);
  // else the stick's value of the ability, or null.
  std::optional<float> GetBuffValue(::Vavovi::Model::AttackAbilities ability, std::int32_t level) const;
  std::optional<float> GetBuffValue(::Vavovi::Model::DefendAbilities ability, std::int32_t level) const;

  // Upgrades plus the side's table (AttackUpgrades for MySide,
  // DefendUpgrades for DefenderSide) at level; 0 for another side. A sum
  // beyond 32 bits saturates.
  std::int32_t GetSkillEnergy(std::int32_t level, PlayerSides side) const;
  std::int32_t GetSkillValue(std::int32_t level, PlayerSides side) const;
  std::int32_t GetSkillPower(std::int32_t level, PlayerSides side) const;
  std::int32_t GetBuffDuration(std::int32_t level, PlayerSides side) const;
  std::int32_t GetAttack(std::int32_t level, PlayerSides side) const;
  std::int32_t GetGroupAttack(std::int32_t level, PlayerSides side) const;
  std::int32_t GetMultiple(std::int32_t level, PlayerSides side) const;
  // Both tables' stick lengths plus the stick's own; 0 without stick.
  std::int32_t GetStickLength(std::int32_t level, PlayerSides side) const;
  // The larger of the two sides.
  std::int32_t GetBuffDuration(std::int32_t level) const;
  std::int32_t GetAttack(std::int32_t level) const;
  std::int32_t GetGroupAttack(std::int32_t level) const;
  std::int32_t GetMultiple(std::int32_t level) const;
  std::int32_t GetStickLength(std::int32_t level) const;

  // Fails with an invalid-operation error when the record has no data id
  // in the store ("PetInfo key is not defined"), is abandoned or is not
  // enabled; the second form is given the data id.
  void AssertIsValid() const;
  void AssertIsValid(const Vessa::NullableString& dataId) const;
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
    return Vessa::FieldList{Field("IsPotion", &PetFeatureItem::IsPotion),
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
