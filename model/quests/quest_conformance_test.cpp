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
#include "model/quests/quest_icons.h"
#include "model/quests/quest_model_formatter.h"
#include "model/quests/quest_records.h"
#include "model/quests/quest_test_support_test.h"
#include "model/quests/site_records.h"

namespace Vavovi::Model::Conformance {

template <>
struct PolymorphicSample<LevelCondition> {
  static std::shared_ptr<LevelCondition> Make(int seed) {
    auto condition = std::make_shared<LvCondition_TimesBattle>();
    condition->Times = seed;
    return condition;
  }
};

template <>
struct PolymorphicSample<QuestModel::QuestIcon> {
  static std::shared_ptr<QuestModel::QuestIcon> Make(int seed) {
    auto icon = std::make_shared<QuestModel::QuestIcon_Hotpot>();
    icon->Type = HotpotTypes::Gold;
    icon->Rare = static_cast<RareValue>(seed % 3 + 1);
    return icon;
  }
};

template <>
struct PolymorphicSample<QuestModel::ClientQuestCondition> {
  static std::shared_ptr<QuestModel::ClientQuestCondition> Make(int seed) {
    auto c = std::make_shared<QuestModel::Testing::StubClientCondition>();
    c->Amount = seed;
    return c;
  }
};

template <>
struct PolymorphicSample<QuestModel::ServerQuestCondition> {
  static std::shared_ptr<QuestModel::ServerQuestCondition> Make(int) {
    auto c = std::make_shared<QuestModel::Testing::StubServerCondition>();
    c->Complete = true;
    return c;
  }
};

template <>
struct PolymorphicSample<QuestModel::QuestCompletion> {
  static std::shared_ptr<QuestModel::QuestCompletion> Make(int seed) {
    auto c = std::make_shared<QuestModel::Testing::StubCompletion>();
    c->Tag = seed;
    return c;
  }
};

template <>
struct PolymorphicSample<QuestModel::RewardStrategy> {
  static std::shared_ptr<QuestModel::RewardStrategy> Make(int seed) {
    auto s = std::make_shared<QuestModel::Testing::StubStrategy>();
    s->Value = seed;
    return s;
  }
};

}  // namespace Vavovi::Model::Conformance

namespace Vavovi::QuestModel {
namespace {

using namespace Model::Conformance;

constexpr std::string_view kPrefix = "Vavovi.QuestModel.";

// Every record of the family, in registration order.
using QuestRecords =
    std::tuple<SiteInfo, PlayerSiteItem, NpcInfo, QuestInfo, QuestConditionItem, PlayerQuest, PlayerQuestProgress,
               PlayerClaimedQuest, QuestIcon_Pet, QuestIcon_Food, QuestIcon_Piece, QuestIcon_Skill,
               QuestIcon_Currency, QuestIcon_Hotpot, QuestIcon_GameSystem, QuestIcon_Profession,
               QuestIcon_InventoryItem, QuestIcon_Custom, QuestIcon_Empty, ShipPositionItem, SiteShopItem,
               RewardStrategyInfo>;

const std::vector<GoldenType>& Golden() {
  static const std::vector<GoldenType> golden =
      ReadGoldenTypes(std::string(MODEL_QUESTS_TESTDATA) + "/quest_types.txt");
  return golden;
}

class QuestFamily : public Testing::QuestTest {};

TEST_F(QuestFamily, RegistersTheGoldenTypesInOrderUnderKeyAndFullName) {
  const auto& family = QuestModelFormatter::Family();
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->Key(), "3a1b1887-ba4f-4a8e-85b2-35788a6306dd");
  EXPECT_EQ(family->GetName(), "Vavovi.QuestModel.QuestModel");
  const auto& infos = family->TypeInfos();
  ASSERT_EQ(infos.size(), Golden().size());
  for (std::size_t i = 0; i < infos.size(); ++i) {
    const GoldenType& row = Golden()[i];
    SCOPED_TRACE(row.Name);
    const auto& info = infos[i];
    const std::string fullName = std::string(kPrefix) + row.Name;
    EXPECT_EQ(std::string(info->Type().FullName()), fullName);
    EXPECT_EQ(info->Key(), row.Key);
    EXPECT_EQ(info->GetName(), fullName);
    EXPECT_EQ(info->IsEnum(), row.Kind == "enumeration");
    EXPECT_EQ(info->IsClass(), row.Kind == "class");
    EXPECT_EQ(info->Family(), family.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(fullName), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Key), info.get());
  }
}

TEST_F(QuestFamily, SecondRegistrationAddsNothingAndHandlesAnswerTheRegistrations) {
  QuestModelFormatter();
  QuestModelFormatter::Initialize();
  EXPECT_EQ(QuestModelFormatter::Family()->TypeInfos().size(), 25u);
  Vessa::TypeInfo* byName = Vessa::ObjectType::GetTypeInfo("Vavovi.QuestModel.SiteShopItem");
  EXPECT_EQ(byName, Vessa::ObjectType::GetTypeInfo("680d8c0f-9f48-4f5c-9b11-b3cfe2c806ae"));
  EXPECT_EQ(byName, QuestModelFormatter::TypeInfoOf<SiteShopItem>());
  EXPECT_EQ(QuestModelFormatter::PlayerQuestTypeInfo(), Vessa::ObjectType::GetTypeInfo(&PlayerQuest::StaticType()));
  EXPECT_EQ(QuestModelFormatter::PlayerSiteItemTypeInfo(),
            Vessa::ObjectType::GetTypeInfo(&PlayerSiteItem::StaticType()));
  // The family's name is also its marker class, registered bare.
  Vessa::TypeInfo* marker = Vessa::ObjectType::GetTypeInfo(&QuestModel::StaticType());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetName(), "Vavovi.QuestModel.QuestModel");
}

TEST_F(QuestFamily, AbstractBasesAreNotRegistered) {
  for (const Vessa::Type* base : {&QuestIcon::StaticType(), &ClientQuestCondition::StaticType(),
                                  &ServerQuestCondition::StaticType(), &QuestCompletion::StaticType(),
                                  &RewardStrategy::StaticType(), &SiteChestRewardHandler::StaticType()}) {
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(base), nullptr) << base->FullName();
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(std::string(base->FullName())), nullptr) << base->FullName();
  }
}

TEST_F(QuestFamily, RecordsListedAreTheFamilysClasses) {
  std::set<std::string> listed;
  for (const auto& name : RecordNames(static_cast<QuestRecords*>(nullptr)))
    listed.insert(name.substr(kPrefix.size()));
  CheckListedRecords(Golden(), "quests", listed);
}

TEST_F(QuestFamily, EnumerationsHaveTheGoldenValueNames) {
  CheckFolderEnumerations(Golden(), "quests",
                          ReadGoldenEnums(std::string(MODEL_QUESTS_TESTDATA) + "/quest_enums.txt"));
}

TEST_F(QuestFamily, FieldsMatchTheGoldenList) {
  CheckFieldsGolden(std::string(MODEL_QUESTS_TESTDATA) + "/quest_fields.txt", static_cast<QuestRecords*>(nullptr));
}

TEST_F(QuestFamily, EveryRecordHoldsTheRecordInvariants) { CheckEveryRecord(static_cast<QuestRecords*>(nullptr)); }

// The model family with the rows this executable adds is still golden, and
// the hero mode of the quests is its row.
TEST_F(QuestFamily, ModelFamilyStaysGolden) {
  CheckRegisteredTypesAreGolden(FamilyGolden());
  EXPECT_NE(Vessa::ObjectType::GetTypeInfo("f51fed2e-ee0d-47ea-9a64-cb15b849ab26"), nullptr);
}

}  // namespace
}  // namespace Vavovi::QuestModel
