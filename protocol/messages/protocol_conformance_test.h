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

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/types/object_type.h"
#include "model/core/record_conformance_test.h"
#include "protocol/messages/message_routes.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol::Conformance {

using Model::Conformance::GoldenType;

// The model family first, as the start-up builds it: messages nest its
// records. Then this family.
void RegisterFamilies();

std::string ProtocolShortName(std::string_view name);

std::string_view KindName(MessageKind kind);

// The golden rows of the whole family, both halves.
const std::vector<GoldenType>& FamilyGolden();

// "Type<TAB>Field<TAB>Kind" for each field of T; nested messages of this
// family are named without the namespace, like model records.
std::vector<std::string> ProtocolFieldLines(const std::string& type,
                                            std::span<const Model::Conformance::FieldKind> fields);

template <class T>
std::vector<std::string> FieldLines() {
  static constexpr auto kinds =
      Model::Conformance::FieldKinds<T>(std::make_index_sequence<Vessa::FieldCount<decltype(T::Fields())>>{});
  return ProtocolFieldLines(ProtocolShortName(Vessa::TypeOf<T>().FullName()), kinds);
}

// The golden rows are well formed: positions 0 up without a gap, distinct
// GUID keys, and each row's kind the one its name gives.
void CheckGoldenRows(const std::vector<GoldenType>& golden);

// Every registered type is a golden row, registered in position order under
// its key and full name, found by class, name and key; every golden row
// with an area is registered.
void CheckRegisteredTypesAreGolden(const std::vector<GoldenType>& golden);

// The marker class resolves by the family's name, outside the family, with
// no operations.
void CheckMarker();

// The records a test lists are exactly the golden classes of its areas.
void CheckListedRecords(const std::vector<GoldenType>& golden, const std::set<std::string>& areas,
                        const std::set<std::string>& listed);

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

std::set<std::string> RecordNames(const std::vector<AreaMessages>& areas);

// Every area's field lines against the golden field list, as one list.
void CheckFieldsGolden(const std::string& path, const std::vector<AreaMessages>& areas);

void CheckEveryRecord(const std::vector<AreaMessages>& areas);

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
