/*
 * Checks the BSON writer and reader against each other, against libbson and against byte sequences
 * built by hand. The writer tests pin element type codes and compare whole documents with
 * libbson's output; the round-trip tests pass the writer's bytes to a reader and check how each
 * kind converts. The later reader tests build documents with small helpers, so that one element is
 * malformed while the framing around it stays correct. Byte offsets used throughout follow the
 * BSON layout: a four-byte little-endian length, the elements, then one zero byte.
 */
#include "framework/types/bson_data.h"

#include <bson/bson.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/types/data_exception.h"
#include "framework/types/empty_data.h"

namespace Vessa {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The element type code of the first member of a document.
std::uint8_t FirstType(const Bytes& doc) { return doc.at(4); }

// Pins the wire type of each kind, which other readers of the format depend on. Integers of up to
// 32 bits share 0x10, except UInt32, whose upper half does not fit a signed int32 and so takes
// 0x12.
TEST(BsonDataWriter, ElementTypesPerKind) {
  const std::pair<std::function<void(IDataWriter&)>, std::uint8_t> cases[] = {
      {[](IDataWriter& w) { w.WriteByte(200); }, 0x10},
      {[](IDataWriter& w) { w.WriteInt16(-1); }, 0x10},
      {[](IDataWriter& w) { w.WriteUInt32(4000000000u); }, 0x12},
      {[](IDataWriter& w) { w.WriteInt64(1); }, 0x12},
      {[](IDataWriter& w) { w.WriteUInt64(1); }, 0x02},
      {[](IDataWriter& w) { w.WriteSingle(0.5f); }, 0x01},
      {[](IDataWriter& w) { w.WriteBoolean(true); }, 0x08},
      {[](IDataWriter& w) { w.WriteDateTime(DateTime()); }, 0x09},
      {[](IDataWriter& w) { w.WriteBytes({}); }, 0x05},
      {[](IDataWriter& w) { w.WriteString(std::nullopt); }, 0x02},
      {[](IDataWriter& w) { w.WriteEmpty(true); }, 0x0A},
      {[](IDataWriter& w) { w.Node("x").WriteInt32(1); }, 0x03},
  };
  for (const auto& [write, type] : cases) {
    BsonDataWriter w;
    // The value goes under a member because type codes belong to elements: "v" is the first one,
    // so its code sits at byte 4, right after the length. In the last case the callback names a
    // child of "v", which turns "v" itself into a document, 0x03.
    write(w.Node("v"));
    EXPECT_EQ(FirstType(w.ToBytes()), type);
  }
}

// The writer appends the bytes itself: they must be libbson's for the same
// document, element for element.
// libbson's document as a plain pointer (bson_t's alignment attribute is
// lost on a template argument).
struct LibbsonDoc {
  // Borrowed from LibbsonBytes and valid only while its build callback runs.
  bson_t* d;
};

struct SameAsLibbsonCase {
  const char* name;
  std::function<void(IDataWriter&)> ours;
  std::function<void(LibbsonDoc)> libbson;
};

// Builds the reference bytes. The data belongs to the bson_t, so it is copied out before
// bson_destroy releases it.
Bytes LibbsonBytes(const std::function<void(LibbsonDoc)>& build) {
  bson_t doc;
  bson_init(&doc);
  build(LibbsonDoc{&doc});
  Bytes out(bson_get_data(&doc), bson_get_data(&doc) + doc.len);
  bson_destroy(&doc);
  return out;
}

TEST(BsonDataWriter, BytesAreLibbsonsForTheSameDocument) {
  const std::string longKey(40, 'k');
  // At 70000 bytes this one value forces the writer's storage to grow in the middle of a document;
  // lengths filled in afterwards must still land in the right place.
  const std::string big(70000, 'x');
  const Bytes blob(300, 0xAB);
  const SameAsLibbsonCase cases[] = {
      {"scalars of every kind",
       [](IDataWriter& w) {
         w.Node("b").WriteBoolean(true);
         w.Node("f").WriteBoolean(false);
         w.Node("i8").WriteSByte(-5);
         w.Node("u16").WriteUInt16(65535);
         // Written as a subtraction because 2147483648 does not fit an int, so negating that
         // literal would give a wider type.
         w.Node("i32").WriteInt32(-2147483647 - 1);
         w.Node("u32").WriteUInt32(4000000000u);
         w.Node("i64").WriteInt64(-1234567890123LL);
         w.Node("u64").WriteUInt64(18446744073709551615ull);
         // The float is widened, not reparsed: the stored double is that of 0.1f, about
         // 0.100000001490116, and not 0.1. The libbson side casts the same float to match.
         w.Node("s").WriteSingle(0.1f);
         w.Node("d").WriteDouble(-2.5e300);
         w.Node("t").WriteString("h\xC3\xA9llo");
         w.Node("e").WriteString("");
         w.Node("n").WriteEmpty(true);
         // One second and one millisecond before 2024-03-01 00:00:00 UTC, which is 1709251200000
         // ms from 1970, hence the 1709251198999 on the libbson side.
         w.Node("dt").WriteDateTime(DateTime(2024, 2, 29, 23, 59, 58, 999, DateTimeKind::Utc));
         w.Node("bin").WriteBytes(std::vector<std::uint8_t>{1, 0, 2});
       },
       [](LibbsonDoc doc) {
         bson_t* d = doc.d;
         bson_append_bool(d, "b", 1, true);
         bson_append_bool(d, "f", 1, false);
         bson_append_int32(d, "i8", 2, -5);
         bson_append_int32(d, "u16", 3, 65535);
         bson_append_int32(d, "i32", 3, -2147483647 - 1);
         bson_append_int64(d, "u32", 3, 4000000000LL);
         bson_append_int64(d, "i64", 3, -1234567890123LL);
         bson_append_utf8(d, "u64", 3, "18446744073709551615", -1);
         bson_append_double(d, "s", 1, static_cast<double>(0.1f));
         bson_append_double(d, "d", 1, -2.5e300);
         bson_append_utf8(d, "t", 1, "h\xC3\xA9llo", -1);
         bson_append_utf8(d, "e", 1, "", 0);
         bson_append_null(d, "n", 1);
         bson_append_date_time(d, "dt", 2, 1709251198999LL);
         const std::uint8_t b[] = {1, 0, 2};
         bson_append_binary(d, "bin", 3, BSON_SUBTYPE_BINARY, b, 3);
       }},
      {"nested documents, lists and empty containers",
       [](IDataWriter& w) {
         w.Node("a").Node("b").Node("c").WriteInt32(1);
         // Asking for a child makes "empty" a document, but the child gets no element until
         // something is written to it. The expected result is a document with no members.
         w.Node("empty").Node("never written");
         IDataWriter& tagged = w.Node("tagged");
         // Declaring the record present opens it as a document, so the type name that follows is
         // stored as its first member, under the key "@type".
         tagged.WriteEmpty(false);
         tagged.WriteTypeName("T");
         // Items take their position as key, "0", "1" and "2", and the absent one still uses up
         // its position as a null element.
         IDataArrayWriter& list = w.Nodes("list", 3);
         list.Item().WriteInt32(7);
         IDataWriter& rec = list.Item();
         rec.Node("x").WriteString("y");
         rec.Nodes("none", 0).Finish();
         list.Item().WriteEmpty(true);
         list.Finish();
         w.Node("after").WriteBoolean(true);
       },
       [](LibbsonDoc doc) {
         bson_t* d = doc.d;
         // A libbson child writes into its parent's buffer, so each begin needs its end before the
         // parent is appended to again, innermost first.
         bson_t a, b, list, rec, none, empty, tagged;
         bson_append_document_begin(d, "a", 1, &a);
         bson_append_document_begin(&a, "b", 1, &b);
         bson_append_int32(&b, "c", 1, 1);
         bson_append_document_end(&a, &b);
         bson_append_document_end(d, &a);
         bson_append_document_begin(d, "empty", 5, &empty);
         bson_append_document_end(d, &empty);
         bson_append_document_begin(d, "tagged", 6, &tagged);
         bson_append_utf8(&tagged, "@type", 5, "T", 1);
         bson_append_document_end(d, &tagged);
         bson_append_array_begin(d, "list", 4, &list);
         bson_append_int32(&list, "0", 1, 7);
         bson_append_document_begin(&list, "1", 1, &rec);
         bson_append_utf8(&rec, "x", 1, "y", 1);
         bson_append_array_begin(&rec, "none", 4, &none);
         bson_append_array_end(&rec, &none);
         bson_append_document_end(&list, &rec);
         bson_append_null(&list, "2", 1);
         bson_append_array_end(d, &list);
         bson_append_bool(d, "after", 5, true);
       }},
      {"long keys and values past the first buffer",
       [&](IDataWriter& w) {
         w.Node(longKey).WriteString(big);
         w.Node("blob").WriteBytes(blob);
         IDataArrayWriter& list = w.Nodes(longKey + "s", 1200);
         // The list is left without Finish, so ToBytes has to close it. The keys run from one
         // digit to four: 3690 digits in all, plus six bytes per element for type, NUL and int32,
         // plus five of framing, make a list of 10895 bytes.
         for (int i = 0; i < 1200; ++i) list.Item().WriteInt32(i);
       },
       [&](LibbsonDoc doc) {
         bson_t* d = doc.d;
         bson_append_utf8(d, longKey.data(), static_cast<int>(longKey.size()), big.data(), static_cast<int>(big.size()));
         bson_append_binary(d, "blob", 4, BSON_SUBTYPE_BINARY, blob.data(), static_cast<std::uint32_t>(blob.size()));
         bson_t list;
         const std::string key = longKey + "s";
         bson_append_array_begin(d, key.data(), static_cast<int>(key.size()), &list);
         for (int i = 0; i < 1200; ++i) {
           char buf[16];
           const char* k;
           // The key must be taken from k and not from buf: for small numbers libbson may point k
           // at a table of its own and leave buf untouched.
           const auto n = bson_uint32_to_string(static_cast<std::uint32_t>(i), &k, buf, sizeof buf);
           bson_append_int32(&list, k, static_cast<int>(n), i);
         }
         bson_append_array_end(d, &list);
       }},
  };
  for (const auto& c : cases) {
    const Bytes expected = LibbsonBytes(c.libbson);
    BsonDataWriter w;
    // The same callback runs twice on one writer. ToBytes completes the document, so Reset has to
    // come before the second run.
    c.ours(w);
    EXPECT_EQ(w.ToBytes(), expected) << c.name;
    // A writer reused after Reset writes the same bytes again.
    w.Reset();
    c.ours(w);
    EXPECT_EQ(w.ToBytes(), expected) << c.name << " after Reset";
  }
}

TEST(BsonDataWriter, KeysWithANulCharacterAreRefused) {
  BsonDataWriter w;
  w.Node("a").WriteInt32(1);
  // BSON keys end at their first NUL, so "b\0c" would be stored as the key "b" with the rest taken
  // for its value. The explicit length is needed because a string_view made from the bare literal
  // would stop at "b".
  EXPECT_THROW(w.Node(std::string_view("b\0c", 3)).WriteInt32(2), InvalidOperationException);
  EXPECT_THROW(w.Nodes(std::string_view("\0", 1), 0), InvalidOperationException);
  // The refused member leaves nothing behind.
  w.Node("d").WriteInt32(3);
  bson_t expected;
  bson_init(&expected);
  bson_append_int32(&expected, "a", 1, 1);
  bson_append_int32(&expected, "d", 1, 3);
  // The expected document holds only "a" and "d", so even a type byte or part of a key left over
  // from the refused members would show up here.
  EXPECT_EQ(w.ToBytes(), Bytes(bson_get_data(&expected), bson_get_data(&expected) + expected.len));
  bson_destroy(&expected);
}

TEST(BsonRoundTrip, ValuesReadBackAsTheMappingSays) {
  BsonDataWriter w;
  w.Node("u32").WriteUInt32(4000000000u);
  // The largest value does not fit BSON's signed int64, which is why this kind travels as decimal
  // text.
  w.Node("u64").WriteUInt64(std::numeric_limits<std::uint64_t>::max());
  w.Node("f").WriteSingle(0.1f);
  w.Node("s").WriteString(std::nullopt);
  w.Node("n").WriteEmpty(true);
  w.Node("d").WriteDouble(2.5);
  w.Node("i").WriteInt32(-3);
  w.Nodes("empty", 0).Finish();
  w.Node("bin").WriteBytes(Bytes{'h', 'i', 0, 0});
  // The reader keeps its own copy, so passing the temporary vector is fine although it is gone
  // after this statement.
  BsonDataReader r(w.ToBytes());
  EXPECT_EQ(r.Node("u32").ReadUInt32(), 4000000000u);
  EXPECT_EQ(r.Node("u64").ReadUInt64(), std::numeric_limits<std::uint64_t>::max());
  // Exact comparison holds because every float is exactly representable as a double, so widening
  // and narrowing give the same value back.
  EXPECT_EQ(r.Node("f").ReadSingle(), 0.1f);
  EXPECT_EQ(r.Node("s").ReadString(), "") << "a null text reads back empty";
  EXPECT_TRUE(r.Node("n").ReadIsEmpty());
  EXPECT_FALSE(r.Node("missing").ReadIsEmpty()) << "a missing member is not absent";
  EXPECT_TRUE(std::isnan(r.Node("n").ReadDouble()));
  EXPECT_EQ(r.Node("n").ReadInt32(), 0);
  EXPECT_EQ(r.Node("d").ReadUInt64(), 0u) << "2.5 is no unsigned integer text";
  EXPECT_EQ(r.Node("d").ReadInt32(), 2);
  EXPECT_EQ(r.Node("i").ReadString(), "-3");
  EXPECT_EQ(r.Node("bin").ReadString(), "hi") << "trailing NULs are dropped";
  EXPECT_EQ(r.Node("bin").ReadBytes(), (Bytes{'h', 'i', 0, 0}));
  EXPECT_TRUE(r.Node("i").ReadBytes().empty());
  int n = 0;
  for ([[maybe_unused]] IDataReader* e : r.Nodes("empty")) ++n;
  for ([[maybe_unused]] IDataReader* e : r.Nodes("missing")) ++n;
  // An empty list and a missing member both iterate zero times; a caller cannot tell them apart by
  // looping.
  EXPECT_EQ(n, 0);
}

TEST(BsonRoundTrip, DateTimesKeepWholeMillisecondsOfUtc) {
  // 2020-01-01 00:00:00.0015: truncated to the millisecond, never rounded up.
  const DateTime half(DateTime(2020, 1, 1).Ticks() + 15000);
  // Values whose seconds-as-double times 1000 comes out a millisecond low:
  // the tick count is converted in integer arithmetic.
  const DateTime exact(DateTime(2021, 6, 7, 8, 9, 10, 291).Ticks());
  for (const DateTime& d : {half, exact, DateTime(1969, 12, 31, 23, 59, 59, 999)}) {
    BsonDataWriter w;
    w.Node("t").WriteDateTime(d);
    BsonDataReader r(w.ToBytes());
    const DateTime back = r.Node("t").ReadDateTime();
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    const std::int64_t ms = TimeSpan::TicksPerMillisecond;
    const std::int64_t epoch = 621355968000000000LL;
    // The expected value drops the ticks below a millisecond, counted from 1970. For the first
    // date the 15000 extra ticks are 1.5 ms, of which 10000 ticks come back. The 1969 date lies
    // exactly 1 ms before the epoch, so its negative count has no remainder to drop.
    EXPECT_EQ(back.Ticks(), epoch + (d.Ticks() - epoch) / ms * ms);
  }
  // Every millisecond of a day survives, which the double route does not give.
  const DateTime day(2024, 2, 29);
  for (int i = 0; i < 1000; ++i) {
    // Steps of 86399 ms keep all thousand samples inside the day, the last at 86312601 of 86400000
    // ms. As 399 shares no factor with 1000, each millisecond fraction from 0 to 999 turns up
    // exactly once.
    const DateTime d = day.AddMilliseconds(i * 86399);
    BsonDataWriter w;
    w.Node("t").WriteDateTime(d);
    BsonDataReader r(w.ToBytes());
    ASSERT_EQ(r.Node("t").ReadDateTime().Ticks(), d.Ticks()) << i;
  }
}

// Sets TZ for one test and restores the process's own zone after it.
class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied before setenv runs, since setenv may overwrite or move the storage
    // that getenv's pointer refers to.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // The C library caches the zone rules, so tzset makes it pick up the new TZ. The variable
    // belongs to the whole process, so no other thread may use local time meanwhile.
    tzset();
  }
  ~ScopedTimeZone() {
    // A variable that was unset is removed again and not set to an empty text, because the C
    // library treats those two states differently.
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // A copy would restore the zone a second time, possibly after another scope had changed it.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
  // Holds no value when TZ was not set at construction.
  std::optional<std::string> old_;
};

TEST(BsonRoundTrip, LocalDateTimesAreMeasuredFromTheEpochInLocalTime) {
  // Must stay alive over both the writing and the reading below. The name is looked up in the
  // system's zone database, so the test needs that installed.
  const ScopedTimeZone berlin("Europe/Berlin");
  // The epoch in Berlin is 01:00 local (UTC+1 in 1970), so every local time
  // is taken one hour ahead of UTC, summer time included; unspecified and
  // UTC values are taken as UTC.
  struct Case {
    DateTime Written;
    DateTime ReadUtc;
  };
  // The July local case is the telling one: noon in Berlin is really 10:00 UTC in summer, yet
  // 11:00 is expected, because only the epoch's one-hour offset is taken off. A conversion by the
  // date's own offset would fail here while still passing the January case.
  const Case cases[] = {
      {DateTime(2020, 1, 15, 12, 0, 0, 0, DateTimeKind::Local), DateTime(2020, 1, 15, 11, 0, 0)},
      {DateTime(2020, 7, 1, 12, 0, 0, 0, DateTimeKind::Local), DateTime(2020, 7, 1, 11, 0, 0)},
      {DateTime(2020, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc), DateTime(2020, 7, 1, 12, 0, 0)},
      {DateTime(2020, 7, 1, 12, 0, 0, 0, DateTimeKind::Unspecified), DateTime(2020, 7, 1, 12, 0, 0)},
  };
  for (const auto& c : cases) {
    BsonDataWriter w;
    w.Node("t").WriteDateTime(c.Written);
    BsonDataReader r(w.ToBytes());
    const DateTime back = r.Node("t").ReadDateTime();
    EXPECT_EQ(back.Ticks(), c.ReadUtc.Ticks()) << "written " << c.Written.Ticks() << " kind "
                                               << static_cast<int>(c.Written.Kind());
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
  }
}

TEST(BsonDataReader, OverAPlainValue) {
  const DateTime when(2021, 3, 4, 5, 6, 7);
  BsonDataReader b{Boxed(true)};
  EXPECT_TRUE(b.ReadBoolean());
  EXPECT_EQ(b.ReadInt32(), 1);
  EXPECT_EQ(b.ReadString(), "True");
  EXPECT_FALSE(b.ReadIsEmpty());
  EXPECT_FALSE(b.ReadTypeName());

  // The braces matter: with parentheses this line would declare a function t taking a Boxed
  // parameter called when.
  BsonDataReader t{Boxed(when)};
  EXPECT_EQ(t.ReadDateTime(), when);
  // Three failures are kept apart for plain values: a kind with no numeric conversion is an
  // invalid cast, a number outside the target's range an overflow, and a text that is no number a
  // format error.
  EXPECT_THROW(t.ReadInt32(), InvalidCastException);

  BsonDataReader bytes{Boxed::FromValue(Bytes{1, 2, 3})};
  EXPECT_EQ(bytes.ReadBytes(), (Bytes{1, 2, 3}));
  EXPECT_EQ(bytes.ReadInt32(), 0) << "an object reads as the defaults";
  EXPECT_FALSE(bytes.ReadString());

  // Numbers and texts convert as the JSON reader's values do.
  BsonDataReader half{Boxed(2.5)};
  EXPECT_EQ(half.ReadInt32(), 2) << "ties go to the even integer";
  EXPECT_EQ(half.ReadString(), "2.5");
  EXPECT_FALSE(half.ReadBoolean()) << "only a boolean reads as one";
  EXPECT_EQ(half.ReadDateTime(), DateTime());
  EXPECT_TRUE(half.ReadBytes().empty());
  BsonDataReader big{Boxed(std::int64_t{300})};
  EXPECT_EQ(big.ReadInt16(), 300);
  EXPECT_THROW(big.ReadByte(), OverflowException);
  EXPECT_EQ(big.ReadDouble(), 300.0);
  EXPECT_EQ(big.ReadString(), "300");
  BsonDataReader negative{Boxed(std::int8_t{-1})};
  EXPECT_EQ(negative.ReadInt64(), -1);
  EXPECT_THROW(negative.ReadUInt32(), OverflowException);
  BsonDataReader text{Boxed(std::string(" 42 "))};
  // Blanks around a number in a text are ignored.
  EXPECT_EQ(text.ReadInt32(), 42);
  EXPECT_EQ(text.ReadDouble(), 42.0);
  BsonDataReader word{Boxed(std::string("many"))};
  EXPECT_THROW(word.ReadInt32(), FormatException);
  EXPECT_THROW(word.ReadSingle(), FormatException);

  BsonDataReader nothing{Boxed()};
  EXPECT_FALSE(nothing.ReadIsEmpty()) << "only a BSON null is absent";
  EXPECT_EQ(nothing.ReadInt32(), 0);
  EXPECT_FALSE(nothing.ReadString());
  // Compared by address: a plain value has no members, so naming one yields the shared empty
  // reader.
  EXPECT_EQ(&nothing.Node("a"), &EmptyDataReader::Empty());
  int elements = 0;
  for ([[maybe_unused]] IDataReader* e : nothing.Nodes("a")) ++elements;
  EXPECT_EQ(elements, 0);
}

TEST(BsonDataReader, LoadBsonDocumentRefusesRangesWithoutADocument) {
  BsonDataWriter w;
  w.Node("a").WriteInt32(7);
  Bytes framed{0xEE, 0xEE};
  const Bytes doc = w.ToBytes();
  framed.insert(framed.end(), doc.begin(), doc.end());
  framed.push_back(0xEE);
  // The document is 12 bytes (4 length, 1 type, 2 key, 4 value, 1 end) inside 15 of framing. Both
  // neighbours are 0xEE, so an offset or length off by one would not parse.
  auto r = BsonDataReader::LoadBsonDocument(framed, 2, static_cast<std::int32_t>(doc.size()));
  EXPECT_EQ(r->Node("a").ReadInt32(), 7);
  EXPECT_THROW(BsonDataReader::LoadBsonDocument(Bytes{}), InvalidOperationException);
  EXPECT_THROW(BsonDataReader::LoadBsonDocument(framed, 2, 0), InvalidOperationException);
  // Three bytes cannot even hold the length field. That counts as malformed, whereas a length of
  // zero counts as holding no document.
  EXPECT_THROW(BsonDataReader::LoadBsonDocument(framed, 2, 3), DataException) << "cut short";
  EXPECT_THROW(BsonDataReader::LoadBsonDocument(framed, -1, 3), ArgumentOutOfRangeException);
  // Offset 2 and length 15 are each within the 15 bytes, but their sum of 17 is not, so the check
  // has to cover both together.
  EXPECT_THROW(BsonDataReader::LoadBsonDocument(framed, 2, static_cast<std::int32_t>(framed.size())),
               ArgumentOutOfRangeException);
}

TEST(BsonDataWriter, TypeNamesAndRoots) {
  BsonDataWriter w;
  w.Node("a").WriteInt32(1);
  w.WriteTypeName("T");  // the root already holds a document: no tag is added
  BsonDataReader r(w.ToBytes());
  EXPECT_FALSE(r.ReadTypeName());
  BsonDataWriter absent;
  absent.WriteEmpty(true);
  // An absent root has no byte form, as BSON has only documents at the top level, but its text
  // form is still "null", unlike that of a writer never written to.
  EXPECT_TRUE(absent.ToBytes().empty());
  EXPECT_EQ(absent.ToString(), "null");
  BsonDataWriter nothing;
  EXPECT_FALSE(nothing.ToString());
  BsonDataWriter doc;
  doc.Node("a").WriteInt32(1);
  doc.Nodes("l", 1).Item().WriteString("x");
  EXPECT_EQ(doc.ToString(), R"({ "a" : 1, "l" : [ "x" ] })");
  BsonDataWriter dup;
  dup.Node("a").WriteInt32(1);
  EXPECT_THROW(dup.Node("a").WriteInt32(1), DuplicateKeyException);
  BsonDataWriter list;
  IDataArrayWriter& a = list.Nodes("l", 2);
  a.Item().WriteEmpty(false);  // a present record without fields leaves no element
  a.Item().WriteInt32(5);
  BsonDataReader lr(list.ToBytes());
  std::vector<std::int32_t> items;
  for (IDataReader* e : lr.Nodes("l")) items.push_back(e->ReadInt32());
  EXPECT_EQ(items, std::vector<std::int32_t>{5});
}

TEST(BsonDataReader, HostileDocuments) {
  BsonDataWriter w;
  w.Node("a").WriteString("hello");
  w.Node("b").Node("c").WriteInt32(1);
  const Bytes good = w.ToBytes();
  // Every cut of a good document fails cleanly.
  for (std::size_t n = 0; n < good.size(); ++n) {
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(BsonDataReader r(cut), DataException) << n;
  }
  Bytes lying = good;
  // The document is 33 bytes long, so changing the low length byte makes it claim 255.
  lying[0] = 0xFF;  // a length beyond the bytes
  EXPECT_THROW(BsonDataReader r(lying), DataException);
  Bytes oddType = good;
  oddType[4] = 0x07;  // ObjectId: outside the mapping
  try {
    BsonDataReader r(oddType);
    FAIL();
  } catch (const DataException& e) {
    EXPECT_NE(std::string(e.what()).find("0x07"), std::string::npos) << e.what();
  }
  // Two members under one key.
  const Bytes twice{0x13, 0, 0, 0, 0x10, 'a', 0, 1, 0, 0, 0, 0x10, 'a', 0, 2, 0, 0, 0, 0};
  // The stated length of 0x13 is the true size, 4 + 7 + 7 + 1 = 19, so the repeated key is the
  // only thing to object to.
  EXPECT_THROW(BsonDataReader r(twice), DuplicateKeyException);
  // The same in a document too large for the quick check.
  BsonDataWriter many;
  for (int i = 0; i < 100; ++i) many.Node("k" + std::to_string(i)).WriteInt32(i);
  Bytes big = many.ToBytes();
  const std::size_t at = 4 + 1;  // the first key, "k0", becomes "k9" like a later one
  // Offset 5 holds the "k" and offset 6 the digit. Changing one character keeps every length
  // valid, and the key now equals that of the tenth member.
  big[at + 1] = '9';
  EXPECT_THROW(BsonDataReader r(big), DuplicateKeyException);
  BsonDataReader fine(many.ToBytes());
  EXPECT_EQ(fine.Node("k99").ReadInt32(), 99);
  // Regression: a stated length short of the bytes read the document and
  // dropped what followed unseen. It is refused like any other lie, and the
  // reader kept for the next body is not left holding the refused one.
  for (const Bytes& tail : {Bytes{0x42}, Bytes{0x00}, Bytes(good.begin(), good.end())}) {
    Bytes trailing = good;
    trailing.insert(trailing.end(), tail.begin(), tail.end());
    EXPECT_THROW(BsonDataReader r(trailing), DataException) << tail.size();
    BsonDataReader kept(good);
    EXPECT_THROW(kept.Load(trailing), DataException);
    // Replacing a document is not all or nothing: a failed Load ends the old content too, so
    // callers must not go on reading values from the earlier body. The next good Load makes the
    // reader usable again.
    EXPECT_EQ(kept.Node("a").ReadString(), std::nullopt) << "nothing of the earlier document is left";
    kept.Load(good);
    EXPECT_EQ(kept.Node("a").ReadString(), "hello");
  }
}

// A document of the given element bytes, its length and end added.
Bytes Document(const Bytes& elements) {
  // The stated length counts itself, four bytes, and the closing zero. Seven element bytes thus
  // give 12, stored as 0C 00 00 00.
  const auto n = static_cast<std::uint32_t>(elements.size() + 5);
  Bytes d;
  for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  for (std::uint8_t b : elements) d.push_back(b);
  d.push_back(0);
  return d;
}
// The left side is taken by value, so the sum is a new vector and a shared piece such as nested
// can be used in several cases.
Bytes operator+(Bytes a, const Bytes& b) {
  for (std::uint8_t x : b) a.push_back(x);
  return a;
}

TEST(BsonDataReader, MalformedElementsAreRefused) {
  const Bytes nested = Document({0x10, 'x', 0, 1, 0, 0, 0});
  // Document gives each case a correct outer length, so the refusal has to come from checking the
  // element itself. A text's length counts its closing NUL, so 1 is the smallest valid one and 0
  // is refused. For the old binary subtype the outer length must be exactly the inner one plus
  // four.
  const std::pair<const char*, Bytes> cases[] = {
      {"text of length 0", Document({0x02, 's', 0, 0, 0, 0, 0})},
      {"text longer than the document", Document({0x02, 's', 0, 9, 0, 0, 0, 'a', 0})},
      {"text without its NUL", Document({0x02, 's', 0, 2, 0, 0, 0, 'a', 'b'})},
      {"negative binary length", Document({0x05, 'b', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0})},
      {"old binary subtype with a wrong inner length", Document({0x05, 'b', 0, 5, 0, 0, 0, 2, 9, 0, 0, 0, 'z'})},
      {"old binary subtype with a shorter inner length", Document({0x05, 'b', 0, 5, 0, 0, 0, 2, 0, 0, 0, 0, 'z'})},
      {"old binary subtype too short for its inner length", Document({0x05, 'b', 0, 3, 0, 0, 0, 2, 0, 0, 0})},
      {"boolean neither 0 nor 1", Document({0x08, 'b', 0, 2})},
      {"int32 cut short", Document({0x10, 'i', 0, 1, 0})},
      {"nested document shorter than 5", Document(Bytes{0x03, 'd', 0} + Bytes{4, 0, 0, 0})},
      {"nested document longer than its parent", Document(Bytes{0x03, 'd', 0} + Bytes{40, 0, 0, 0, 0})},
      {"nested document without its end",
       Document(Bytes{0x03, 'd', 0} + Bytes(nested.begin(), nested.end() - 1) + Bytes{0x10})},
      {"key running to the end", Document({0x10, 'k', 'e', 'y'})},
      {"end marker before the last byte", Document({0x00, 0x10, 'i', 0, 1, 0, 0, 0})},
      {"unknown element type", Document({0x20, 'u', 0, 1, 0, 0, 0})},
  };
  for (const auto& [name, bytes] : cases) EXPECT_THROW(BsonDataReader r(bytes), DataException) << name;
  // The well-formed forms of the same elements read.
  BsonDataReader ok(Document(Bytes{0x02, 's', 0, 2, 0, 0, 0, 'a', 0, 0x08, 'b', 0, 1, 0x03, 'd', 0} + nested +
                             Bytes{0x05, 'o', 0, 5, 0, 0, 0, 2, 1, 0, 0, 0, 'z'}));
  EXPECT_EQ(ok.Node("s").ReadString(), "a");
  EXPECT_TRUE(ok.Node("b").ReadBoolean());
  EXPECT_EQ(ok.Node("d").Node("x").ReadInt32(), 1);
  // Regression: the old binary subtype's inner length was read as data.
  EXPECT_EQ(ok.Node("o").ReadBytes(), Bytes{'z'});
  EXPECT_EQ(ok.Node("o").ReadString(), "z");
  BsonDataReader empty(Document({0x05, 'o', 0, 4, 0, 0, 0, 2, 0, 0, 0, 0, 0x05, 'n', 0, 1, 0, 0, 0, 0, 'y'}));
  EXPECT_TRUE(empty.Node("o").ReadBytes().empty());
  EXPECT_EQ(empty.Node("n").ReadBytes(), Bytes{'y'});
}

// A document of one UTC date-time "t" of `ms` milliseconds from 1970.
Bytes DateDocument(std::int64_t ms) {
  Bytes e{0x09, 't', 0};
  // Shifted as unsigned so that negative counts, for dates before 1970, come out as their two's
  // complement bytes, lowest first.
  for (int i = 0; i < 8; ++i) e.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(ms) >> (8 * i)));
  return Document(e);
}

TEST(BsonDataReader, DateTimesOutsideTheRangeAreRefused) {
  // Regression: a date past the year 9999 read as the zero date-time.
  constexpr std::int64_t epochMs = 62135596800000;  // 0001-01-01 to 1970-01-01
  // A millisecond is 10000 ticks. The division drops the ticks of the last partial millisecond, so
  // this is the last whole one that still fits.
  constexpr std::int64_t lastMs = DateTime::MaxTicks / 10000 - epochMs;  // 9999-12-31 23:59:59.999
  const std::pair<std::int64_t, std::int64_t> inRange[] = {
      {-epochMs, 0},
      {0, epochMs * 10000},
      {lastMs, (lastMs + epochMs) * 10000},
  };
  for (const auto& [ms, ticks] : inRange) {
    BsonDataReader r(DateDocument(ms));
    EXPECT_EQ(r.Node("t").ReadDateTime().Ticks(), ticks) << ms;
  }
  // One step past either end checks the exact limits; the int64 extremes check that scaling to
  // ticks cannot wrap round into a valid date.
  for (const std::int64_t ms : {lastMs + 1, -epochMs - 1, std::numeric_limits<std::int64_t>::max(),
                                std::numeric_limits<std::int64_t>::min()}) {
    BsonDataReader r(DateDocument(ms));
    // The constructor accepts these documents, since any int64 is a well-formed date element. The
    // range is checked only when the value is read, so other members stay readable.
    EXPECT_THROW(r.Node("t").ReadDateTime(), ArgumentOutOfRangeException) << ms;
  }
}

TEST(BsonDataReader, RepeatedKeysInListsAreRefused) {
  // Builds a document whose member "l" is a list with the given keys, each holding the int32 7.
  // The writer numbers its items itself, so lists with odd keys have to be made by hand.
  auto list = [](const std::vector<std::string>& keys) {
    Bytes elements;
    for (const auto& k : keys) elements = elements + Bytes{0x10} + Bytes(k.begin(), k.end()) + Bytes{0, 7, 0, 0, 0};
    return Document(Bytes{0x04, 'l', 0} + Document(elements));
  };
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back(std::to_string(i));
  std::vector<std::string> manyRepeated = many;
  // Sits far from its twin at position 3, so comparing neighbouring keys would not find it.
  manyRepeated[30] = "3";
  // Between a few and many keys the check takes another way.
  std::vector<std::string> some;
  for (int i = 0; i < 20; ++i) some.push_back("k" + std::to_string(i));
  std::vector<std::string> someRepeated = some;
  someRepeated[19] = "k4";
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"0", "1", "2"}, false},  {{"0", "0"}, true},        {{"1", "0"}, false}, {{"0", "1", "01"}, false},
      {{"a", "b", "a"}, true},   {many, false},             {manyRepeated, true},  {some, false},
      {someRepeated, true},
  };
  // Only exact repetition is refused: keys may be out of order, and "1" and "01" count as
  // different because they are compared as text, not as numbers.
  for (const auto& [keys, repeated] : cases) {
    if (repeated) {
      EXPECT_THROW(BsonDataReader r(list(keys)), DuplicateKeyException) << keys.size();
    } else {
      BsonDataReader r(list(keys));
      std::size_t n = 0;
      // Elements are visited whatever their keys are, so the count must reach the number of keys
      // even for lists not numbered from 0.
      for (IDataReader* e : r.Nodes("l")) n += e->ReadInt32() == 7;
      EXPECT_EQ(n, keys.size());
    }
  }
}

TEST(BsonDataReader, DeepNestingIsRefused) {
  BsonDataWriter w;
  IDataWriter* n = &w;
  // Each step moves to the child just named, giving 150 documents nested under the root. The
  // writer takes this depth; the reader's limit lies below it, so data can be written that cannot
  // be read back.
  for (int i = 0; i < 150; ++i) n = &n->Node("x");
  n->WriteInt32(1);
  EXPECT_THROW(BsonDataReader r(w.ToBytes()), DataException);
}

}  // namespace
}  // namespace Vessa
