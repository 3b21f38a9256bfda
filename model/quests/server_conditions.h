/*
 * Each struct holds one condition kind's parameters as public members, and its static Fields()
 * pairs those members with string names. GetText is the override that every kind supplies, and its
 * valueMax arrives with each call instead of being stored. Kinds that refer to another record keep
 * only its string key and add a method returning that record as a shared pointer. Number, flag and
 * enum members have initialisers, so a new object is in a defined state before data fills it. A
 * member added here also needs an entry in Fields(), since nothing else in the struct ties it to a
 * name.
 */
#pragma once
// The server quest conditions: kinds the game server evaluates. On the
// device they are configuration that describes itself (GetText); every
// other operation keeps the base's answer, so CheckIsComplated is false.
// Their full type names ("Vavovi.Model.ServerCondition_Level") are data
// keys, and the key of a kind's registration is the key of its text record.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/currency_records.h"
#include "model/core/linked_records.h"
#include "model/core/rare_value.h"
#include "model/pets/fwd.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_enums.h"

namespace Vavovi::Model {

// Holds the level as a nullable string key, not a number, so it cannot be compared numerically as
// it stands; GetLevelObject gives the record behind it.
struct ServerCondition_Level final : QuestModel::ServerQuestCondition {
  // Declaration half of the type's registration. A VESSA_DEFINE_TYPE with the full name belongs in
  // one source file, so a new kind needs both halves.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Level;

  // The member pointer is checked by the compiler but the quoted name is not. Renaming the member
  // leaves the old string in place, and editing the string changes the name under which the field
  // is listed.
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Level", &ServerCondition_Level::Level)}; }
  // The method is const and takes the number from the caller, so the same condition object can be
  // described for 1 and then for 10 without being altered.
  std::string GetText(std::int32_t valueMax) const override;
  // Level may be null and a shared_ptr can be empty, so test the result before reading through it.
  std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
};

// Has no parameters of its own: the type alone says what is asked, and its field list is empty.
struct ServerCondition_Challenge final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  // With no members declared here, valueMax is the only number handed to this text directly.
  std::string GetText(std::int32_t valueMax) const override;
};

// Keeps two numbers apart. With CardCount 3 described for valueMax 5, the 3 belongs to the
// condition and the 5 to the call.
struct ServerCondition_ChallengeWithFoodCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  PetFoodType Food{};
  // Stays 0 when nothing sets it, so an unset count looks the same as an explicit 0.
  std::int32_t CardCount = 0;

  // The list's type is deduced from its entries, so adding one changes the return type; auto
  // spares a second edit.
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Food", &ServerCondition_ChallengeWithFoodCard::Food), Vessa::Field("CardCount", &ServerCondition_ChallengeWithFoodCard::CardCount)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Same shape as the food variant with Rare as the filter. The two are unrelated sibling types, so
// a cast or type test for one does not match the other.
struct ServerCondition_ChallengeWithRareCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::int32_t CardCount = 0;

  // Being static, this is picked by the type named at compile time; a call through a base pointer
  // does not reach it.
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rare", &ServerCondition_ChallengeWithRareCard::Rare), Vessa::Field("CardCount", &ServerCondition_ChallengeWithRareCard::CardCount)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Refers to the other quest by key and owns nothing, so a quest and a condition that point at each
// other cannot keep each other alive.
struct ServerCondition_QuestClaimed final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Quest;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Quest", &ServerCondition_QuestClaimed::Quest)}; }
  std::string GetText(std::int32_t valueMax) const override;
  // The caller shares ownership of the returned record for as long as it holds the pointer; the
  // condition itself keeps only the key.
  std::shared_ptr<QuestModel::QuestInfo> GetQuestObject() const;
};

// Takes no rarity. The kind with a Rare member is a separate final type, not a subclass of this
// one.
struct ServerCondition_CookHotpot final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Rare is this kind's only parameter; how many times is not stored here.
struct ServerCondition_CookRareHotpot final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rare", &ServerCondition_CookRareHotpot::Rare)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The unfiltered one of three level-up kinds; the next two add a Food or a Rare member.
struct ServerCondition_CardLevelUp final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Food is value-initialised, so an unset filter reads as the enum's zero value and not as "no
// filter given".
struct ServerCondition_FoodCardLevelUp final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  PetFoodType Food{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Food", &ServerCondition_FoodCardLevelUp::Food)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Narrows by Rare alone. A condition on both food and rarity cannot be expressed with these
// level-up kinds.
struct ServerCondition_RareCardLevelUp final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rare", &ServerCondition_RareCardLevelUp::Rare)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// CardLevel is the threshold that is stored, while the number of cards has no member. With
// CardLevel 5 and valueMax 3, only the 5 is part of the condition.
struct ServerCondition_NumRareCardReachLevel final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::int32_t CardLevel = 0;

  // Both parameters must be listed: a member missing here still compiles and simply keeps its
  // default when fields are walked through this list.
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rare", &ServerCondition_NumRareCardReachLevel::Rare), Vessa::Field("CardLevel", &ServerCondition_NumRareCardReachLevel::CardLevel)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The collection kind without a filter; its food and rarity counterparts follow as separate types.
struct ServerCondition_NumCardCollected final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Differs from the food level-up kind only in its type, since both hold a single Food. The type
// name therefore carries the meaning and must not be swapped.
struct ServerCondition_NumFoodCardCollected final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  PetFoodType Food{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Food", &ServerCondition_NumFoodCardCollected::Food)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Holds the same single Rare field as the rarity level-up and hotpot kinds, so data for them is
// told apart by type name alone.
struct ServerCondition_NumRareCardCollected final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rare", &ServerCondition_NumRareCardCollected::Rare)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Has no GameMode member, unlike the WinWith kinds below, so a mode restriction cannot be
// configured on it.
struct ServerCondition_WinChallenge final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The 3 is fixed in the type name and is not a field, so another star count cannot be set through
// data.
struct ServerCondition_WinChallenge3Star final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Combines a mode, a count and a flag. GameMode is stored per condition, so two conditions with
// the same DishCount can still differ in mode.
struct ServerCondition_WinWithDishMade final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  std::int32_t DishCount = 0;
  // Defaults to false, so data that omits the flag gives the plain form.
  bool CrossDish = false;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithDishMade::GameMode), Vessa::Field("DishCount", &ServerCondition_WinWithDishMade::DishCount), Vessa::Field("CrossDish", &ServerCondition_WinWithDishMade::CrossDish)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// RainbowCount is stored with the condition and is separate from the valueMax passed to GetText.
struct ServerCondition_WinWithRainbowMade final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  std::int32_t RainbowCount = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithRainbowMade::GameMode), Vessa::Field("RainbowCount", &ServerCondition_WinWithRainbowMade::RainbowCount)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Adds a mode to the Food and CardCount pair of the challenge variant, under the same two field
// names.
struct ServerCondition_WinWithFoodCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  PetFoodType Food{};
  std::int32_t CardCount = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithFoodCard::GameMode), Vessa::Field("Food", &ServerCondition_WinWithFoodCard::Food), Vessa::Field("CardCount", &ServerCondition_WinWithFoodCard::CardCount)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The card type is implied by the kind, so there is a count but no Food or Rare to choose.
struct ServerCondition_WinWithStickCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  std::int32_t CardCount = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithStickCard::GameMode), Vessa::Field("CardCount", &ServerCondition_WinWithStickCard::CardCount)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The rarity counterpart of the food card kind: Rare replaces Food, and the other two fields keep
// their names.
struct ServerCondition_WinWithRareCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  RareValue Rare{};
  std::int32_t CardCount = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithRareCard::GameMode), Vessa::Field("Rare", &ServerCondition_WinWithRareCard::Rare), Vessa::Field("CardCount", &ServerCondition_WinWithRareCard::CardCount)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Selects by profession and has no count member, so a required number of such cards cannot be
// given here.
struct ServerCondition_WinWithProfession final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  CardProfession Profession{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithProfession::GameMode), Vessa::Field("Profession", &ServerCondition_WinWithProfession::Profession)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// TowerCount is a signed number with no range check in this struct. Whether it is a minimum or a
// maximum is not visible from the field.
struct ServerCondition_WinWithTowerCount final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  std::int32_t TowerCount = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithTowerCount::GameMode), Vessa::Field("TowerCount", &ServerCondition_WinWithTowerCount::TowerCount)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Score is a signed 32-bit value, so a configured score cannot exceed 2147483647.
struct ServerCondition_WinWithScore final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  std::int32_t Score = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithScore::GameMode), Vessa::Field("Score", &ServerCondition_WinWithScore::Score)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// PetCount belongs to the condition; the caller's valueMax is a second, independent number.
struct ServerCondition_WinWithPetDefeated final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  std::int32_t PetCount = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithPetDefeated::GameMode), Vessa::Field("PetCount", &ServerCondition_WinWithPetDefeated::PetCount)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Has the same layout as the low-energy kind below. An Energy of 4 looks identical in both, and
// only the type tells which side of 4 is meant.
struct ServerCondition_WinWithHighEnergyCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  std::int32_t Energy = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithHighEnergyCard::GameMode), Vessa::Field("Energy", &ServerCondition_WinWithHighEnergyCard::Energy)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Keep this distinct from the high-energy kind even though the fields match: merging them would
// lose the direction of the comparison.
struct ServerCondition_WinWithLowEnergyCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  std::int32_t Energy = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithLowEnergyCard::GameMode), Vessa::Field("Energy", &ServerCondition_WinWithLowEnergyCard::Energy)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The number is called Count here, not CardCount as in the other card kinds, and the listed field
// name follows suit.
struct ServerCondition_WinWithFeaturedCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};
  PetFeatures Feature{};
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithFeaturedCard::GameMode), Vessa::Field("Feature", &ServerCondition_WinWithFeaturedCard::Feature), Vessa::Field("Count", &ServerCondition_WinWithFeaturedCard::Count)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The mode is the only parameter; what counts as mixed is not configurable through this struct.
struct ServerCondition_WinWithMixedCard final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  QuestModel::GameModeConditions GameMode{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameMode", &ServerCondition_WinWithMixedCard::GameMode)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Fieldless, so data supplies nothing beyond the kind itself and whatever the base carries.
struct ServerCondition_NumChallengeProtected final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// First of four sibling kinds for this battle. This one, the win and the claim have no fields, so
// choosing the type is the whole configuration.
struct ServerCondition_ResourceIslandBattle final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

struct ServerCondition_ResourceIslandBattleWin final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

struct ServerCondition_ResourceIslandBattleClaim final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The claim variant with a parameter. Round starts at 0, so data that leaves it out cannot be told
// from data asking for round 0.
struct ServerCondition_ResourceIslandBattleClaimRound final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Round = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Round", &ServerCondition_ResourceIslandBattleClaimRound::Round)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// The form without a floor; use the next kind when a particular Floor has to be stored.
struct ServerCondition_BlackIronActivity final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Floor defaults to 0, and nothing in this struct rejects zero or negative values.
struct ServerCondition_BlackIronActivityWithFloor final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Floor = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Floor", &ServerCondition_BlackIronActivityWithFloor::Floor)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Stores no rank figure, in contrast to the next kind, which keeps its level as a field.
struct ServerCondition_RankValue final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// RankLevel is both the field and the end of the type name; the field list uses the short form.
struct ServerCondition_RankLevel final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t RankLevel = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("RankLevel", &ServerCondition_RankLevel::RankLevel)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// A plain integer level, unlike ServerCondition_Level, whose Level is a string key that needs a
// lookup.
struct ServerCondition_CharacterLevel final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t CharacterLevel = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("CharacterLevel", &ServerCondition_CharacterLevel::CharacterLevel)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Names which currency is meant but stores no amount, so the condition alone does not say how
// much.
struct ServerCondition_Currency final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  CurrencyTypes CurrencyType{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("CurrencyType", &ServerCondition_Currency::CurrencyType)}; }
  std::string GetText(std::int32_t valueMax) const override;
};

// Not tied to any site; the next kind adds the key that restricts it to one.
struct ServerCondition_FinishDailyOfferQuest final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::string GetText(std::int32_t valueMax) const override;
};

struct ServerCondition_FinishSiteDailyOfferQuest final : QuestModel::ServerQuestCondition {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Site;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Site", &ServerCondition_FinishSiteDailyOfferQuest::Site)}; }
  std::string GetText(std::int32_t valueMax) const override;
  // Goes from the Site key to its record. The key is nullable, so callers should allow for an
  // empty pointer.
  std::shared_ptr<QuestModel::SiteInfo> GetSiteObject() const;
};
}  // namespace Vavovi::Model
