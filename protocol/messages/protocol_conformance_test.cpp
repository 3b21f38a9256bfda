// The protocol family's checks that take no message type, compiled once for
// every conformance file of the family (protocol_conformance_test.h).
#include "protocol/messages/protocol_conformance_test.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/types/object_type.h"
#include "model/core/model_formatter.h"
#include "model/guild/guild_model_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"
#include "protocol/messages/message_routes.h"
#include "protocol/messages/protocol_formatter.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi::Protocol::Conformance {

void RegisterFamilies() {
  Model::PlayerRecords::Register();
  Model::AddProtocolModelTypes();
  Model::ModelFormatter();
  // The login answers carry quest records (in the save) and a guild.
  QuestModel::QuestModelFormatter();
  GuildModel::GuildModelFormatter();
  // The temporary exists for its constructor, which calls Initialize. When a second suite in the
  // same process gets here, the Init flag is already set and nothing is registered again.
  ProtocolFormatter();
}

// "Vavovi.Protocol.GameLogin" becomes "GameLogin"; a name without the prefix comes back unchanged.
std::string ProtocolShortName(std::string_view name) {
  if (name.starts_with(ProtocolFormatter::NamePrefix)) name.remove_prefix(ProtocolFormatter::NamePrefix.size());
  return std::string(name);
}

std::string_view KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Request: return "request";
    case MessageKind::Result: return "result";
    case MessageKind::Push: return "push";
    case MessageKind::Record: return "record";
  }
  // Reached only for a value outside the cases above; the text then matches none of the four kind
  // names.
  return "?";
}

const std::vector<GoldenType>& FamilyGolden() {
  static const std::vector<GoldenType> golden = [] {
    std::vector<GoldenType> all;
    // The order of the files matters, because CheckGoldenRows expects a row's index to equal its
    // position. With positions 0 to 134 in the player file, the first battle row lands at index
    // 135 and must say 135.
    for (const char* file : {"/player_types.txt", "/battle_types.txt"}) {
      auto part = Model::Conformance::ReadGoldenTypes(std::string(PROTOCOL_MESSAGES_TESTDATA) + file);
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  return golden;
}

std::vector<std::string> ProtocolFieldLines(const std::string& type,
                                                   std::span<const Model::Conformance::FieldKind> fields) {
  const std::string prefix(ProtocolFormatter::NamePrefix);
  std::vector<std::string> out;
  out.reserve(fields.size());
  for (const auto& f : fields) {
    std::string kind = f.Kind();
    // Strips the prefix wherever it occurs, not just at the start, since a kind's text can hold a
    // nested type name. Each erase shortens the string, so the loop ends.
    for (std::size_t at; (at = kind.find(prefix)) != std::string::npos;) kind.erase(at, prefix.size());
    out.push_back(type + "\t" + std::string(f.Name) + "\t" + kind);
  }
  return out;
}

// Checks the golden files by themselves, without looking at the registry. The expectations do not
// stop the loop, so one run reports every bad row.
void CheckGoldenRows(const std::vector<GoldenType>& golden) {
  // Accepts lower-case hex digits only, and regex_match requires the whole key to fit.
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  std::set<std::string> keys, names;
  for (std::size_t i = 0; i < golden.size(); ++i) {
    const GoldenType& row = golden[i];
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(row.Row, static_cast<int>(i)) << "positions run from 0 without a gap";
    EXPECT_TRUE(std::regex_match(row.Key, guid)) << row.Key;
    EXPECT_TRUE(keys.insert(row.Key).second) << "key given twice";
    EXPECT_TRUE(names.insert(row.Name).second) << "type given twice";
    EXPECT_EQ(row.Kind, KindName(KindOfMessage(row.Name)));
  }
}

// Compares in both directions: first each registered type is looked up among the golden rows, then
// each golden row with an area is looked up in the registry. One pass alone would miss either a
// missing or a surplus type.
void CheckRegisteredTypesAreGolden(const std::vector<GoldenType>& golden) {
  const auto& family = ProtocolFormatter::Family();
  // Has to be an ASSERT, which leaves the function, because the code below dereferences family.
  ASSERT_NE(family, nullptr) << "the protocol family is not registered";
  EXPECT_EQ(family->Key(), ProtocolFormatter::FamilyKey);
  EXPECT_EQ(family->GetName(), ProtocolFormatter::FamilyName);
  std::map<std::string, GoldenType> byName;
  for (const auto& row : golden) byName[row.Name] = row;
  // Starts below 0 so that position 0 passes. Gaps are allowed, as rows without an area may be
  // unregistered: 8 then 10 passes, while 10 then 8 or 8 twice fails.
  int last = -1;
  for (const auto& info : family->TypeInfos()) {
    const std::string name = ProtocolShortName(info->Type().FullName());
    SCOPED_TRACE(name);
    const auto it = byName.find(name);
    if (it == byName.end()) {
      ADD_FAILURE() << "not a type of the protocol family";
      continue;
    }
    const GoldenType& row = it->second;
    EXPECT_NE(row.Folder, "-") << "registered, but its golden row names no area";
    EXPECT_GT(row.Row, last) << "registered out of position order";
    last = row.Row;
    EXPECT_TRUE(info->IsClass());
    EXPECT_EQ(info->Key(), row.Key);
    EXPECT_EQ(info->GetName(), "Vavovi.Protocol." + name);
    EXPECT_EQ(info->Family(), family.get());
    // The lookups by class, full name and key must all give this very object, so addresses are
    // compared rather than contents.
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("Vavovi.Protocol." + name), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Key), info.get());
  }
  for (const auto& row : golden) {
    // A folder of "-" means the row has no area, so it need not be registered.
    if (row.Folder == "-") continue;
    Vessa::TypeInfo* info = Vessa::ObjectType::GetTypeInfo(row.Key);
    if (info == nullptr) {
      ADD_FAILURE() << row.Name << " (position " << row.Row << ", " << row.Folder << ") is not registered";
      continue;
    }
    EXPECT_EQ(ProtocolShortName(info->Type().FullName()), row.Name) << "position " << row.Row;
    EXPECT_EQ(info->Family(), family.get()) << row.Name;
  }
}

void CheckMarker() {
  Vessa::TypeInfo* marker = Vessa::ObjectType::GetTypeInfo(std::string(ProtocolFormatter::FamilyName));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(&marker->Type(), &Protocol::StaticType());
  // Membership is tested from both sides: the marker must not point to the family, and the loop
  // below makes sure the family's list does not hold the marker. RegisterFamilies must have run,
  // or Family() is null.
  EXPECT_NE(marker->Family(), ProtocolFormatter::Family().get());
  for (const auto& info : ProtocolFormatter::Family()->TypeInfos()) EXPECT_NE(info.get(), marker);
}

void CheckListedRecords(const std::vector<GoldenType>& golden, const std::set<std::string>& areas,
                               const std::set<std::string>& listed) {
  std::set<std::string> expected;
  for (const auto& row : golden)
    if (areas.contains(row.Folder)) expected.insert(row.Name);
  // Set equality catches a class missing from the lists as well as one listed outside the given
  // areas.
  EXPECT_EQ(listed, expected);
}

std::set<std::string> RecordNames(const std::vector<AreaMessages>& areas) {
  std::set<std::string> names;
  for (const auto& area : areas)
    for (const auto& [name, lines] : area.Fields) names.insert(name);
  return names;
}

// Joins the areas in the order given, keeping the listing order inside each, so the golden field
// list is checked in one call.
void CheckFieldsGolden(const std::string& path, const std::vector<AreaMessages>& areas) {
  std::vector<std::pair<std::string, std::vector<std::string>>> listed;
  for (const auto& area : areas) listed.insert(listed.end(), area.Fields.begin(), area.Fields.end());
  Model::Conformance::CheckFieldLinesGolden(path, listed);
}

// CheckRecords is null in a default-made AreaMessages, so the entries must come from DescribeArea.
void CheckEveryRecord(const std::vector<AreaMessages>& areas) {
  for (const auto& area : areas) area.CheckRecords();
}

}  // namespace Vavovi::Protocol::Conformance
