#pragma once
// Date-times counted in 100 ns ticks since 0001-01-01 00:00
// with a kind; time spans as signed tick counts. Game logic never reads the
// wall clock directly: it goes through the device clock and RemoteDateTime.
#include <compare>
#include <cstdint>

namespace Vessa {

enum class DateTimeKind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  std::int64_t Ticks = 0;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : Ticks(ticks) {}
  static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan(t); }
  static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms * TicksPerMillisecond); }
  static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan(s * TicksPerSecond); }
  static constexpr TimeSpan FromMinutes(std::int64_t m) { return TimeSpan(m * TicksPerMinute); }
  static constexpr TimeSpan FromHours(std::int64_t h) { return TimeSpan(h * TicksPerHour); }
  static constexpr TimeSpan FromDays(std::int64_t d) { return TimeSpan(d * TicksPerDay); }

  double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(Ticks) / TicksPerMillisecond; }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(Ticks + o.Ticks); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(Ticks - o.Ticks); }
  constexpr TimeSpan operator-() const { return TimeSpan(-Ticks); }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

// A point in time. Equality and order compare ticks only, never the kind, as
// the platform's date-times do.
class DateTime {
public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Out-of-range ticks are an out-of-range error.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Year 1..9999, month 1..12, day within the month, time parts in range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  // Wall clock readings, for the device clock only.
  static DateTime UtcNow();
  static DateTime Now();

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  // 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // Conversions between kinds use the process's local time zone.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  static DateTime SpecifyKind(DateTime d, DateTimeKind kind) { return DateTime(d.ticks_, kind); }

  // Arithmetic keeps the kind; a result outside the range is an out-of-range error.
  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(std::int64_t t) const { return Add(TimeSpan(t)); }
  DateTime AddMilliseconds(std::int64_t ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
  DateTime AddSeconds(std::int64_t s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddMinutes(std::int64_t m) const { return Add(TimeSpan::FromMinutes(m)); }
  DateTime AddHours(std::int64_t h) const { return Add(TimeSpan::FromHours(h)); }
  DateTime AddDays(std::int64_t d) const { return Add(TimeSpan::FromDays(d)); }

  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Vessa
