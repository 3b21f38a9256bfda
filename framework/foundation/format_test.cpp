/*
 * Checks the formatting functions through their public entry points, Format, AppendFormat and
 * ToString. Braces, alignment, indices and argument conversion go through Format, while tables of
 * value, format and expected text go through ToString, which takes a bare item format and so
 * leaves brace parsing out. The last tests use odd or random input, where a property is checked
 * instead of a fixed text: bounded length, exact read-back, or failure only as a FormatException.
 * The random tests print their seed on failure so that a run can be repeated.
 */
#include "framework/foundation/format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <limits>
#include <memory>
#include <string>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

// One table row. A FormatArg keeps a view of a text it is given, so a text added here must outlive
// the ExpectAll call; literals do.
struct Case {
  FormatArg Value;
  const char* Format;
  const char* Expected;
};

// EXPECT_EQ lets the remaining rows run after a mismatch. The format is printed because every row
// reports the same source line.
void ExpectAll(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(ToString(c.Value, c.Format), c.Expected) << "format \"" << c.Format << "\"";
  }
}

TEST(Format, CompositeItemsAlignmentAndBraces) {
  EXPECT_EQ(Format("{0} + {1} = {2}", 1, 2, 3), "1 + 2 = 3");
  EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
  // A positive width pads on the left and a negative one on the right: "42" in width 5 gets three
  // spaces either way.
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  // Spaces are accepted after the index and around the alignment, though not before the index: "{
  // 0}" is among the malformed formats below.
  EXPECT_EQ(Format("[{0 , -4 :D2}]", 7), "[07  ]");
  EXPECT_EQ(Format("[{0,3}]", "\xE4\xB8\xAD"), "[  \xE4\xB8\xAD]");  // width counts 16-bit units, not bytes
  // The width is a minimum; longer text is not cut.
  EXPECT_EQ(Format("[{0,2}]", "toolong"), "[toolong]");
  // In "{{{0}}}" the first two braces give a literal "{", then comes the item, and the last two
  // give a literal "}".
  EXPECT_EQ(Format("{{0}} {{{0}}}", 5), "{0} {5}");
  EXPECT_EQ(Format("}}{{"), "}{");
  // The percent sign stands outside the item, so it is plain text and 150 is not multiplied by
  // 100.
  EXPECT_EQ(Format("{0:0}%", 150.0), "150%");
  EXPECT_EQ(Format("Lv.{0:D3} {1:00}:{2:00}", 7, 5, 30), "Lv.007 05:30");
  EXPECT_EQ(Format("{0}", {FormatArg(3.5)}), "3.5");
  EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, ArgumentKinds) {
  const NullableString absent;
  const NullableString present = std::string("here");
  const std::string owned = "owned";
  EXPECT_EQ(Format("{0}|{1}|{2}|{3}", true, false, absent, present), "True|False||here");
  // A null character pointer and nullptr both become the Null kind, which prints as empty text.
  EXPECT_EQ(Format("{0}|{1}|{2}", static_cast<const char*>(nullptr), nullptr, owned), "||owned");
  EXPECT_EQ(Format("{0}{1}", 'x', std::string_view("yz")), "xyz");
  EXPECT_EQ(Format("{0:D3}|{1:0.00}", "text", true), "text|True");  // formats of non-numbers are ignored

  struct Named {
    std::string ToString() const { return "named"; }
  };
  // An object whose ToString yields no text leaves its FormatArg at the Null kind, just as an
  // empty shared_ptr does.
  struct MaybeNamed {
    NullableString ToString() const { return std::nullopt; }
  };
  const auto shared = std::make_shared<Named>();
  const std::shared_ptr<Named> none;
  EXPECT_EQ(Format("{0} {1} [{2}] [{3}]", Named{}, shared, none, MaybeNamed{}), "named named [] []");

  // The extremes catch sign and width mistakes: the signed minimums have no positive counterpart
  // in their own type, and the largest unsigned 64-bit value does not fit a signed one.
  EXPECT_EQ(Format("{0} {1} {2} {3}", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(),
                   std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()),
            "-2147483648 4294967295 -9223372036854775808 18446744073709551615");
  // Narrow integers are widened to the 32-bit kinds; an unsigned 8-bit value prints as a number,
  // whereas a plain char is taken as text.
  EXPECT_EQ(Format("{0} {1}", static_cast<std::uint8_t>(200), static_cast<std::int16_t>(-3)), "200 -3");
}

TEST(Format, MalformedFormatsAreFormatErrors) {
  const char* const bad[] = {"{", "}", "{0", "{0,", "{0,-", "{0,x}", "{x}", "{-1}", "{0:", "{0:a{b}",
                             "a } b", "{ 0}", "{0 x}", "{0,5 x}", "{0,10000000}", "{99999999999}"};
  for (const char* f : bad) {
    try {
      (void)Format(f, 1);
      ADD_FAILURE() << "no error for \"" << f << "\"";
    } catch (const FormatException& e) {
      // For the huge index just the exception type is required, not which of the messages it
      // carries.
      if (std::string(f) != "{99999999999}") {
        EXPECT_EQ(e.Message(), FormatMessages::InvalidFormat) << f;
      }
    }
  }
  try {
    (void)Format("{0} {1}", 1);
    ADD_FAILURE() << "no error for an index past the arguments";
  } catch (const FormatException& e) {
    EXPECT_EQ(e.Message(), FormatMessages::IndexOutOfRange);
  }
  // With no arguments the variadic Format still builds a one-element array, but passes a span of
  // length zero, so index 0 is already out of range.
  EXPECT_THROW((void)Format("{0}"), FormatException);
  EXPECT_THROW((void)ToString(1.5, "D2"), FormatException);
  EXPECT_THROW((void)ToString(1.5, "X"), FormatException);
  EXPECT_THROW((void)ToString(1, "Q"), FormatException);
  EXPECT_THROW((void)ToString(1, "R"), FormatException);
  std::string out = "kept";
  const FormatArg one[] = {FormatArg(1)};
  // The first item is valid and the failure comes after it, so a version that appended as it went
  // would leave "kept1" in out.
  EXPECT_THROW(AppendFormat(out, "{0}{", one), FormatException);
  EXPECT_EQ(out, "kept");
}

TEST(Format, IntegerStandardFormats) {
  // D precision counts digits without the sign, so -5 under D3 is "-005". X shows two's complement
  // at the argument's width: -1 gives eight F's as a 32-bit value and sixteen as a 64-bit one. G3
  // turns to exponent form for 12345 because its five digits exceed the precision.
  ExpectAll({
      {5, "D3", "005"},
      {-5, "D3", "-005"},
      {12345, "D3", "12345"},
      {0, "D", "0"},
      {255, "X2", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      {std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
      {10, "X2", "0A"},
      {1234567, "N0", "1,234,567"},
      {-1234567, "N", "-1,234,567.00"},
      {123, "N0", "123"},
      {5, "F1", "5.0"},
      {5, "F", "5.00"},
      {-7, "F0", "-7"},
      {1234, "E2", "1.23E+003"},
      {0, "E", "0.000000E+000"},
      {12345, "G3", "1.23E+04"},
      {12345, "G", "12345"},
      {1, "P0", "100 %"},
      {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
  });
}

TEST(Format, CustomPatternsRoundHalfAwayFromZero) {
  // 2.675 lies just below the tie in binary, but its 15 significant digits are 2.67500000000000,
  // which round away from zero to 2.68; F2 in the next test works from the binary value and gives
  // 2.67. A negative section replaces the minus sign, so -5 under "0;(0)" is "(5)". The section is
  // settled after rounding: -0.001 under one decimal is zero and takes the third.
  ExpectAll({
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {1.5, "0", "2"},
      {0.5, "0", "1"},
      {0.125, "0.00", "0.13"},
      {2.675, "0.00", "2.68"},  // 15 significant digits first, as the platform does
      {1.0, "0.00", "1.00"},
      {3.14159, "0.0#", "3.14"},
      {3.1, "0.0#", "3.1"},
      {7, "00", "07"},
      {123, "00", "123"},
      {0.0, "#", ""},
      {0.0, "0", "0"},
      {-0.4, "0", "0"},  // rounded to zero: no sign
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {1234567, "#,#", "1,234,567"},
      {1234567, "0,,", "1"},  // each trailing comma divides by a thousand
      {0.256, "0%", "26%"},
      {0.256, "0.0 %", "25.6 %"},
      {0.5, "0\xE2\x80\xB0", "500\xE2\x80\xB0"},
      {12345, "0.00E+00", "1.23E+04"},
      {0.00012, "0.0e0", "1.2e-4"},
      {5, "'#'0", "#5"},
      {5, "\\#0", "#5"},
      {-5, "0;(0)", "(5)"},
      {0, "0;(0);zero", "zero"},
      {-0.001, "0.0;(0.0);zero", "zero"},  // rounds to zero: the zero section
      {5, "0;;", "5"},
      {-5, "0;", "-5"},  // an empty section falls back to the first
      {12.0f, "0.0", "12.0"},
      {0.1f, "0.00000000", "0.10000000"},  // float keeps its 7 digits, not its binary tail
      {1.0, "a b", "a b"},
  });
}

TEST(Format, FloatingStandardFormats) {
  // 1.25 is exact in binary, hence a real tie, and goes to 1.2. G2 has too few digits for the
  // three integer digits of 123.456 and uses an exponent, while G5 stays fixed. The currency
  // literals are split because a hex escape would otherwise swallow the following "1".
  ExpectAll({
      {1.25, "F1", "1.2"},   // an exact tie goes to the even digit
      {1.35, "F1", "1.4"},   // 1.35 is just above the tie in binary
      {2.675, "F2", "2.67"}, // and 2.675 just below
      {-0.001, "F2", "0.00"},
      {1234.5, "N1", "1,234.5"},
      {1234.5678, "E", "1.234568E+003"},
      {0.000123, "e2", "1.23e-004"},
      {0.5, "P0", "50 %"},
      {-0.1234, "P1", "-12.3 %"},
      {123.456, "G2", "1.2E+02"},
      {123.456, "G5", "123.46"},
      {1.5, "C", "\xC2\xA4" "1.50"},
      {-1.5, "C", "(\xC2\xA4" "1.50)"},
  });
}

TEST(Format, ShortestRoundTripTexts) {
  // Neighbouring rows pin the switch to exponent notation: 1e14 stays fixed and 1e15 does not; for
  // float, 1234567 stays fixed and 1e7 does not. 0.1 + 0.2 needs 17 digits to differ from 0.3.
  ExpectAll({
      {0.1, "", "0.1"},
      {0.1 + 0.2, "", "0.30000000000000004"},
      {1e20, "", "1E+20"},
      {1e15, "", "1E+15"},
      {1e14, "", "100000000000000"},
      {123456789012345678.0, "", "1.2345678901234568E+17"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {1.5e-10, "R", "1.5E-10"},
      {-60.0, "", "-60"},
      {-0.0, "", "-0"},
      {0.0, "", "0"},
      {5e-324, "", "5E-324"},
      {1.7976931348623157e308, "", "1.7976931348623157E+308"},
      {0.1f, "", "0.1"},
      {1e7f, "", "1E+07"},
      {1234567.0f, "", "1234567"},
      {3.4028235e38f, "", "3.4028235E+38"},
      {1e20, "g", "1e+20"},
      {std::nan(""), "0.00", "NaN"},
      {std::numeric_limits<double>::infinity(), "", "Infinity"},
      {-std::numeric_limits<float>::infinity(), "F2", "-Infinity"},
  });
}

TEST(Format, HostileFormatsStayBounded) {
  // Long or odd patterns from data must not crash or explode.
  const std::string longPattern(10000, '0');
  // A run of zeros is a custom pattern, so the limit on precision does not apply; the output grows
  // with the pattern, one digit per zero.
  EXPECT_EQ(ToString(1, longPattern).size(), 10000u);
  EXPECT_EQ(ToString(1.0, "F99").size(), 101u);
  // 1e308 has 309 integer digits, followed by the point and 99 decimals.
  EXPECT_EQ(ToString(1e308, "F99").size(), 309u + 1u + 99u);
  EXPECT_EQ(ToString(1, "F100"), "F101");  // three digits are no precision: "F", "1" and "00" of a custom pattern
  // Several of these stop midway: an exponent without digits, an open quote, a lone backslash, and
  // the first two bytes of a three-byte per mille sign.
  const char* const odd[] = {"E", "E+", "e-", "0E", "0E+", ";;;", "'unterminated", "\\", "%%%", ",,,,", ".", "#.#.#",
                             "0\xE2\x80", "\xE2\x80\xB0\xE2\x80\xB0"};
  for (const char* f : odd) {
    EXPECT_NO_THROW((void)ToString(-123.456, f)) << f;
    EXPECT_NO_THROW((void)ToString(0, f)) << f;
    EXPECT_NO_THROW((void)ToString(std::numeric_limits<std::int64_t>::min(), f)) << f;
  }
}

// Shortest texts must read back to the very value: this pins the digit
// extraction and the exponent handling over the whole range.
TEST(Format, ShortestTextsReadBackExactly) {
  const unsigned seed = ::testing::UnitTest::GetInstance()->random_seed();
  std::mt19937_64 rng(seed);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns, unlike evenly spread values, reach tiny, huge and negative numbers
    // alike.
    const std::uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // NaN and the infinities are outside the read-back promise; skipping here also skips the float
    // check for this round.
    if (!std::isfinite(d)) continue;
    const std::string text = ToString(d);
    double back = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << text << " seed " << seed;
    // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << text << " seed " << seed;
    float f;
    // The float reuses the low 32 bits of the same random number.
    const auto fbits = static_cast<std::uint32_t>(bits);
    std::memcpy(&f, &fbits, sizeof f);
    if (!std::isfinite(f)) continue;
    const std::string ftext = ToString(f);
    float fback = 0;
    std::from_chars(ftext.data(), ftext.data() + ftext.size(), fback);
    ASSERT_EQ(std::memcmp(&fback, &f, sizeof f), 0) << ftext << " seed " << seed;
  }
}

// Format strings come from data: random ones either format or fail with a
// FormatException, never anything else.
TEST(Format, RandomFormatStringsFailOnlyAsFormatErrors) {
  const unsigned seed = ::testing::UnitTest::GetInstance()->random_seed();
  std::mt19937 rng(seed);
  // A small alphabet of meaningful characters makes items, sections and exponents turn up often.
  // Bytes are drawn singly, so the per mille sign mostly appears broken.
  const std::string alphabet = "{}0123456789,:-; .#%EeDdXxFfNnGgPpCcRr'\\\"a\xE2\x80\xB0";
  // Indices 0 to 4 are valid, so the digits in the alphabet hit both existing and absent
  // arguments.
  const FormatArg args[] = {FormatArg(-12345.678), FormatArg(42), FormatArg("t"), FormatArg(0.0f),
                            FormatArg(std::numeric_limits<std::int64_t>::min())};
  for (int i = 0; i < 20000; ++i) {
    std::string f;
    const int len = static_cast<int>(rng() % 16);
    for (int k = 0; k < len; ++k) f.push_back(alphabet[rng() % alphabet.size()]);
    try {
      (void)Format(f, std::span<const FormatArg>(args));
    } catch (const FormatException&) {
    } catch (...) {
      ADD_FAILURE() << "unexpected error for \"" << f << "\" seed " << seed;
    }
  }
}

}  // namespace
}  // namespace Vessa
