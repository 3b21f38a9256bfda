// The guild model family checked against its golden tables: every type
// registered in row order under its key and full name, found by class, name
// and key; the enumerations' value names; every record's fields; and the
// record invariants of the model's harness (round trips in every encoding,
// every field in equality, clones that share nothing). A record added to the
// folder is covered by listing it in GuildRecordTypes, its row in
// testdata/guild_types.txt and its fields in testdata/guild_fields.txt.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/core/record_conformance_test.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_fixture_test.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_model_formatter.h"
#include "model/guild/guild_protocol.h"
#include "model/guild/guild_protocol_formatter.h"
#include "model/guild/guild_records.h"
#include "model/guild/map_record.h"

namespace Vavovi::GuildModel {
namespace {

using namespace Model::Conformance;

// Every record of the family, in row order.
using GuildRecordTypes =
    std::tuple<GuildData, GuildMemberInfo, GuildLevelConfig, GuildConfig, GuildAdventureConfig,
               GuildAdventureDifficultyConfig, GuildMessageConfig, GuildBriefInfo, GuildCardRequestData,
               GuildAdventureLevelInfo, GuildAdventureInfo, GuildAdventurePlayerInfo, MapRecordInfo, MapRecordPieceItem,
               GuildMessageData, GuildMessageItem>;

using ProtocolMessageTypes =
    std::tuple<GuildProtocol::GuildLogin, GuildProtocol::GuildJoinLogin, GuildProtocol::GuildCreateLogin,
               GuildProtocol::GuildLoginResult, GuildProtocol::GuildMessageAddedNotify,
               GuildProtocol::GuildMessageRemovedNotify, GuildProtocol::AddGuildChatMessage,
               GuildProtocol::AddGuildReplayMessage, GuildProtocol::AddGuildCardRequestMessage,
               GuildProtocol::RemoveGuildMessage, GuildProtocol::GuildHeartBeat, GuildProtocol::GuildHeartBeatResult,
               GuildProtocol::GuildReceiveCardSupplyNotify>;

const std::string kTestData = MODEL_GUILD_TESTDATA;

const std::vector<GoldenType>& ModelGolden() {
  static const std::vector<GoldenType> golden = ReadGoldenTypes(kTestData + "/guild_types.txt");
  return golden;
}
const std::vector<GoldenType>& ProtocolGolden() {
  static const std::vector<GoldenType> golden = ReadGoldenTypes(kTestData + "/guild_protocol_types.txt");
  return golden;
}

// The family under its key and name, its marker class under the family's
// name, and its types exactly the golden rows in order: each under its key
// and full name (no alias), found by class, name and key.
void CheckFamily(const std::shared_ptr<Vessa::TypeFamily>& family, const std::string& key, const std::string& name,
                 const Vessa::Type& marker, const std::vector<GoldenType>& golden) {
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->Key(), key);
  EXPECT_EQ(family->GetName(), name);
  EXPECT_EQ(Vessa::ObjectType::GetFamily(key), family.get());
  Vessa::TypeInfo* markerInfo = Vessa::ObjectType::GetTypeInfo(name);
  ASSERT_NE(markerInfo, nullptr);
  EXPECT_EQ(&markerInfo->Type(), &marker);
  EXPECT_EQ(markerInfo->Key(), name);

  const auto infos = family->TypeInfos();
  ASSERT_EQ(infos.size(), golden.size());
  for (std::size_t i = 0; i < golden.size(); ++i) {
    const GoldenType& row = golden[i];
    const auto& info = infos[i];
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(row.Row, static_cast<int>(i + 1));
    EXPECT_EQ(std::string(info->Type().FullName()), row.Name);
    EXPECT_EQ(info->GetName(), row.Name) << "no alias: named by the full name";
    EXPECT_EQ(info->Key(), row.Key);
    EXPECT_EQ(info->IsEnum(), row.Kind == "enumeration");
    EXPECT_EQ(info->IsClass(), row.Kind == "class");
    EXPECT_EQ(info->Family(), family.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Name), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Key), info.get());
  }
}

class GuildFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Testing::RegisterFamilies(); }
};

TEST_F(GuildFamily, ModelFamilyIsTheGoldenRowsBesideItsMarkerClass) {
  CheckFamily(GuildModelFormatter::Family(), "197cc9b2-e5d9-4de0-9027-03ac4d2dbc2e", "Vavovi.GuildModel.GuildModel",
              GuildModel::StaticType(), ModelGolden());
}

TEST_F(GuildFamily, ProtocolFamilyIsTheGoldenRowsBesideItsMarkerClass) {
  CheckFamily(GuildProtocol::GuildProtocolFormatter::Family(), "3d9da653-73c9-457c-bd5c-ea053b8d5d83",
              "Vavovi.GuildProtocol.GuildProtocol", GuildProtocol::GuildProtocol::StaticType(), ProtocolGolden());
}

TEST_F(GuildFamily, HandlesAreTheRegistryDescriptions) {
  Vessa::TypeInfo* byName = Vessa::ObjectType::GetTypeInfo("Vavovi.GuildModel.GuildMessageItem");
  EXPECT_EQ(byName, GuildModelFormatter::TypeInfoOf<GuildMessageItem>());
  EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("da486092-07e2-4326-ac4d-64219bc68ee3"), byName);
  EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("Vavovi.GuildProtocol.GuildLogin"),
            GuildProtocol::GuildProtocolFormatter::TypeInfoOf<GuildProtocol::GuildLogin>());
}

TEST_F(GuildFamily, ConstructingAgainRegistersNothingMore) {
  const auto model = GuildModelFormatter::Family();
  const auto protocol = GuildProtocol::GuildProtocolFormatter::Family();
  Vessa::ClassTypeInfo* info = GuildModelFormatter::TypeInfoOf<GuildData>();
  GuildModelFormatter();
  GuildModelFormatter::Initialize();
  GuildProtocol::GuildProtocolFormatter();
  EXPECT_EQ(GuildModelFormatter::Family(), model);
  EXPECT_EQ(GuildProtocol::GuildProtocolFormatter::Family(), protocol);
  EXPECT_EQ(model->TypeInfos().size(), 21u);
  EXPECT_EQ(protocol->TypeInfos().size(), 13u);
  EXPECT_EQ(GuildModelFormatter::TypeInfoOf<GuildData>(), info);
}

TEST_F(GuildFamily, RecordsListedAreTheFamiliesClasses) {
  CheckListedRecords(ModelGolden(), "guild", RecordNames(static_cast<GuildRecordTypes*>(nullptr)));
  CheckListedRecords(ProtocolGolden(), "guild", RecordNames(static_cast<ProtocolMessageTypes*>(nullptr)));
}

TEST_F(GuildFamily, EnumerationsHaveTheGoldenValueNames) {
  CheckFolderEnumerations(ModelGolden(), "guild", ReadGoldenEnums(kTestData + "/guild_enums.txt"));
}

TEST_F(GuildFamily, FieldsMatchTheGoldenLists) {
  CheckFieldsGolden(kTestData + "/guild_fields.txt", static_cast<GuildRecordTypes*>(nullptr));
  CheckFieldsGolden(kTestData + "/guild_protocol_fields.txt", static_cast<ProtocolMessageTypes*>(nullptr));
}

TEST_F(GuildFamily, EveryRecordHoldsTheRecordInvariants) {
  CheckEveryRecord(static_cast<GuildRecordTypes*>(nullptr));
  CheckEveryRecord(static_cast<ProtocolMessageTypes*>(nullptr));
}

// Data names guild records by their full names; a guild record nested in
// another reads through the family's handles.
TEST_F(GuildFamily, DataReadsAGuildRecordTypeTaggedByItsFullName) {
  Vessa::JsonDataReader r(
      R"({"@type":"Vavovi.GuildModel.GuildData","Id":"g","Members":[{"Id":7,"Title":"ViceCaptain"}],)"
      R"("GuildAdventure":{"Difficulty":"Hard","Record":{"TowerTotal":3}}})");
  const auto guild = Vessa::ObjectType::ReadObject(&r).TryGetRef<GuildData>();
  ASSERT_NE(guild, nullptr);
  ASSERT_EQ(guild->Members.size(), 1u);
  EXPECT_EQ(guild->Members[0]->Id, 7);
  EXPECT_EQ(guild->Members[0]->Title, GuildMemberTitle::ViceCaptain);
  ASSERT_NE(guild->GuildAdventure, nullptr);
  EXPECT_EQ(guild->GuildAdventure->Difficulty, Model::LevelDifficulty::Hard);
  ASSERT_NE(guild->GuildAdventure->Record, nullptr);
  EXPECT_EQ(guild->GuildAdventure->Record->TowerTotal, 3);
  EXPECT_TRUE(guild->GuildAdventure->Record->Pieces.empty()) << "a record without pieces has an empty list";
}

}  // namespace
}  // namespace Vavovi::GuildModel
