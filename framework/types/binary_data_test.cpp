#include "framework/types/binary_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/types/empty_data.h"

namespace Vessa {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Write(const std::function<void(BinaryDataWriter&)>& f) {
  BinaryDataWriter w;
  f(w);
  return w.ToBytes();
}

TEST(BinaryDataWriter, GoldenBytes) {
  const std::pair<const char*, std::pair<std::function<void(BinaryDataWriter&)>, Bytes>> cases[] = {
      {"single 1.5", {[](auto& w) { w.WriteSingle(1.5f); }, {0x00, 0x00, 0xC0, 0x3F}}},
      {"double 1.5", {[](auto& w) { w.WriteDouble(1.5); }, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}}},
      {"e acute", {[](auto& w) { w.WriteString("\xC3\xA9"); }, {0x02, 0x00, 0xC3, 0xA9}}},
      {"null text", {[](auto& w) { w.WriteString(std::nullopt); }, {0x00, 0x00}}},
      {"empty text", {[](auto& w) { w.WriteString(""); }, {0x00, 0x00}}},
      {"2020-01-01", {[](auto& w) { w.WriteDateTime(DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)); },
                      {0x00, 0x00, 0x7C, 0x8B, 0x4D, 0x8E, 0xD7, 0x08}}},
      {"flags", {[](auto& w) { w.WriteEmpty(true); w.WriteEmpty(false); w.WriteBoolean(true); }, {0x00, 0x01, 0x01}}},
      {"bytes", {[](auto& w) { const Bytes b{7, 8}; w.WriteBytes(b); }, {2, 0, 0, 0, 7, 8}}},
      {"type name", {[](auto& w) { w.WriteTypeName("int"); }, {3, 'i', 'n', 't'}}},
      {"negative count", {[](auto& w) { w.Nodes("x", -1); }, {0xFF, 0xFF}}},
  };
  for (const auto& [name, c] : cases) EXPECT_EQ(Write(c.first), c.second) << name;
  EXPECT_EQ(DateTime(2020, 1, 1).Ticks(), 637134336000000000LL);
}

TEST(BinaryDataWriter, LengthsChangeFormAfter65534) {
  for (std::size_t n : {65534u, 65535u}) {
    const std::string text(n, 'x');
    const Bytes b = Write([&](auto& w) { w.WriteString(text); });
    const bool wide = n == 65535;
    ASSERT_EQ(b.size(), n + (wide ? 6 : 2)) << n;
    if (wide) EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    else EXPECT_EQ(Bytes(b.begin(), b.begin() + 2), (Bytes{0xFE, 0xFF}));
    BinaryDataReader r(b);
    EXPECT_EQ(r.ReadString()->size(), n);

    const Bytes count = Write([&](auto& w) { w.Nodes("l", static_cast<std::int32_t>(n)); });
    EXPECT_EQ(count.size(), wide ? 6u : 2u) << n;
    BinaryDataReader cr(count);
    EXPECT_EQ(cr.ReadLength(), static_cast<std::int32_t>(n));
  }
}

TEST(BinaryDataWriter, TypeNamesUpTo255Bytes) {
  EXPECT_EQ(Write([](auto& w) { w.WriteTypeName(std::string(255, 'a')); })[0], 0xFF);
  BinaryDataWriter w;
  EXPECT_THROW(w.WriteTypeName(std::string(256, 'a')), InvalidOperationException);
  EXPECT_THROW(w.WriteTypeName(""), ArgumentNullException);
  EXPECT_THROW(w.WriteTypeName(std::nullopt), ArgumentNullException);
  EXPECT_EQ(w.Offset(), 0) << "nothing is written by a refused name";
  EXPECT_THROW(w.WriteSByte(1), NotImplementedException);
}

TEST(BinaryDataWriter, GrowsByDoubling) {
  BinaryDataWriter w;
  w.WriteRawBytes(Bytes(300, 1));
  EXPECT_EQ(w.Buffer().size(), 512u);
  BinaryDataWriter big;
  big.WriteRawBytes(Bytes(2000, 1));
  EXPECT_EQ(big.Buffer().size(), 2048u);
  BinaryDataWriter empty(0);
  empty.WriteInt32(1);
  EXPECT_GE(empty.Buffer().size(), 4u);
}

TEST(BinaryDataWriter, RewindingTheOffsetFramesABody) {
  BinaryDataWriter w;
  w.SetOffset(5);
  w.WriteInt32(0x01020304);
  const std::int32_t end = w.Offset();
  w.SetOffset(0);
  w.WriteByte(9);
  w.WriteInt32(4);
  w.SetOffset(end);
  EXPECT_EQ(w.ToBytes(), (Bytes{9, 4, 0, 0, 0, 4, 3, 2, 1}));
  EXPECT_THROW(w.SetOffset(-1), ArgumentOutOfRangeException);

  BinaryDataWriter beyond(4);
  beyond.SetOffset(10);
  EXPECT_EQ(beyond.ToBytes(), Bytes(10, 0));
}

// The text writer of known non-null texts moves short texts in fixed-width
// pieces: every length writes exactly WriteString's bytes and nothing past
// them, also over bytes already written (a rewound position), and a text
// read in place gives back the same bytes.
TEST(BinaryDataWriter, TextBytesOfEveryShortLength) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string text = letters.substr(0, n);
    const Bytes expected = Write([&](auto& w) { w.WriteString(text); });
    EXPECT_EQ(Write([&](auto& w) { w.WriteStringBytes(text); }), expected) << n;

    BinaryDataWriter over;
    over.WriteRawBytes(Bytes(64, 0xEE));
    over.SetOffset(3);
    over.WriteStringBytes(text);
    ASSERT_EQ(over.Offset(), static_cast<std::int32_t>(5 + n));
    over.SetOffset(64);
    const Bytes all = over.ToBytes();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), all.begin() + 3)) << n;
    for (std::size_t i = 5 + n; i < all.size(); ++i) EXPECT_EQ(all[i], 0xEE) << n << " at " << i;

    BinaryDataReader r(expected);
    EXPECT_EQ(r.ReadStringBytes(), text);
    EXPECT_EQ(r.Rest(), 0);
  }
}

TEST(BinaryDataReader, TruncatedInputFailsWithoutAllocating) {
  using Read = std::function<void(BinaryDataReader&)>;
  const std::pair<Bytes, Read> cases[] = {
      {{}, [](auto& r) { r.ReadByte(); }},
      {{}, [](auto& r) { r.ReadIsEmpty(); }},
      {{1, 2, 3}, [](auto& r) { r.ReadInt32(); }},
      {{1, 2, 3, 4, 5, 6, 7}, [](auto& r) { r.ReadDouble(); }},
      {{5, 'a'}, [](auto& r) { r.ReadTypeName(); }},
      {{3, 0, 'a'}, [](auto& r) { r.ReadString(); }},
      // A 32-bit length of 2 GiB with two bytes behind it.
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}, [](auto& r) { r.ReadString(); }},
      {{0xFF, 0xFF, 0xFF, 0x7F, 1}, [](auto& r) { r.ReadBytes(); }},
  };
  for (const auto& [bytes, read] : cases) {
    BinaryDataReader r(bytes);
    EXPECT_THROW(read(r), ArgumentOutOfRangeException) << bytes.size();
  }
  const Bytes negative{0xFF, 0xFF, 0xFF, 0xFF};
  BinaryDataReader r(negative);
  EXPECT_THROW(r.ReadBytes(), OverflowException);
  const Bytes badTicks{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  BinaryDataReader t(badTicks);
  EXPECT_THROW(t.ReadDateTime(), ArgumentOutOfRangeException);
}

TEST(BinaryDataReader, ReadsMirrorWrites) {
  BinaryDataWriter w;
  w.WriteBoolean(true);
  w.WriteInt16(-2);
  w.WriteUInt64(18446744073709551615ull);
  w.WriteString("abc");
  w.WriteDateTime(DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
  w.Nodes("list", 2);
  w.WriteInt32(10);
  w.WriteInt32(20);
  const Bytes bytes = w.ToBytes();
  BinaryDataReader r(bytes);
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadUInt64(), 18446744073709551615ull);
  EXPECT_EQ(r.ReadString(), "abc");
  const DateTime d = r.ReadDateTime();
  EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified);
  std::vector<std::int32_t> items;
  DataNodes nodes = r.Nodes("list");
  for (IDataReader* e : nodes) items.push_back(e->ReadInt32());
  EXPECT_EQ(items, (std::vector<std::int32_t>{10, 20}));
  EXPECT_EQ(r.Rest(), 0);
  EXPECT_THROW(nodes.begin(), NotSupportedException) << "a list walk cannot be restarted";
  EXPECT_THROW(r.ReadSByte(), NotImplementedException);
}

TEST(ByteArray, ReaderFollowsTheWriter) {
  ByteArray a(Bytes(10, 0));
  EXPECT_EQ(a.RestFromReader(), 10);
  a.Reader().ReadInt32();
  EXPECT_EQ(a.RestFromReader(), 6);
  a.WriteRawBytes(Bytes(1000, 7));  // grows: the reader follows the new buffer
  EXPECT_EQ(a.Reader().ReadInt32(), 0);
  EXPECT_EQ(a.RestFromReader(), 1002);
  a.Reset();
  EXPECT_EQ(a.RestFromReader(), 0);
}

TEST(EmptyData, ReadsDefaultsAndSwallowsWrites) {
  IDataReader& r = EmptyDataReader::Empty().Node("a").Node("b");
  EXPECT_TRUE(r.ReadIsEmpty());
  EXPECT_EQ(r.ReadInt32(), 0);
  EXPECT_FALSE(r.ReadString());
  EXPECT_EQ(r.ReadDateTime().Ticks(), 0);
  EXPECT_TRUE(r.ReadBytes().empty());
  int n = 0;
  for ([[maybe_unused]] IDataReader* e : r.Nodes("x")) ++n;
  EXPECT_EQ(n, 0);
  IDataArrayWriter& a = EmptyDataWriter::Empty().Node("x").Nodes("y", 3);
  a.Item().WriteInt32(1);
  a.Finish();
}

}  // namespace
}  // namespace Vessa
