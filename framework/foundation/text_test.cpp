#include "framework/foundation/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Text, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  struct Case { std::string In, Valid; };
  const Case cases[] = {
      {"abc", "abc"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xFF" "a", kFffd + "a"},
      {"\xE4\xB8", kFffd},                             // truncated sequence
      {"\xE2\x82", kFffd},                             // a euro sign cut short
      {"\xE2\x82" "A", kFffd + "A"},                   // broken off by a plain byte
      {"\xF0\x9F\x98", kFffd},                         // an emoji cut short
      {"\xF0\x9F\x98\xF0\x9F\x98\x80", kFffd + kEmoji},  // broken off by a new sequence
      {"\xE2\x82\xE2\x82", kFffd + kFffd},
      {"\x80\x80", kFffd + kFffd},                     // continuations never lead
      {"\xE0\x80\x80", kFffd + kFffd + kFffd},         // overlong: E0 takes no second byte below A0
      {"\xF5\x80", kFffd + kFffd},                     // F5 never leads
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

TEST(Text, BooleanTexts) {
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"True", true}, {"false", false}, {"TRUE", true}, {" \t true \r\n", true}, {"\vFalse\f", false},
      {"", std::nullopt}, {"yes", std::nullopt}, {"1", std::nullopt}, {"tru e", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseBooleanText(text), expected) << text;
}

TEST(Text, IntegerTexts) {
  struct Case {
    const char* Text;
    IntegerTextResult Result;
    std::int64_t Value;
  };
  const Case signedCases[] = {
      {"42", IntegerTextResult::Ok, 42},
      {" -7 ", IntegerTextResult::Ok, -7},
      {"+0012", IntegerTextResult::Ok, 12},
      {"-2147483648", IntegerTextResult::Ok, INT32_MIN},
      {"2147483648", IntegerTextResult::Overflow, 0},
      {"000000000000000000000000001", IntegerTextResult::Ok, 1},
      {"99999999999999999999999", IntegerTextResult::Overflow, 0},
      {"99999999999999999999999x", IntegerTextResult::Format, 0},
      {"", IntegerTextResult::Format, 0},
      {"-", IntegerTextResult::Format, 0},
      {"1 2", IntegerTextResult::Format, 0},
      {"1.0", IntegerTextResult::Format, 0},
      {"--1", IntegerTextResult::Format, 0},
  };
  for (const auto& c : signedCases) {
    std::int32_t v = -99;
    EXPECT_EQ(ParseIntegerText(c.Text, v), c.Result) << c.Text;
    EXPECT_EQ(v, c.Result == IntegerTextResult::Ok ? c.Value : -99) << c.Text;
  }
  std::uint8_t b = 0;
  EXPECT_EQ(ParseIntegerText("-0", b), IntegerTextResult::Ok);
  EXPECT_EQ(ParseIntegerText("-1", b), IntegerTextResult::Overflow);
  EXPECT_EQ(ParseIntegerText("255", b), IntegerTextResult::Ok);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(ParseIntegerText("256", b), IntegerTextResult::Overflow);
  std::int64_t l = 0;
  EXPECT_EQ(ParseIntegerText("-9223372036854775808", l), IntegerTextResult::Ok);
  EXPECT_EQ(l, INT64_MIN);
  std::uint64_t u = 0;
  EXPECT_EQ(ParseIntegerText("18446744073709551615", u), IntegerTextResult::Ok);
  EXPECT_EQ(u, UINT64_MAX);
  EXPECT_EQ(ParseIntegerText("18446744073709551616", u), IntegerTextResult::Overflow);
}

}  // namespace
}  // namespace Vessa
