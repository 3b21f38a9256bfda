#include "framework/types/bson_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "framework/foundation/errors.h"
#include "framework/types/data_exception.h"

namespace Vessa {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The element type code of the first member of a document.
std::uint8_t FirstType(const Bytes& doc) { return doc.at(4); }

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
    write(w.Node("v"));
    EXPECT_EQ(FirstType(w.ToBytes()), type);
  }
}

TEST(BsonRoundTrip, ValuesReadBackAsTheMappingSays) {
  BsonDataWriter w;
  w.Node("u32").WriteUInt32(4000000000u);
  w.Node("u64").WriteUInt64(std::numeric_limits<std::uint64_t>::max());
  w.Node("f").WriteSingle(0.1f);
  w.Node("s").WriteString(std::nullopt);
  w.Node("n").WriteEmpty(true);
  w.Node("d").WriteDouble(2.5);
  w.Node("i").WriteInt32(-3);
  w.Nodes("empty", 0).Finish();
  w.Node("bin").WriteBytes(Bytes{'h', 'i', 0, 0});
  BsonDataReader r(w.ToBytes());
  EXPECT_EQ(r.Node("u32").ReadUInt32(), 4000000000u);
  EXPECT_EQ(r.Node("u64").ReadUInt64(), std::numeric_limits<std::uint64_t>::max());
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
    EXPECT_EQ(back.Ticks(), epoch + (d.Ticks() - epoch) / ms * ms);
  }
  // Every millisecond of a day survives, which the double route does not give.
  const DateTime day(2024, 2, 29);
  for (int i = 0; i < 1000; ++i) {
    const DateTime d = day.AddMilliseconds(i * 86399);
    BsonDataWriter w;
    w.Node("t").WriteDateTime(d);
    BsonDataReader r(w.ToBytes());
    ASSERT_EQ(r.Node("t").ReadDateTime().Ticks(), d.Ticks()) << i;
  }
}

TEST(BsonDataWriter, TypeNamesAndRoots) {
  BsonDataWriter w;
  w.Node("a").WriteInt32(1);
  w.WriteTypeName("T");  // the root already holds a document: no tag is added
  BsonDataReader r(w.ToBytes());
  EXPECT_FALSE(r.ReadTypeName());
  BsonDataWriter absent;
  absent.WriteEmpty(true);
  EXPECT_TRUE(absent.ToBytes().empty());
  EXPECT_EQ(absent.ToString(), "null");
  BsonDataWriter nothing;
  EXPECT_FALSE(nothing.ToString());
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
  EXPECT_THROW(BsonDataReader r(twice), DuplicateKeyException);
  // The same in a document too large for the quick check.
  BsonDataWriter many;
  for (int i = 0; i < 100; ++i) many.Node("k" + std::to_string(i)).WriteInt32(i);
  Bytes big = many.ToBytes();
  const std::size_t at = 4 + 1;  // the first key, "k0", becomes "k9" like a later one
  big[at + 1] = '9';
  EXPECT_THROW(BsonDataReader r(big), DuplicateKeyException);
  BsonDataReader fine(many.ToBytes());
  EXPECT_EQ(fine.Node("k99").ReadInt32(), 99);
  // Bytes after the document are ignored.
  Bytes trailing = good;
  trailing.push_back(0x42);
  BsonDataReader ok(trailing);
  EXPECT_EQ(ok.Node("a").ReadString(), "hello");
}

TEST(BsonDataReader, DeepNestingIsRefused) {
  BsonDataWriter w;
  IDataWriter* n = &w;
  for (int i = 0; i < 150; ++i) n = &n->Node("x");
  n->WriteInt32(1);
  EXPECT_THROW(BsonDataReader r(w.ToBytes()), DataException);
}

}  // namespace
}  // namespace Vessa
