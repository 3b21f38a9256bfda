/*
 * Checks the byte conversions against literal byte sequences and texts, including malformed UTF-8,
 * ranges at and beyond the buffer's end, and invalid Base64. Valid Base64 cases run in both
 * directions.
 */
#include "framework/foundation/byte_helpers.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace Vessa::Helpers {
namespace {

TEST(ByteHelpers, Utf8BothWaysWithReplacement) {
  EXPECT_EQ(ByteHelpers::FromString("A\xC3\xA9"), (Bytes{0x41, 0xC3, 0xA9}));
  EXPECT_EQ(ByteHelpers::FromString("\xFF"), (Bytes{0xEF, 0xBF, 0xBD}));  // never fails, never a BOM
  EXPECT_TRUE(ByteHelpers::FromString("").empty());
  // One byte for A, two for the accented letter and three for the replacement of 0xFF.
  EXPECT_EQ(ByteHelpers::GetUTF8Length("A\xC3\xA9\xFF"), 6);
  const Bytes bytes{0x61, 0xE4, 0xB8, 0xAD, 0xFF, 0x62};
  EXPECT_EQ(ByteHelpers::ToString(bytes), "a\xE4\xB8\xAD\xEF\xBF\xBD" "b");
  EXPECT_EQ(ByteHelpers::GetUTF8String(bytes, 1, 3), "\xE4\xB8\xAD");
  EXPECT_EQ(ByteHelpers::GetUTF8String(bytes, 1, 2), "\xEF\xBF\xBD");  // cut inside a sequence: one replacement
  // Starting at the very end is allowed when nothing is read.
  EXPECT_EQ(ByteHelpers::GetUTF8String(bytes, 6, 0), "");
  // In turn: a negative index, a negative count, a start past the six bytes, and a range that
  // begins inside but runs one byte over.
  for (const auto& [index, count] : {std::pair{-1, 1}, {0, -1}, {7, 0}, {5, 2}}) {
    EXPECT_THROW(ByteHelpers::GetUTF8String(bytes, index, count), ArgumentOutOfRangeException) << index << "," << count;
  }
}

TEST(ByteHelpers, ToUTF8BytesChecksRoom) {
  Bytes buffer(6, 0);
  EXPECT_EQ(ByteHelpers::ToUTF8Bytes("\xC3\xA9" "x", buffer, 2), 3);
  EXPECT_EQ(buffer, (Bytes{0, 0, 0xC3, 0xA9, 'x', 0}));
  EXPECT_EQ(ByteHelpers::ToUTF8Bytes("", buffer, 6), 0);
  // Three bytes are needed and only two remain from index 4.
  EXPECT_THROW(ByteHelpers::ToUTF8Bytes("abc", buffer, 4), ArgumentException);
  EXPECT_THROW(ByteHelpers::ToUTF8Bytes("a", buffer, 7), ArgumentOutOfRangeException);
  EXPECT_THROW(ByteHelpers::ToUTF8Bytes("a", buffer, -1), ArgumentOutOfRangeException);
  EXPECT_EQ(buffer, (Bytes{0, 0, 0xC3, 0xA9, 'x', 0}));  // a refused write writes nothing
}

TEST(ByteHelpers, Base64) {
  struct Case { Bytes Data; const char* Text; };
  // The lengths cover no padding, one sign and two; the last case splits into 62, 63, 62, 63 to
  // reach both symbols of the alphabet.
  const Case cases[] = {{{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"},
                        {{'f', 'o', 'o', 'b', 'a', 'r'}, "Zm9vYmFy"}, {{0xFB, 0xFF, 0xBF}, "+/+/"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ByteHelpers::ToBase64(c.Data), c.Text);
    EXPECT_EQ(ByteHelpers::FromBase64(c.Text), c.Data) << c.Text;
  }
  EXPECT_EQ(ByteHelpers::FromBase64(" Zm9v\r\nYmFy\t"), (Bytes{'f', 'o', 'o', 'b', 'a', 'r'}));
  // The first two fail on length, the next two on three or more padding signs, and the rest on a
  // character that is not Base64 data, including '=' before the end.
  for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v!mFy", "Zg=a", "Z=g=", "Zm9-", "\xC3\xA9\xC3\xA9"}) {
    EXPECT_THROW(ByteHelpers::FromBase64(bad), FormatException) << bad;
  }
}

TEST(ByteHelpers, HexAndCombine) {
  EXPECT_EQ(ByteHelpers::ToHex(Bytes{0x0A, 0xFF}), "0AFF");
  EXPECT_EQ(ByteHelpers::ToHex(Bytes{}), "");
  const Bytes a{1, 2}, b{}, c{3};
  // The empty array in the middle adds nothing and does not disturb the order.
  EXPECT_EQ(ByteHelpers::Combine({a, b, c}), (Bytes{1, 2, 3}));
  const std::vector<Bytes> list{c, a};
  EXPECT_EQ(ByteHelpers::Combine(list), (Bytes{3, 1, 2}));
  EXPECT_TRUE(ByteHelpers::Combine(std::span<const Bytes>()).empty());
}

}  // namespace
}  // namespace Vessa::Helpers
