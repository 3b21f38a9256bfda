/*
 * Checks the calendar arithmetic against fixed tick counts in both directions, the range errors
 * and kind handling, and the UTF-16 length count of text.h.
 */
#include "framework/foundation/datetime.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"

namespace Vessa {
namespace {

TEST(DateTime, CalendarRoundTrips) {
  struct Case { int y, mo, d, h, mi, s; std::int64_t ticks; };
  // The cases take in both ends of the range, to the second, and a leap day in 2000, a century
  // year that is a leap year because 400 divides it.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, 621355968000000000LL},
      {2020, 1, 1, 0, 0, 0, 637134336000000000LL},
      {2000, 2, 29, 12, 30, 15, 630874242150000000LL},
      {9999, 12, 31, 23, 59, 59, 3155378975990000000LL},
  };
  for (const auto& c : cases) {
    const DateTime d(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(d.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
    const DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.y);
    EXPECT_EQ(back.Month(), c.mo);
    EXPECT_EQ(back.Day(), c.d);
    EXPECT_EQ(back.Hour(), c.h);
    EXPECT_EQ(back.Minute(), c.mi);
    EXPECT_EQ(back.Second(), c.s);
  }
}

TEST(DateTime, RangeAndKinds) {
  EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2021, 2, 29), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
  EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
  // The day number is 737424, and (737424 + 1) % 7 = 3.
  EXPECT_EQ(DateTime(2020, 1, 1).DayOfWeek(), 3);  // a Wednesday
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST(Text, Utf16LengthCountsCodeUnits) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("abc"), 3u);
  EXPECT_EQ(Utf16Length("\xC3\xA9"), 1u);           // é
  EXPECT_EQ(Utf16Length("\xE4\xB8\xAD"), 1u);       // 中
  EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);   // an emoji: a surrogate pair
  // The literal is split because `a` is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(Utf16Length("\xFF" "a"), 2u);           // a stray byte is one replacement unit
  EXPECT_EQ(Utf16Length("\xE4\xB8"), 1u);           // a truncated sequence is one replacement unit
}

}  // namespace
}  // namespace Vessa
