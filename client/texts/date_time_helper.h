#pragma once
// Clock, duration and time-ago texts. The words are the built-in texts of
// InternalLocalization in the player's language, so they read before the
// configuration data is loaded.
#include <cstdint>
#include <string>

#include "framework/foundation/datetime.h"

namespace Vavovi::Client {

class DateTimeHelper {
public:
  DateTimeHelper() = delete;

  // "h:mm:ss" of the whole total hours (past 23 too: 26:05:03), the minutes
  // and the seconds.
  static std::string GetFormatString(Vessa::TimeSpan span);
  // A negative span counts as zero. A day or more: the days, rounded half
  // to even (1.5 and 2.5 days both read 2); an hour or more: hours, minutes
  // and seconds; else minutes and seconds.
  static std::string GetTimeSpanString(Vessa::TimeSpan span);
  // Under a minute (negative included): just now; under an hour: the
  // minutes; under a day: the hours; one day: yesterday; over 365 days:
  // years; else the days. Whole units, cut toward zero.
  static std::string GetTimeAgo(Vessa::TimeSpan span);
  static std::string GetNowSpanString(Vessa::DateTime time, Vessa::DateTime now) { return GetTimeAgo(now - time); }
  // Over 365: years; 0: today; 1: yesterday; any other count: the days.
  static std::string GetDayAgo(std::int32_t day);
};

}  // namespace Vavovi::Client
