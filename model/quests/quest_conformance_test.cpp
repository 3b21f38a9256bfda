// The quest model family checked against its golden tables (testdata/): its
// types registered in order under their keys and full names, its
// enumerations' value names, its records' fields, and the record invariants
// of the family harness (model/core/record_conformance_test.h). A record
// added to the family is covered by listing it in QuestRecords and its
// fields in testdata/quest_fields.txt.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "framework/foundation/errors.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/core/record_conformance_test.h"
#include "model/pets/level_conditions.h"
#include "model/quests/client_conditions.h"
#include "model/quests/condition_formatters.h"
#include "model/quests/quest_completions.h"
#include "model/quests/reward_strategies.h"
#include "model/quests/server_conditions.h"
#include "model/quests/quest_icons.h"
#include "model/quests/quest_model_formatter.h"
#include "model/quests/quest_records.h"
#include "model/quests/quest_samples_test.h"
#include "model/quests/quest_test_support_test.h"
#include "model/quests/site_records.h"


namespace Vavovi::QuestModel {
namespace {

using namespace Model::Conformance;

// The golden rows hold bare names, so this is prepended before a lookup by full name, and its
// length is cut off again when the listed records are compared. The trailing dot belongs to it:
// "SiteInfo" becomes "Vavovi.QuestModel.SiteInfo".
constexpr std::string_view kPrefix = "Vavovi.QuestModel.";

// Every record of the family, in registration order.
using QuestRecords =
    std::tuple<SiteInfo, PlayerSiteItem, NpcInfo, QuestInfo, QuestConditionItem, PlayerQuest, PlayerQuestProgress,
               PlayerClaimedQuest, QuestIcon_Pet, QuestIcon_Food, QuestIcon_Piece, QuestIcon_Skill,
               QuestIcon_Currency, QuestIcon_Hotpot, QuestIcon_GameSystem, QuestIcon_Profession,
               QuestIcon_InventoryItem, QuestIcon_Custom, QuestIcon_Empty, ShipPositionItem, SiteShopItem,
               RewardStrategyInfo>;

// Reads the table on the first call and keeps it for the life of the process, so the reference
// stays valid and the tests share one copy. Rows keep the order of the text file, which the
// registration test relies on.
const std::vector<GoldenType>& Golden() {
  static const std::vector<GoldenType> golden =
      ReadGoldenTypes(std::string(MODEL_QUESTS_TESTDATA) + "/quest_types.txt");
  return golden;
}

// Adds nothing to QuestTest but its own name for grouping. Several tests read
// QuestModelFormatter::Family() without calling Initialize themselves, so registration has to be
// complete before a test body runs: until then Family() is null.
class QuestFamily : public Testing::QuestTest {};

// Walks the registered types and the golden rows by the same index, so a type that is present but
// in the wrong position fails as surely as a missing one.
TEST_F(QuestFamily, RegistersTheGoldenTypesInOrderUnderKeyAndFullName) {
  const auto& family = QuestModelFormatter::Family();
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->Key(), "3a1b1887-ba4f-4a8e-85b2-35788a6306dd");
  EXPECT_EQ(family->GetName(), "Vavovi.QuestModel.QuestModel");
  const auto& infos = family->TypeInfos();
  // Has to be an ASSERT: the loop below is bounded by infos.size() but also indexes Golden(), so
  // with a shorter golden table it would read past the end.
  ASSERT_EQ(infos.size(), Golden().size());
  for (std::size_t i = 0; i < infos.size(); ++i) {
    const GoldenType& row = Golden()[i];
    // Adds the row's name to each failure reported in this pass of the loop; otherwise a mismatch
    // such as the IsEnum one would not say which type it concerns.
    SCOPED_TRACE(row.Name);
    const auto& info = infos[i];
    const std::string fullName = std::string(kPrefix) + row.Name;
    EXPECT_EQ(std::string(info->Type().FullName()), fullName);
    EXPECT_EQ(info->Key(), row.Key);
    EXPECT_EQ(info->GetName(), fullName);
    // The kind is checked from both sides. An "enumeration" row must answer true to IsEnum and
    // false to IsClass, a "class" row the reverse, and a row of another kind would have to answer
    // false to both.
    EXPECT_EQ(info->IsEnum(), row.Kind == "enumeration");
    EXPECT_EQ(info->IsClass(), row.Kind == "class");
    EXPECT_EQ(info->Family(), family.get());
    // Looking up by type, by full name and by key must give the very object the family holds.
    // Pointers are compared, so an equal but separate TypeInfo would fail.
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(fullName), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Key), info.get());
  }
}

TEST_F(QuestFamily, SecondRegistrationAddsNothingAndHandlesAnswerTheRegistrations) {
  // Goes through both entry points again, the constructor and the static call. Initialize returns
  // at its Init flag, so no row may be added and the pointers looked up below must agree.
  QuestModelFormatter();
  QuestModelFormatter::Initialize();
  // The 25 is the 22 records of QuestRecords plus three enumerations: QuestTypes,
  // GameModeConditions and ShipPositionTypes. It is a literal, so a type added to the family means
  // raising it here.
  EXPECT_EQ(QuestModelFormatter::Family()->TypeInfos().size(), 25u);
  Vessa::TypeInfo* byName = Vessa::ObjectType::GetTypeInfo("Vavovi.QuestModel.SiteShopItem");
  EXPECT_EQ(byName, Vessa::ObjectType::GetTypeInfo("680d8c0f-9f48-4f5c-9b11-b3cfe2c806ae"));
  // The typed handle has to be the registry's own entry as well, so code that uses TypeInfoOf and
  // code that looks up by name or key work on one object.
  EXPECT_EQ(byName, QuestModelFormatter::TypeInfoOf<SiteShopItem>());
  EXPECT_EQ(QuestModelFormatter::PlayerQuestTypeInfo(), Vessa::ObjectType::GetTypeInfo(&PlayerQuest::StaticType()));
  EXPECT_EQ(QuestModelFormatter::PlayerSiteItemTypeInfo(),
            Vessa::ObjectType::GetTypeInfo(&PlayerSiteItem::StaticType()));
  // The family's name is also its marker class, registered bare.
  Vessa::TypeInfo* marker = Vessa::ObjectType::GetTypeInfo(&QuestModel::StaticType());
  // Stops the test here if the marker is missing, because the next line dereferences it.
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetName(), "Vavovi.QuestModel.QuestModel");
}

// Takes the bases' type descriptors, which exist whether or not a type is registered, and expects
// the registry not to know them. Stored data that names a base therefore finds no type to create;
// the icon tests show the error that a reader then raises.
TEST_F(QuestFamily, AbstractBasesAreNotRegistered) {
  for (const Vessa::Type* base : {&QuestIcon::StaticType(), &ClientQuestCondition::StaticType(),
                                  &ServerQuestCondition::StaticType(), &QuestCompletion::StaticType(),
                                  &RewardStrategy::StaticType(), &SiteChestRewardHandler::StaticType()}) {
    // Both routes are tried, since a type reachable by name alone would still be readable from
    // stored data. The base's name is added to the message because the loop sets no trace.
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(base), nullptr) << base->FullName();
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(std::string(base->FullName())), nullptr) << base->FullName();
  }
}

// Guards the hand-written QuestRecords list: the checks below that take the tuple cover just what
// it lists, so a class missing from it would go unchecked. The set drops the order, leaving this a
// comparison of membership.
TEST_F(QuestFamily, RecordsListedAreTheFamilysClasses) {
  std::set<std::string> listed;
  // The null pointer only carries the tuple's type into the template, so no record is constructed
  // for it. Each full name then loses the 18 characters of kPrefix: "Vavovi.QuestModel.NpcInfo" is
  // listed as "NpcInfo".
  for (const auto& name : RecordNames(static_cast<QuestRecords*>(nullptr)))
    listed.insert(name.substr(kPrefix.size()));
  CheckListedRecords(Golden(), "quests", listed);
}

// Values are stored and sent by name, so renaming one would cut existing data off from it.
// Comparing with a separate text file makes such a rename fail here instead of passing unnoticed.
TEST_F(QuestFamily, EnumerationsHaveTheGoldenValueNames) {
  CheckFolderEnumerations(Golden(), "quests",
                          ReadGoldenEnums(std::string(MODEL_QUESTS_TESTDATA) + "/quest_enums.txt"));
}

// The expected fields live in a text file apart from the records' Fields() lists, so a change to a
// record's fields has to be made in both places on purpose.
TEST_F(QuestFamily, FieldsMatchTheGoldenList) {
  CheckFieldsGolden(std::string(MODEL_QUESTS_TESTDATA) + "/quest_fields.txt", static_cast<QuestRecords*>(nullptr));
}

TEST_F(QuestFamily, EveryRecordHoldsTheRecordInvariants) { CheckEveryRecord(static_cast<QuestRecords*>(nullptr)); }

// The model family with the rows this executable adds is still golden, and
// the hero mode of the quests is its row.
TEST_F(QuestFamily, ModelFamilyStaysGolden) {
  CheckRegisteredTypesAreGolden(FamilyGolden());
  // Looked up by key alone, so only the presence of the row is asserted here, not its name or
  // kind.
  EXPECT_NE(Vessa::ObjectType::GetTypeInfo("f51fed2e-ee0d-47ea-9a64-cb15b849ab26"), nullptr);
}


// ---- the families of the polymorphic quest classes ----

using ClientKinds = std::tuple<Model::ClientCondition_PopAnyPiece, Model::ClientCondition_PopFood, Model::ClientCondition_PopTower, Model::ClientCondition_PopObstacle, Model::ClientCondition_PopBoss, Model::ClientCondition_DefeatPet, Model::ClientCondition_CreateDish, Model::ClientCondition_CreateRainbow, Model::ClientCondition_BlastDish, Model::ClientCondition_AddFoodEnergy, Model::ClientCondition_UseEnergyBall, Model::ClientCondition_EquipStick, Model::ClientCondition_OneStepBoardMatch, Model::ClientCondition_OneStepPopFood, Model::ClientCondition_OneStepPopPiece, Model::ClientCondition_OneStepPopTower, Model::ClientCondition_OneStepPopObstacle, Model::ClientCondition_OneStepPopBoss, Model::ClientCondition_OneStepCreateDish, Model::ClientCondition_OneStepBlastDish, Model::ClientCondition_OneStepCreateRainbow, Model::ClientCondition_OneStepDefeatPets, Model::ClientCondition_OneStepAddFoodEnergy>;
using ServerKinds = std::tuple<Model::ServerCondition_Level, Model::ServerCondition_Challenge, Model::ServerCondition_ChallengeWithFoodCard, Model::ServerCondition_ChallengeWithRareCard, Model::ServerCondition_QuestClaimed, Model::ServerCondition_CookHotpot, Model::ServerCondition_CookRareHotpot, Model::ServerCondition_CardLevelUp, Model::ServerCondition_FoodCardLevelUp, Model::ServerCondition_RareCardLevelUp, Model::ServerCondition_NumRareCardReachLevel, Model::ServerCondition_NumCardCollected, Model::ServerCondition_NumFoodCardCollected, Model::ServerCondition_NumRareCardCollected, Model::ServerCondition_WinChallenge, Model::ServerCondition_WinChallenge3Star, Model::ServerCondition_WinWithDishMade, Model::ServerCondition_WinWithRainbowMade, Model::ServerCondition_WinWithFoodCard, Model::ServerCondition_WinWithStickCard, Model::ServerCondition_WinWithRareCard, Model::ServerCondition_WinWithProfession, Model::ServerCondition_WinWithTowerCount, Model::ServerCondition_WinWithScore, Model::ServerCondition_WinWithPetDefeated, Model::ServerCondition_WinWithHighEnergyCard, Model::ServerCondition_WinWithLowEnergyCard, Model::ServerCondition_WinWithFeaturedCard, Model::ServerCondition_WinWithMixedCard, Model::ServerCondition_NumChallengeProtected, Model::ServerCondition_ResourceIslandBattle, Model::ServerCondition_ResourceIslandBattleWin, Model::ServerCondition_ResourceIslandBattleClaim, Model::ServerCondition_ResourceIslandBattleClaimRound, Model::ServerCondition_BlackIronActivity, Model::ServerCondition_BlackIronActivityWithFloor, Model::ServerCondition_RankValue, Model::ServerCondition_RankLevel, Model::ServerCondition_CharacterLevel, Model::ServerCondition_Currency, Model::ServerCondition_FinishDailyOfferQuest, Model::ServerCondition_FinishSiteDailyOfferQuest, Model::QuestCompletion_CharacterAbility, Model::QuestCompletion_UnlockProfession, Model::QuestCompletion_UnlockQuestByTypes, Model::QuestCompletion_InitMistBusinessman, Model::RewardStrategy_AvgCardLib, Model::RewardStrategy_BlackIronSiteChest, Model::RewardItemCurrency, Model::RewardItemInventoryItem, Model::RewardItemHotpot, Model::RewardItemCard, Model::RewardItemRareCard>;

// One file serves both condition families; the Folder column tells them apart and is filtered in
// CheckConditionFamily.
const std::vector<GoldenType>& ConditionGolden() {
  static const std::vector<GoldenType> golden =
      ReadGoldenTypes(std::string(MODEL_QUESTS_TESTDATA) + "/condition_types.txt");
  return golden;
}

// Compares one family with the golden rows whose Folder equals which, by position. An ASSERT that
// fails in here leaves only this function, so the caller still goes on to check the other family.
void CheckConditionFamily(const std::shared_ptr<Vessa::TypeFamily>& family, const std::string& which,
                          const char* key, const char* name) {
  ASSERT_NE(family, nullptr) << which;
  EXPECT_EQ(family->Key(), key);
  EXPECT_EQ(family->GetName(), name);
  // Filtering keeps the file's order, so rows[i] belongs to infos[i]. The order of rows within one
  // folder matters; how client and server rows are interleaved does not.
  std::vector<GoldenType> rows;
  for (const auto& row : ConditionGolden())
    if (row.Folder == which) rows.push_back(row);
  const auto& infos = family->TypeInfos();
  // Equal sizes are required before the loop, which uses one index for both vectors.
  ASSERT_EQ(infos.size(), rows.size()) << which;
  for (std::size_t i = 0; i < infos.size(); ++i) {
    SCOPED_TRACE(rows[i].Name);
    // These classes live in the namespace Vavovi::Model, so kPrefix does not fit: the row
    // "ClientCondition_PopFood" stands for "Vavovi.Model.ClientCondition_PopFood".
    const std::string fullName = "Vavovi.Model." + rows[i].Name;
    EXPECT_TRUE(infos[i]->IsClass());
    EXPECT_EQ(std::string(infos[i]->Type().FullName()), fullName);
    EXPECT_EQ(infos[i]->Key(), rows[i].Key);
    EXPECT_EQ(infos[i]->GetName(), fullName);
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(fullName), infos[i].get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(rows[i].Key), infos[i].get());
  }
  // The family's name is also the name of its marker class. The marker is found in the registry
  // but belongs to no family, which is why it has no golden row and does not count in the size
  // compared above.
  Vessa::TypeInfo* marker = Vessa::ObjectType::GetTypeInfo(std::string(name));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Family(), nullptr) << "the marker is registered bare";
}

TEST_F(QuestFamily, ConditionFamiliesRegisterTheGoldenClassesInOrder) {
  // One family is brought up by constructing its formatter and the other by the static call, so
  // both ways are used. This comes before the Family() calls below, which need the registered
  // families.
  Model::ModelServerFormatter();
  Model::ModelClientFormatter::Initialize();
  CheckConditionFamily(Model::ModelClientFormatter::Family(), "client", "d4f8403e-bc0c-4b00-8652-3078625af54d",
                       "Vavovi.Model.ModelClient");
  CheckConditionFamily(Model::ModelServerFormatter::Family(), "server", "60ed7004-660c-49ef-b582-dfe7af193dd5",
                       "Vavovi.Model.ModelServer");
}

// Covers more than conditions: ServerKinds also lists the quest completions, reward strategies and
// reward items, which are held to the same field list and invariants.
TEST_F(QuestFamily, ConditionClassesHoldTheGoldenFieldsAndTheRecordInvariants) {
  const std::string fields = std::string(MODEL_QUESTS_TESTDATA) + "/condition_fields.txt";
  // The fields of both families are in one file, so they are checked with one tuple: the classes
  // of ClientKinds followed by those of ServerKinds. It is written out separately, so a new class
  // has to be added here as well as to its own list.
  CheckFieldsGolden(fields, static_cast<std::tuple<Model::ClientCondition_PopAnyPiece, Model::ClientCondition_PopFood, Model::ClientCondition_PopTower, Model::ClientCondition_PopObstacle, Model::ClientCondition_PopBoss, Model::ClientCondition_DefeatPet, Model::ClientCondition_CreateDish, Model::ClientCondition_CreateRainbow, Model::ClientCondition_BlastDish, Model::ClientCondition_AddFoodEnergy, Model::ClientCondition_UseEnergyBall, Model::ClientCondition_EquipStick, Model::ClientCondition_OneStepBoardMatch, Model::ClientCondition_OneStepPopFood, Model::ClientCondition_OneStepPopPiece, Model::ClientCondition_OneStepPopTower, Model::ClientCondition_OneStepPopObstacle, Model::ClientCondition_OneStepPopBoss, Model::ClientCondition_OneStepCreateDish, Model::ClientCondition_OneStepBlastDish, Model::ClientCondition_OneStepCreateRainbow, Model::ClientCondition_OneStepDefeatPets, Model::ClientCondition_OneStepAddFoodEnergy, Model::ServerCondition_Level, Model::ServerCondition_Challenge, Model::ServerCondition_ChallengeWithFoodCard, Model::ServerCondition_ChallengeWithRareCard, Model::ServerCondition_QuestClaimed, Model::ServerCondition_CookHotpot, Model::ServerCondition_CookRareHotpot, Model::ServerCondition_CardLevelUp, Model::ServerCondition_FoodCardLevelUp, Model::ServerCondition_RareCardLevelUp, Model::ServerCondition_NumRareCardReachLevel, Model::ServerCondition_NumCardCollected, Model::ServerCondition_NumFoodCardCollected, Model::ServerCondition_NumRareCardCollected, Model::ServerCondition_WinChallenge, Model::ServerCondition_WinChallenge3Star, Model::ServerCondition_WinWithDishMade, Model::ServerCondition_WinWithRainbowMade, Model::ServerCondition_WinWithFoodCard, Model::ServerCondition_WinWithStickCard, Model::ServerCondition_WinWithRareCard, Model::ServerCondition_WinWithProfession, Model::ServerCondition_WinWithTowerCount, Model::ServerCondition_WinWithScore, Model::ServerCondition_WinWithPetDefeated, Model::ServerCondition_WinWithHighEnergyCard, Model::ServerCondition_WinWithLowEnergyCard, Model::ServerCondition_WinWithFeaturedCard, Model::ServerCondition_WinWithMixedCard, Model::ServerCondition_NumChallengeProtected, Model::ServerCondition_ResourceIslandBattle, Model::ServerCondition_ResourceIslandBattleWin, Model::ServerCondition_ResourceIslandBattleClaim, Model::ServerCondition_ResourceIslandBattleClaimRound, Model::ServerCondition_BlackIronActivity, Model::ServerCondition_BlackIronActivityWithFloor, Model::ServerCondition_RankValue, Model::ServerCondition_RankLevel, Model::ServerCondition_CharacterLevel, Model::ServerCondition_Currency, Model::ServerCondition_FinishDailyOfferQuest, Model::ServerCondition_FinishSiteDailyOfferQuest, Model::QuestCompletion_CharacterAbility, Model::QuestCompletion_UnlockProfession, Model::QuestCompletion_UnlockQuestByTypes, Model::QuestCompletion_InitMistBusinessman, Model::RewardStrategy_AvgCardLib, Model::RewardStrategy_BlackIronSiteChest, Model::RewardItemCurrency, Model::RewardItemInventoryItem, Model::RewardItemHotpot, Model::RewardItemCard, Model::RewardItemRareCard>*>(nullptr));
  // The invariants need no golden file, so the two lists can be checked one after the other;
  // together they hold the same classes as the tuple above.
  CheckEveryRecord(static_cast<ClientKinds*>(nullptr));
  CheckEveryRecord(static_cast<ServerKinds*>(nullptr));
}

}  // namespace
}  // namespace Vavovi::QuestModel
