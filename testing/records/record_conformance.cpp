// The model family's record checks (model/core/record_conformance_test.h)
// that take no record type, compiled once for every test program that runs
// them: written inline in the header, each conformance test compiled them
// again, the golden tables' regular expression included.
#include "model/core/record_conformance_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vavovi::Model::Conformance {

// Joins the columns with tabs, type name first, because that first column is the one
// CheckFieldLinesGolden groups its golden rows by. A type Pet with a field Id of kind int gives
// "Pet", tab, "Id", tab, "int".
std::vector<std::string> FieldLinesOf(const std::string& type, std::span<const FieldKind> fields) {
  std::vector<std::string> out;
  out.reserve(fields.size());
  for (const FieldKind& f : fields) out.push_back(type + "\t" + std::string(f.Name) + "\t" + f.Kind());
  return out;
}

// Each encoding offers two routes. The first goes through the type's own ClassTypeInfo, so the
// caller must already know the type; the second goes through ObjectType, which is handed no type
// when reading. CheckRoundTrips runs both, and the closing flag tells it whether a null text is
// expected back as an empty one.
const std::vector<Encoding>& Encodings() {
  using namespace Vessa;
  static const std::vector<Encoding> encodings = {
      {"binary",
       [](ClassTypeInfo& info, const Boxed& v) {
         BinaryDataWriter w;
         info.Write(&w, v);
         const auto bytes = w.ToBytes();
         BinaryDataReader r(bytes);
         Boxed out = info.Read(&r);
         // A reader that stops short could still return an equal record, so the leftover count is
         // checked separately.
         EXPECT_EQ(r.Rest(), 0) << "binary: bytes left after the record";
         return out;
       },
       [](const Boxed& v) {
         BinaryDataWriter w;
         ObjectType::WriteObject(&w, v);
         const auto bytes = w.ToBytes();
         BinaryDataReader r(bytes);
         return ObjectType::ReadObject(&r);
       },
       true},
      {"json",
       [](ClassTypeInfo& info, const Boxed& v) {
         JsonDataWriter w;
         info.Write(&w, v);
         // A writer that yields no text stands for a null value, so the reader is given the JSON
         // literal null.
         JsonDataReader r(w.ToString().value_or("null"));
         return info.Read(&r);
       },
       [](const Boxed& v) {
         JsonDataWriter w;
         ObjectType::WriteObject(&w, v);
         JsonDataReader r(w.ToString().value_or("null"));
         return ObjectType::ReadObject(&r);
       },
       false},
      {"bson",
       [](ClassTypeInfo& info, const Boxed& v) {
         BsonDataWriter w;
         info.Write(&w, v);
         BsonDataReader r(w.ToBytes());
         return info.Read(&r);
       },
       [](const Boxed& v) {
         BsonDataWriter w;
         ObjectType::WriteObject(&w, v);
         BsonDataReader r(w.ToBytes());
         return ObjectType::ReadObject(&r);
       },
       true},
  };
  return encodings;
}

// Each differing name is followed by a space, and the result is empty when every field compares
// equal. It only words failure messages; the verdict comes from ObjectEquals.
std::string DifferingFields(const Vessa::RootObject& a, const Vessa::RootObject& b,
                            std::span<const FieldEquality> fields) {
  std::string out;
  for (const FieldEquality& f : fields)
    if (!f.Equal(a, b)) out += std::string(f.Name) + " ";
  return out;
}

void CheckRoundTrips(const RecordProbe& p) {
  using Vessa::Boxed;
  using Vessa::ObjectType;
  // ASSERT leaves only this function, so for an unregistered type CheckRecord still goes on to its
  // other checks.
  ASSERT_NE(p.Info, nullptr) << p.Type << " is not registered";
  const Boxed filled = p.Filled(1);
  for (const Encoding& e : Encodings()) {
    // The JSON and BSON writers put nothing at the root for a present record
    // without fields, so such a record is only checked type-tagged there.
    if (p.Fieldless && std::string_view(e.Name) != "binary") {
      EXPECT_TRUE(ObjectType::ObjectEquals(e.Tagged(filled), filled)) << p.Type << " type-tagged in " << e.Name;
      continue;
    }
    const Boxed back = e.Record(*p.Info, filled);
    EXPECT_TRUE(ObjectType::ObjectEquals(back, filled))
        << p.Type << " in " << e.Name << " differs in: " << p.Differences(back, filled);
    const Boxed tagged = e.Tagged(filled);
    EXPECT_TRUE(ObjectType::ObjectEquals(tagged, filled))
        << p.Type << " type-tagged in " << e.Name << " differs in: " << p.Differences(tagged, filled);

    // A new record comes back as a new record: lists empty, never missing.
    const Boxed expected = e.NullTextBecomesEmpty ? p.NewWithEmptyTexts() : p.New();
    // A new record is tried as well as a filled one because defaults take other paths: null texts
    // and empty lists occur here. Where the encoding cannot keep a null text, the expected record
    // is the one with empty texts.
    const Boxed freshBack = e.Record(*p.Info, p.New());
    EXPECT_TRUE(ObjectType::ObjectEquals(freshBack, expected))
        << "new " << p.Type << " in " << e.Name << " differs in: " << p.Differences(freshBack, expected);
  }
}

// Alters one field at a time and expects equality to notice. Each field gets its own clone of the
// filled record; with one shared clone, the first alteration would hide every later field that
// equality ignores.
void CheckEveryFieldInEquality(const RecordProbe& p) {
  using Vessa::ObjectType;
  const Vessa::Boxed filled = p.Filled(1);
  // Two separately built records must be equal first. If equality compared identity, every check
  // in the loop below would pass without proving anything.
  EXPECT_TRUE(ObjectType::ObjectEquals(filled, p.Filled(1))) << p.Type;
  for (const FieldProbe& f : p.Fields) {
    const Vessa::Boxed changed = p.Clone(filled, false);
    const auto* object = changed.TryGetObject();
    ASSERT_TRUE(object != nullptr && *object) << p.Type << " did not clone";
    f.Alter(**object);
    EXPECT_FALSE(ObjectType::ObjectEquals(changed, filled)) << p.Type << "." << f.Name << " does not take part in equality";
  }
}

// Clones in both autoNew modes and looks for objects that source and copy still have in common.
// Equality alone cannot show this, since a shared nested object is equal to itself.
void CheckCloneSharesNothing(const RecordProbe& p) {
  const Vessa::Boxed source = p.Filled(1);
  for (bool autoNew : {false, true}) {
    const Vessa::Boxed copy = p.Clone(source, autoNew);
    ASSERT_FALSE(copy.IsNull()) << p.Type;
    const Vessa::RootObject& from = **source.TryGetObject();
    const Vessa::RootObject& to = **copy.TryGetObject();
    EXPECT_NE(&to, &from) << p.Type;
    // With autoNew a null nested record or record element becomes a new
    // empty one, so only the plain copy equals its source.
    if (!autoNew) {
      EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(copy, source))
          << p.Type << " clone differs in: " << p.Differences(copy, source);
    }
    std::vector<std::string> shared;
    // Fields without a Shared probe are skipped. The others append the path of each shared place,
    // starting with Type.Field, and every path becomes a failure of its own, so one run lists them
    // all.
    for (const FieldProbe& f : p.Fields)
      if (f.Shared) f.Shared(from, to, p.Type + "." + std::string(f.Name), shared);
    for (const std::string& place : shared) ADD_FAILURE() << place;
  }
}

void CheckPropertyNames(const RecordProbe& p) {
  EXPECT_EQ(Vessa::ObjectType::GetPropertyNames(p.New()), p.FieldNames) << p.Type;
}

void CheckRecord(const RecordProbe& p) {
  // Puts the type name on every failure below, including those whose own message lacks it.
  SCOPED_TRACE(p.Type);
  CheckRoundTrips(p);
  CheckEveryFieldInEquality(p);
  CheckCloneSharesNothing(p);
  CheckPropertyNames(p);
}

// An unreadable file fails the test but still returns an empty list, so callers carry on with no
// rows.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    // The carriage return goes first, so that a blank line of a file with Windows line ends counts
    // as empty below. A '#' marks a comment only in the first column.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    out.push_back(line);
  }
  return out;
}

// An empty part between two tabs is kept, but one after the last tab is not: "a", tab, tab, "b"
// gives three parts, while "a", tab, "b", tab gives two. A row whose last column is empty
// therefore fails the column counts of the readers below.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream s(line);
  for (std::string part; std::getline(s, part, '\t');) out.push_back(part);
  return out;
}

// A row with the wrong number of columns is reported and left out, and reading goes on. A first
// column that does not start with a number makes std::stoi throw instead, which ends the calling
// test.
std::vector<GoldenType> ReadGoldenTypes(const std::string& path) {
  std::vector<GoldenType> out;
  for (const auto& line : ReadLines(path)) {
    const auto parts = SplitTabs(line);
    if (parts.size() != 5) {
      ADD_FAILURE() << "bad line in " << path << ": " << line;
      continue;
    }
    out.push_back({std::stoi(parts[0]), parts[1], parts[2], parts[3], parts[4]});
  }
  return out;
}

// Rows keep their file order, which matters because CheckFolderEnumerations compares values in
// that order.
std::vector<GoldenEnumValue> ReadGoldenEnums(const std::string& path) {
  std::vector<GoldenEnumValue> out;
  for (const auto& line : ReadLines(path)) {
    const auto parts = SplitTabs(line);
    if (parts.size() != 3) {
      ADD_FAILURE() << "bad line in " << path << ": " << line;
      continue;
    }
    out.push_back({parts[0], std::stoll(parts[1]), parts[2]});
  }
  return out;
}

// Goes from the registry to the golden table, so a golden row that nobody registered is not
// noticed here; CheckFolderRowsRegistered looks in that other direction.
void CheckRegisteredTypesAreGolden(const std::vector<GoldenType>& golden) {
  std::map<std::string, GoldenType> byName;
  for (const auto& row : golden) byName[row.Name] = row;
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  const auto& family = ModelFormatter::Family();
  ASSERT_NE(family, nullptr) << "the model family is not registered";
  std::set<std::string> keys;
  int lastRow = 0;
  for (const auto& info : family->TypeInfos()) {
    const std::string name = ShortName(info->Type());
    SCOPED_TRACE(name);
    const auto it = byName.find(name);
    if (it == byName.end()) {
      ADD_FAILURE() << "not a type of the model family";
      continue;
    }
    const GoldenType& row = it->second;
    // Rows must rise strictly but may leave gaps: 3, 5, 9 passes, while 5 followed by 3 fails.
    // Starting from 0, the first row must be at least 1.
    EXPECT_GT(row.Row, lastRow) << "registered out of row order";
    lastRow = row.Row;
    EXPECT_EQ(info->Key(), row.Key);
    // A missing key becomes an empty string, which then fails the pattern instead of throwing.
    const std::string key = info->Key().value_or("");
    EXPECT_TRUE(std::regex_match(key, guid));
    EXPECT_TRUE(keys.insert(key).second) << "key given twice";
    EXPECT_EQ(info->IsEnum(), row.Kind == "enumeration");
    EXPECT_EQ(info->IsClass(), row.Kind == "class");
    EXPECT_EQ(info->GetName(), "Vavovi.Model." + name);
    EXPECT_EQ(std::string(info->Type().FullName()), "Vavovi.Model." + name);
    EXPECT_EQ(info->Family(), family.get());
    // Lookup by type, by full name and by key must all lead to the very same TypeInfo object,
    // hence the pointer comparisons.
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(&info->Type()), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("Vavovi.Model." + name), info.get());
    EXPECT_EQ(Vessa::ObjectType::GetTypeInfo(row.Key), info.get());
  }
}

void CheckFolderRowsRegistered(const std::vector<GoldenType>& golden, std::string_view folder) {
  int rows = 0;
  for (const auto& row : golden) {
    if (row.Folder != folder) continue;
    ++rows;
    Vessa::TypeInfo* info = Vessa::ObjectType::GetTypeInfo(row.Key);
    if (info == nullptr) {
      ADD_FAILURE() << row.Name << " (row " << row.Row << ") is not registered";
      continue;
    }
    EXPECT_EQ(ShortName(info->Type()), row.Name) << "row " << row.Row;
    EXPECT_EQ(info->Family(), ModelFormatter::Family().get()) << row.Name;
  }
  // Without this a misspelled folder would match no row and pass with nothing checked.
  EXPECT_GT(rows, 0) << "no golden row names the folder " << folder;
}

// Comparing whole sets catches both a class of the folder that was not listed and a listed name
// that is no class of it.
void CheckListedRecords(const std::vector<GoldenType>& golden, std::string_view folder,
                        const std::set<std::string>& listed) {
  std::set<std::string> expected;
  for (const auto& row : golden)
    if (row.Folder == folder && row.Kind == "class") expected.insert(row.Name);
  EXPECT_EQ(listed, expected);
}

void CheckFolderEnumerations(const std::vector<GoldenType>& golden, std::string_view folder,
                             const std::vector<GoldenEnumValue>& names) {
  std::map<std::string, std::vector<std::pair<std::int64_t, std::string>>> expected;
  for (const auto& v : names) expected[v.Enum].push_back({v.Value, v.Name});
  std::set<std::string> folderEnums;
  for (const auto& row : golden) {
    if (row.Folder != folder || row.Kind != "enumeration") continue;
    folderEnums.insert(row.Name);
    SCOPED_TRACE(row.Name);
    Vessa::TypeInfo* info = Vessa::ObjectType::GetTypeInfo(row.Key);
    if (info == nullptr || !info->IsEnum()) {
      ADD_FAILURE() << "not registered as an enumeration";
      continue;
    }
    const Vessa::Type& type = info->Type();
    const auto want = expected.find(row.Name);
    if (want == expected.end()) {
      ADD_FAILURE() << "no golden value names";
      continue;
    }
    std::vector<std::pair<std::int64_t, std::string>> actual;
    for (const auto& v : type.EnumValues()) actual.push_back({v.Value, std::string(v.Name)});
    // Compares the vectors whole, so values, names and their order must all match.
    EXPECT_EQ(actual, want->second);

    // The front exists because a name enters the map only together with its first value.
    std::int64_t lowest = want->second.front().first;
    std::set<std::string> all;
    for (const auto& [value, name] : want->second) {
      lowest = std::min(lowest, value);
      all.insert(name);
    }
    auto read = [&](const std::string& text) -> std::int64_t {
      const Vessa::Boxed b = Vessa::ObjectType::ParseEnumString(type, text);
      const auto* e = b.TryGetEnum();
      EXPECT_NE(e, nullptr) << '"' << text << '"';
      if (e) {
        EXPECT_EQ(e->EnumType, &type) << '"' << text << '"';
      }
      // The -1 only lets the test continue; the failure has already been recorded above.
      return e ? e->Value : -1;
    };
    for (const auto& [value, name] : want->second) {
      EXPECT_EQ(Vessa::ObjectType::EnumToString(type, value), name);
      EXPECT_EQ(read(name), value) << name;
      EXPECT_EQ(read(std::to_string(value)), value) << "decimal " << value;
      // Swaps the case of each letter, so "Red" becomes "rED", which must be treated as an unknown
      // name. The check is skipped when the swapped spelling is itself a name, as with a pair "A"
      // and "a".
      std::string other = name;
      for (char& c : other) c = std::islower(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c))
                                                                             : static_cast<char>(std::tolower(c));
      if (!all.contains(other)) {
        EXPECT_EQ(read(other), lowest) << "names are case-sensitive: " << other;
      }
    }
    // A number without a name is written as its decimal text and read back unchanged. This relies
    // on no enumeration of the folder declaring 977, which would be written as its name.
    EXPECT_EQ(Vessa::ObjectType::EnumToString(type, 977), "977");
    EXPECT_EQ(read("977"), 977);
    EXPECT_EQ(read("NoSuchName"), lowest) << "an unknown name reads as the lowest value";
    EXPECT_EQ(read(""), lowest) << "an empty name reads as the lowest value";
  }
  // The reverse direction: the names passed in may cover only enumerations of this folder, as any
  // other is reported here.
  for (const auto& [name, values] : expected)
    EXPECT_TRUE(folderEnums.contains(name)) << name << " has golden value names but no row of " << folder;
}

void CheckFieldLinesGolden(const std::string& path,
                           const std::vector<std::pair<std::string, std::vector<std::string>>>& listed) {
  std::map<std::string, std::vector<std::string>> golden;
  // The at(0) finds a part because ReadLines returns no empty lines. The whole line is stored, not
  // its columns, so it can be compared with a listed line as text.
  for (const auto& line : ReadLines(path)) golden[SplitTabs(line).at(0)].push_back(line);
  std::set<std::string> seen;
  for (const auto& [name, actual] : listed) {
    seen.insert(name);
    const auto& expected = golden[name];
    // Runs to the longer of the two lists, so extra lines on either side show against "(none)".
    // With three listed fields and two golden ones, field 3 fails that way. A type with no golden
    // rows gets an empty list and fails on each listed field.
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

}  // namespace Vavovi::Model::Conformance
