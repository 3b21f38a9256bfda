/*
 * Declares the quest condition kinds as small records, each pairing the fields a quest stores with
 * the code that scores an event. A kind names the events it listens to in EventKeys, and
 * CheckCondition then answers how much progress one such event adds, with 0 for an event that does
 * not match. The first kinds judge the piece or buff carried by the event. The OneStep kinds
 * ignore that value and compare the current step's counters on the shared step board with a
 * threshold. The types keep no progress of their own, so CheckCondition is const.
 */
#pragma once
// The client quest conditions: the kinds a quest's condition item tests on
// the device against battle events. Their full type names
// ("Vavovi.Model.ClientCondition_PopFood") are data keys, and the key of a
// kind's registration is the key of its text record. Stored data depends on
// the field order and the wire names.
//
// The kinds read the battle only through the views of quest_event_objects.h:
// an event value that is not such a view adds nothing.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/quests/quest_bases.h"

namespace Vavovi::Model {

// An empty list is a real answer here, not an error: Attack, for example, has no pop event to
// listen to. The OneStep kinds can still count attack pops, because they read the step's record
// instead of separate pop events.
struct ClientConditionHelpers {
  // The pop event names of a pop intent: its own name for Sibling,
  // MatchInBoard, Blast, StickTouch, Bomb and Skill; none for Attack,
  // MatchInStick and Replace; all seven for Any, Normal and any other value.
  static std::vector<std::string> GetPopEventKeys(PopIntent intent);
};

// Adds 1 for an event that carries a piece, whatever the piece is. A buff, a boxed number or an
// event without a value gives 0.
struct ClientCondition_PopAnyPiece final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  PopIntent Intent{};

  // The string is the wire name and the pointer is the member it fills. The member can be renamed
  // in C++ as long as the string stays as it is.
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Intent", &ClientCondition_PopAnyPiece::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Compares Food with the piece's favourite food index, where 0 means no food. Any therefore
// accepts index 3 but not 0, and Sushi accepts 2 but not 3. EnergyBall accepts neither 0 nor 1.
struct ClientCondition_PopFood final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  PetFoodType Food{};
  PopIntent Intent{};

  // Food comes before Intent in stored data, so a new field must not be slipped in between them.
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Food", &ClientCondition_PopFood::Food), Vessa::Field("Intent", &ClientCondition_PopFood::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Tests the piece's IsBattleTower flag, so an ordinary piece adds nothing.
struct ClientCondition_PopTower final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  PopIntent Intent{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Intent", &ClientCondition_PopTower::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Reads IsBossOrAnyObstacle, which is wider than the boss flag. One popped boss can therefore add
// to this kind and to ClientCondition_PopBoss, while a tower adds to neither.
struct ClientCondition_PopObstacle final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  PopIntent Intent{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Intent", &ClientCondition_PopObstacle::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Reads IsBoss alone, so obstacles that are not bosses do not count.
struct ClientCondition_PopBoss final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  PopIntent Intent{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Intent", &ClientCondition_PopBoss::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Has nothing to configure. The empty field list still makes it a record, and its type name alone
// tells stored data which kind it is.
struct ClientCondition_DefeatPet final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Both tests must pass: the food must match as in ClientCondition_PopFood, and the piece must have
// become a dish. A Sushi piece with dish type None gives 0 although its food fits.
struct ClientCondition_CreateDish final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  PetFoodType Food{};
  // True narrows the kind to the Cross dish type. With a matching food, a Line dish counts 1 while
  // this is false and 0 once it is true.
  bool CrossDish = false;
  MakeIntent Intent{};

  // Three fields in stored order: Food, CrossDish, Intent. Swapping two of them here would make
  // existing data load into the wrong members.
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Food", &ClientCondition_CreateDish::Food), Vessa::Field("CrossDish", &ClientCondition_CreateDish::CrossDish), Vessa::Field("Intent", &ClientCondition_CreateDish::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Tests the IsRainbow flag of the piece in the event, not a step counter.
struct ClientCondition_CreateRainbow final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  MakeIntent Intent{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Intent", &ClientCondition_CreateRainbow::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// A piece can show its dish type in two places, CompondDishType and InfoDishType, and either is
// enough. With CrossDish set, a piece with Compond None and Info Cross counts 1, and a Horizontal
// one counts 0. If both are None nothing is added.
struct ClientCondition_BlastDish final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  bool CrossDish = false;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("CrossDish", &ClientCondition_BlastDish::CrossDish)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

struct ClientCondition_AddFoodEnergy final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

struct ClientCondition_UseEnergyBall final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Expects a buff view in the event, not a piece. A buff counts only while HasStickPetItem is true,
// and a piece gives 0.
struct ClientCondition_EquipStick final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Compares BoardMatchPopTimes of the current step with Times and adds at most 1. With Times 3, a
// step of 9 matches adds 1, not 3, so progress counts steps that reached the threshold.
struct ClientCondition_OneStepBoardMatch final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Times", &ClientCondition_OneStepBoardMatch::Times)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Any reads the record of all foods together. A single food is first turned into its piece key,
// and the record for that key is looked up. If that food was not popped in the step there is no
// record, and the answer is 0 even for Count 0.
struct ClientCondition_OneStepPopFood final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  PetFoodType Food{};
  // The least number of pops needed. With 5 Sushi pops of which 2 came from Skill, intent Any
  // meets 5, while intent Skill meets 2 but not 3.
  std::int32_t Count = 0;
  PopIntent Intent{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Food", &ClientCondition_OneStepPopFood::Food), Vessa::Field("Count", &ClientCondition_OneStepPopFood::Count), Vessa::Field("Intent", &ClientCondition_OneStepPopFood::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Works like ClientCondition_OneStepPopFood but names the piece type directly by its key. A key
// with no record in the step gives 0, whatever Count is.
struct ClientCondition_OneStepPopPiece final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PieceKey;
  std::int32_t Count = 0;
  // Its number indexes the per-intent pop table. Data may hold any number, so one outside the
  // table, such as -1, must count as no pops and never be used to read.
  PopIntent Intent{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("PieceKey", &ClientCondition_OneStepPopPiece::PieceKey), Vessa::Field("Count", &ClientCondition_OneStepPopPiece::Count), Vessa::Field("Intent", &ClientCondition_OneStepPopPiece::Intent)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Stores a threshold only, so unlike ClientCondition_PopTower it cannot ask how the towers were
// popped.
struct ClientCondition_OneStepPopTower final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Count", &ClientCondition_OneStepPopTower::Count)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

struct ClientCondition_OneStepPopObstacle final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Count", &ClientCondition_OneStepPopObstacle::Count)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

struct ClientCondition_OneStepPopBoss final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Count", &ClientCondition_OneStepPopBoss::Count)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// Without CrossDish, cross and line dishes made in the step are added together. The sum must not
// wrap: 2147483647 cross and 2 line dishes still reach a Count of 5.
struct ClientCondition_OneStepCreateDish final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  bool CrossDish = false;
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("CrossDish", &ClientCondition_OneStepCreateDish::CrossDish), Vessa::Field("Count", &ClientCondition_OneStepCreateDish::Count)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// One cross and one line dish reach a Count of 2 while CrossDish is false. When it is true only
// the cross dish counts, and the same step gives 0.
struct ClientCondition_OneStepBlastDish final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  bool CrossDish = false;
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("CrossDish", &ClientCondition_OneStepBlastDish::CrossDish), Vessa::Field("Count", &ClientCondition_OneStepBlastDish::Count)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

struct ClientCondition_OneStepCreateRainbow final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Count", &ClientCondition_OneStepCreateRainbow::Count)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// The default Count of 0 is reached at every step, even when no pet was defeated. Without a step
// board the answer is 0 all the same.
struct ClientCondition_OneStepDefeatPets final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Count", &ClientCondition_OneStepDefeatPets::Count)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};

// The threshold is inclusive: with 2 energy added in the step, Count 2 adds 1 and Count 3 adds
// nothing.
struct ClientCondition_OneStepAddFoodEnergy final : QuestModel::ClientQuestCondition {
  VESSA_DECLARE_TYPE()
  std::int32_t Count = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Count", &ClientCondition_OneStepAddFoodEnergy::Count)}; }
  std::vector<std::string> EventKeys() const override;
  std::int32_t CheckCondition(const Vessa::FunctionContext& context) const override;
  std::string GetText(std::int32_t valueMax) const override;
};
}  // namespace Vavovi::Model
