// The record operations over the fixture family: round trips in the three
// encodings and through type-tagged objects, clone, equality, exchange and
// property access.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/data_exception.h"
#include "framework/types/fixture_records_test.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "framework/types/record_io.h"

namespace Vessa::Fixture {
namespace {

// Registers the fixture family before it follows the static pointer, so a test can start with
// Info<T>() and needs no set-up of its own. It is called repeatedly, even within a single test, so
// the registration has to stand being asked for again.
template <class T>
ClassTypeInfo& Info() {
  RegisterFixtureFamily();
  return *RecordRegistration<T>::Info;
}

std::shared_ptr<MagicItemDiamondConsume> Consume(MagicItemTypes t, std::int32_t d) {
  auto c = std::make_shared<MagicItemDiamondConsume>();
  c->MagicItemType = t;
  c->Diamond = d;
  return c;
}

// Builds a new object graph on each call. Tests change one result and compare it with another
// Full(), which works only while no nested record or list element is shared between calls. Several
// tests also rely on positions and values in here: Items[0] holds 1 diamond, Items[2] and
// Prizes[1] are null, Flags[1] is false.
std::shared_ptr<AllKinds> Full() {
  RegisterFixtureFamily();
  auto r = std::make_shared<AllKinds>();
  r->Flag = true;
  r->Small = 200;
  r->Short = -12345;
  r->UShort = 54321;
  r->Count = -7;
  // Above the largest signed 32-bit value, 2147483647, so an encoding that passes it through a
  // signed integer gives back another number.
  r->UCount = 4000000000u;
  r->Big = -9000000000000000000LL;
  r->UBig = std::numeric_limits<std::uint64_t>::max();
  // Neither 0.1f nor a third has an exact binary form; a text encoding has to write enough digits
  // for the same bits to come back, as equality here has no tolerance.
  r->Ratio = 0.1f;
  r->Precise = 1.0 / 3.0;
  // A two-byte UTF-8 letter, quotation marks and a line break: the text needs escaping in JSON,
  // and its length in bytes differs from its length in letters.
  r->Name = "caf\xC3\xA9 \"quoted\"\n";
  r->When = DateTime(637134336000000000LL + 123456789);  // 2020-01-01 00:00:12.3456789
  r->Kind = MagicItemTypes::AddStep;
  r->Mark = static_cast<Marks>(5);  // A, C
  r->Nested = Consume(MagicItemTypes::ClearCross, 30);
  auto card = std::make_shared<RewardCard>();
  card->CardKey = "card-1";
  card->Count = 2;
  r->Prize = card;
  r->Numbers = {1, -2, 3};
  // The empty text in the middle is not a null: it has to come back empty from each encoding, also
  // from JSON, which keeps the two apart.
  r->Names = {"a", "", "b"};
  r->Times = {DateTime(2001, 2, 3, 4, 5, 6), DateTime()};
  r->Kinds = {MagicItemTypes::ClearOne, MagicItemTypes::ClearStick};
  r->Items = {Consume(MagicItemTypes::ClearOne, 1), Consume(MagicItemTypes::ClearKind, 2), nullptr,
              Consume(MagicItemTypes::AddStep, 3)};
  auto gold = std::make_shared<RewardGold>();
  gold->Gold = 99;
  r->Prizes = {gold, nullptr, std::make_shared<RewardCard>()};
  r->Doubles = {0.5, -1e300, 123456.789};
  r->Flags = {true, false, true};
  return r;
}

// Puts a null text in three different places: a plain field, a list element and a member of a
// record held through its base class. The static cast relies on Full() storing a RewardCard in
// Prize.
std::shared_ptr<AllKinds> WithNullTexts() {
  auto r = Full();
  r->Name = std::nullopt;
  r->Names = {std::nullopt, "x"};
  std::static_pointer_cast<RewardCard>(r->Prize)->CardKey = std::nullopt;
  return r;
}

// A record with its member defaults only: null nested records and empty lists. The registration is
// still needed, as callers hand the result straight to ObjectType.
std::shared_ptr<AllKinds> Empty() {
  RegisterFixtureFamily();
  return std::make_shared<AllKinds>();
}

// One row of the encoding table: how to write and read back a value, and what is lost on the way.
// Expected() applies these losses to the source, so a wrong flag here fails the round trips just
// as a wrong encoder would.
struct Encoding {
  const char* Name;
  // Writes the value as a present record and reads it back.
  std::function<Boxed(ClassTypeInfo&, const Boxed&)> Record;
  // Writes it type-tagged; reads it back with ReadObject or TryReadObject.
  std::function<Boxed(const Boxed&, bool tryRead)> Tagged;
  // What survives the encoding: null texts, and date-times finer than it keeps.
  bool NullTextBecomesEmpty;
  // Date-times are cut down to a multiple of this; 1 means that nothing is lost. A tick is 100
  // nanoseconds, so a second is 10,000,000 of them and a millisecond 10,000.
  std::int64_t DateGrain;  // ticks
};

// Lets one test body drive both readers. The check is an EXPECT because the ASSERT macros return
// without a value and cannot stand in a function that returns one; after a failed read the caller
// gets whatever `obj` holds, and its own comparison reports the rest.
Boxed TryOrRead(IDataReader* r, bool tryRead) {
  if (!tryRead) return ObjectType::ReadObject(r);
  NullableString name;
  Boxed obj;
  bool isArray = false;
  EXPECT_TRUE(ObjectType::TryReadObject(r, name, obj, isArray));
  return obj;
}

// The round trips pick a row by its index, and the suite's instantiation lists the indices 0 to 2
// by hand: a new row is run there only once its index is added. The tests that loop over the table
// pick it up by themselves.
const Encoding kEncodings[] = {
    {"binary",
     [](ClassTypeInfo& info, const Boxed& v) {
       BinaryDataWriter w;
       info.Write(&w, v);
       const auto bytes = w.ToBytes();
       BinaryDataReader r(bytes);
       Boxed out = info.Read(&r);
       // Binary data has no member names to resynchronise on, so a reader that takes too few bytes
       // could still return a plausible record. Nothing left over shows that reading and writing
       // agree on the length.
       EXPECT_EQ(r.Rest(), 0);
       return out;
     },
     [](const Boxed& v, bool tryRead) {
       BinaryDataWriter w;
       ObjectType::WriteObject(&w, v);
       const auto bytes = w.ToBytes();
       BinaryDataReader r(bytes);
       Boxed out = TryOrRead(&r, tryRead);
       EXPECT_EQ(r.Rest(), 0);
       return out;
     },
     true, 1},
    {"json",
     [](ClassTypeInfo& info, const Boxed& v) {
       JsonDataWriter w;
       info.Write(&w, v);
       // ToString() gives an optional text. If it holds none, the JSON literal null takes its
       // place, so the reader is still given a complete document.
       JsonDataReader r(w.ToString().value_or("null"));
       return info.Read(&r);
     },
     [](const Boxed& v, bool tryRead) {
       JsonDataWriter w;
       ObjectType::WriteObject(&w, v);
       JsonDataReader r(w.ToString().value_or("null"));
       return TryOrRead(&r, tryRead);
     },
     false, TimeSpan::TicksPerSecond},
    {"bson",
     [](ClassTypeInfo& info, const Boxed& v) {
       BsonDataWriter w;
       info.Write(&w, v);
       BsonDataReader r(w.ToBytes());
       return info.Read(&r);
     },
     [](const Boxed& v, bool tryRead) {
       BsonDataWriter w;
       ObjectType::WriteObject(&w, v);
       BsonDataReader r(w.ToBytes());
       return TryOrRead(&r, tryRead);
     },
     true, TimeSpan::TicksPerMillisecond},
};

// Cuts towards zero, never to the nearest. The 12.3456789 seconds in Full() leave a remainder of
// 3456789 ticks by the second and 6789 by the millisecond, so JSON is expected to give 12 seconds
// and BSON 12.345. A default date-time has 0 ticks and stays as it is.
DateTime Coarse(DateTime d, std::int64_t grain) { return DateTime(d.Ticks() - d.Ticks() % grain); }

// The record as the encoding gives it back.
std::shared_ptr<AllKinds> Expected(const AllKinds& source, const Encoding& e) {
  // make_shared copies only the top record, whose pointers still lead to the source's nested
  // records. The Clone separates those too; without it, the text changes below would write into
  // the source's cards and hide a difference.
  auto x = ObjectType::Clone(std::make_shared<AllKinds>(source));
  auto text = [&](NullableString& s) {
    if (!s && e.NullTextBecomesEmpty) s = std::string();
  };
  text(x->Name);
  for (auto& n : x->Names) text(n);
  // The cast gives null for an empty Prize as well as for a reward of another class, so both are
  // passed over.
  if (auto card = std::dynamic_pointer_cast<RewardCard>(x->Prize)) text(card->CardKey);
  for (auto& p : x->Prizes)
    if (auto card = std::dynamic_pointer_cast<RewardCard>(p)) text(card->CardKey);
  x->When = Coarse(x->When, e.DateGrain);
  for (auto& t : x->Times) t = Coarse(t, e.DateGrain);
  return x;
}

// The names of the fields that differ, for the failure messages.
std::string Differences(const Boxed& a, const Boxed& b) {
  // A box that holds null or another class yields no AllKinds here, which is reported in words,
  // since there are no fields to compare.
  auto x = a.TryGetRef<AllKinds>();
  auto y = b.TryGetRef<AllKinds>();
  if (!x || !y) return "not both records";
  std::string out;
  // ApplyFields passes the whole field table as one argument pack, and the comma fold visits it in
  // table order, comparing each member with the codec of its own type. Both arms of the
  // conditional must be void, hence the casts. If only Ratio and When differ, the result is "Ratio
  // When ", with a trailing space.
  Vessa::ApplyFields([&](const auto&... f) {
    ((FieldCodec<typename std::remove_cvref_t<decltype(f)>::MemberType>::Equals((*x).*f.Member, (*y).*f.Member)
          ? void()
          : void(out += std::string(f.Name) + " ")),
     ...);
  }, AllKinds::Fields());
  return out;
}

// The first number picks the encoding from kEncodings, the second the fixture from kFixtureNames.
class RoundTrip : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Used twice: FixtureNamed() matches these texts to build the record, and the test names end in
// them, so they may hold only letters, digits and underscores.
constexpr const char* kFixtureNames[] = {"full", "nullTexts", "empty"};

// Any name other than the first two gives the empty record, so a new fixture needs its own branch
// here as well as its entry in the array.
std::shared_ptr<AllKinds> FixtureNamed(std::string_view name) {
  if (name == "full") return Full();
  if (name == "nullTexts") return WithNullTexts();
  return Empty();
}

// Compares with what the encoding can keep instead of the source itself: from binary, a null text
// is expected as an empty one, and from JSON a date-time is expected without its fraction of a
// second.
TEST_P(RoundTrip, RecordEqualsWhatTheEncodingKeeps) {
  const Encoding& e = kEncodings[std::get<0>(GetParam())];
  const auto source = FixtureNamed(kFixtureNames[std::get<1>(GetParam())]);
  const Boxed back = e.Record(Info<AllKinds>(), Boxed(source));
  const Boxed expected(Expected(*source, e));
  EXPECT_TRUE(ObjectType::ObjectEquals(back, expected)) << e.Name << ": " << Differences(back, expected);
}

// Here the type comes from the tag in the data instead of from the caller, and the value is
// written anew for each reader, so neither sees a stream the other has used.
TEST_P(RoundTrip, TypeTaggedThroughBothReaders) {
  const Encoding& e = kEncodings[std::get<0>(GetParam())];
  const auto source = FixtureNamed(kFixtureNames[std::get<1>(GetParam())]);
  for (bool tryRead : {false, true}) {
    const Boxed back = e.Tagged(Boxed(source), tryRead);
    const Boxed expected(Expected(*source, e));
    EXPECT_TRUE(ObjectType::ObjectEquals(back, expected))
        << e.Name << " try=" << tryRead << ": " << Differences(back, expected);
  }
}

// Three encodings by three fixtures make nine runs of each test above, named like json_nullTexts.
// The name function reads the same two indices as the tests, so the name shows the row that
// failed.
INSTANTIATE_TEST_SUITE_P(AllEncodings, RoundTrip,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                           return std::string(kEncodings[std::get<0>(info.param)].Name) + "_" +
                                  kFixtureNames[std::get<1>(info.param)];
                         });

// Equality cannot confirm a NaN, since a NaN differs from itself. The two floating fields are
// therefore checked with isnan first, then set to 0 on both sides so that the remaining fields can
// be compared as usual.
TEST(RoundTripNaN, FloatsComeBackNaN) {
  for (const Encoding& e : kEncodings) {
    auto r = Full();
    r->Ratio = std::numeric_limits<float>::quiet_NaN();
    r->Precise = std::numeric_limits<double>::quiet_NaN();
    auto back = e.Record(Info<AllKinds>(), Boxed(r)).GetRef<AllKinds>();
    ASSERT_TRUE(back) << e.Name;
    EXPECT_TRUE(std::isnan(back->Ratio)) << e.Name;
    EXPECT_TRUE(std::isnan(back->Precise)) << e.Name;
    EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(back), Boxed(back))) << "NaN is unequal to itself";
    // Both records have to change, and before Expected() copies `r`; a NaN left on either side
    // would make the comparison fail whatever the other fields hold.
    back->Ratio = r->Ratio = 0;
    back->Precise = r->Precise = 0;
    EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(back), Boxed(Expected(*r, e)))) << e.Name;
  }
}

// Values of every kind, written type-tagged and read back by both readers.
TEST(TypeTagged, EveryKindReadsBackAsWritten) {
  RegisterFixtureFamily();
  const Boxed values[] = {
      Boxed(std::int32_t{5}),
      Boxed(std::string("text")),
      Boxed(true),
      Boxed(std::uint64_t{18446744073709551615ull}),
      Boxed(2.5),
      Boxed(DateTime(2020, 1, 1)),
      Boxed(MagicItemTypes::AddStep),
      Boxed(Consume(MagicItemTypes::ClearOne, 7)),
      Boxed(std::make_shared<Blank>()),
      Boxed(std::make_shared<ObjectList>(&TypeOf<std::int32_t>(),
                                         std::vector<Boxed>{Boxed(std::int32_t{1}), Boxed(std::int32_t{2})})),
      Boxed(std::make_shared<ObjectList>(&TypeOf<std::string>(), std::vector<Boxed>{Boxed("a"), Boxed("b")})),
      Boxed(std::make_shared<ObjectList>(&TypeOf<MagicItemTypes>(),
                                         std::vector<Boxed>{Boxed(MagicItemTypes::AddStep),
                                                            Boxed(MagicItemTypes::ClearKind)})),
      Boxed(std::make_shared<ObjectList>(&TypeOf<MagicItemDiamondConsume>(),
                                         std::vector<Boxed>{Boxed(Consume(MagicItemTypes::AddStep, 1)), Boxed(),
                                                            Boxed(Consume(MagicItemTypes::ClearOne, 2))})),
  };
  for (const Encoding& e : kEncodings) {
    for (const Boxed& v : values) {
      for (bool tryRead : {false, true}) {
        const Boxed back = e.Tagged(v, tryRead);
        const std::string what = std::string(e.Name) + " " + v.ToDebugString() + " try=" + std::to_string(tryRead);
        // Lists are compared piece by piece: the element type, which must come back from the tag,
        // then the length, then the items. The length check ends the test on a mismatch, because
        // the loop indexes both lists with one counter. The empty slot in the last list is matched
        // as null against null.
        if (auto list = v.TryGetRef<ObjectList>()) {
          auto got = back.TryGetRef<ObjectList>();
          ASSERT_TRUE(got) << what;
          EXPECT_EQ(got->ElementType, list->ElementType) << what;
          ASSERT_EQ(got->Items.size(), list->Items.size()) << what;
          for (std::size_t i = 0; i < got->Items.size(); ++i)
            EXPECT_TRUE(ObjectType::ObjectEquals(got->Items[i], list->Items[i])) << what << " [" << i << "]";
        } else if (e.DateGrain > 1 && v.Is<DateTime>()) {
          // The value is midnight, a whole number of seconds, so even JSON's grain of one second
          // loses nothing and the ticks can be compared without Coarse().
          EXPECT_EQ(back.Get<DateTime>().Ticks(), v.Get<DateTime>().Ticks()) << what;
        } else {
          EXPECT_TRUE(ObjectType::ObjectEquals(back, v)) << what << " got " << back.ToDebugString();
        }
      }
    }
    // At the root of a BSON document a null leaves no document at all.
    if (std::string_view(e.Name) != "bson") {
      // A null has no type to name, yet has to read back as null, not fail.
      EXPECT_TRUE(e.Tagged(Boxed(), false).IsNull());
    }
  }
}

// Both values go into one writer, so their bytes run on without a separator. After the tag `int`
// come the four bytes of 5, lowest first; the null adds just the last 0x00.
TEST(TypeTagged, BinaryFormsOfAnIntegerAndANull) {
  BinaryDataWriter w;
  ObjectType::WriteObject(&w, Boxed(std::int32_t{5}));
  ObjectType::WriteObject(&w, Boxed());
  EXPECT_EQ(w.ToBytes(), (std::vector<std::uint8_t>{0x01, 0x03, 'i', 'n', 't', 0x05, 0, 0, 0, 0x00}));
}

TEST(TypeTagged, TagsAreRegisteredNamesAndKeysFindThemToo) {
  RegisterFixtureFamily();
  JsonDataWriter w;
  ObjectType::WriteObject(&w, Boxed(Consume(MagicItemTypes::AddStep, 30)));
  // The exact text fixes more than the values: the tag comes first, the members follow in field
  // order, and the enumeration is written as its name, not its number.
  EXPECT_EQ(*w.ToString(), R"({"@type":"Vavovi.Model.MagicItemDiamondConsume","MagicItemType":"AddStep","Diamond":30})");
  // Writing uses the registered name, but reading also accepts the registration's key as a tag.
  // The values differ from those written above, so a result left over from there could not pass.
  JsonDataReader byKey(R"({"@type":"k-MagicItemDiamondConsume","MagicItemType":"ClearOne","Diamond":4})");
  auto got = ObjectType::ReadObject(&byKey).GetRef<MagicItemDiamondConsume>();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->MagicItemType, MagicItemTypes::ClearOne);
  EXPECT_EQ(got->Diamond, 4);
}

TEST(TypeTagged, Failures) {
  RegisterFixtureFamily();
  {
    JsonDataReader r(R"({"@type":"No.Such.Type"})");
    try {
      ObjectType::ReadObject(&r);
      FAIL();
    } catch (const InvalidOperationException& e) {
      // An unknown name is reported as it stood in the data, and directly, without the
      // DataException that wraps errors from inside the content.
      EXPECT_STREQ(e.what(), "ReadObject failed, type name not found : No.Such.Type.");
    }
    // With the array suffix on the tag, TryReadObject reports the bare name and the suffix
    // separately, and does so even though it finds no such type. `isArray` starts as false so that
    // the check below proves it was set.
    JsonDataReader again(R"({"@type":"No.Such.Type[]"})");
    NullableString name;
    Boxed obj;
    bool isArray = false;
    EXPECT_FALSE(ObjectType::TryReadObject(&again, name, obj, isArray));
    EXPECT_EQ(name, "No.Such.Type");
    EXPECT_TRUE(isArray);
  }
  {
    // A failing read inside the content is wrapped, and the first error kept.
    JsonDataReader r(R"({"@type":"Vavovi.Model.MagicItemDiamondConsume","Diamond":{"x":1}})");
    try {
      ObjectType::ReadObject(&r);
      FAIL();
    } catch (const DataException& e) {
      EXPECT_STREQ(e.what(), "ReadObject failed : Vavovi.Model.MagicItemDiamondConsume");
      // The outer error only names the record being read. The cause, an object where Diamond needs
      // a number, is kept as an exception_ptr, and rethrowing it is the way to learn its type.
      EXPECT_THROW(std::rethrow_exception(e.InnerException()), InvalidCastException);
    }
    JsonDataReader again(R"({"@type":"Vavovi.Model.MagicItemDiamondConsume","Diamond":{"x":1}})");
    NullableString name;
    Boxed obj;
    bool isArray = true;
    EXPECT_FALSE(ObjectType::TryReadObject(&again, name, obj, isArray));
    // The try form reports the same failure by its result and leaves no half-read record behind in
    // `obj`.
    EXPECT_TRUE(obj.IsNull());
  }
  {
    // An empty tag with a hint reads the hint's content; without one, null.
    JsonDataReader r(R"({"Diamond":3})");
    // The hint counts here because the data has no tag of its own; the object is then read as the
    // hinted type, with its members at the top level.
    auto got = ObjectType::ReadObject(&r, &TypeOf<MagicItemDiamondConsume>()).GetRef<MagicItemDiamondConsume>();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Diamond, 3);
    JsonDataReader none(R"({"Diamond":3})");
    EXPECT_TRUE(ObjectType::ReadObject(&none).IsNull());
  }
}

TEST(TypeTagged, UnregisteredTypeCannotBeWritten) {
  BinaryDataWriter w;
  try {
    ObjectType::WriteObject(&w, Boxed::FromValue(std::vector<int>{1}));
    FAIL();
  } catch (const InvalidOperationException& e) {
    // rfind with start position 0 can match only at the very beginning, so this asks whether the
    // message starts with the text. The rest is left open, as it depends on the type.
    EXPECT_EQ(std::string(e.what()).rfind("Type formatter not found : ", 0), 0u);
  }
}

// ---- golden forms ----

TEST(RecordGolden, BinaryMagicItemDiamondConsume) {
  auto& info = Info<MagicItemDiamondConsume>();
  BinaryDataWriter w;
  info.Write(&w, Boxed(Consume(MagicItemTypes::AddStep, 30)));
  // The record's leading 0x01 marks it as present. The enumeration follows as its name, with its
  // length of 7 in front, and 0x1E is 30 as a four-byte integer, lowest byte first. No member
  // names are stored, so the order of the fields is part of the format.
  const std::vector<std::uint8_t> expected{0x01, 0x07, 0x00, 'A', 'd', 'd', 'S', 't', 'e', 'p', 0x1E, 0, 0, 0};
  EXPECT_EQ(w.ToBytes(), expected);
  // Reads the bytes spelled out above instead of the writer's output, so a change made alike in
  // writer and reader is still noticed.
  BinaryDataReader r(expected);
  auto back = info.Read(&r).GetRef<MagicItemDiamondConsume>();
  EXPECT_EQ(back->MagicItemType, MagicItemTypes::AddStep);
  EXPECT_EQ(back->Diamond, 30);
  BinaryDataWriter absent;
  info.Write(&absent, Boxed());
  // A null record is the absent flag alone, with no fields after it.
  EXPECT_EQ(absent.ToBytes(), std::vector<std::uint8_t>{0x00});
}

// A writer that is a binary writer but not exactly one: records take the
// field walk every writer takes, value by value through the interface.
class ValueByValueBinaryWriter : public BinaryDataWriter {};

TEST(RecordGolden, BinaryRecordWriteIsTheValueWritersBytes) {
  // The binary walk stores runs of fixed-width fields at once; each fixture
  // (extremes, null texts, defaults, a NaN and a negative zero) must come
  // out as the value writers write it, whether the record stands alone or
  // behind bytes already written.
  auto odd = Full();
  odd->Ratio = std::numeric_limits<float>::quiet_NaN();
  // Negative zero equals zero in a comparison of numbers; only its sign bit differs, which is why
  // this test compares bytes and not records. The NaN above could not be compared as a number
  // either.
  odd->Precise = -0.0;
  odd->When = DateTime();
  const std::shared_ptr<AllKinds> cases[] = {Full(), WithNullTexts(), Empty(), odd};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The lead moves the record to other offsets: 1 and 255 are odd, so the runs of fixed-width
    // fields then start at places that are not a multiple of their width.
    for (const std::int32_t lead : {0, 1, 255}) {
      BinaryDataWriter fast(1);
      ValueByValueBinaryWriter plain;
      for (std::int32_t b = 0; b < lead; ++b) {
        fast.WriteByte(static_cast<std::uint8_t>(b));
        plain.WriteByte(static_cast<std::uint8_t>(b));
      }
      Info<AllKinds>().Write(&fast, Boxed(cases[i]));
      Info<AllKinds>().Write(&plain, Boxed(cases[i]));
      EXPECT_EQ(fast.ToBytes(), plain.ToBytes()) << "case " << i << ", " << lead << " bytes before";
    }
  }
}

TEST(RecordGolden, BsonMagicItemDiamondConsume) {
  RegisterFixtureFamily();
  BsonDataWriter w;
  ObjectType::WriteObject(&w, Boxed(Consume(MagicItemTypes::AddStep, 30)));
  const auto bytes = w.ToBytes();
  // The size adds up as 4 for the length, 48 for the tag member, 27 for MagicItemType, 13 for
  // Diamond and 1 for the closing zero: 93, which is the 0x5D that opens the document.
  ASSERT_EQ(bytes.size(), 93u);
  // 0x02 introduces a string member: its name ends in a zero byte, then comes a four-byte length
  // that counts the text's own closing zero. The type name has 36 letters, hence 0x25, which is
  // 37.
  std::vector<std::uint8_t> expected{0x5D, 0, 0, 0, 0x02, '@', 't', 'y', 'p', 'e', 0, 0x25, 0, 0, 0};
  for (char c : std::string_view("Vavovi.Model.MagicItemDiamondConsume")) expected.push_back(static_cast<std::uint8_t>(c));
  expected.push_back(0);
  expected.push_back(0x02);
  for (char c : std::string_view("MagicItemType")) expected.push_back(static_cast<std::uint8_t>(c));
  // The first zero ends the member name, 8 is the length of AddStep with its closing zero, and the
  // last byte, 0x10, already belongs to the next member: it marks a 32-bit integer.
  for (int b : {0, 8, 0, 0, 0, int('A'), int('d'), int('d'), int('S'), int('t'), int('e'), int('p'), 0, 0x10}) expected.push_back(static_cast<std::uint8_t>(b));
  for (char c : std::string_view("Diamond")) expected.push_back(static_cast<std::uint8_t>(c));
  // The first zero ends the name Diamond, the next four bytes are 30, and the last zero closes the
  // document.
  for (int b : {0, 0x1E, 0, 0, 0, 0}) expected.push_back(static_cast<std::uint8_t>(b));
  EXPECT_EQ(bytes, expected);
}

// ---- the keyed encodings' stated differences ----

TEST(KeyedEncodings, MissingMembersReadAsDefaults) {
  auto& info = Info<AllKinds>();
  // Unknown has no field in the record, and its value is an array, so the reader has to pass over
  // a whole nested value and not just a single token.
  JsonDataReader json(R"({"Count":1,"Unknown":[1,2]})");
  auto j = info.Read(&json).GetRef<AllKinds>();
  EXPECT_EQ(j->Count, 1);
  EXPECT_FALSE(j->Nested) << "a missing nested record reads as null from JSON";
  EXPECT_TRUE(j->Items.empty());
  EXPECT_FALSE(j->Name);
  EXPECT_EQ(j->Kind, MagicItemTypes::ClearStick);

  // The same one-member document, put together by hand through the writer's nodes, because the
  // record's own writer would write out its other fields too.
  BsonDataWriter w;
  w.Node("Count").WriteInt32(1);
  BsonDataReader bson(w.ToBytes());
  auto b = info.Read(&bson).GetRef<AllKinds>();
  EXPECT_EQ(b->Count, 1);
  ASSERT_TRUE(b->Nested) << "a missing nested record reads as a record of defaults from BSON";
  EXPECT_EQ(b->Nested->Diamond, 0);
  EXPECT_FALSE(b->Prize) << "a missing type-tagged member has no tag";
  EXPECT_TRUE(b->Items.empty());
}

// A name the enumeration lacks raises no error and gives ClearStick. A combination is read from
// its names joined by a comma: "A, C" gives 5, the value that Full() stores in Mark.
TEST(KeyedEncodings, UnknownEnumerationNamesReadAsTheFirstValue) {
  auto& info = Info<AllKinds>();
  JsonDataReader json(R"({"Kind":"NoSuchName","Mark":"A, C"})");
  auto r = info.Read(&json).GetRef<AllKinds>();
  EXPECT_EQ(r->Kind, MagicItemTypes::ClearStick);
  EXPECT_EQ(static_cast<int>(r->Mark), 5);
}

TEST(KeyedEncodings, PolymorphicFieldWithAnUnknownTag) {
  auto& info = Info<AllKinds>();
  JsonDataReader json(R"({"Prize":{"@type":"Nope"}})");
  try {
    info.Read(&json);
    FAIL();
  } catch (const InvalidOperationException& e) {
    // The message is the one ReadObject gives for an unknown tag at the root; being inside the
    // Prize field adds nothing to it.
    EXPECT_STREQ(e.what(), "ReadObject failed, type name not found : Nope.");
  }
  // A tag naming a registered class that is not a reward is a cast error.
  JsonDataReader other(R"({"Prize":{"@type":"Fixture.Blank"}})");
  // Blank is registered, so looking up the tag succeeds and the refusal comes only when the object
  // is to be stored as a reward.
  EXPECT_THROW(info.Read(&other), InvalidCastException);
}

TEST(NestingDepth, OutsideInputCannotExhaustTheStack) {
  // Regression: a self-nesting record read from 100,000 present flags used to
  // recurse once per byte.
  std::vector<std::uint8_t> bytes(100000, 0x01);
  // The closing 0x00 is the absent flag of the innermost Next. The input is thus complete and well
  // formed, and its depth is the one reason left to refuse it.
  bytes.push_back(0x00);
  BinaryDataReader r(bytes);
  EXPECT_THROW(Info<Chain>().Read(&r), DataException);
  // Legitimate nesting still reads.
  std::vector<std::uint8_t> shallow(50, 0x01);
  shallow.push_back(0x00);
  BinaryDataReader ok(shallow);
  EXPECT_TRUE(Info<Chain>().Read(&ok).GetRef<Chain>());
}

// A chain of `depth` records, each holding the next.
std::shared_ptr<Chain> ChainOf(int depth) {
  // Built from the tail: each new link takes over the chain made so far and becomes its head, so
  // building needs no recursion. A depth of 0 gives null.
  std::shared_ptr<Chain> head;
  for (int i = 0; i < depth; ++i) {
    auto link = std::make_shared<Chain>();
    link->Next = std::move(head);
    head = std::move(link);
  }
  return head;
}

// Unlinks front to back: dropping a long chain at once recurses per link.
void Drop(std::shared_ptr<Chain> head) {
  while (head) head = std::move(head->Next);
}

// Regression: the writers recursed once per nested record with no bound, and
// a chain about a thousand deep overflowed the stack under the address
// sanitizer. They now stop where the registry's readers stop (128 levels),
// with their error; what the readers take still writes, in every encoding.
TEST(NestingDepth, WritersStopWhereTheReadersStop) {
  // The lambdas below hold this by reference; it refers to the registration, not to a local copy,
  // and so outlives them.
  auto& info = Info<Chain>();
  // A row without a roundTrip only has its writing tested; the loop checks for the empty function
  // before it calls it.
  const struct {
    const char* name;
    std::function<void(const Boxed&)> write;
    std::function<Boxed(const Boxed&)> roundTrip;
  } encodings[] = {
      {"json", [&](const Boxed& v) { JsonDataWriter w; info.Write(&w, v); },
       [&](const Boxed& v) {
         JsonDataWriter w;
         info.Write(&w, v);
         JsonDataReader r(*w.ToString());
         return info.Read(&r);
       }},
      {"json, type-tagged", [&](const Boxed& v) { JsonDataWriter w; ObjectType::WriteObject(&w, v); }, nullptr},
      {"bson",
       [&](const Boxed& v) {
         BsonDataWriter w;
         info.Write(&w, v);
       },
       [&](const Boxed& v) {
         BsonDataWriter w;
         info.Write(&w, v);
         const auto bytes = w.ToBytes();
         BsonDataReader r(bytes);
         return info.Read(&r);
       }},
      {"binary",
       [&](const Boxed& v) {
         BinaryDataWriter w;
         info.Write(&w, v);
       },
       [&](const Boxed& v) {
         BinaryDataWriter w;
         info.Write(&w, v);
         const auto bytes = w.ToBytes();
         BinaryDataReader r(bytes);
         return info.Read(&r);
       }},
  };
  // 10000 lies far beyond the bound, while 128 and 129 sit on either side of it, so a limit that
  // is off by one fails just as a missing one does. The chains are built once and shared by the
  // encodings.
  const auto deep = ChainOf(10000);
  const auto limit = ChainOf(128);
  const auto past = ChainOf(129);
  for (const auto& e : encodings) {
    SCOPED_TRACE(e.name);
    for (const auto& chain : {deep, past}) {
      try {
        e.write(Boxed(chain));
        ADD_FAILURE() << "a chain past the limit was written";
      } catch (const DataException& error) {
        EXPECT_STREQ(error.what(), "Data is nested too deeply.");
      }
    }
    EXPECT_NO_THROW(e.write(Boxed(limit)));
    if (e.roundTrip) {
      // The BSON reader's own document nesting (100) is the lower bound.
      const auto readable = ChainOf(100);
      const auto back = e.roundTrip(Boxed(readable)).GetRef<Chain>();
      EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(back), Boxed(readable)));
      // `back` keeps its first link, but Drop moves that link's Next out, so only a single link is
      // left to be destroyed at the end of the scope.
      Drop(back);
    }
    // The count is back at zero after a refusal: a shallow write still works.
    EXPECT_NO_THROW(e.write(Boxed(ChainOf(3))));
  }
  // This has to wait until the last encoding has used the chain. Without it, leaving the test
  // would destroy 10000 links, each from within the destructor of the one before.
  Drop(deep);
}

// A tree `depth` levels deep, each level's list holding an empty slot and
// the next level.
std::shared_ptr<Tree> TreeOf(int depth) {
  std::shared_ptr<Tree> head;
  for (int i = 0; i < depth; ++i) {
    auto level = std::make_shared<Tree>();
    // The null in front makes the writers handle an empty slot at each level before they go
    // deeper. The innermost level holds two nulls, as there is no level below it yet.
    level->Children = {nullptr, std::move(head)};
    head = std::move(level);
  }
  return head;
}

// Records nested through lists count their levels as fields do, in every
// writer, and read back with their empty slots.
TEST(NestingDepth, ListsOfRecordsStopAtTheSameDepth) {
  auto& info = Info<Tree>();
  const struct {
    const char* name;
    std::function<void(const Boxed&)> write;
  } writers[] = {
      {"json", [&](const Boxed& v) { JsonDataWriter w; info.Write(&w, v); }},
      {"bson", [&](const Boxed& v) { BsonDataWriter w; info.Write(&w, v); }},
      {"binary", [&](const Boxed& v) { BinaryDataWriter w; info.Write(&w, v); }},
  };
  for (const auto& e : writers) {
    SCOPED_TRACE(e.name);
    // If the list between two records counted as a level of its own, 128 trees would already be
    // refused; if records in lists were not counted, 129 would pass.
    EXPECT_THROW(e.write(Boxed(TreeOf(129))), DataException);
    EXPECT_NO_THROW(e.write(Boxed(TreeOf(128))));
    EXPECT_NO_THROW(e.write(Boxed(TreeOf(3)))) << "the count is back at zero";
  }
  const auto tree = TreeOf(50);
  BinaryDataWriter w;
  info.Write(&w, Boxed(tree));
  const auto bytes = w.ToBytes();
  BinaryDataReader r(bytes);
  const auto back = info.Read(&r);
  EXPECT_TRUE(ObjectType::ObjectEquals(back, Boxed(tree)));
}

// The record writes call a nested record's fields directly only while its
// registration writes with them: a writer put in its place is still used.
TEST(NestedRecordWrite, FollowsAReplacedRegistrationWriter) {
  ClassTypeInfo& nested = Info<MagicItemDiamondConsume>();
  // Info gives the registration shared by the whole test program, so the writer replaced below has
  // to be put back before the test ends.
  const auto original = nested.Writer;
  int calls = 0;
  // Writes a member that the real record lacks, so the output shows which writer ran. It holds
  // `calls` by reference and must not stay registered after this function returns.
  nested.Writer = [&calls](IDataWriter* w, const Boxed&) {
    ++calls;
    w->Node("Marker").WriteInt32(7);
  };
  auto record = std::make_shared<AllKinds>();
  record->Nested = Consume(MagicItemTypes::ClearCross, 30);
  BinaryDataWriter binary;
  Info<AllKinds>().Write(&binary, Boxed(record));
  BsonDataWriter bson;
  Info<AllKinds>().Write(&bson, Boxed(record));
  JsonDataWriter json;
  Info<AllKinds>().Write(&json, Boxed(record));
  // Restored before the checks, so a failing one cannot leave the replacement in place for later
  // tests.
  nested.Writer = original;
  // One call for each of the three encodings; a writer that went straight to the nested record's
  // fields would leave the count short.
  EXPECT_EQ(calls, 3);
  EXPECT_NE(json.ToString()->find(R"("Nested":{"Marker":7})"), std::string::npos) << *json.ToString();
}

// ---- clone, equality, exchange ----

class RecordOpsTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterFixtureFamily(); }
};

TEST_F(RecordOpsTest, CloneEqualsItsSourceAndSharesNothingMutable) {
  auto source = Full();
  auto copy = ObjectType::Clone(source);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), source.get());
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(copy), Boxed(source)));
  EXPECT_NE(copy->Nested.get(), source->Nested.get());
  EXPECT_NE(copy->Prize.get(), source->Prize.get());
  EXPECT_NE(copy->Items[0].get(), source->Items[0].get());
  EXPECT_EQ(copy->Items[2], nullptr);
  // The pointers checked above could differ while something deeper is still shared; changing the
  // copy and finding the source's 1 diamond intact shows that the element is separate.
  copy->Items[0]->Diamond = 1000;
  EXPECT_EQ(source->Items[0]->Diamond, 1);
}

TEST_F(RecordOpsTest, CloneIntoATargetReplacesItsContents) {
  auto target = std::make_shared<AllKinds>();
  // Five elements against the source's three: a clone that appended, or wrote over only the first
  // ones, would leave a list of the wrong length.
  target->Numbers = {9, 9, 9, 9, 9};
  // Kept in a variable of its own so that the record can still be examined after the target has
  // let go of it: its 5 shows that the clone did not write into it.
  auto oldNested = Consume(MagicItemTypes::ClearOne, 5);
  target->Nested = oldNested;
  auto source = Full();
  auto result = ObjectType::Clone(source, target);
  EXPECT_EQ(result.get(), target.get());
  EXPECT_EQ(target->Numbers, source->Numbers);
  EXPECT_NE(target->Nested.get(), oldNested.get()) << "nested records are replaced, not filled";
  EXPECT_EQ(oldNested->Diamond, 5);
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(target), Boxed(source)));
}

TEST_F(RecordOpsTest, CloneOfNullAndAutoNew) {
  auto& info = Info<AllKinds>();
  auto target = Full();
  EXPECT_TRUE(info.Clone(Boxed(), Boxed(target), false).IsNull());
  // With autoNew, a null source gives a new record of defaults. It is neither the target nor a
  // cleared target, which the next checks tell apart.
  auto fresh = info.Clone(Boxed(), Boxed(target), true).GetRef<AllKinds>();
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh.get(), target.get());
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(fresh), Boxed(Empty())));
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(target), Boxed(Full()))) << "the target is left untouched";
  // The registry's generic clone of null is null even with autoNew.
  EXPECT_TRUE(ObjectType::CloneObject(Boxed(), Boxed(), true).IsNull());

  auto source = Empty();
  // One empty slot in each kind of list, to show where autoNew fills in: the slot for a plain
  // record gets a new one, while the slot for a reward stays null, since the base class does not
  // say which reward to make.
  source->Items = {nullptr};
  source->Prizes = {nullptr};
  auto plain = ObjectType::Clone(source, {}, false);
  EXPECT_FALSE(plain->Nested);
  EXPECT_EQ(plain->Items[0], nullptr);
  auto autoNew = ObjectType::Clone(source, {}, true);
  ASSERT_TRUE(autoNew->Nested) << "autoNew makes null nested records new empty ones";
  ASSERT_TRUE(autoNew->Items[0]);
  EXPECT_FALSE(autoNew->Prize) << "polymorphic fields stay null";
  EXPECT_EQ(autoNew->Prizes[0], nullptr);
}

TEST_F(RecordOpsTest, CloneIntoItselfKeepsTheLists) {
  auto r = Full();
  // Source and target are the same object, so a clone that cleared the target's lists before
  // copying would find nothing left to copy.
  ObjectType::Clone(r, r);
  EXPECT_EQ(r->Numbers.size(), 3u);
  EXPECT_EQ(r->Items.size(), 4u);
}

TEST_F(RecordOpsTest, CloneRefusesAnotherClass) {
  auto& info = Info<AllKinds>();
  EXPECT_THROW(info.Clone(Boxed(Full()), Boxed(std::make_shared<Blank>()), false), InvalidCastException);
  EXPECT_THROW(info.ObjectEquals(Boxed(Full()), Boxed(std::make_shared<Blank>())), InvalidCastException);
}

TEST_F(RecordOpsTest, EveryFieldTakesPartInEquality) {
  using Mutation = std::function<void(AllKinds&)>;
  // Each entry changes one field of a full record and relies on what Full() stores there: UBig
  // counts down because it is at its maximum, Flags[1] becomes true because it was false, and
  // Kinds swaps two unlike values, so that only the order differs.
  const std::pair<const char*, Mutation> mutations[] = {
      {"Flag", [](AllKinds& r) { r.Flag = !r.Flag; }},
      {"Small", [](AllKinds& r) { ++r.Small; }},
      {"Short", [](AllKinds& r) { ++r.Short; }},
      {"UShort", [](AllKinds& r) { ++r.UShort; }},
      {"Count", [](AllKinds& r) { ++r.Count; }},
      {"UCount", [](AllKinds& r) { ++r.UCount; }},
      {"Big", [](AllKinds& r) { ++r.Big; }},
      {"UBig", [](AllKinds& r) { --r.UBig; }},
      {"Ratio", [](AllKinds& r) { r.Ratio += 1; }},
      {"Precise", [](AllKinds& r) { r.Precise += 1; }},
      {"Name", [](AllKinds& r) { r.Name = std::nullopt; }},
      {"When", [](AllKinds& r) { r.When = r.When.AddTicks(1); }},
      {"Kind", [](AllKinds& r) { r.Kind = MagicItemTypes::ClearOne; }},
      {"Mark", [](AllKinds& r) { r.Mark = Marks::B; }},
      {"Nested", [](AllKinds& r) { r.Nested->Diamond++; }},
      {"Prize", [](AllKinds& r) { r.Prize = std::make_shared<RewardGold>(); }},
      {"Numbers", [](AllKinds& r) { r.Numbers.push_back(0); }},
      {"Names", [](AllKinds& r) { r.Names[0] = "z"; }},
      {"Times", [](AllKinds& r) { r.Times.pop_back(); }},
      {"Kinds", [](AllKinds& r) { std::swap(r.Kinds[0], r.Kinds[1]); }},
      {"Items", [](AllKinds& r) { r.Items[2] = Consume(MagicItemTypes::ClearOne, 1); }},
      {"Prizes", [](AllKinds& r) { r.Prizes[1] = std::make_shared<RewardGold>(); }},
      {"Doubles", [](AllKinds& r) { r.Doubles[0] = -0.5; }},
      {"Flags", [](AllKinds& r) { r.Flags[1] = true; }},
  };
  // Ties the table to the record: a field added to AllKinds without a mutation here fails the
  // test. Only the number is compared, so the names still have to be kept right by hand.
  EXPECT_EQ(std::size(mutations), Vessa::FieldCount<decltype(AllKinds::Fields())>);
  for (const auto& [name, mutate] : mutations) {
    auto changed = Full();
    mutate(*changed);
    EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(changed), Boxed(Full()))) << name;
    // Asked in both directions, because a comparison that looks only at what its first argument
    // holds could miss, for instance, the additional element in Numbers.
    EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(Full()), Boxed(changed))) << name;
  }
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(), Boxed()));
  EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(Full()), Boxed()));
  // Two classes with equal fields are not equal.
  EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(std::make_shared<RewardGold>()), Boxed(std::make_shared<Blank>())));
}

TEST_F(RecordOpsTest, PropertyNamesAreTheFieldsInOrder) {
  const auto names = ObjectType::GetPropertyNames(Boxed(Full()));
  // The length check ends the test on a mismatch, as names[14] is read below. Counted from 0,
  // Nested comes after the fourteen fields from Flag to Mark.
  ASSERT_EQ(names.size(), 24u);
  EXPECT_EQ(names.front(), "Flag");
  EXPECT_EQ(names[14], "Nested");
  EXPECT_EQ(names.back(), "Flags");
  EXPECT_TRUE(ObjectType::GetPropertyNames(Boxed()).empty());
}

TEST_F(RecordOpsTest, GetAndSetProperties) {
  auto r = Full();
  EXPECT_EQ(ObjectType::GetProperty(Boxed(r), "Count"), Boxed(std::int32_t{-7}));
  EXPECT_EQ(ObjectType::GetProperty(Boxed(r), "Kind"), Boxed(MagicItemTypes::AddStep));
  EXPECT_EQ(ObjectType::GetProperty(Boxed(r), "Nested"), Boxed(r->Nested));
  EXPECT_TRUE(ObjectType::GetProperty(Boxed(r), "NoSuchField").IsNull());

  ObjectType::SetProperty(Boxed(r), "Count", Boxed(std::int32_t{42}));
  // An enumeration field also takes a plain 32-bit integer: 1 is stored as ClearOne. Integer
  // fields are stricter, as the refusal of a 64-bit 1 for Count shows.
  ObjectType::SetProperty(Boxed(r), "Kind", Boxed(std::int32_t{1}));
  ObjectType::SetProperty(Boxed(r), "Name", Boxed());
  ObjectType::SetProperty(Boxed(r), "Numbers", Boxed::FromValue(std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(r->Count, 42);
  EXPECT_EQ(r->Kind, MagicItemTypes::ClearOne);
  EXPECT_FALSE(r->Name);
  EXPECT_EQ(r->Numbers, (std::vector<std::int32_t>{7, 8}));

  // A deep copy, taken after the accepted changes, so the comparison at the end sees only what the
  // refused calls might have altered.
  const auto before = ObjectType::Clone(r);
  EXPECT_THROW(ObjectType::SetProperty(Boxed(r), "Count", Boxed(std::int64_t{1})), InvalidCastException);
  // The same null box that cleared Name above is refused here, since a number has no null state to
  // take.
  EXPECT_THROW(ObjectType::SetProperty(Boxed(r), "Count", Boxed()), NullReferenceException);
  EXPECT_THROW(ObjectType::SetProperty(Boxed(r), "Nested", Boxed(std::make_shared<Blank>())), InvalidCastException);
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(r), Boxed(before))) << "a refused value changes nothing";
}

TEST_F(RecordOpsTest, UnregisteredObjects) {
  struct Plain final : RootObject {
    const Type& GetType() const override { return TypeOf<Plain>(); }
  };
  auto p = std::make_shared<Plain>();
  // Even an object compared with itself is unequal when its type is not registered: being the same
  // object does not count as equality here.
  EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(p), Boxed(p))) << "no ordering comparison, no resolver";
  EXPECT_TRUE(ObjectType::GetProperty(Boxed(p), "x").IsNull());
  EXPECT_TRUE(ObjectType::CloneObject(Boxed(p)).IsNull());
  EnumPropertyExchange ex;
  ObjectType::ExchangeObject(Boxed(p), ex);
  EXPECT_TRUE(ex.Names.empty());
  // Registered primitives clone to themselves and compare by value.
  EXPECT_EQ(ObjectType::CloneObject(Boxed("t")), Boxed("t"));
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(std::int32_t{3}), Boxed(std::int32_t{3})));
  // The type takes part in the comparison, so equal numbers of different width are unequal.
  EXPECT_FALSE(ObjectType::ObjectEquals(Boxed(std::int32_t{3}), Boxed(std::int64_t{3})));
  EXPECT_TRUE(ObjectType::ObjectEquals(Boxed(MagicItemTypes::AddStep), Boxed(MagicItemTypes::AddStep)));
}

// ---- packet-format embedding ----

TEST_F(RecordOpsTest, EmbeddedFormatsCarryTheirOwnEncoding) {
  // Registers RewardGold a second time under another key, with the family's own operations but an
  // embedded format. This changes the type's entry in the registry that other tests use, which is
  // why the family is registered again at the end.
  auto bsonInfo = ObjectType::RegisterClassType(
      &TypeOf<RewardGold>(), std::string("embedded-gold"), std::nullopt, PacketFormats::Bson,
      Info<RewardGold>().OriginReader, Info<RewardGold>().OriginWriter, Info<RewardGold>().Cloner,
      Info<RewardGold>().EqualChecker, Info<RewardGold>().Exchanger);
  auto gold = std::make_shared<RewardGold>();
  gold->Gold = 12;

  // In binary: the present flag, then one byte-array value holding a document.
  BinaryDataWriter bin;
  bsonInfo->Write(&bin, Boxed(gold));
  const auto bytes = bin.ToBytes();
  ASSERT_GT(bytes.size(), 5u);
  EXPECT_EQ(bytes[0], 0x01);
  BinaryDataReader binReader(bytes);
  EXPECT_TRUE(ObjectType::ObjectEquals(bsonInfo->Read(&binReader), Boxed(gold)));

  // In JSON: the fields inline, as with the default format.
  JsonDataWriter json;
  bsonInfo->Write(&json, Boxed(gold));
  // The embedded format shows only in an encoding other than the one it can be written into as
  // text: here the member is readable JSON, not a document packed into a value.
  EXPECT_EQ(*json.ToString(), R"({"Gold":12})");

  auto jsonInfo = ObjectType::RegisterClassType(
      &TypeOf<RewardGold>(), std::string("embedded-gold-json"), std::nullopt, PacketFormats::Json,
      Info<RewardGold>().OriginReader, Info<RewardGold>().OriginWriter, Info<RewardGold>().Cloner,
      Info<RewardGold>().EqualChecker, Info<RewardGold>().Exchanger);
  BsonDataWriter bson;
  jsonInfo->Write(&bson, Boxed(gold));
  BsonDataReader bsonReader(bson.ToBytes());
  // The JSON-formatted record travels in BSON as a single string under the member v, and that
  // string is the complete JSON text.
  EXPECT_EQ(bsonReader.Node("v").ReadString(), R"({"Gold":12})");
  // A second reader over the same bytes, so that the registration's own Read starts at the
  // beginning and not behind the string just taken.
  BsonDataReader again(bson.ToBytes());
  EXPECT_TRUE(ObjectType::ObjectEquals(jsonInfo->Read(&again), Boxed(gold)));

  // Put the family's own registration back for the other tests.
  for (const auto& family : ObjectType::Families())
    if (family->Key() == "f1x7u4e0-0000-0000-0000-000000000000") ObjectType::RegisterFamily(family);
  // Looking the type up must lead to the family's registration again; otherwise later tests would
  // write rewards in the embedded form.
  EXPECT_EQ(ObjectType::GetTypeInfo(&TypeOf<RewardGold>()), RecordRegistration<RewardGold>::Info);
}

}  // namespace
}  // namespace Vessa::Fixture
