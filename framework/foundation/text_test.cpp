#include "framework/foundation/text.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Text, MalformedBytesBecomeOneReplacementEach) {
  struct Case { std::string In, Valid; };
  const Case cases[] = {
      {"abc", "abc"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xFF" "a", kFffd + "a"},
      {"\xE4\xB8", kFffd + kFffd},                     // truncated sequence
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},         // an encoded surrogate
      {"\xC0\xAF", kFffd + kFffd},                     // overlong
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // past U+10FFFF
      {kEmoji, kEmoji},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToValidUtf8(c.In), c.Valid);
    EXPECT_EQ(ValidUtf8Length(c.In), c.Valid.size());
    EXPECT_EQ(IsValidUtf8(c.In), c.In == c.Valid);
    EXPECT_EQ(Utf16Length(c.In), Utf16Length(c.Valid));  // one counting rule everywhere
  }
}

TEST(Text, SubstringCountsUnitsAndSplitsPairsIntoReplacements) {
  const std::string s = "a" + kEmoji + "b";  // units: a, hi, lo, b
  EXPECT_EQ(Utf16Substring(s, 0), s);
  EXPECT_EQ(Utf16Substring(s, 0, 1), "a");
  EXPECT_EQ(Utf16Substring(s, 0, 3), "a" + kEmoji);
  EXPECT_EQ(Utf16Substring(s, 0, 2), "a" + kFffd);  // the high half alone
  EXPECT_EQ(Utf16Substring(s, 2), kFffd + "b");     // the low half alone
  EXPECT_EQ(Utf16Substring(s, 2, 0), "");
  EXPECT_EQ(Utf16Substring(s, 4), "");
  EXPECT_EQ(Utf16Substring("\xFF" "xy", 1, 1), "x");
  EXPECT_THROW(Utf16Substring(s, 5), ArgumentOutOfRangeException);
  EXPECT_THROW(Utf16Substring(s, 3, 2), ArgumentOutOfRangeException);
}

TEST(Text, Utf16ConversionsReplaceLoneSurrogates) {
  EXPECT_EQ(Utf8ToUtf16("a" + kEmoji), (std::u16string{u'a', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD83D, 0xDE00}), "a" + kEmoji);
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, u'x'}), kFffd + "x");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00}), kFffd);
  EXPECT_EQ(Utf8ToUtf16("\xFF"), std::u16string(1, 0xFFFD));
  std::string out;
  AppendUtf8(out, 0xD800);
  AppendUtf8(out, 0x110000);
  EXPECT_EQ(out, kFffd + kFffd);
}

}  // namespace
}  // namespace Vessa
