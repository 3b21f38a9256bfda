#pragma once
// The checks every part of the protocol family must pass, written once: the
// registered types against the golden rows (testdata/*_types.txt: position,
// type, kind, key, area), the marker class, each message's fields against a
// golden field list, and the record invariants of the model harness (round
// trips in binary, BSON and JSON and type-tagged, every field in equality,
// clones sharing nothing, property names in field order). Test code only:
// each file of a family's areas lists its messages (DescribeArea), and the
// family's test file joins them and runs PROTOCOL_CONFORMANCE_TESTS.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/types/object_type.h"
#include "model/core/model_formatter.h"
#include "model/core/record_conformance_test.h"
#include "model/guild/guild_model_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"
#include "protocol/messages/protocol_model_enums.h"
#include "protocol/messages/message_routes.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol::Conformance {

using Model::Conformance::GoldenType;

// The model family first, as the start-up builds it: messages nest its
// records. Then this family.
inline void RegisterFamilies() {
  Model::PlayerRecords::Register();
  Model::AddProtocolModelTypes();
  Model::ModelFormatter();
  // The login answers carry quest records (in the save) and a guild.
  QuestModel::QuestModelFormatter();
  GuildModel::GuildModelFormatter();
  ProtocolFormatter();
}

inline std::string ProtocolShortName(std::string_view name) {
  if (name.starts_with(ProtocolFormatter::NamePrefix)) name.remove_prefix(ProtocolFormatter::NamePrefix.size());
  return std::string(name);
}

inline std::string_view KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Request: return "request";
    case MessageKind::Result: return "result";
    case MessageKind::Push: return "push";
    case MessageKind::Record: return "record";
  }
  return "?";
}

// The golden rows of the whole family, both halves.
inline const std::vector<GoldenType>& FamilyGolden() {
  static const std::vector<GoldenType> golden = [] {
    std::vector<GoldenType> all;
    for (const char* file : {"/player_types.txt", "/battle_types.txt"}) {
      auto part = Model::Conformance::ReadGoldenTypes(std::string(PROTOCOL_MESSAGES_TESTDATA) + file);
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  return golden;
}

// "Type<TAB>Field<TAB>Kind" for each field of T; nested messages of this
// family are named without the namespace, like model records.
inline std::vector<std::string> ProtocolFieldLines(const std::string& type,
                                                   std::span<const Model::Conformance::FieldKind> fields) {
  const std::string prefix(ProtocolFormatter::NamePrefix);
  std::vector<std::string> out;
  out.reserve(fields.size());
  for (const auto& f : fields) {
    std::string kind = f.Kind();
    for (std::size_t at; (at = kind.find(prefix)) != std::string::npos;) kind.erase(at, prefix.size());
    out.push_back(type + "\t" + std::string(f.Name) + "\t" + kind);
  }
  return out;
}

template <class T>
std::vector<std::string> FieldLines() {
  static constexpr auto kinds =
      Model::Conformance::FieldKinds<T>(std::make_index_sequence<std::tuple_size_v<decltype(T::Fields())>>{});
  return ProtocolFieldLines(ProtocolShortName(Vessa::TypeOf<T>().FullName()), kinds);
}

// The golden rows are well formed: positions 0 up without a gap, distinct
// GUID keys, and each row's kind the one its name gives.
inline void CheckGoldenRows(const std::vector<GoldenType>& golden) {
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

// Every registered type is a golden row, registered in position order under
// its key and full name, found by class, name and key; every golden row
// with an area is registered.
inline void CheckRegisteredTypesAreGolden(const std::vector<GoldenType>& golden) {
  const auto& family = ProtocolFormatter::Family();
  ASSERT_NE(family, nullptr) << "the protocol family is not registered";
  EXPECT_EQ(family->Key(), ProtocolFormatter::FamilyKey);
  EXPECT_EQ(family->GetName(), ProtocolFormatter::FamilyName);
  std::map<std::string, GoldenType> byName;
  for (const auto& row : golden) byName[row.Name] = row;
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
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("Vavovi.Protocol." + name), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Key), info.get());
  }
  for (const auto& row : golden) {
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

// The marker class resolves by the family's name, outside the family, with
// no operations.
inline void CheckMarker() {
  Vessa::TypeInfo* marker = Vessa::ObjectType::GetTypeInfo(std::string(ProtocolFormatter::FamilyName));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(&marker->Type(), &Protocol::StaticType());
  EXPECT_NE(marker->Family(), ProtocolFormatter::Family().get());
  for (const auto& info : ProtocolFormatter::Family()->TypeInfos()) EXPECT_NE(info.get(), marker);
}

// The records a test lists are exactly the golden classes of its areas.
inline void CheckListedRecords(const std::vector<GoldenType>& golden, const std::set<std::string>& areas,
                               const std::set<std::string>& listed) {
  std::set<std::string> expected;
  for (const auto& row : golden)
    if (areas.contains(row.Folder)) expected.insert(row.Name);
  EXPECT_EQ(listed, expected);
}

// What one file of a family's messages (one or a few areas) gives its family
// test: the names of its message classes and their field lines, in listing
// order, and the record checks, instantiated in that file so that the areas
// of a family compile side by side.
struct AreaMessages {
  std::vector<std::pair<std::string, std::vector<std::string>>> Fields;
  void (*CheckRecords)() = nullptr;
};

template <class... T>
AreaMessages DescribeArea(std::tuple<T...>*) {
  AreaMessages area;
  (area.Fields.emplace_back(ProtocolShortName(Vessa::TypeOf<T>().FullName()), FieldLines<T>()), ...);
  area.CheckRecords = [] { (Model::Conformance::CheckRecord<T>(), ...); };
  return area;
}

inline std::set<std::string> RecordNames(const std::vector<AreaMessages>& areas) {
  std::set<std::string> names;
  for (const auto& area : areas)
    for (const auto& [name, lines] : area.Fields) names.insert(name);
  return names;
}

inline void CheckFieldsGolden(const std::string& path, const std::vector<AreaMessages>& areas) {
  std::map<std::string, std::vector<std::string>> golden;
  for (const auto& line : Model::Conformance::ReadLines(path))
    golden[Model::Conformance::SplitTabs(line).at(0)].push_back(line);
  std::set<std::string> seen;
  for (const auto& area : areas)
    for (const auto& [name, actual] : area.Fields) {
      seen.insert(name);
      const auto& expected = golden[name];
      for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        EXPECT_EQ(i < actual.size() ? actual[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
            << name << " field " << i + 1;
      }
    }
  for (const auto& [name, lines] : golden)
    if (!lines.empty()) {
      EXPECT_TRUE(seen.contains(name)) << name << " is in the golden list but not listed";
    }
}

inline void CheckEveryRecord(const std::vector<AreaMessages>& areas) {
  for (const auto& area : areas) area.CheckRecords();
}

}  // namespace Vavovi::Protocol::Conformance

// The conformance tests of one part of the protocol family. Suite is a
// fixture whose SetUpTestSuite calls Conformance::RegisterFamilies(); Areas
// a std::set<std::string> of the area names its golden rows give; Records a
// std::vector<Conformance::AreaMessages> that together list every message
// class of those areas; FieldsFile their golden field list. The test
// executable defines PROTOCOL_MESSAGES_TESTDATA and MODEL_CORE_TESTDATA.
#define PROTOCOL_CONFORMANCE_TESTS(Suite, Areas, Records, FieldsFile)                                          \
  TEST_F(Suite, GoldenRowsAreWellFormed) {                                                                    \
    ::Vavovi::Protocol::Conformance::CheckGoldenRows(::Vavovi::Protocol::Conformance::FamilyGolden());       \
  }                                                                                                           \
  TEST_F(Suite, RegisteredTypesAreGoldenRowsInPositionOrder) {                                                \
    ::Vavovi::Protocol::Conformance::CheckRegisteredTypesAreGolden(                                           \
        ::Vavovi::Protocol::Conformance::FamilyGolden());                                                     \
  }                                                                                                           \
  TEST_F(Suite, MarkerClassIsOutsideTheFamily) { ::Vavovi::Protocol::Conformance::CheckMarker(); }            \
  TEST_F(Suite, RecordsListedAreTheAreasClasses) {                                                            \
    ::Vavovi::Protocol::Conformance::CheckListedRecords(                                                      \
        ::Vavovi::Protocol::Conformance::FamilyGolden(), Areas,                                               \
        ::Vavovi::Protocol::Conformance::RecordNames(Records));                                              \
  }                                                                                                           \
  TEST_F(Suite, FieldsMatchTheGoldenList) {                                                                   \
    ::Vavovi::Protocol::Conformance::CheckFieldsGolden(FieldsFile, Records);                                 \
  }                                                                                                           \
  TEST_F(Suite, EveryMessageHoldsTheRecordInvariants) {                                                       \
    ::Vavovi::Protocol::Conformance::CheckEveryRecord(Records);                                               \
  }
