/*
 * Checks the LZ4 frame code by round trips, by the size and reuse of output arrays, by damaged
 * frames and by decoding into a caller's buffer. Inputs are built in place, from runs of one byte
 * to generated noise, so results repeat from run to run. The damaged frames are mostly good ones
 * with a single change, which ties each refusal to one cause.
 */
#include "framework/types/lz4_codec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A fixed seed gives the same bytes each run. The top byte of the state is taken because the low
// bits of such a generator repeat after short cycles.
Bytes Noise(std::size_t n) {
  Bytes b(n);
  std::uint32_t x = 12345;
  for (auto& v : b) {
    x = x * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>(x >> 24);
  }
  return b;
}

TEST(LZ4Codec, RoundTrips) {
  for (const Bytes& data : {Bytes{}, Bytes(5000, 'a'), Noise(1000), Noise(70000)}) {
    const Bytes frame = LZ4Codec::Pickle(data);
    std::int32_t n = 0;
    std::memcpy(&n, frame.data(), 4);
    EXPECT_EQ(n, static_cast<std::int32_t>(data.size()));
    EXPECT_EQ(LZ4Codec::Unpickle(frame), data);
    // With room after the content: the same content, then zeros.
    Bytes padded = data;
    padded.resize(data.size() + 64, 0);
    EXPECT_EQ(LZ4Codec::Unpickle(frame, 64), padded);
  }
  const Bytes empty = LZ4Codec::Pickle(Bytes{});
  // Just the header is compared, as the frame of empty input also carries a short block.
  EXPECT_EQ(Bytes(empty.begin(), empty.begin() + 4), (Bytes{0, 0, 0, 0}));
  EXPECT_TRUE(LZ4Codec::Unpickle(Bytes{0, 0, 0, 0, 0xAB, 0xCD}).empty()) << "a zero length looks at nothing else";
}

TEST(LZ4Codec, OutputArrays) {
  Bytes out;
  const std::int32_t len = LZ4Codec::Pickle(Noise(1000), out);
  EXPECT_EQ(out.size(), 1023u) << "1000 + 1000 / 255 + 16 + 4";
  EXPECT_LE(len, 1023);
  Bytes reused(2000, 0xEE);
  const std::uint8_t* before = reused.data();
  // Needs 100 + 0 + 16 + 4 = 120 bytes, so the 2000-byte array is kept; beyond l2 it holds
  // leftovers, which must not be decoded.
  const std::int32_t l2 = LZ4Codec::Pickle(Bytes(100, 'z'), reused);
  EXPECT_EQ(reused.data(), before);
  EXPECT_EQ(reused.size(), 2000u);
  EXPECT_EQ(LZ4Codec::Unpickle(std::span<const std::uint8_t>(reused).first(static_cast<std::size_t>(l2))),
            Bytes(100, 'z'));
}

TEST(LZ4Codec, BadFrames) {
  const Bytes good = LZ4Codec::Pickle(Bytes(300, 'q'));
  Bytes extra = good;
  extra.push_back(0);
  Bytes longer = good;
  // 300 is 0x012C, so changing the low byte gives 301 here and 299 below without a carry.
  longer[0] += 1;
  Bytes shorter = good;
  shorter[0] -= 1;
  // Asks for 200 MiB from a 6-byte block: refused before anything is made.
  const Bytes greedy{0x00, 0x00, 0x80, 0x0C, 0x1F, 0x00, 0x01, 0x00, 0x00, 0x00};
  // States 2147483647 bytes, past MaxUnpickledLength.
  const Bytes huge{0xFF, 0xFF, 0xFF, 0x7F, 0x00};
  for (const Bytes& bad : {extra, longer, shorter, greedy, huge, Bytes{5, 0, 0, 0}}) {
    try {
      LZ4Codec::Unpickle(bad);
      ADD_FAILURE() << bad.size();
    } catch (const ArgumentException& e) {
      EXPECT_STREQ(e.what(), "LZ4 block is corrupted, or invalid length has been given.");
    }
  }
  EXPECT_THROW(LZ4Codec::Unpickle(Bytes{1, 0, 0}), ArgumentOutOfRangeException);
  // The header reads as -2147483648, and the sign is checked before the block.
  EXPECT_THROW(LZ4Codec::Unpickle(Bytes{0, 0, 0, 0x80, 1}), OverflowException);
}

TEST(LZ4Codec, DecodesIntoACallersBuffer) {
  Bytes content(1000);
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7 % 13);
  const Bytes frame = LZ4Codec::Pickle(content);
  ASSERT_EQ(LZ4Codec::UnpickledLength(frame), 1000);
  Bytes out(1010, 0xEE);
  LZ4Codec::UnpickleInto(frame, out);
  EXPECT_TRUE(std::equal(content.begin(), content.end(), out.begin()));
  EXPECT_EQ(out[1000], 0xEE);  // nothing written past the content
  Bytes small(999);
  EXPECT_THROW(LZ4Codec::UnpickleInto(frame, small), ArgumentException);
  EXPECT_THROW(LZ4Codec::UnpickledLength(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0x00}), ArgumentException);
}

}  // namespace
}  // namespace Vessa
