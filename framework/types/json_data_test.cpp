/*
 * Pins down the exact text the JSON writer produces and the conversions, absences and failures of
 * the JSON reader. Writer tests drive nodes and array items from a root writer, then compare the
 * root's whole text, so member order and number forms count as well as values. Reader tests parse
 * literal text and read single members through node readers, which stay tied to the document of
 * their root. The last tests cover documents alive side by side and across threads, access to the
 * parsed value beneath a reader, and a round trip from writer to reader.
 */
#include "framework/types/json_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/empty_data.h"
#include "framework/types/json_data_dom.h"

namespace Vessa {
namespace {

std::string Text(JsonDataWriter& w) { return w.ToString().value_or("<null>"); }

TEST(JsonDataWriter, DocumentShape) {
  JsonDataWriter w;
  w.WriteEmpty(false);
  w.WriteTypeName("Vavovi.Model.MagicItemDiamondConsume");
  w.Node("MagicItemType").WriteString("AddStep");
  w.Node("Diamond").WriteInt32(30);
  w.Node("Nested").WriteEmpty(true);
  // Nested2 is never marked present itself: writing its child is enough to open the object, and
  // the null string still leaves an Inner member.
  w.Node("Nested2").Node("Inner").WriteString(std::nullopt);
  w.Nodes("Empty", 0).Finish();
  // The count of 3 does not pad the output: one item yields no element, so the list closes with
  // two.
  IDataArrayWriter& a = w.Nodes("List", 3);
  a.Item().WriteEmpty(false);  // a present record without fields adds no element
  a.Item().Node("X").WriteBoolean(true);
  a.Item().WriteDouble(1.0);
  a.Finish();
  w.Node("Tail").WriteString("t\"\\\n\x01");
  EXPECT_EQ(Text(w),
            R"({"@type":"Vavovi.Model.MagicItemDiamondConsume","MagicItemType":"AddStep","Diamond":30,)"
            R"("Nested":null,"Nested2":{"Inner":null},"Empty":[],"List":[{"X":true},1.0],"Tail":"t\"\\\n\u0001"})");
}

TEST(JsonDataWriter, RootValues) {
  JsonDataWriter w;
  EXPECT_FALSE(w.ToString());
  w.WriteEmpty(true);
  EXPECT_EQ(Text(w), "null");
  w.Node("lost").WriteInt32(1);  // a node written as absent takes no children
  EXPECT_EQ(Text(w), "null");
  w.Reset();
  // A string written at the root comes out bare, without the quotes it gets as a member.
  w.WriteString("plain");
  EXPECT_EQ(Text(w), "plain");
}

// NaN and the infinities have no JSON number form, so they become strings. A single keeps its own
// short text, 0.1, not the longer digits of its widened double; a whole double keeps ".0". Dates
// put the month first and stop at seconds, so the 890 milliseconds are lost.
TEST(JsonDataWriter, Numbers) {
  const std::pair<std::function<void(IDataWriter&)>, const char*> cases[] = {
      {[](IDataWriter& w) { w.WriteUInt64(std::numeric_limits<std::uint64_t>::max()); }, "18446744073709551615"},
      {[](IDataWriter& w) { w.WriteInt64(std::numeric_limits<std::int64_t>::min()); }, "-9223372036854775808"},
      {[](IDataWriter& w) { w.WriteSingle(0.1f); }, "0.1"},
      {[](IDataWriter& w) { w.WriteDouble(2.0); }, "2.0"},
      {[](IDataWriter& w) { w.WriteDouble(1e300); }, "1e+300"},
      {[](IDataWriter& w) { w.WriteDouble(std::nan("")); }, "\"NaN\""},
      {[](IDataWriter& w) { w.WriteDouble(-INFINITY); }, "\"-Infinity\""},
      {[](IDataWriter& w) { w.WriteDateTime(DateTime(2020, 3, 4, 5, 6, 7, 890)); }, "\"03/04/2020 05:06:07\""},
      {[](IDataWriter& w) { const std::vector<std::uint8_t> b{1, 2, 3, 4}; w.WriteBytes(b); }, "\"AQIDBA==\""},
  };
  for (const auto& [write, expected] : cases) {
    // Each case needs its own writer, as a second member "v" in the same object would be a
    // duplicate key.
    JsonDataWriter w;
    write(w.Node("v"));
    EXPECT_EQ(Text(w), std::string("{\"v\":") + expected + "}");
  }
}

TEST(JsonDataWriter, DuplicateMembersFail) {
  JsonDataWriter w;
  w.Node("a").WriteInt32(1);
  EXPECT_THROW(w.Node("a").WriteInt32(2), DuplicateKeyException);
  JsonDataWriter t;
  t.WriteTypeName("A");
  // The type name is the member "@type", so a second one collides like any other repeated name.
  EXPECT_THROW(t.WriteTypeName("B"), DuplicateKeyException);
  JsonDataWriter e;
  IDataWriter& item = e.Nodes("l", 1).Item();
  item.WriteInt32(1);
  item.WriteInt32(2);  // an element set twice appends a second element
  EXPECT_EQ(Text(e), R"({"l":[1,2]})");
}

TEST(JsonDataWriter, NiceFormatPutsMembersOnTheirOwnLines) {
  JsonDataWriter w;
  w.Node("a").WriteInt32(1);
  w.Nodes("b", 1).Item().WriteString("x,{y}");
  // Lines end in CRLF with one tab per level. The comma and braces inside the string must not
  // trigger line breaks.
  EXPECT_EQ(*w.ToString(true), "{\r\n\t\"a\": 1,\r\n\t\"b\": [\r\n\t\t\"x,{y}\"\r\n\t]\r\n}");
}

TEST(JsonDataReader, Conversions) {
  JsonDataReader r(R"({"half":2.5,"odd":3.5,"big":1e10,"text":"12","yes":true,"neg":-1,
    "u64":18446744073709551615,"obj":{"a":[1,{"b":null}]},"when":"03/04/2020 05:06:07","iso":"2020-03-04T05:06:07.5Z",
    "bad":"x","b64":"AQID","flag":"  tRUE ","nan":"NaN"})");
  // Halves round to the even neighbour: 2.5 gives 2, while 3.5 below gives 4.
  EXPECT_EQ(r.Node("half").ReadInt32(), 2);
  EXPECT_EQ(r.Node("odd").ReadInt32(), 4);
  // 1e10 parses as a double and exceeds the 32-bit maximum of 2147483647, yet fits in 64 bits.
  EXPECT_THROW(r.Node("big").ReadInt32(), OverflowException);
  EXPECT_EQ(r.Node("big").ReadInt64(), 10000000000LL);
  EXPECT_EQ(r.Node("text").ReadInt32(), 12);
  EXPECT_EQ(r.Node("yes").ReadInt32(), 1);
  EXPECT_THROW(r.Node("neg").ReadUInt32(), OverflowException);
  EXPECT_EQ(r.Node("u64").ReadUInt64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_THROW(r.Node("u64").ReadInt64(), OverflowException);
  EXPECT_THROW(r.Node("obj").ReadInt32(), InvalidCastException);
  EXPECT_THROW(r.Node("bad").ReadInt32(), FormatException);
  EXPECT_THROW(r.Node("bad").ReadBoolean(), FormatException);
  // Boolean text is matched without regard to case or surrounding blanks.
  EXPECT_TRUE(r.Node("flag").ReadBoolean());
  EXPECT_TRUE(std::isnan(r.Node("nan").ReadDouble()));
  EXPECT_EQ(r.Node("obj").ReadString(), R"({"a":[1,{"b":null}]})");
  // A boolean read as a string is capitalised, unlike the JSON literal true.
  EXPECT_EQ(r.Node("yes").ReadString(), "True");
  EXPECT_EQ(r.Node("half").ReadString(), "2.5");
  const DateTime when = r.Node("when").ReadDateTime();
  EXPECT_EQ(when, DateTime(2020, 3, 4, 5, 6, 7));
  EXPECT_EQ(when.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(r.Node("iso").ReadDateTime().Ticks(), DateTime(2020, 3, 4, 5, 6, 7, 500).Ticks());
  // Text that is no date reads as zero ticks, whereas the same text read as a number or boolean
  // throws.
  EXPECT_EQ(r.Node("bad").ReadDateTime().Ticks(), 0);
  EXPECT_EQ(r.Node("b64").ReadBytes(), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_THROW(r.Node("bad").ReadBytes(), FormatException);
  // Bytes are the exception among absent values: a missing member throws here, while a missing
  // integer reads as 0.
  EXPECT_THROW(r.Node("missing").ReadBytes(), ArgumentNullException);
}

TEST(JsonDataReader, MissingAndNullAreAbsent) {
  JsonDataReader r(R"({"n":null,"l":[null,1],"@type":"T"})");
  EXPECT_TRUE(r.Node("n").ReadIsEmpty());
  EXPECT_TRUE(r.Node("missing").ReadIsEmpty());
  EXPECT_EQ(r.Node("missing").ReadInt32(), 0);
  EXPECT_FALSE(r.Node("missing").ReadString());
  EXPECT_EQ(r.ReadTypeName(), "T");
  EXPECT_FALSE(r.Node("n").ReadTypeName());
  std::vector<bool> empties;
  // A null element still yields a reader, so positions in the list are kept.
  for (IDataReader* e : r.Nodes("l")) empties.push_back(e->ReadIsEmpty());
  EXPECT_EQ(empties, (std::vector<bool>{true, false}));
  int n = 0;
  for ([[maybe_unused]] IDataReader* e : r.Nodes("missing")) ++n;
  for ([[maybe_unused]] IDataReader* e : r.Nodes("n")) ++n;
  EXPECT_EQ(n, 0);
}

TEST(JsonDataReader, TopValuesAndMalformedText) {
  // Compared by address: an array at the top gives the shared empty reader itself. The constructor
  // used below accepts a scalar instead.
  EXPECT_EQ(JsonDataReader::Create("[1,2]").get(), &EmptyDataReader::Empty());
  EXPECT_NE(JsonDataReader::Create("{}").get(), &EmptyDataReader::Empty());
  JsonDataReader scalar("42");
  EXPECT_EQ(scalar.ReadInt32(), 42);
  for (const char* bad : {"{", "{\"a\":}", "", "nul", "{\"a\":1}}"})
    EXPECT_THROW(JsonDataReader r(bad), FormatException) << bad;
  // An empty view without storage behind it is the same empty text.
  EXPECT_THROW(JsonDataReader r{std::string_view()}, FormatException);
}

TEST(JsonDataReaderThreads, ReadersAliveAtOnceKeepTheirOwnDocuments) {
  // Parsers are reused from one document to the next: never while the
  // document that had one is still read, on this thread or another.
  auto first = JsonDataReader::Create(R"({"Name":"first","List":[1,2,3]})");
  IDataReader& name = first->Node("Name");
  {
    auto second = JsonDataReader::Create(R"({"Name":"second"})");
    EXPECT_EQ(second->Node("Name").ReadString(), "second");
    auto big = std::make_shared<JsonDataReader>("[" + std::string(100000, ' ') + "]");
  }
  auto third = JsonDataReader::Create(R"({"Name":"third"})");
  std::thread other([] { EXPECT_EQ(JsonDataReader::Create(R"({"Name":"other"})")->Node("Name").ReadString(), "other"); });
  other.join();
  // Read only after other documents were parsed and dropped, so a reused parser would show up here
  // as a wrong name.
  EXPECT_EQ(name.ReadString(), "first");
  std::vector<std::int32_t> list;
  for (IDataReader* e : first->Nodes("List")) list.push_back(e->ReadInt32());
  EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(third->Node("Name").ReadString(), "third");
  // A reader handed to another thread gives its parser back there.
  std::thread last([r = std::move(third)]() mutable { r.reset(); });
  last.join();
  // A failed parse must not spoil the next one, which the following line checks.
  EXPECT_THROW(JsonDataReader::Create("{"), FormatException);
  EXPECT_EQ(JsonDataReader::Create(R"({"A":1})")->Node("A").ReadInt32(), 1);
}

TEST(JsonDom, OnlyJsonReadersExposeTheirParsedValue) {
  JsonDataReader root(std::string_view(R"({"a":{"b":7},"n":null})"));
  simdjson::dom::element value;
  bool present = false;
  // The result tells whether the reader is a JSON one; `present` separately tells whether it holds
  // a value. A missing member therefore returns true with `present` false.
  ASSERT_TRUE(JsonDom::ValueOf(&root, value, present));
  EXPECT_TRUE(present);
  EXPECT_TRUE(value.is_object());
  ASSERT_TRUE(JsonDom::ValueOf(&root.Node("a").Node("b"), value, present));
  EXPECT_EQ(value.get_int64().value(), 7);
  ASSERT_TRUE(JsonDom::ValueOf(&root.Node("n"), value, present));
  EXPECT_FALSE(present) << "null reads as nothing";
  ASSERT_TRUE(JsonDom::ValueOf(&root.Node("missing"), value, present));
  EXPECT_FALSE(present);
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  BinaryDataReader binary(bytes);
  EXPECT_FALSE(JsonDom::ValueOf(&binary, value, present));
  EXPECT_FALSE(JsonDom::ValueOf(&EmptyDataReader::Empty(), value, present));
}

TEST(JsonRoundTrip, WriterOutputReadsBack) {
  JsonDataWriter w;
  w.Node("u").WriteUInt64(std::numeric_limits<std::uint64_t>::max());
  w.Node("f").WriteSingle(0.1f);
  w.Node("d").WriteDouble(std::numeric_limits<double>::infinity());
  // 0xFF can never occur in UTF-8 and turns into U+FFFD, bytes EF BF BD; the valid pair C3 A9
  // passes unchanged.
  w.Node("s").WriteString("\xFF\xC3\xA9");  // a malformed byte is replaced
  w.Node("b").WriteBytes({});
  // The text is a temporary that dies with this statement, so the reads below rely on the reader
  // not needing the caller's storage.
  JsonDataReader r(*w.ToString());
  EXPECT_EQ(r.Node("u").ReadUInt64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(r.Node("f").ReadSingle(), 0.1f);
  EXPECT_EQ(r.Node("d").ReadDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(r.Node("s").ReadString(), "\xEF\xBF\xBD\xC3\xA9");
  // Empty bytes are written as a present value; were the member absent, this read would throw.
  EXPECT_TRUE(r.Node("b").ReadBytes().empty());
}

}  // namespace
}  // namespace Vessa
