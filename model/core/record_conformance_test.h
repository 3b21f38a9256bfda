#pragma once
// The checks every folder's share of the model family must pass, written
// once: its rows registered under the golden keys, names and kinds in row
// order, its enumerations' value names against a golden list, and the
// invariants of every record over the records' field tables (the golden
// description of its fields, round trips in the three encodings and
// type-tagged, every field taking part in equality, clones that share
// nothing mutable, property names in field order). Test code only: the
// tests of every folder that adds model types include it, list their
// records and run MODEL_FOLDER_CONFORMANCE_TESTS (at the end of this file).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "framework/types/record.h"
#include "framework/types/record_io.h"
#include "framework/types/type_family.h"
#include "model/core/model_formatter.h"

namespace Vavovi::Model::Conformance {

template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {
  using Element = E;
};

template <class T>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {
  using Element = E;
};

// A filled instance of some registered subclass of an abstract record base,
// for polymorphic fields. The family that declares the base specializes it:
//   template <> struct PolymorphicSample<Card> { static std::shared_ptr<Card> Make(int seed); };
template <class Base>
struct PolymorphicSample;

template <class F>
using MemberOf = typename std::remove_cvref_t<F>::MemberType;

inline std::string ShortName(const Vessa::Type& type) {
  constexpr std::string_view prefix = "Vavovi.Model.";
  std::string_view name = type.FullName();
  if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
  return std::string(name);
}

// The kind of a field as the golden list spells it.
template <class M>
std::string KindText() {
  if constexpr (std::is_same_v<M, bool>) return "bool";
  else if constexpr (std::is_same_v<M, std::uint8_t>) return "byte";
  else if constexpr (std::is_same_v<M, std::int8_t>) return "sbyte";
  else if constexpr (std::is_same_v<M, std::int16_t>) return "short";
  else if constexpr (std::is_same_v<M, std::uint16_t>) return "ushort";
  else if constexpr (std::is_same_v<M, std::int32_t>) return "int";
  else if constexpr (std::is_same_v<M, std::uint32_t>) return "uint";
  else if constexpr (std::is_same_v<M, std::int64_t>) return "long";
  else if constexpr (std::is_same_v<M, std::uint64_t>) return "ulong";
  else if constexpr (std::is_same_v<M, float>) return "float";
  else if constexpr (std::is_same_v<M, double>) return "double";
  else if constexpr (std::is_same_v<M, Vessa::NullableString>) return "string";
  else if constexpr (std::is_same_v<M, Vessa::DateTime>) return "DateTime";
  else if constexpr (std::is_enum_v<M>) return "enum " + ShortName(Vessa::TypeOf<M>());
  else if constexpr (IsShared<M>::value) {
    using E = typename IsShared<M>::Element;
    return (Vessa::IsAbstractRecord<E>::value ? "polymorphic " : "record ") + ShortName(Vessa::TypeOf<E>());
  } else if constexpr (IsList<M>::value) {
    return "list<" + KindText<typename IsList<M>::Element>() + ">";
  } else {
    static_assert(sizeof(M) == 0, "a field kind the model does not use");
  }
}

// A field's name and how its kind is spelt. A record's fields are a table
// of these, walked by plain functions: written as a fold over the fields,
// each record's lines and differences were one large function that GCC
// optimised at -O3 in every test that lists the record.
struct FieldKind {
  std::string_view Name;
  std::string (*Kind)();
};

template <class T, std::size_t... I>
constexpr std::array<FieldKind, sizeof...(I)> FieldKinds(std::index_sequence<I...>) {
  // The table once: clang's constant evaluation of it once a field passes
  // its step limit for the records of a hundred fields.
  constexpr auto fields = T::Fields();
  (void)fields;  // a record without fields
  return {FieldKind{Vessa::FieldAt<I>(fields).Name, &KindText<MemberOf<decltype(Vessa::FieldAt<I>(fields))>>}...};
}

std::vector<std::string> FieldLinesOf(const std::string& type, std::span<const FieldKind> fields);

// "Type<TAB>Field<TAB>Kind" for each field of T, in table order.
template <class T>
std::vector<std::string> FieldLines() {
  static constexpr auto kinds =
      FieldKinds<T>(std::make_index_sequence<Vessa::FieldCount<decltype(T::Fields())>>{});
  return FieldLinesOf(ShortName(Vessa::TypeOf<T>()), kinds);
}

template <class T>
std::vector<std::string> FieldNames() {
  std::vector<std::string> out;
  Vessa::ApplyFields([&](const auto&... f) { (out.emplace_back(f.Name), ...); }, T::Fields());
  return out;
}

// ---- records with every field set to a value other than its default ----

// Whole seconds, which every encoding keeps (JSON keeps seconds, BSON
// milliseconds).
constexpr std::int64_t kBaseTicks = 637134336000000000LL;  // 2020-01-01

template <class T>
std::shared_ptr<T> Filled(int seed, int depth = 0);

template <class E>
E NonZeroEnum(int seed) {
  const auto values = Vessa::TypeOf<E>().EnumValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& v = values[(static_cast<std::size_t>(seed) + i) % values.size()];
    if (v.Value != 0) return static_cast<E>(v.Value);
  }
  return E{};
}

template <class M>
void FillValue(M& v, int seed, int depth) {
  if constexpr (std::is_same_v<M, bool>) v = true;
  else if constexpr (std::is_same_v<M, std::int64_t>) v = (std::int64_t{1} << 40) + seed;  // needs 64 bits
  else if constexpr (std::is_same_v<M, std::uint64_t>) v = (std::uint64_t{1} << 63) + static_cast<unsigned>(seed);
  else if constexpr (std::is_integral_v<M>) v = static_cast<M>(seed % 100 + 1);
  else if constexpr (std::is_floating_point_v<M>) v = static_cast<M>(0.5 + seed);  // exact in every encoding
  else if constexpr (std::is_same_v<M, Vessa::NullableString>) v = "v" + std::to_string(seed) + " caf\xC3\xA9";
  else if constexpr (std::is_same_v<M, Vessa::DateTime>)
    v = Vessa::DateTime(kBaseTicks + seed * Vessa::TimeSpan::TicksPerSecond);
  else if constexpr (std::is_enum_v<M>) v = NonZeroEnum<M>(seed);
  else if constexpr (IsShared<M>::value) {
    using E = typename IsShared<M>::Element;
    if constexpr (Vessa::IsAbstractRecord<E>::value) v = PolymorphicSample<E>::Make(seed);
    // Past the depth limit a nested record stays null: a new one there would
    // carry null texts, which the binary and BSON encodings bring back empty.
    else v = depth < 2 ? Filled<E>(seed * 7 + 1, depth + 1) : nullptr;
  } else if constexpr (IsList<M>::value) {
    using E = typename IsList<M>::Element;
    v.clear();
    E a{}, b{};
    FillValue(a, seed, depth);
    FillValue(b, seed + 1, depth);
    v.push_back(std::move(a));
    // A null element travels like any other.
    if constexpr (IsShared<E>::value) v.push_back(nullptr);
    v.push_back(std::move(b));
  }
}

template <class T>
std::shared_ptr<T> Filled(int seed, int depth) {
  auto r = std::make_shared<T>();
  int i = 0;
  Vessa::ApplyFields([&](const auto&... f) { (FillValue((*r).*f.Member, seed + 3 * i++, depth), ...); }, T::Fields());
  return r;
}

// Changes a filled value so that it is no longer equal.
template <class M>
void Alter(M& v) {
  if constexpr (std::is_same_v<M, bool>) v = !v;
  else if constexpr (std::is_arithmetic_v<M>) v = static_cast<M>(v + 1);
  else if constexpr (std::is_same_v<M, Vessa::NullableString>) v = v.value_or("") + "x";
  else if constexpr (std::is_same_v<M, Vessa::DateTime>) v = Vessa::DateTime(v.Ticks() + 1);
  else if constexpr (std::is_enum_v<M>) v = static_cast<std::int64_t>(v) == 0 ? static_cast<M>(1) : M{};
  else if constexpr (IsShared<M>::value) v = nullptr;
  else if constexpr (IsList<M>::value) v.pop_back();
}

// ---- encodings ----

struct Encoding {
  const char* Name;
  // Written as a present record of its declared type and read back.
  std::function<Vessa::Boxed(Vessa::ClassTypeInfo&, const Vessa::Boxed&)> Record;
  // Written type-tagged and read back by its stored type name.
  std::function<Vessa::Boxed(const Vessa::Boxed&)> Tagged;
  // The binary and BSON encodings keep no null text: it comes back empty.
  bool NullTextBecomesEmpty;
};

const std::vector<Encoding>& Encodings();

// A field's name and its codec's equality over two records of its class.
struct FieldEquality {
  std::string_view Name;
  bool (*Equal)(const Vessa::RootObject& a, const Vessa::RootObject& b);
};

template <class T, std::size_t I>
bool FieldEqual(const Vessa::RootObject& a, const Vessa::RootObject& b) {
  constexpr auto f = Vessa::FieldAt<I>(T::Fields());
  return Vessa::FieldCodec<MemberOf<decltype(f)>>::Equals(static_cast<const T&>(a).*f.Member,
                                                            static_cast<const T&>(b).*f.Member);
}

template <class T, std::size_t... I>
constexpr std::array<FieldEquality, sizeof...(I)> FieldEqualities(std::index_sequence<I...>) {
  constexpr auto fields = T::Fields();
  (void)fields;  // a record without fields
  return {FieldEquality{Vessa::FieldAt<I>(fields).Name, &FieldEqual<T, I>}...};
}

std::string DifferingFields(const Vessa::RootObject& a, const Vessa::RootObject& b,
                            std::span<const FieldEquality> fields);

// The names of the fields of T on which a and b differ.
template <class T>
std::string Differences(const Vessa::Boxed& a, const Vessa::Boxed& b) {
  static constexpr auto fields =
      FieldEqualities<T>(std::make_index_sequence<Vessa::FieldCount<decltype(T::Fields())>>{});
  auto x = a.TryGetRef<T>();
  auto y = b.TryGetRef<T>();
  if (!x || !y) return "not both " + ShortName(Vessa::TypeOf<T>());
  return DifferingFields(*x, *y, fields);
}

// ---- the checks ----
//
// A record's template makes only what needs its type (its instances, its
// differences, one small function per field); the expectations are written
// once, in the functions below that take a RecordProbe. Written per record
// and per field, they were most of what these tests cost to compile.

struct FieldProbe {
  std::string_view Name;
  // Changes the field of a filled record so that it is no longer equal.
  void (*Alter)(Vessa::RootObject& record);
  // Adds to `out` each place where the field of a and of its clone b share
  // a record, and each list of it whose length differs (`where` names the
  // field); null for a kind that holds no record.
  void (*Shared)(const Vessa::RootObject& a, const Vessa::RootObject& b, const std::string& where,
                 std::vector<std::string>& out);
};

struct RecordProbe {
  std::string Type;
  Vessa::ClassTypeInfo* Info = nullptr;
  bool Fieldless = false;
  Vessa::Boxed (*Filled)(int seed) = nullptr;
  Vessa::Boxed (*New)() = nullptr;
  // A new record as an encoding that keeps no null text brings it back.
  Vessa::Boxed (*NewWithEmptyTexts)() = nullptr;
  // The typed clone (null when the copy is not of the record's class).
  Vessa::Boxed (*Clone)(const Vessa::Boxed& source, bool autoNew) = nullptr;
  std::string (*Differences)(const Vessa::Boxed& a, const Vessa::Boxed& b) = nullptr;
  std::vector<FieldProbe> Fields;
  std::vector<std::string> FieldNames;
};

template <class M>
void CollectShared(const M& a, const M& b, const std::string& where, std::vector<std::string>& out) {
  if constexpr (IsShared<M>::value) {
    if (a && a.get() == b.get()) out.push_back(where + " is shared with the clone");
  } else if constexpr (IsList<M>::value) {
    if (a.size() != b.size()) {
      out.push_back(where + " has " + std::to_string(a.size()) + " elements, its clone " + std::to_string(b.size()));
      return;
    }
    for (std::size_t i = 0; i < a.size(); ++i) CollectShared(a[i], b[i], where + "[" + std::to_string(i) + "]", out);
  }
}

template <class T, std::size_t I>
void AlterField(Vessa::RootObject& record) {
  constexpr auto f = Vessa::FieldAt<I>(T::Fields());
  Alter(static_cast<T&>(record).*f.Member);
}

template <class T, std::size_t I>
void SharedField(const Vessa::RootObject& a, const Vessa::RootObject& b, const std::string& where,
                 std::vector<std::string>& out) {
  constexpr auto f = Vessa::FieldAt<I>(T::Fields());
  CollectShared(static_cast<const T&>(a).*f.Member, static_cast<const T&>(b).*f.Member, where, out);
}

// Only a nested record or a list can share anything with its clone.
template <class T, std::size_t I>
constexpr auto SharedFieldOf() -> decltype(FieldProbe::Shared) {
  using M = MemberOf<decltype(Vessa::FieldAt<I>(T::Fields()))>;
  if constexpr (IsShared<M>::value || IsList<M>::value) return &SharedField<T, I>;
  else return nullptr;
}

template <class T, std::size_t... I>
std::vector<FieldProbe> FieldProbes(std::index_sequence<I...>) {
  return {FieldProbe{Vessa::FieldAt<I>(T::Fields()).Name, &AlterField<T, I>, SharedFieldOf<T, I>()}...};
}

template <class T>
Vessa::Boxed FilledBoxed(int seed) {
  return Vessa::Boxed(Filled<T>(seed));
}

template <class T>
Vessa::Boxed NewBoxed() {
  return Vessa::Boxed(std::make_shared<T>());
}

template <class T>
Vessa::Boxed NewWithEmptyTextsBoxed() {
  auto r = std::make_shared<T>();
  Vessa::ApplyFields([&](const auto&... f) {
    (([&] {
       if constexpr (std::is_same_v<MemberOf<decltype(f)>, Vessa::NullableString>) (*r).*f.Member = "";
     }()),
     ...);
  }, T::Fields());
  return Vessa::Boxed(r);
}

template <class T>
Vessa::Boxed CloneBoxed(const Vessa::Boxed& source, bool autoNew) {
  return Vessa::Boxed(Vessa::ObjectType::Clone(source.TryGetRef<T>(), std::shared_ptr<T>(), autoNew));
}

template <class T>
RecordProbe ProbeOf() {
  constexpr std::size_t fields = Vessa::FieldCount<decltype(T::Fields())>;
  RecordProbe p;
  p.Type = ShortName(Vessa::TypeOf<T>());
  p.Info = Vessa::RecordRegistration<T>::Info;
  p.Fieldless = fields == 0;
  p.Filled = &FilledBoxed<T>;
  p.New = &NewBoxed<T>;
  p.NewWithEmptyTexts = &NewWithEmptyTextsBoxed<T>;
  p.Clone = &CloneBoxed<T>;
  p.Differences = &Differences<T>;
  p.Fields = FieldProbes<T>(std::make_index_sequence<fields>{});
  p.FieldNames = FieldNames<T>();
  return p;
}

void CheckRoundTrips(const RecordProbe& p);

void CheckEveryFieldInEquality(const RecordProbe& p);

void CheckCloneSharesNothing(const RecordProbe& p);

void CheckPropertyNames(const RecordProbe& p);

void CheckRecord(const RecordProbe& p);

template <class T>
void CheckRecord() {
  CheckRecord(ProbeOf<T>());
}

// Non-empty, non-comment lines of a test data file.
std::vector<std::string> ReadLines(const std::string& path);

std::vector<std::string> SplitTabs(const std::string& line);

// ---- the family's golden tables ----

// One row of testdata/model_types.txt: row, type, kind, key, folder.
struct GoldenType {
  int Row = 0;
  std::string Name;
  std::string Kind;
  std::string Key;
  std::string Folder;
};

std::vector<GoldenType> ReadGoldenTypes(const std::string& path);

// One value of an enumeration's golden list: "Enum<TAB>Value<TAB>Name", the
// values of one enumeration in declaration order.
struct GoldenEnumValue {
  std::string Enum;
  std::int64_t Value = 0;
  std::string Name;
};

std::vector<GoldenEnumValue> ReadGoldenEnums(const std::string& path);

// Every type of the registered family is a golden row: registered in row
// order under the row's key, name and kind, and found by class, full name
// and key. Holds in every test executable, whatever folders it links.
void CheckRegisteredTypesAreGolden(const std::vector<GoldenType>& golden);

// Every golden row that names `folder` is registered, under its key, so a
// row dropped from the folder's registrar fails here.
void CheckFolderRowsRegistered(const std::vector<GoldenType>& golden, std::string_view folder);

// The records a folder's test lists are exactly the classes of its golden
// rows, so no record escapes the field list and the invariants.
void CheckListedRecords(const std::vector<GoldenType>& golden, std::string_view folder,
                        const std::set<std::string>& listed);

// The enumerations of `folder`'s golden rows: each registered with exactly
// the golden value names and values, in order (a renamed value, misspelt
// names that bind included, fails), and read as data reads them: names
// case-sensitively, a decimal number accepted, an unnamed value written as
// its number and read back, an unknown or empty name as the lowest value.
void CheckFolderEnumerations(const std::vector<GoldenType>& golden, std::string_view folder,
                             const std::vector<GoldenEnumValue>& names);

// Each listed record's fields against the golden field list, line by line,
// and every record of the golden list listed.
void CheckFieldLinesGolden(const std::string& path,
                           const std::vector<std::pair<std::string, std::vector<std::string>>>& listed);

template <class... T>
void CheckFieldsGolden(const std::string& path, std::tuple<T...>*) {
  CheckFieldLinesGolden(path, {{ShortName(Vessa::TypeOf<T>()), FieldLines<T>()}...});
}

template <class... T>
std::set<std::string> RecordNames(std::tuple<T...>*) {
  return {ShortName(Vessa::TypeOf<T>())...};
}

template <class... T>
void CheckEveryRecord(std::tuple<T...>*) {
  (CheckRecord<T>(), ...);
}

// The golden tables of the family as a whole (model/core/testdata).
inline const std::vector<GoldenType>& FamilyGolden() {
  static const std::vector<GoldenType> golden = ReadGoldenTypes(std::string(MODEL_CORE_TESTDATA) + "/model_types.txt");
  return golden;
}

}  // namespace Vavovi::Model::Conformance

// The conformance tests of one folder's share of the family. Suite is a
// fixture whose SetUpTestSuite registers the family (the folder's rows
// added first); Folder is the folder's name in model_types.txt; Records a
// std::tuple of every record class the folder registers; FieldsFile and
// EnumsFile the folder's golden field list and enumeration names. The test
// executable defines MODEL_CORE_TESTDATA (the folder of model_types.txt).
#define MODEL_FOLDER_CONFORMANCE_TESTS(Suite, Folder, Records, FieldsFile, EnumsFile) \
  MODEL_FOLDER_TABLE_TESTS(Suite, Folder, Records, FieldsFile, EnumsFile)             \
  MODEL_RECORD_INVARIANT_TESTS(Suite, EveryRecord, Records)

// The checks of the folder's rows, enumerations and fields against the
// golden tables, without the record invariants: a folder with many records
// runs MODEL_RECORD_INVARIANT_TESTS over parts of its list in files of their
// own, since instantiating the invariants of every record is what makes the
// one file slow and large to compile.
#define MODEL_FOLDER_TABLE_TESTS(Suite, Folder, Records, FieldsFile, EnumsFile)                              \
  TEST_F(Suite, RegisteredTypesAreGoldenRowsInRowOrder) {                                                   \
    ::Vavovi::Model::Conformance::CheckRegisteredTypesAreGolden(::Vavovi::Model::Conformance::FamilyGolden()); \
  }                                                                                                         \
  TEST_F(Suite, EveryRowOfTheFolderIsRegistered) {                                                          \
    ::Vavovi::Model::Conformance::CheckFolderRowsRegistered(::Vavovi::Model::Conformance::FamilyGolden(), Folder); \
  }                                                                                                         \
  TEST_F(Suite, RecordsListedAreTheFoldersClasses) {                                                        \
    ::Vavovi::Model::Conformance::CheckListedRecords(                                                       \
        ::Vavovi::Model::Conformance::FamilyGolden(), Folder,                                               \
        ::Vavovi::Model::Conformance::RecordNames(static_cast<Records*>(nullptr)));                        \
  }                                                                                                         \
  TEST_F(Suite, EnumerationsHaveTheGoldenValueNames) {                                                      \
    ::Vavovi::Model::Conformance::CheckFolderEnumerations(::Vavovi::Model::Conformance::FamilyGolden(), Folder, \
                                                          ::Vavovi::Model::Conformance::ReadGoldenEnums(EnumsFile)); \
  }                                                                                                         \
  TEST_F(Suite, FieldsMatchTheGoldenList) {                                                                 \
    ::Vavovi::Model::Conformance::CheckFieldsGolden(FieldsFile, static_cast<Records*>(nullptr));            \
  }

// The record invariants of every record in Records (a std::tuple), as the
// test Suite.<Which>HoldsTheRecordInvariants.
#define MODEL_RECORD_INVARIANT_TESTS(Suite, Which, Records)                \
  TEST_F(Suite, Which##HoldsTheRecordInvariants) {                        \
    ::Vavovi::Model::Conformance::CheckEveryRecord(static_cast<Records*>(nullptr)); \
  }
