// The one-pass JSON record read against the field-by-field read: every
// document, however odd, must give the same record or the same error.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "framework/types/data_exception.h"
#include "framework/types/fixture_records_test.h"
#include "framework/types/json_data.h"
#include "framework/types/json_record_reader.h"
#include "framework/types/object_type.h"
#include "framework/types/record_io.h"

namespace Vessa::Fixture {

// Two fields under one wire name: both read the first member of that name.
struct Twins final : RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  NullableString Tail;
  static constexpr auto Fields() {
    return Vessa::FieldList{Field("Same", &Twins::Left), Field("Same", &Twins::Right), Field("Tail", &Twins::Tail)};
  }
};
VESSA_DEFINE_TYPE(Twins, "Fixture.Twins", nullptr)

namespace {

void Register() {
  RegisterFixtureFamily();
  static const bool once = [] {
    RegisterRecordFamily("f1x7u4e0-0000-0000-0000-00000000001a", "Fixture.OnePass", RecordType<Twins>("k-Twins"));
    return true;
  }();
  (void)once;
}

// An error as the caller sees it: its type and message, and those of the
// errors it replaced.
std::string Describe(const std::exception& e) {
  std::string out = std::string(typeid(e).name()) + ": " + e.what();
  if (const auto* d = dynamic_cast<const DataException*>(&e); d && d->InnerException()) {
    try {
      std::rethrow_exception(d->InnerException());
    } catch (const std::exception& inner) {
      out += " <- " + Describe(inner);
    }
  }
  return out;
}

// A read's outcome: the record written back to JSON, or its error.
template <class Read>
std::string Outcome(bool onePass, Read read) {
  const bool before = JsonRecords::OnePassEnabled();
  JsonRecords::SetOnePassEnabled(onePass);
  std::string out;
  try {
    const Boxed value = read();
    JsonDataWriter w;
    ObjectType::WriteObject(&w, value, true);
    out = "value: " + w.ToString().value_or("<nothing>");
  } catch (const std::exception& e) {
    out = "error: " + Describe(e);
  }
  JsonRecords::SetOnePassEnabled(before);
  return out;
}

template <class Read>
void ExpectSameBothWays(const std::string& doc, Read read) {
  const std::string slow = Outcome(false, read);
  const std::string fast = Outcome(true, read);
  EXPECT_EQ(fast, slow) << "document: " << doc;
}

// Record documents read as an AllKinds, straight and type-tagged.
const std::vector<std::string>& RecordDocuments() {
  static const std::vector<std::string> docs = {
      // Well formed, in order and out of it.
      R"({"Flag":true,"Small":7,"Short":-3,"UShort":9,"Count":42,"UCount":4000000000,"Big":-9000000000,)"
      R"("UBig":18446744073709551615,"Ratio":0.5,"Precise":2.25,"Name":"n\u00e9","When":"2024-01-02T03:04:05Z",)"
      R"("Kind":"ClearKind","Mark":"A, C","Nested":{"MagicItemType":"AddStep","Diamond":5},)"
      R"("Prize":{"@type":"k-RewardGold","Gold":3},"Numbers":[1,2],"Names":["a",null],"Times":["01/02/2020 10:00:00"],)"
      R"("Kinds":["ClearOne",2],"Items":[{"Diamond":1},null],"Prizes":[{"@type":"k-RewardCard","CardKey":"c"}],)"
      R"("Doubles":[1.5],"Flags":[true,0]})",
      R"({"Flags":[false],"Name":"z","Count":1,"Flag":true,"Kind":"AddStep","Small":2})",
      // Nothing, and roots that are no object.
      "{}", "5", "\"text\"", "null", "[]", "[{\"Count\":1}]", "true",
      // Unknown, duplicate and null members.
      R"({"Unknown":1,"count":2,"Count ":3,"Count":4,"Other":{"Count":5}})",
      R"({"Count":1,"Count":2})", R"({"Count":null,"Count":3})", R"({"Count":"x","Count":3})",
      R"({"Name":"a","Name":"b","Kind":"ClearOne","Kind":"AddStep"})",
      R"({"Flag":null,"Small":null,"Short":null,"UShort":null,"Count":null,"UCount":null,"Big":null,"UBig":null,)"
      R"("Ratio":null,"Precise":null,"Name":null,"When":null,"Kind":null,"Mark":null,"Nested":null,"Prize":null,)"
      R"("Numbers":null,"Names":null,"Times":null,"Kinds":null,"Items":null,"Prizes":null,"Doubles":null,"Flags":null})",
      // Members whose names need unescaping.
      R"({"\u0043ount":5,"Na\u006de":"x"})",
      // Wrong JSON kinds.
      R"({"Count":"12"})", R"({"Count":" 12 "})", R"({"Count":"x"})", R"({"Count":true})", R"({"Count":{}})",
      R"({"Count":[1]})", R"({"Flag":"yes"})", R"({"Flag":"true"})", R"({"Flag":2.5})", R"({"Flag":"0"})",
      R"({"Flag":[]})", R"({"Flag":{}})", R"({"Name":5})", R"({"Name":-2.5e3})", R"({"Name":true})",
      R"({"Name":{"a":[1,2]}})", R"({"Name":[]})", R"({"When":5})", R"({"When":"garbage"})",
      R"({"When":"2024-13-40"})", R"({"When":"2026-07-01T12:00:00+02:00"})",
      R"({"When":"0001-01-01T00:30:00+01:00"})", R"({"Times":["2026-07-01T12:00:00-05:30"]})", R"({"When":{}})", R"({"Ratio":"1.5"})", R"({"Ratio":"x"})", R"({"Ratio":{}})",
      R"({"Precise":true})", R"({"Nested":5})", R"({"Nested":"x"})", R"({"Nested":[]})", R"({"Nested":{"Diamond":"x"}})",
      R"({"Prize":5})", R"({"Prize":{"Gold":3}})", R"({"Prize":{"@type":"nope","Gold":3}})",
      R"({"Prize":{"@type":"k-RewardGold","Gold":"x"}})", R"({"Numbers":5})", R"({"Numbers":{}})",
      R"({"Numbers":[1,"2",null,true]})", R"({"Numbers":[1,"x"]})", R"({"Items":[{"Diamond":1},null,5,[]]})",
      R"({"Kinds":["Nope",99,null]})",
      // Numbers at and past the edges of their kinds.
      R"({"Small":255,"Short":-32768,"UShort":65535,"Count":-2147483648,"UCount":4294967295})",
      R"({"Small":256})", R"({"Small":-1})", R"({"Short":32768})", R"({"UShort":-1})", R"({"Count":2147483648})",
      R"({"UCount":-1})", R"({"Big":9223372036854775808})", R"({"Big":-9223372036854775808})", R"({"UBig":-1})",
      R"({"UBig":"18446744073709551616"})", R"({"Count":2.5})", R"({"Count":3.5})", R"({"Count":-2.5})",
      R"({"Count":1e300})", R"({"Count":"NaN"})", R"({"Ratio":1e300})", R"({"Ratio":"NaN"})",
      R"({"Precise":"-Infinity"})", R"({"Precise":1e-320})",
      // Enumerations by name, number and neither.
      R"({"Kind":"ClearKind"})", R"({"Kind":"Nope"})", R"({"Kind":3})", R"({"Kind":"3"})", R"({"Kind":99})",
      R"({"Kind":-1})", R"({"Kind":""})", R"({"Kind":" AddStep "})", R"({"Kind":true})", R"({"Kind":2.5})",
      R"({"Kind":{}})", R"({"Mark":"A,C"})", R"({"Mark":"A, Nope"})", R"({"Mark":"A,"})", R"({"Mark":7})",
      R"({"Mark":"99999999999"})",
      // Two failing fields: the first in declaration order is the one reported.
      R"({"Small":999,"Count":"x"})", R"({"Count":"x","Small":999})", R"({"Nested":{"Diamond":"x"},"Flag":"x"})",
      // Nesting: within the cap, and past it.
      Nest("Nested", 1), "{\"Nested\":" + Nest("Diamond", 3) + "}",
  };
  return docs;
}

class OnePassRead : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override { Register(); }
};

TEST_P(OnePassRead, RecordMatchesTheFieldByFieldRead) {
  const std::string& doc = GetParam();
  ExpectSameBothWays(doc, [&] {
    JsonDataReader r(doc);
    return RecordRegistration<AllKinds>::Info->Read(&r);
  });
}

TEST_P(OnePassRead, TypeTaggedMatchesTheFieldByFieldRead) {
  std::string doc = GetParam();
  // The same members behind a type tag (and the document itself, tagless).
  if (!doc.empty() && doc.front() == '{' && doc != "{}") doc = "{\"@type\":\"k-AllKinds\"," + doc.substr(1);
  ExpectSameBothWays(doc, [&] {
    auto r = JsonDataReader::Create(doc);
    return ObjectType::ReadObject(r.get());
  });
}

INSTANTIATE_TEST_SUITE_P(Documents, OnePassRead, ::testing::ValuesIn(RecordDocuments()));

TEST(OnePassReadDepth, ChainsWithinAndPastTheCapMatch) {
  Register();
  for (int depth : {1, 2, 50, 126, 127, 128, 129, 200, 600}) {
    const std::string doc = Nest("Next", depth);
    ExpectSameBothWays(doc, [&] {
      JsonDataReader r(doc);
      return RecordRegistration<Chain>::Info->Read(&r);
    });
  }
}

TEST(OnePassReadNames, FieldsSharingANameBothReadItsFirstMember) {
  Register();
  for (const std::string doc : {R"({"Same":1,"Tail":"t"})", R"({"Tail":"t","Same":2,"Same":3})", R"({})"}) {
    ExpectSameBothWays(doc, [&] {
      JsonDataReader r(doc);
      return RecordRegistration<Twins>::Info->Read(&r);
    });
  }
  JsonDataReader r(R"({"Same":2,"Same":3})");
  auto twins = RecordRegistration<Twins>::Info->Read(&r).GetRef<Twins>();
  EXPECT_EQ(twins->Left, 2);
  EXPECT_EQ(twins->Right, 2);
}

// Regression: a date text with an offset from UTC read as the zero date
// through both read paths. An offset gives the instant, as UTC; an instant
// outside the range of date-times is the reader's format error.
TEST(JsonDates, OffsetsGiveTheInstantAndNeverTheZeroDate) {
  Register();
  struct Case {
    const char* text;
    std::int64_t ticks;  // -1: a format error
    DateTimeKind kind;
  };
  const auto at = [](int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms).Ticks();
  };
  const Case cases[] = {
      {"2026-07-01T12:00:00+02:00", at(2026, 7, 1, 10, 0), DateTimeKind::Utc},
      {"2026-07-01T12:00:00-05:30", at(2026, 7, 1, 17, 30), DateTimeKind::Utc},
      {"2026-07-01T12:00:00.25+0100", at(2026, 7, 1, 11, 0, 0, 250), DateTimeKind::Utc},
      {"2026-07-01T01:00:00+02", at(2026, 6, 30, 23, 0), DateTimeKind::Utc},
      {"2026-07-01T12:00:00+14:00", at(2026, 6, 30, 22, 0), DateTimeKind::Utc},
      {"2026-07-01T12:00:00+00:00", at(2026, 7, 1, 12, 0), DateTimeKind::Utc},
      {"2026-07-01T12:00:00Z", at(2026, 7, 1, 12, 0), DateTimeKind::Utc},
      {"2026-07-01T12:00:00", at(2026, 7, 1, 12, 0), DateTimeKind::Unspecified},
      {"0001-01-01T00:30:00+01:00", -1, DateTimeKind::Unspecified},
      {"9999-12-31T23:30:00-01:00", -1, DateTimeKind::Unspecified},
      // Not an offset: no date at all, as for any text that does not parse.
      {"2026-07-01T12:00:00+14:30", 0, DateTimeKind::Unspecified},
      {"2026-07-01T12:00:00+02:0", 0, DateTimeKind::Unspecified},
      {"2026-07-01T12:00:00+02:00x", 0, DateTimeKind::Unspecified},
      {"2026-07-01T12:00:00Z+02:00", 0, DateTimeKind::Unspecified},
  };
  for (const Case& c : cases) {
    const std::string doc = std::string(R"({"When":")") + c.text + "\"}";
    JsonDataReader node(doc);
    if (c.ticks < 0) {
      EXPECT_THROW(node.Node("When").ReadDateTime(), FormatException) << c.text;
    } else {
      const DateTime read = node.Node("When").ReadDateTime();
      EXPECT_EQ(read.Ticks(), c.ticks) << c.text;
      EXPECT_EQ(read.Kind(), c.kind) << c.text;
    }
    for (const bool onePass : {false, true}) {
      const bool before = JsonRecords::OnePassEnabled();
      JsonRecords::SetOnePassEnabled(onePass);
      JsonDataReader r(doc);
      if (c.ticks < 0) {
        EXPECT_THROW(RecordRegistration<AllKinds>::Info->Read(&r), FormatException) << c.text << " " << onePass;
      } else {
        const DateTime read = RecordRegistration<AllKinds>::Info->Read(&r).GetRef<AllKinds>()->When;
        EXPECT_EQ(read.Ticks(), c.ticks) << c.text << " " << onePass;
        EXPECT_EQ(read.Kind(), c.kind) << c.text << " " << onePass;
      }
      JsonRecords::SetOnePassEnabled(before);
    }
  }
}

}  // namespace
}  // namespace Vessa::Fixture
