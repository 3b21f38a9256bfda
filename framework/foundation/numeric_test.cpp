/*
 * Pins the numeric conversions at their edges: the last values that fit, the first that do not,
 * NaN, the infinities and exact halves. The checked forms must throw where the truncating forms
 * saturate.
 */
#include "framework/foundation/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Numeric, CheckedConversionsTruncateOrOverflow) {
  EXPECT_EQ(CheckedToInt32(2.9), 2);
  EXPECT_EQ(CheckedToInt32(-2.9), -2);
  // The fraction goes before the range matters: 2147483647.9 lies below the bound 2147483648.0 and
  // truncates to INT32_MAX.
  EXPECT_EQ(CheckedToInt32(2147483647.9), INT32_MAX);
  EXPECT_EQ(CheckedToInt32(-2147483648.9), INT32_MIN);
  EXPECT_EQ(CheckedToInt32(static_cast<double>(1.5f)), 1);
  EXPECT_EQ(CheckedToInt64(-9223372036854775808.0), INT64_MIN);
  EXPECT_EQ(CheckedToInt64(9223372036854774784.0), 9223372036854774784LL);  // the largest double below 2^63
  for (const double bad : {2147483648.0, -2147483649.0, kNaN, kInf, -kInf, 1e300}) {
    EXPECT_THROW(CheckedToInt32(bad), OverflowException) << bad;
  }
  // Doubles just beyond -2^63 are 2048 apart, so the second value is the nearest one below the
  // range.
  for (const double bad : {9223372036854775808.0, -9223372036854777856.0, kNaN, kInf}) {
    EXPECT_THROW(CheckedToInt64(bad), OverflowException) << bad;
  }
}

TEST(Numeric, TruncationSaturates) {
  EXPECT_EQ(TruncateToInt32(-7.5), -7);
  EXPECT_EQ(TruncateToInt32(1e10), INT32_MAX);
  EXPECT_EQ(TruncateToInt32(-1e10), INT32_MIN);
  EXPECT_EQ(TruncateToInt32(kNaN), 0);
  EXPECT_EQ(TruncateToInt64(kInf), INT64_MAX);
  EXPECT_EQ(TruncateToInt64(-kInf), INT64_MIN);
  EXPECT_EQ(TruncateToInt64(kNaN), 0);
}

TEST(Numeric, RoundingOfHalves) {
  struct Case { double In, Even, Away; };
  // Adding 0.5 and taking the floor would fail on 0.49999999999999994 and 4503599627370497.0,
  // where the sum itself rounds up. The -0.0 compares equal to 0.0, so the sign of zero is not
  // tested.
  const Case cases[] = {{0.5, 0, 1}, {1.5, 2, 2}, {2.5, 2, 3}, {-0.5, -0.0, -1}, {-2.5, -2, -3},
                        {2.4999999999999996, 2, 2}, {0.49999999999999994, 0, 0}, {4503599627370497.0, 4503599627370497.0, 4503599627370497.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfToEven(c.In), c.Even) << c.In;
    EXPECT_EQ(RoundHalfAwayFromZero(c.In), c.Away) << c.In;
  }
  EXPECT_EQ(ConvertToInt32(2.5), 2);
  EXPECT_EQ(ConvertToInt32(3.5), 4);
  EXPECT_EQ(ConvertToInt32(2147483647.4), INT32_MAX);
  // The half lies between an odd and an even integer; the even one is 2147483648, which no longer
  // fits.
  EXPECT_THROW(ConvertToInt32(2147483647.5), OverflowException);
  EXPECT_THROW(ConvertToInt64(kNaN), OverflowException);
}

}  // namespace
}  // namespace Vessa
