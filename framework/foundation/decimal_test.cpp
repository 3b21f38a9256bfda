#include "framework/foundation/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

TEST(DecimalTest, ParsesDecimalText) {
  struct Case {
    std::string text;
    std::optional<std::string> expected;  // ToString of the result; none: does not parse
  };
  const std::vector<Case> cases = {
      {"0", "0"},
      {"42", "42"},
      {"  -42  ", "-42"},
      {"+7", "7"},
      {"7-", "-7"},
      {"7 -", "-7"},
      {"1.50", "1.50"},
      {".5", "0.5"},
      {"5.", "5"},
      {"1,234,567.891", "1234567.891"},
      {"007.10", "7.10"},
      {"-0", "0"},
      // The largest coefficient, and one past it.
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      {"79228162514264337593543950336", std::nullopt},
      {"-79,228,162,514,264,337,593,543,950,335", "-79228162514264337593543950335"},
      // Past the 28th place the digits are rounded half to even.
      {"0.12345678901234567890123456785", "0.1234567890123456789012345678"},
      {"0.12345678901234567890123456775", "0.1234567890123456789012345678"},
      {"0.123456789012345678901234567751", "0.1234567890123456789012345678"},
      {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
      {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
      // A coefficient that runs out of bits rounds the fraction instead.
      {"7922816251426433759354395033.46", "7922816251426433759354395033.5"},
      {"7922816251426433759354395033.45", "7922816251426433759354395033.4"},
      {"7922816251426433759354395033.451", "7922816251426433759354395033.5"},
      // Rounding that carries past the coefficient gives up one place; with
      // no place to give up, the value is too large.
      {"7922816251426433759354395033.56", "7922816251426433759354395034"},
      {"7922816251426433759354395033.55", "7922816251426433759354395034"},
      {"79228162514264337593543950335.4", "79228162514264337593543950335"},
      {"79228162514264337593543950335.5", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e3", std::nullopt},
      {"1.2.3", std::nullopt},
      {",5", std::nullopt},
      {"-5-", std::nullopt},
      {"5 5", std::nullopt},
      {"abc", std::nullopt},
      {"\xEF\xBC\x91", std::nullopt},  // a full-width digit is not a digit here
  };
  for (const Case& c : cases) {
    const auto parsed = Decimal::Parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->ToString(), *c.expected) << c.text;
    }
  }
}

TEST(DecimalTest, EqualityIsByValue) {
  const auto d = [](const char* text) { return *Decimal::Parse(text); };
  EXPECT_EQ(d("1.5"), d("1.50"));
  EXPECT_EQ(d("0"), d("-0.000"));
  EXPECT_EQ(d("100"), Decimal(100));
  EXPECT_EQ(d("-3"), Decimal(-3));
  EXPECT_NE(d("1.5"), d("-1.5"));
  EXPECT_NE(d("0.1"), d("0.01"));
  EXPECT_NE(d("79228162514264337593543950335"), d("7922816251426433759354395033.5"));
}

TEST(DecimalTest, PartsAndIntegers) {
  const Decimal min(INT64_MIN);
  EXPECT_EQ(min.ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal::FromParts(1, 0, 0, true, 2).ToString(), "-0.01");
  EXPECT_FALSE(Decimal::FromParts(0, 0, 0, true, 0).IsNegative());
  EXPECT_EQ(Decimal::FromParts(0, 0, 1, false, 0).ToString(), "18446744073709551616");
  EXPECT_THROW(Decimal::FromParts(1, 0, 0, false, 29), ArgumentOutOfRangeException);
  EXPECT_THROW(Decimal::FromParts(1, 0, 0, false, -1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Vessa
