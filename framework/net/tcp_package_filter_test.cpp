/*
 * Checks the frame layout first and then the filter that cuts a stream into such frames. The
 * filter tests mostly use a raw codec whose result they set and whose input they read back, so
 * that cutting is tested apart from decoding; the last two run the Bson codec chain. Feed passes
 * bytes through Filter, and its handler records each packet along with the body the codec was
 * given.
 */
#include "framework/net/tcp_package_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_codec_records_test.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "framework/types/object_type.h"

namespace Vessa::Networking {
namespace {

using Bytes = std::vector<std::uint8_t>;
using CodecTest::LoginRequest;
using CodecTest::RawFormatter;

// What the handler saw of one packet, copied out so that it can be checked after Filter has
// returned.
struct Received {
  NullableString key;
  Boxed body;
  std::int32_t method, channel;
};

// A filter over a raw codec that records every packet it hands on.
struct FilterFixture {
  // Shared with the filter, so a test can change the codec's answer or read its counters between
  // feeds.
  std::shared_ptr<RawFormatter> raw = std::make_shared<RawFormatter>();
  VessaPackageFilter filter;
  std::vector<Received> packets;
  std::vector<Bytes> bodies;
  FilterFixture() { filter.SetFormatter(raw); }
  bool Feed(const Bytes& bytes) {
    return filter.Filter(bytes, [&](std::shared_ptr<ObjectPackageInfo> p) {
      packets.push_back({p->Key(), p->Body(), static_cast<std::int32_t>(p->Method()), p->Channel()});
      // Read inside the handler, which the filter calls straight after each Decode, before the
      // next frame's Decode can replace Received.
      bodies.push_back(raw->Received);
    });
  }
};

// Builds the frame by hand, so the filter tests do not depend on TcpPacketFrame::Frame. The length
// goes out low byte first: 300 is 0x12C and becomes 2C 01 00 00.
Bytes FrameOf(std::uint8_t headerByte, const Bytes& body) {
  Bytes out = {headerByte};
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(TcpPacketFrameTest, HeaderByteHoldsMethodAboveChannel) {
  // 5 * 32 + 1 is 161, or 0xA1. In the last row 8 * 32 + 2 is 258, which wraps to 0x02: a method
  // above 7 does not survive the byte.
  const struct {
    std::int32_t method, channel;
    std::uint8_t byte;
  } cases[] = {{5, 1, 0xA1}, {5, 0, 0xA0}, {0, 0, 0x00}, {1, 3, 0x23}, {5, 31, 0xBF}, {7, 31, 0xFF}, {8, 2, 0x02}};
  for (const auto& c : cases) EXPECT_EQ(TcpPacketFrame::HeaderByte(c.method, c.channel), c.byte) << c.method << "/" << c.channel;
  const struct {
    std::uint8_t byte;
    std::int32_t method, channel;
  } split[] = {{0x23, 1, 3}, {0xA0, 5, 0}, {0x00, 0, 0}, {0xFF, 7, 31}, {0xA1, 5, 1}};
  for (const auto& s : split) {
    EXPECT_EQ(TcpPacketFrame::MethodOf(s.byte), s.method) << int(s.byte);
    EXPECT_EQ(TcpPacketFrame::ChannelOf(s.byte), s.channel) << int(s.byte);
  }
}

TEST(TcpPacketFrameTest, BodyLengthIsSignedLittleEndian) {
  // 0x2C + 0x01 * 256 is 300. The top bit of the last byte is the sign, so four FF bytes read as
  // -1 and a lone 0x80 there gives the smallest value.
  const struct {
    std::array<std::uint8_t, 5> header;
    std::int32_t length;
  } cases[] = {{{0xA1, 0x2C, 0x01, 0x00, 0x00}, 300},
               {{0x00, 0x00, 0x00, 0x00, 0x00}, 0},
               {{0x00, 0xFF, 0xFF, 0xFF, 0x7F}, 0x7FFFFFFF},
               {{0x00, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
               {{0x00, 0x00, 0x00, 0x00, 0x80}, INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(TcpPacketFrame::BodyLength(c.header), c.length);
}

TEST(TcpPacketFrameTest, FrameWritesHeaderThenBodyInTheReusedBuffer) {
  const auto raw = std::make_shared<RawFormatter>();
  raw->Output = Bytes(300, 0x5A);
  BinaryDataWriter buffer;
  buffer.WriteRawBytes(Bytes(1000, 0x11));  // a previous, longer packet
  const Bytes frame = TcpPacketFrame::Frame(buffer, *raw, Boxed(), 5, 1);
  // The frame must be 305 bytes long; anything more would be left over from the 1000 bytes written
  // before.
  EXPECT_EQ(frame, Join({{0xA1, 0x2C, 0x01, 0x00, 0x00}, Bytes(300, 0x5A)}));
  raw->Output.clear();
  // With an empty body the frame is the bare header, 5 * 32 + 3 = 0xA3 and a length of 0, with
  // none of the previous 300 bytes behind it.
  EXPECT_EQ(TcpPacketFrame::Frame(buffer, *raw, Boxed(), 5, 3), (Bytes{0xA3, 0, 0, 0, 0}));
}

TEST(VessaPackageFilterTest, CutsTheStreamIntoFramesHoweverItArrives) {
  const Bytes a = FrameOf(0xA1, {1, 2, 3});
  const Bytes b = FrameOf(0x23, {});
  // 70000 is 0x11170, more than two bytes can hold, so the third length byte counts as well.
  const Bytes c = FrameOf(0x00, Bytes(70000, 9));
  const Bytes stream = Join({a, b, c});
  // The cuts are sizes, not positions: {2, 5} splits the stream at bytes 2 and 7, first in the
  // header and then in the body of the 8-byte first frame.
  const struct {
    const char* what;
    std::vector<std::size_t> cuts;  // read sizes; the rest comes last
  } cases[] = {
      {"one read", {}},
      {"byte by byte", std::vector<std::size_t>(stream.size() - 1, 1)},
      {"inside a header", {2, 5}},
      {"at frame ends", {a.size(), b.size()}},
      {"inside a body", {a.size() + b.size() + 100, 30000}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    FilterFixture f;
    std::size_t at = 0;
    for (const std::size_t n : tc.cuts) {
      EXPECT_TRUE(f.Feed(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                               stream.begin() + static_cast<std::ptrdiff_t>(at + n))));
      at += n;
    }
    EXPECT_TRUE(f.Feed(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at), stream.end())));
    ASSERT_EQ(f.packets.size(), 3u);
    EXPECT_EQ(f.bodies[0], (Bytes{1, 2, 3}));
    EXPECT_EQ(f.packets[0].method, 5);
    EXPECT_EQ(f.packets[0].channel, 1);
    EXPECT_EQ(f.bodies[1], Bytes());  // a frame of length 0 still reaches the codec
    EXPECT_EQ(f.packets[1].method, 1);
    EXPECT_EQ(f.packets[1].channel, 3);
    EXPECT_EQ(f.bodies[2], Bytes(70000, 9));
    EXPECT_EQ(f.packets[2].method, 0);
    EXPECT_EQ(f.packets[2].channel, 0);
    EXPECT_EQ(f.filter.Pending(), 0u);
  }
}

TEST(VessaPackageFilterTest, ABodyThatDoesNotDecodeYieldsNoPacketAndTheStreamGoesOn) {
  FilterFixture f;
  f.raw->DecodeResult = false;
  // Filter still answers true: a body the codec refuses is no error state, since the length was
  // good and the next frame can be found.
  EXPECT_TRUE(f.Feed(FrameOf(0xA1, {1})));
  EXPECT_TRUE(f.packets.empty());
  // Shows that the packet is missing because the codec refused it, not because the frame was never
  // cut.
  EXPECT_EQ(f.raw->Decodes, 1);
  f.raw->DecodeResult = true;
  EXPECT_TRUE(f.Feed(FrameOf(0xA2, {2})));
  ASSERT_EQ(f.packets.size(), 1u);
  EXPECT_EQ(f.packets[0].channel, 2);
}

TEST(VessaPackageFilterTest, LengthsBelowZeroOrAboveTheCapStopTheStream) {
  // The last row states a length of 0x11 = 17 against a cap of 16, one byte too many.
  const struct {
    const char* what;
    Bytes header;
    std::int32_t cap;
  } cases[] = {
      {"negative", {0xA1, 0xFF, 0xFF, 0xFF, 0xFF}, VessaPackageFilter::DefaultMaxBodyLength},
      {"most negative", {0xA1, 0x00, 0x00, 0x00, 0x80}, VessaPackageFilter::DefaultMaxBodyLength},
      {"beyond the default cap", {0xA1, 0xFF, 0xFF, 0xFF, 0x7F}, VessaPackageFilter::DefaultMaxBodyLength},
      {"beyond a set cap", {0xA1, 0x11, 0x00, 0x00, 0x00}, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FilterFixture f;
    f.filter.SetMaxBodyLength(c.cap);
    EXPECT_TRUE(f.Feed(FrameOf(0xA1, {7})));
    // The valid frame behind the bad header must not be delivered: without a usable length there
    // is no telling where the next frame starts.
    EXPECT_FALSE(f.Feed(Join({c.header, FrameOf(0xA1, {8})})));
    EXPECT_TRUE(f.filter.IsError());
    EXPECT_FALSE(f.Feed(FrameOf(0xA1, {9})));
    EXPECT_EQ(f.packets.size(), 1u);
    EXPECT_EQ(f.filter.Pending(), 0u);
    // Reset lifts the error state but keeps the formatter and the cap, so this 1-byte body passes
    // even in the row with a cap of 16.
    f.filter.Reset();
    EXPECT_TRUE(f.Feed(FrameOf(0xA1, {10})));
    EXPECT_EQ(f.packets.size(), 2u);
  }
  // A length at the cap waits for its bytes without holding more than came.
  FilterFixture f;
  f.filter.SetMaxBodyLength(100000000);
  // The length bytes 00 E1 F5 05 are 0x05F5E100 = 100000000, equal to the cap, and only a greater
  // length is refused. The 8 pending bytes are the header and 3 bytes of body.
  EXPECT_TRUE(f.Feed({0xA1, 0x00, 0xE1, 0xF5, 0x05, 1, 2, 3}));
  EXPECT_EQ(f.filter.Pending(), 8u);
  EXPECT_TRUE(f.packets.empty());
}

TEST(VessaPackageFilterTest, ACodecErrorPassesOutAndLeavesTheNextFrame) {
  CodecTest::RegisterCodecTestFamily();
  VessaPackageFilter filter;
  filter.SetFormatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, nullptr));
  int packets = 0;
  const auto count = [&](const std::shared_ptr<ObjectPackageInfo>&) { ++packets; };
  BinaryDataWriter buffer;
  auto codec = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, nullptr);
  const Bytes good = TcpPacketFrame::Frame(buffer, *codec, Boxed(std::make_shared<CodecTest::Heartbeat>()), 5, 1);
  const Bytes stream = Join({FrameOf(0xA1, {0xFF, 0xFF, 0xFF, 0x7F, 0x00}), good});
  // The exception leaves Filter with the good frame still in the buffer and start_ already past
  // the bad one, so the empty read that follows is enough to deliver it.
  EXPECT_THROW(filter.Filter(stream, count), Exception);
  EXPECT_EQ(packets, 0);
  EXPECT_TRUE(filter.Filter({}, count));
  EXPECT_EQ(packets, 1);

  VessaPackageFilter none;
  // The formatter is checked before anything is decoded, so even an empty body throws.
  EXPECT_THROW(none.Filter(FrameOf(0xA1, {}), count), InvalidOperationException);
}

TEST(VessaPackageFilterTest, FramesOfTheCodecChainDecodeBackToTheirMessages) {
  CodecTest::RegisterCodecTestFamily();
  const auto key = std::make_shared<AesKey>("0123456789abcdef0123456789abcdef", "fedcba9876543210");
  const auto sending = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, key);
  VessaPackageFilter filter;
  // A second chain with the same arguments and key, as the other end of a connection would have;
  // nothing but the bytes passes between the two.
  filter.SetFormatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, key));
  BinaryDataWriter buffer;
  std::vector<std::shared_ptr<LoginRequest>> sent;
  Bytes stream;
  for (int i = 0; i < 4; ++i) {
    auto msg = std::make_shared<LoginRequest>();
    msg->Account = "player" + std::to_string(i);
    // The messages carry 0, 50, 100 and 150 numbers, so the frames differ in content and the four
    // must be cut correctly out of one read.
    msg->Numbers.assign(static_cast<std::size_t>(i * 50), i);
    sent.push_back(msg);
    const Bytes frame = TcpPacketFrame::Frame(buffer, *sending, Boxed(msg), 5, i);
    EXPECT_EQ(frame[0], 0xA0 + i);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  std::vector<Received> got;
  EXPECT_TRUE(filter.Filter(stream, [&](const std::shared_ptr<ObjectPackageInfo>& p) {
    got.push_back({p->Key(), p->Body(), static_cast<std::int32_t>(p->Method()), p->Channel()});
  }));
  ASSERT_EQ(got.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(got[static_cast<std::size_t>(i)].key, NullableString("NetTest.LoginRequest"));
    EXPECT_EQ(got[static_cast<std::size_t>(i)].channel, i);
    EXPECT_EQ(got[static_cast<std::size_t>(i)].method, 5);
    // The decoded body is rebuilt from bytes, so it is compared through ObjectEquals and not by
    // pointer.
    EXPECT_TRUE(ObjectType::ObjectEquals(got[static_cast<std::size_t>(i)].body, Boxed(sent[static_cast<std::size_t>(i)])));
  }
}

}  // namespace
}  // namespace Vessa::Networking
