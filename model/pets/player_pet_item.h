#pragma once
// A pet card as a player owns it. Wire and data files depend on the field
// order, the wire names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <tuple>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {

struct CardLevelUpInfo;
struct CardLevelUpItem;

struct PlayerPetItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Pet;
  std::int32_t Version = 0;
  std::int32_t Level = 0;
  std::int32_t CardNum = 0;
  std::int32_t CardNumTotal = 0;
  bool IsNew = false;
  bool SocialSharedNewCard = false;
  bool SocialInvited = false;
  std::int32_t Strengthen = 0;
  Vessa::DateTime CDStartTimeStamp;
  Vessa::DateTime CDEndTimeStamp;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Pet", &PlayerPetItem::Pet),
                            Field("Version", &PlayerPetItem::Version),
                            Field("Level", &PlayerPetItem::Level),
                            Field("CardNum", &PlayerPetItem::CardNum),
                            Field("CardNumTotal", &PlayerPetItem::CardNumTotal),
                            Field("IsNew", &PlayerPetItem::IsNew),
                            Field("SocialSharedNewCard", &PlayerPetItem::SocialSharedNewCard),
                            Field("SocialInvited", &PlayerPetItem::SocialInvited),
                            Field("Strengthen", &PlayerPetItem::Strengthen),
                            Field("CDStartTimeStamp", &PlayerPetItem::CDStartTimeStamp),
                            Field("CDEndTimeStamp", &PlayerPetItem::CDEndTimeStamp)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetPetObject() const {
    return ModelData::GetObject<Target>(Pet);
  }

  // Every rule reads the card's PetInfo, looked up at each call; without it
  // each answers the value noted (false, 0, null, Normal, Any, None).

  bool HasFeature(PetFeatures feature) const;
  PetFoodType GetFavFood() const;                  // Any without PetInfo
  RareValue GetRare() const;                       // Normal without PetInfo
  CardUnlockMode GetUnlockMode() const;            // None without PetInfo
  bool GetIsStick() const;                         // PetAsStick names a stick
  bool GetIsEnabled() const;
  bool MatchCharacterLevel(std::int32_t charLevel) const;
  // MySide: an attack skill; any other side: a defend skill.
  bool HasSkill(PlayerSides side) const;
  std::vector<AttackAbilities> GetAttackAbilities() const;
  std::vector<DefendAbilities> GetDefendAbilities() const;
  std::shared_ptr<CardLevelUpInfo> GetCardLevelUpInfo() const;

  // Abilities and buffs at the card's Level.
  std::optional<float> GetAbilityValue(AttackAbilities ability, bool staticMode) const;
  std::optional<float> GetAbilityValue(DefendAbilities ability, bool staticMode) const;
  // Both StaticMode entries added, each 0 when absent; null only without
  // PetInfo.
  std::optional<float> GetAbilityValue(AttackAbilities ability) const;
  std::optional<float> GetAbilityValue(DefendAbilities ability) const;
  std::optional<float> GetBuffValue(AttackAbilities ability) const;
  std::optional<float> GetBuffValue(DefendAbilities ability) const;
  float GetAbilityAndBuffValue(AttackAbilities ability, bool staticMode) const;
  float GetAbilityAndBuffValue(DefendAbilities ability, bool staticMode) const;
  bool HasPetAbility(AttackAbilities ability, bool staticMode) const;
  bool HasPetAbility(DefendAbilities ability, bool staticMode) const;
  bool HasPetAbility(AttackAbilities ability) const;
  bool HasPetAbility(DefendAbilities ability) const;
  bool HasPetBuff(AttackAbilities ability) const;
  bool HasPetBuff(DefendAbilities ability) const;
  bool HasPetBuffOrAbility(AttackAbilities ability) const;
  bool HasPetBuffOrAbility(DefendAbilities ability) const;
  // The grade of the first entry's curve (either StaticMode); None without.
  ValueLevelQuality GetAbilityQuality(AttackAbilities ability) const;
  ValueLevelQuality GetAbilityQuality(DefendAbilities ability) const;
  // The non-static shield attack rate plus buff of the side; exactly 0
  // (no such ability) reads as 1, and so does a card without PetInfo.
  float GetShieldAttackRate(PlayerSides side) const;

  // Skill numbers at Level + levelOffset.
  std::int32_t GetSkillEnergy(PlayerSides side, std::int32_t levelOffset) const;
  std::int32_t GetSkillValue(PlayerSides side, std::int32_t levelOffset) const;
  std::int32_t GetSkillPower(PlayerSides side, std::int32_t levelOffset) const;
  std::int32_t GetBuffDuration(PlayerSides side, std::int32_t levelOffset) const;
  std::int32_t GetAttack(PlayerSides side, std::int32_t levelOffset) const;
  std::int32_t GetStickLength(PlayerSides side, std::int32_t levelOffset) const;
  std::int32_t GetGroupAttack(PlayerSides side, std::int32_t levelOffset) const;
  std::int32_t GetMultiple(PlayerSides side, std::int32_t levelOffset) const;
  // The larger of the two sides.
  std::int32_t GetBuffDuration(std::int32_t levelOffset) const;
  std::int32_t GetAttack(std::int32_t levelOffset) const;
  std::int32_t GetStickLength(std::int32_t levelOffset) const;
  std::int32_t GetGroupAttack(std::int32_t levelOffset) const;
  std::int32_t GetMultiple(std::int32_t levelOffset) const;
  // The side's number at Level + 1 minus the one at Level.
  std::int32_t GetLevelUpIncrement_SkillEnergy(PlayerSides side) const;
  std::int32_t GetLevelUpIncrement_SkillValue(PlayerSides side) const;
  std::int32_t GetLevelUpIncrement_SkillPower(PlayerSides side) const;
  std::int32_t GetLevelUpIncrement_BuffDuration(PlayerSides side) const;
  std::int32_t GetLevelUpIncrement_Attack(PlayerSides side) const;
  std::int32_t GetLevelUpIncrement_StickLength(PlayerSides side) const;
  float GetScoreRate() const { return GetScoreRate(Strengthen > 0); }
  float GetScoreRate(bool strengthen) const;

  // Row Level of the rarity's level-up rows: the cost of the next level;
  // null at the top or without table.
  std::shared_ptr<CardLevelUpItem> GetNextLevel() const;
  bool CanLevelup() const;
  bool CanLevelup(std::int32_t goldCurrent) const;
  // Row Level clamped into the rows (the last one at or past the top).
  std::shared_ptr<CardLevelUpItem> GetLevelUp() const;
  bool CanStrengthen() const { return Strengthen < Level; }
  std::int32_t GetRestStrengthenTimes() const;
  // The rings of the next strengthening; 0 without PetInfo.
  std::int32_t GetStrengthenRing() const;
  // Cooldown stamps against `now`, the server clock's UTC time.
  void UpdateCoolDownTimeStamp(Vessa::DateTime now);
  void ClearCoolDownTimeStamp(Vessa::DateTime now);
  bool IsInCD(Vessa::DateTime now) const;
  // The whole seconds from now to the cooldown's end, truncated (negative
  // once it is over), saturated at the 32-bit bounds.
  std::int32_t GetCDRestSeconds(Vessa::DateTime now) const;
  // The diamonds that clear the rest of the cooldown, priced by the shop
  // configuration (which turns a negative rest into 0).
  template <class Shop>
  std::int32_t GetClearCDDiamond(const Shop& shopConfig, Vessa::DateTime now) const {
    return shopConfig.ConvertDiamondFromCDTime(GetCDRestSeconds(now));
  }

  // Extra cards; 0 once taken, without PetInfo or table.
  std::int32_t GetSocialShareRewardCountNew() const;
  std::int32_t GetSocialInviteRewardCount() const;
  std::int32_t GetAdditionalAdsRewardCountNew() const;
  // The cards a guild request may ask for: the ceiling of the level row's
  // CardNum times the guild's CardRequestNumRate, at least 1; -1 when
  // requests are not allowed (no PetInfo, no table, table says no).
  std::int32_t GetGuildRequestCardCount() const;

  // Fails with an invalid-operation error when the PetInfo is abandoned or
  // not enabled, or when the key names no PetInfo ("Pet is not defined : ").
  void AssertIsValid() const;
};

}  // namespace Vavovi::Model
