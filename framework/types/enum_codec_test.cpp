// Enumeration fields in the binary encoding: the name written straight from
// the table and the name matched in place must give the bytes and values of
// the general text forms, for the fixture family, for a table whose names
// the general parse reads otherwise, and for any text a stream may hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/enum_codec_checks_test.h"
#include "framework/types/fixture_records_test.h"
#include "framework/types/record_io.h"

namespace Vessa::Fixture {

// Names the exact match must leave to the general parse: blanks inside
// and around, a comma, a non-ASCII letter, a number, and the empty name.
enum class OddNames : std::int32_t { Plain = 0, TwoWords = 1, Lead = 2, Listed = 3, Accented = 4, Number = 5, Empty = 6 };

}  // namespace Vessa::Fixture

VESSA_DECLARE_ENUM(Vessa::Fixture::OddNames)

namespace Vessa::Fixture {
namespace {

constexpr EnumValueName kOddNames[] = {{"Plain", 0},        {"Two Words", 1}, {" Lead", 2}, {"A,B", 3},
                                       {"Caf\xC3\xA9", 4}, {"7", 5},         {"", 6}};

}  // namespace

struct OddRecord final : RootObject {
  VESSA_DECLARE_TYPE()
  OddNames Name{};
  Marks Mark{};
  std::int32_t After = 0;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("Name", &OddRecord::Name), Field("Mark", &OddRecord::Mark),
                            Field("After", &OddRecord::After)};
  }
};

}  // namespace Vessa::Fixture

VESSA_DEFINE_ENUM(Vessa::Fixture::OddNames, "Fixture.OddNames", Vessa::Fixture::kOddNames)

namespace Vessa::Fixture {

VESSA_DEFINE_TYPE(OddRecord, "Fixture.OddRecord", nullptr)

namespace {

void RegisterOddFamily() {
  RegisterFixtureFamily();
  static const bool once = [] {
    RegisterRecordFamily("f1x7u4e0-0000-0000-0000-00000000odd1", "Fixture.OddFamily",
                         EnumType<OddNames>("k-OddNames"), RecordType<OddRecord>("k-OddRecord"));
    return true;
  }();
  (void)once;
}

std::vector<std::uint8_t> Text(std::string_view text) {
  BinaryDataWriter w;
  w.WriteString(std::string(text));
  return w.ToBytes();
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<std::uint8_t> kPresent = {0x01};
const std::vector<std::uint8_t> kAfter = {0x2A, 0x00, 0x00, 0x00};  // 42

TEST(EnumCodec, RegisteredEnumerationsMatchTheGeneralForms) {
  RegisterOddFamily();
  EnumCodecChecks::CheckRegisteredEnumCodecs();
}

TEST(EnumCodec, WritesTheFamilysBytes) {
  RegisterOddFamily();
  struct Case {
    OddNames Name;
    Marks Mark;
    std::string_view NameText, MarkText;
  };
  const Case cases[] = {
      {OddNames::Plain, Marks::None, "Plain", "None"},
      {OddNames::TwoWords, Marks::A, "Two Words", "A"},
      {OddNames::Listed, static_cast<Marks>(5), "A,B", "A, C"},
      {OddNames::Empty, static_cast<Marks>(7), "", "A, B, C"},
      {static_cast<OddNames>(9), static_cast<Marks>(8), "9", "8"},  // unnamed values as numbers
      {static_cast<OddNames>(-3), static_cast<Marks>(9), "-3", "9"},
  };
  for (const Case& c : cases) {
    auto r = std::make_shared<OddRecord>();
    r->Name = c.Name;
    r->Mark = c.Mark;
    r->After = 42;
    BinaryDataWriter w;
    RecordRegistration<OddRecord>::Info->Write(&w, Boxed(r));
    EXPECT_EQ(w.ToBytes(), Concat({kPresent, Text(c.NameText), Text(c.MarkText), kAfter})) << c.NameText;
  }
}

// Every text reads as the general parse reads the text ReadString gives,
// and the field takes exactly its bytes: the next field still reads 42.
TEST(EnumCodec, AFieldReadsAnyTextAsTheGeneralParse) {
  RegisterOddFamily();
  const Type& names = TypeOf<OddNames>();
  const Type& marks = TypeOf<Marks>();
  std::vector<std::string> texts = EnumCodecChecks::OddTexts(names);
  for (const std::string& t : EnumCodecChecks::OddTexts(marks)) texts.push_back(t);
  for (const char* t : {"Two Words", " Lead", "A,B", "Caf\xC3\xA9", "Caf\xE9", "7", "", "A, C", "C,A", "A,,B",
                        "Two  Words", "B, 2", "None, A"})
    texts.emplace_back(t);
  for (const std::string& text : texts) {
    const auto bytes = Concat({kPresent, Text(text), Text(text), kAfter});
    BinaryDataReader r(bytes);
    const auto read = RecordRegistration<OddRecord>::Info->Read(&r).GetRef<OddRecord>();
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(static_cast<std::int64_t>(read->Name),
              EnumCodecChecks::ParsedValue(names, EnumRegistration<OddNames>::Info, text))
        << '"' << text << '"';
    EXPECT_EQ(static_cast<std::int64_t>(read->Mark), EnumCodecChecks::ParsedValue(marks, EnumRegistration<Marks>::Info, text))
        << '"' << text << '"';
    EXPECT_EQ(read->After, 42) << '"' << text << '"';
    EXPECT_EQ(r.Offset(), static_cast<std::int32_t>(bytes.size()));
  }
}

// A name that does not fit what is left fails as ReadString fails.
TEST(EnumCodec, ATruncatedNameFailsAsATextDoes) {
  RegisterOddFamily();
  const std::vector<std::vector<std::uint8_t>> streams = {
      {0x01, 0x05, 0x00, 'P', 'l'},                    // length past the end
      {0x01, 0x05},                                    // half a length
      {0x01, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF},      // negative long length
      {0x01, 0xFF, 0xFF, 0x10, 0x00, 0x00, 0x00, 'P'}, // long length past the end
      {0x01},                                          // no name at all
  };
  for (const auto& s : streams) {
    std::string expected;
    try {
      BinaryDataReader text(std::span<const std::uint8_t>(s).subspan(1));
      (void)text.ReadString();
      FAIL() << "the text reads";
    } catch (const ArgumentException& e) {
      expected = e.ParamName();
    }
    BinaryDataReader r(s);
    try {
      (void)RecordRegistration<OddRecord>::Info->Read(&r);
      ADD_FAILURE() << "the record reads";
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), expected);
    }
  }
}

// The codec's lookup over tables the families do not have: names and values
// given twice, values far apart or negative, long names alike at both ends,
// every short length, a table too large to place without a second try, and
// names the general parse reads otherwise. Each answers as a walk of the
// table in order would.
TEST(EnumCodec, TheLookupAnswersAsTheTableInOrder) {
  static constexpr EnumValueName kTwice[] = {{"A", 1}, {"B", 1}, {"A", 2}, {"Cc", 3}};
  static constexpr EnumValueName kApart[] = {{"Neg", -5}, {"Big", 1LL << 40}, {"Mid", 300}, {"Zero", 0}, {"Low", -5}};
  static constexpr EnumValueName kLong[] = {{"SameStartOneMiddle_SameEnd!", 0},
                                            {"SameStartTwoMiddle_SameEnd!", 1},
                                            {"SameStart_SameEnd!", 2},
                                            {"Exactly16Letters", 3},
                                            {"Exactly17Letters!", 4}};
  static constexpr EnumValueName kLengths[] = {{"a", 0},        {"ab", 1},        {"abc", 2},
                                               {"abcd", 3},     {"abcdefg", 4},   {"abcdefgh", 5},
                                               {"abcdefghi", 6}, {"abcdefghijklmno", 7}, {"abcdefghijklmnop", 8}};
  static constexpr EnumValueName kOdd[] = {{"Plain", 0}, {"Two Words", 1}, {" Lead", 2}, {"A,B", 3},
                                           {"Caf\xC3\xA9", 4}, {"", 5}};
  // No plain name at all: nothing to place, so nothing may be probed.
  static constexpr EnumValueName kUnplain[] = {{" Lead", 0}, {"A,B", 1}};
  // Held apart first: the table's views must not move.
  std::vector<std::string> manyNames;
  for (int i = 0; i < 300; ++i) manyNames.push_back("Value" + std::to_string(i));
  std::vector<EnumValueName> kMany;
  for (int i = 0; i < 300; ++i) kMany.push_back({manyNames[static_cast<std::size_t>(i)], 3LL * i});
  struct Case {
    const char* Label;
    std::span<const EnumValueName> Table;
    std::vector<std::string> Misses;  // texts that are none of the plain names
  };
  const Case cases[] = {
      // Longer than every name: up to the keyed length, and past it.
      {"twice", kTwice, {"a", "AB", "C", "c", " A", "ABC", "AAAAAAAAAAAAAAAAA"}},
      {"apart", kApart, {"neg", "Mi", "Midd"}},
      {"long",
       kLong,
       {"SameStartTreMiddle_SameEnd!", "SameStartOneMiddle_SameEnd", "Exactly16Letter", "Exactly17Letters?",
        "SameStartOneMiddle_SameEnd!!"}},
      {"lengths", kLengths, {"b", "ba", "abd", "abce", "abcdefgx", "xbcdefgh", "abcdefghij", "abcdefghijklmnoq"}},
      {"odd", kOdd, {" Lead", "A,B", "Caf\xC3\xA9", "", "Lead", "A"}},
      {"unplain", kUnplain, {" Lead", "A,B", "", "A", "Lead", "AAAAAAAAAAAAAAAAA"}},
      {"many", kMany, {"Value300", "Value", "value1", "Value01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const Internal::EnumNames names(c.Table);
    for (const EnumValueName& v : c.Table) {
      // The first name of the value, and the first value of the name.
      const EnumValueName* firstOfValue = nullptr;
      const EnumValueName* firstOfName = nullptr;
      for (const EnumValueName& w : c.Table) {
        if (firstOfValue == nullptr && w.Value == v.Value) firstOfValue = &w;
        if (firstOfName == nullptr && w.Name == v.Name) firstOfName = &w;
      }
      const std::string_view* name = names.NameOf(v.Value);
      ASSERT_NE(name, nullptr) << v.Value;
      EXPECT_EQ(*name, firstOfValue->Name);
      const std::int64_t* value = names.ExactValueOf(v.Name);
      if (Internal::IsPlainEnumName(v.Name)) {
        ASSERT_NE(value, nullptr) << v.Name;
        EXPECT_EQ(*value, firstOfName->Value) << v.Name;
      } else {
        EXPECT_EQ(value, nullptr) << '"' << v.Name << '"';
      }
    }
    for (const std::string& miss : c.Misses) EXPECT_EQ(names.ExactValueOf(miss), nullptr) << '"' << miss << '"';
    // 0 is a hole inside the array of "twice", 2 one between the values of "many".
    for (const std::int64_t unnamed : {-1LL, 0LL, 2LL, 1LL << 41, 255LL, 256LL, 301LL, 899LL}) {
      bool named = false;
      for (const EnumValueName& v : c.Table) named = named || v.Value == unnamed;
      if (!named) {
        EXPECT_EQ(names.NameOf(unnamed), nullptr) << unnamed;
      }
    }
  }
  const Internal::EnumNames none(std::span<const EnumValueName>{});
  EXPECT_EQ(none.NameOf(0), nullptr);
  EXPECT_EQ(none.ExactValueOf("A"), nullptr);
  EXPECT_EQ(none.ExactValueOf(""), nullptr);
}

}  // namespace
}  // namespace Vessa::Fixture
