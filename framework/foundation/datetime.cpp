/*
 * Converts between calendar fields and a single count of 100 ns ticks, and moves date-times
 * between UTC and local time. Fields become a day number through DaysBeforeYear and the month
 * tables; SplitDays goes the other way for Year, Month and Day. Both constructors reject values
 * out of range, and Add checks its sum before building a result. The zone conversions clamp to the
 * range instead, with the offset taken from the system's time zone data.
 */
#include "framework/foundation/datetime.h"

#include <chrono>
#include <ctime>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Days from 0001-01-01 to the first day of `year`.
std::int64_t DaysBeforeYear(int year) {
  const std::int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// Year, month and day of a day number, walking the 400/100/4/1-year cycles.
void SplitDays(std::int64_t n, int& year, int& month, int& day) {
  const std::int64_t y400 = n / 146097;
  n -= y400 * 146097;
  std::int64_t y100 = n / 36524;
  // On the last day of a 400-year cycle the division gives 4 rather than 3, as that cycle has one
  // day more than 4 * 36524. n = 146096 gives 4, is held at 3, and leaves 36524; y1 below then
  // also comes out as 4 and is held at 3, giving 31 December 400.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  const std::int64_t y4 = n / 1461;
  n -= y4 * 1461;
  std::int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  // No month is longer than 31 days, so n / 32 never lands past the right month and the search
  // only goes forward. In a leap year n = 59 starts at m = 2 and stays, giving 59 - 31 + 1 = 29
  // February.
  int m = static_cast<int>(n >> 5) + 1;
  while (n >= days[m]) ++m;
  month = m;
  day = static_cast<int>(n - days[m - 1] + 1);
}

std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
  // Unix epoch is 621355968000000000 ticks after 0001-01-01.
  constexpr std::int64_t kEpoch = 621355968000000000LL;
  const std::time_t t = static_cast<std::time_t>((utcTicks - kEpoch) / TimeSpan::TicksPerSecond);
  std::tm local{};
  // On failure the offset is 0, so the conversions leave the ticks as they are.
  if (localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeException("ticks");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) throw ArgumentOutOfRangeException("year");
  if (day < 1 || day > DaysInMonth(year, month)) throw ArgumentOutOfRangeException("day");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw ArgumentOutOfRangeException("hour");
  if (millisecond < 0 || millisecond > 999) throw ArgumentOutOfRangeException("millisecond");
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // For 2020-01-01 this is 737424 + 0 + 1 - 1 = 737424 whole days.
  const std::int64_t n = DaysBeforeYear(year) + days[month - 1] + day - 1;
  ticks_ = n * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
  constexpr std::int64_t kEpoch = 621355968000000000LL;
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
  return DateTime(kEpoch + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { int y, m, d; SplitDays(ticks_ / TimeSpan::TicksPerDay, y, m, d); return y; }
int DateTime::Month() const { int y, m, d; SplitDays(ticks_ / TimeSpan::TicksPerDay, y, m, d); return m; }
int DateTime::Day() const { int y, m, d; SplitDays(ticks_ / TimeSpan::TicksPerDay, y, m, d); return d; }

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year");
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month");
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

DateTime DateTime::ToUniversalTime() const {
  // Unspecified is taken as local here, but as UTC in ToLocalTime, so converting such a value
  // either way applies the offset.
  if (kind_ == DateTimeKind::Utc) return *this;
  std::int64_t t = ticks_ - LocalOffsetTicks(ticks_);
  if (t < 0) t = 0;
  if (t > MaxTicks) t = MaxTicks;
  return DateTime(t, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  std::int64_t t = ticks_ + LocalOffsetTicks(ticks_);
  if (t < 0) t = 0;
  if (t > MaxTicks) t = MaxTicks;
  return DateTime(t, DateTimeKind::Local);
}

DateTime DateTime::Add(TimeSpan span) const {
  const std::int64_t t = ticks_ + span.Ticks;
  if ((span.Ticks > 0 && t < ticks_) || (span.Ticks < 0 && t > ticks_) || t < 0 || t > MaxTicks)
    throw ArgumentOutOfRangeException("value");
  return DateTime(t, kind_);
}

}  // namespace Vessa
