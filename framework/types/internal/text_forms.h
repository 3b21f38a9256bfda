#pragma once
// Text forms shared by the keyed encodings: numbers, dates, and the
// conversions of read values to the asked kind.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/errors.h"

namespace Vessa::Internal {

// Without the blanks around it: tab, line feed, vertical tab, form feed,
// carriage return and space (the platform's white space of number texts).
std::string_view Trim(std::string_view s);

// "MM/dd/yyyy HH:mm:ss": the invariant culture's general date and long time;
// fractions of a second are dropped, the kind is not written.
std::string FormatDateTime(DateTime value);
// The invariant form (one- or two-digit month, day and time parts, the time
// optional) and ISO 8601 ("yyyy-MM-dd[THH:mm:ss[.fffffff]][Z|+hh:mm]"); the
// kind is unspecified, or UTC for a trailing Z or an offset, which gives the
// instant. Nothing when the text does not parse; a format error when an
// offset moves the instant out of the range of date-times.
std::optional<DateTime> ParseDateTime(std::string_view text);

// The shortest text that reads back to the same value; with forcePoint, a
// decimal point is added to integral values ("1.0"), as JSON numbers of
// floats are written. Non-finite values give "NaN", "Infinity", "-Infinity".
std::string FormatDouble(double value, bool forcePoint);
std::string FormatSingle(float value, bool forcePoint);
// Invariant number text; "NaN", "Infinity" and "-Infinity" are accepted.
std::optional<double> ParseDouble(std::string_view text);

// "True"/"False" in any letter case, blanks around ignored.
std::optional<bool> ParseBoolean(std::string_view text);

// Signed or unsigned decimal integer text, blanks around ignored: a format
// error when it is not one, an overflow error outside Int's range.
template <class Int>
Int ParseInteger(std::string_view text);

// A double rounded to the nearest integer (ties to even), then range checked:
// an overflow error outside Int's range (NaN included).
template <class Int>
Int DoubleToInteger(double value) {
  if (!(value == value)) throw OverflowException();
  double r = value;
  // Round half to even without relying on the floating-point rounding mode.
  if (r > -9.0e15 && r < 9.0e15) {
    const double t = static_cast<double>(static_cast<std::int64_t>(r));  // toward zero
    const double frac = r - t;
    if (frac > 0.5 || (frac == 0.5 && static_cast<std::int64_t>(t) % 2 != 0)) r = t + 1;
    else if (frac < -0.5 || (frac == -0.5 && static_cast<std::int64_t>(t) % 2 != 0)) r = t - 1;
    else r = t;
  }
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  // 2^bits for the exclusive upper bound, exactly representable.
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (r < lo || r >= hi) throw OverflowException();
  return static_cast<Int>(r);
}

// A 64-bit integer narrowed to Int with a range check (overflow error).
template <class Int, class From>
Int NarrowInteger(From value) {
  if constexpr (std::is_signed_v<From> == std::is_signed_v<Int>) {
    if (value < static_cast<From>(std::numeric_limits<Int>::min()) ||
        value > static_cast<From>(std::numeric_limits<Int>::max()))
      throw OverflowException();
  } else if constexpr (std::is_signed_v<From>) {
    if (value < 0 || static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
      throw OverflowException();
  } else {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) throw OverflowException();
  }
  return static_cast<Int>(value);
}

// The text as valid UTF-8: malformed bytes become U+FFFD (the foundation's
// UTF-8 rule); valid text is returned as it is, without a copy being made
// when `out` is not needed.
bool IsValidUtf8(std::string_view text);
std::string ValidUtf8(std::string_view text);

}  // namespace Vessa::Internal
