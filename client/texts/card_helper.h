#pragma once
// What the card, pet, skill-tip, level-up, chest and hotpot screens show of
// pet cards: skill and ability names, descriptions and next-level previews,
// coloured ability values, icon indexes, rarity colours, chest qualities,
// hotpot picture keys and names, and the filters that decide which skill and
// ability rows are shown, prefixed or dimmed. Every answer is computed from
// the arguments, the data store and the texts; data that is missing answers
// empty (or false, none, "-", white, Quality1). Each call builds its own
// text, so the helper is re-entrant. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/viewobjects/view_object.h"
#include "model/core/chest_quality.h"
#include "model/core/rare_value.h"
#include "model/core/model_data.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Model {
struct Card;
struct CardLevelUpInfo;
struct CardLevelUpItem;
struct PetInfo;
struct PlayerPetItem;
struct PlayerStickItem;
}  // namespace Vavovi::Model

namespace Vavovi::Client {

// Icon indexes of abilities.
enum class AbilityIcon : std::int32_t {
  Stick = 0, Dish = 1, Step = 2, Skill = 3, PassiveSkill = 4, Score = 5, Gold = 6, Melee = 7, Range = 8, Life = 9, Air = 10,
};

class CardHelper {
public:
  CardHelper() = delete;
  using PetItem = std::shared_ptr<Model::PlayerPetItem>;

  // Everything one side's skill description (or next-level preview) at one
  // level is made of besides the texts: equal facts give equal texts, so a
  // view that redraws the same card can keep its text while they stay
  // equal. Only what the side's skill type reads is filled in.
  struct SkillFacts {
    Model::PlayerSides Side{};
    Model::AttackSkillTypes AttackSkill{};
    Model::AttackAbilities AttackBuff{};
    Model::DefendSkillTypes DefendSkill{};
    Model::DefendAbilities DefendBuff{};
    std::string Stick;  // the stick's key, for a weapon skill
    std::int32_t Value = 0, Power = 0, Duration = 0, StickLength = 0;
    bool operator==(const SkillFacts&) const = default;
  };
  static SkillFacts GetSkillFacts(const Model::PetInfo& pet, std::int32_t level, Model::PlayerSides side);
  static std::string DescribeSkill(const SkillFacts& facts);
  // The preview text of facts taken at the next level.
  static std::string DescribeSkillLevelUp(const SkillFacts& facts);

  // Display filters. Attack side: true means described with the attack
  // prefix; defend side: true means the row is shown.
  static bool CanDisplayDescriptionPrefix(Model::AttackSkillTypes skillType);
  static bool CanDisplayDescriptionPrefix(Model::AttackAbilities ability);
  static bool CanDisplayDescriptionPrefix(Model::AttackSkillTypes skillType, Model::AttackAbilities buff);
  static bool CanDisplayAttackDescriptionPrefix(const std::shared_ptr<Model::PetInfo>& petInfo);
  static bool CanDisplay(Model::DefendSkillTypes skillType);
  static bool CanDisplay(Model::DefendAbilities ability);
  static bool CanDisplay(Model::DefendSkillTypes skillType, Model::DefendAbilities buff);
  static bool CanDisplayDefendSkill(const std::shared_ptr<Model::PetInfo>& petInfo);

  // Names, keys and lookups.
  static std::string GetCardKey(const std::shared_ptr<Model::Card>& card);
  template <class T>
  static std::shared_ptr<T> GetCardInfo(std::string_view key) {
    return Model::ModelData::GetObject<T>(Vessa::NullableString(std::string(key)));
  }
  static std::string GetPetName(const PetItem& petItem);
  static std::string GetSkillName(Model::PlayerSides side, const PetItem& petItem);
  static std::string GetAbilityName(Model::AttackAbilities ability, float value);
  // ProtectGold shows its value times 100.
  static std::string GetAbilityName(Model::DefendAbilities ability, float value);
  // The icon key of a level: "0" for a main level, the series' icon for a
  // side level (asked of the data service; "0" without one), else "".
  static std::string GetLevelResousrceKey(std::string_view key);
  static std::string GetHotpotRes(bool has, std::string_view key);
  static std::string GetHotpotTypeName(Model::HotpotTypes type);
  static bool IsMyCard(ClientModel::CardUseState state);

  // Descriptions and previews.
  static std::string GetSkillDescription(Model::AttackSkillTypes skillType, std::int32_t value, std::int32_t power);
  static std::string GetSkillDescription(Model::DefendSkillTypes skillType, std::int32_t value, std::int32_t power);
  static std::string GetAbilityDescription(Model::AttackAbilities ability, float value, bool prefix);
  static std::string GetAbilityDescription(Model::DefendAbilities ability, float value, bool prefix);
  static std::string GetSkillLevelUpPreview(Model::AttackSkillTypes skillType, std::int32_t value, std::int32_t power);
  static std::string GetSkillLevelUpPreview(Model::DefendSkillTypes skillType, std::int32_t value, std::int32_t power);
  static std::string GetSkillPreview(Model::AttackSkillTypes skillType, std::int32_t value, std::int32_t power);
  static std::string GetSkillPreview(Model::DefendSkillTypes skillType, std::int32_t value, std::int32_t power);
  static std::string GetAbilityLevelUpPreview(Model::AttackAbilities ability, float value);
  // The raw value, ProtectGold included.
  static std::string GetAbilityLevelUpPreview(Model::DefendAbilities ability, float value);
  static std::string GetAbilityPreview(Model::AttackAbilities ability, float value);
  // ProtectGold shows its value times 100.
  static std::string GetAbilityPreview(Model::DefendAbilities ability, float value);
  static std::string GetSkillDescription(const PetItem& petItem, Model::PlayerSides side);
  // The next level's preview, behind the level-up prefix when not empty;
  // the stick text of CreateWeapon never gets the prefix.
  static std::string GetSkillLevelUpPreview(const PetItem& petItem, Model::PlayerSides side);
  static std::string GetSkillDescriptions(Model::PlayerSides side, const PetItem& petItem);
  static std::string GetAbilityDescriptions(Model::PlayerSides side, const PetItem& petItem);
  static std::string GetPetDescriptions(Model::PlayerSides side, const PetItem& petItem);
  // The value in the gold tag and its unit; truncated toward zero except
  // for AddGoldRate. "" for an ability without a unit.
  static std::string GetAbilityValueName(Model::AttackAbilities ability, float value);
  static std::string GetAbilityValueName(Model::DefendAbilities ability, float value);

  // Colours, qualities and icons.
  static Engine::Color GetRareColor(Model::RareValue rare);
  static std::string GetRareHtmlColor(Model::RareValue rare);
  static std::string GetRareColorString(Model::RareValue rare, std::string_view str);
  static Model::ChestQuality GetRareChestQuality(Model::RareValue rare);
  static std::string GetValueLevelQuality(Model::ValueLevelQuality quality);
  static std::int32_t GetAbilitiesIconIndex(const PetItem& pet, Model::AttackAbilities ability);
  static std::int32_t GetAbilitiesIconIndex(const PetItem& pet, Model::DefendAbilities ability);

  // Sticks carry no level-up table: none, none and false.
  static std::shared_ptr<Model::CardLevelUpInfo> GetCardLevelUpInfo(const std::shared_ptr<Model::PlayerStickItem>& stick);
  static std::shared_ptr<Model::CardLevelUpItem> GetNextLevel(const std::shared_ptr<Model::PlayerStickItem>& stick);
  static bool CanLevelup(const std::shared_ptr<Model::PlayerStickItem>& stick);
};

}  // namespace Vavovi::Client
