#include "client/texts/date_time_helper.h"

#include "client/texts/internal_localization.h"
#include "framework/foundation/format.h"

namespace Vavovi::Client {
namespace {

using Vessa::TimeSpan;
using L = InternalLocalization;

// Whole units of a span, truncated toward zero; spans are at most about
// 10.7 million days, so every count fits.
std::int32_t Whole(TimeSpan span, std::int64_t unit) { return static_cast<std::int32_t>(span.Ticks / unit); }
std::int32_t Component(TimeSpan span, std::int64_t unit, std::int64_t per) {
  return static_cast<std::int32_t>(span.Ticks / unit % per);
}

// Whole days of a non-negative span, a half day going to the even neighbour.
// Worked on the ticks, so no floating step can tip a half either way.
std::int32_t RoundedDays(TimeSpan span) {
  std::int64_t days = span.Ticks / TimeSpan::TicksPerDay;
  const std::int64_t rest = span.Ticks % TimeSpan::TicksPerDay;
  if (rest * 2 > TimeSpan::TicksPerDay || (rest * 2 == TimeSpan::TicksPerDay && days % 2 == 1)) ++days;
  return static_cast<std::int32_t>(days);
}

}  // namespace

std::string DateTimeHelper::GetFormatString(TimeSpan span) {
  return Vessa::Format("{0}:{1:00}:{2:00}", {Whole(span, TimeSpan::TicksPerHour),
                                             Component(span, TimeSpan::TicksPerMinute, 60),
                                             Component(span, TimeSpan::TicksPerSecond, 60)});
}

std::string DateTimeHelper::GetTimeSpanString(TimeSpan span) {
  if (span.Ticks < 0) span = TimeSpan();
  if (span.Ticks >= TimeSpan::TicksPerDay) return L::GetTime_Day(RoundedDays(span));
  const std::int32_t minutes = Component(span, TimeSpan::TicksPerMinute, 60);
  const std::int32_t seconds = Component(span, TimeSpan::TicksPerSecond, 60);
  if (span.Ticks >= TimeSpan::TicksPerHour)
    return L::GetTime_HourMinuteSecond(Component(span, TimeSpan::TicksPerHour, 24), minutes, seconds);
  return L::GetTime_MinuteSecond(minutes, seconds);
}

std::string DateTimeHelper::GetTimeAgo(TimeSpan span) {
  if (span.Ticks < TimeSpan::TicksPerMinute) return L::GetTimeAgo_Just();
  const std::int32_t days = Whole(span, TimeSpan::TicksPerDay);
  if (days < 1) {
    const std::int32_t hours = Whole(span, TimeSpan::TicksPerHour);
    if (hours < 1) return L::GetTimeAgo_Minutes(Whole(span, TimeSpan::TicksPerMinute));
    return L::GetTimeAgo_Hours(hours);
  }
  if (days > 365) return L::GetTimeAgo_Years();
  if (days == 1) return L::GetYesterday();
  return L::GetTimeAgo_Days(days);
}

std::string DateTimeHelper::GetDayAgo(std::int32_t day) {
  if (day > 365) return L::GetTimeAgo_Years();
  if (day == 0) return L::GetToday();
  if (day == 1) return L::GetYesterday();
  return L::GetTimeAgo_Days(day);
}

}  // namespace Vavovi::Client
