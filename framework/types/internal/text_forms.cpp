/*
 * Turns dates, numbers and booleans into text and back, and checks and repairs UTF-8. The date and
 * floating-point parsers cut the blanks off, consume a string view from the left and demand that
 * nothing is left over. Text of the wrong shape gives an empty optional, or a format error from
 * the integer parser, while a number too large for its type throws an overflow error. The
 * functions share no state.
 */
#include "framework/types/internal/text_forms.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/foundation/text.h"
#include "framework/foundation/byte_helpers.h"

namespace Vessa::Internal {

// The result is a view into the caller's text, so it is valid no longer than that text; blank text
// gives an empty view.
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string FormatDateTime(DateTime value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", value.Month(), value.Day(), value.Year(),
                value.Hour(), value.Minute(), value.Second());
  return buf;
}

namespace {
// Reads 1..maxDigits digits.
bool Digits(std::string_view& s, int minDigits, int maxDigits, int& out) {
  // Takes digits greedily and leaves the rest: with a maximum of 2, "123/" gives 12 and leaves
  // "3/", so the caller's next Eat fails. On a false return s and out have already changed.
  int n = 0, v = 0;
  while (n < maxDigits && !s.empty() && s.front() >= '0' && s.front() <= '9') {
    v = v * 10 + (s.front() - '0');
    s.remove_prefix(1);
    ++n;
  }
  out = v;
  return n >= minDigits;
}
bool Eat(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}
std::optional<DateTime> Build(int y, int mo, int d, int h, int mi, int sec, std::int64_t fracTicks, DateTimeKind k) {
  // The order matters: year and month are checked before DaysInMonth is asked about them. The time
  // parts need no test for negative values, since Digits reads no sign.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo) || h > 23 || mi > 59 ||
      sec > 59)
    return std::nullopt;
  return DateTime(DateTime(y, mo, d, h, mi, sec, 0, k).Ticks() + fracTicks, k);
}
}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
  std::string_view s = Trim(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  std::int64_t frac = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
  // Tried on a copy, so the slash form below still starts at the first character. For "12/31/2024"
  // the attempt stops after two digits and leaves y at 12, which the later year read overwrites.
  std::string_view iso = s;
  if (Digits(iso, 4, 4, y) && Eat(iso, '-')) {
    if (!Digits(iso, 2, 2, mo) || !Eat(iso, '-') || !Digits(iso, 2, 2, d)) return std::nullopt;
    if (Eat(iso, 'T') || Eat(iso, ' ')) {
      if (!Digits(iso, 2, 2, h) || !Eat(iso, ':') || !Digits(iso, 2, 2, mi)) return std::nullopt;
      if (Eat(iso, ':') && !Digits(iso, 2, 2, sec)) return std::nullopt;
      if (Eat(iso, '.')) {
        int n = 0;
        while (!iso.empty() && iso.front() >= '0' && iso.front() <= '9') {
          // Digits past the seventh are counted but dropped, not rounded. Short fractions are then
          // scaled to ticks: ".5" is read as 5 and multiplied by ten six times, giving 5,000,000.
          if (n < 7) frac = frac * 10 + (iso.front() - '0');
          ++n;
          iso.remove_prefix(1);
        }
        if (n == 0) return std::nullopt;
        for (int i = n; i < 7; ++i) frac *= 10;
      }
    }
    if (Eat(iso, 'Z')) {
      kind = DateTimeKind::Utc;
    } else if (!iso.empty() && (iso.front() == '+' || iso.front() == '-')) {
      // An offset from UTC: "+hh:mm", "+hhmm" or "+hh" (up to 14 hours).
      const bool east = iso.front() == '+';
      iso.remove_prefix(1);
      int oh = 0, om = 0;
      if (!Digits(iso, 2, 2, oh)) return std::nullopt;
      if (Eat(iso, ':')) {
        if (!Digits(iso, 2, 2, om)) return std::nullopt;
      } else if (!iso.empty() && !Digits(iso, 2, 2, om)) {
        return std::nullopt;
      }
      if (oh > 14 || om > 59 || (oh == 14 && om > 0) || !iso.empty()) return std::nullopt;
      const auto local = Build(y, mo, d, h, mi, sec, frac, DateTimeKind::Unspecified);
      if (!local) return std::nullopt;
      // The instant, as UTC; one the range of date-times cannot hold is an
      // error, not a date that is not there.
      const std::int64_t offset = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (east ? 1 : -1);
      // An offset east of UTC is subtracted: 01:00 on 1 January at +02:00 becomes 23:00 UTC on the
      // day before.
      const std::int64_t ticks = local->Ticks() - offset;
      if (ticks < 0 || ticks > DateTime::MaxTicks) throw FormatException();
      return DateTime(ticks, DateTimeKind::Utc);
    }
    if (!iso.empty()) return std::nullopt;
    return Build(y, mo, d, h, mi, sec, frac, kind);
  }
  if (!Digits(s, 1, 2, mo) || !Eat(s, '/') || !Digits(s, 1, 2, d) || !Eat(s, '/') || !Digits(s, 4, 4, y))
    return std::nullopt;
  if (!s.empty()) {
    if (!Eat(s, ' ')) return std::nullopt;
    while (Eat(s, ' ')) {
    }
    if (!Digits(s, 1, 2, h) || !Eat(s, ':') || !Digits(s, 1, 2, mi)) return std::nullopt;
    if (Eat(s, ':') && !Digits(s, 1, 2, sec)) return std::nullopt;
    // Text after the time is refused, so "3:04 PM" is not taken for 3:04.
    if (!s.empty()) return std::nullopt;
  }
  return Build(y, mo, d, h, mi, sec, 0, kind);
}

namespace {
template <class F>
std::string FormatFloat(F value, bool forcePoint) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // F stays float for FormatSingle, so 0.1f gives "0.1"; widened to double first, it would give
  // "0.10000000149011612".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, ec == std::errc() ? end : buf);
  // A text with an exponent, such as "1e+30", already reads as a floating-point number and is left
  // alone; "5" becomes "5.0".
  if (forcePoint && s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}
}  // namespace

std::string FormatDouble(double value, bool forcePoint) { return FormatFloat(value, forcePoint); }
std::string FormatSingle(float value, bool forcePoint) { return FormatFloat(value, forcePoint); }

std::optional<double> ParseDouble(std::string_view text) {
  std::string_view s = Trim(text);
  if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (s == "Infinity") return std::numeric_limits<double>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Checked before the range error: "1e999" is consumed whole and overflows, while "1e999x" is no
  // number and gives nothing.
  if (s.empty() || end != s.data() + s.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) throw OverflowException();
  if (ec != std::errc()) return std::nullopt;
  return v;
}

std::optional<bool> ParseBoolean(std::string_view text) { return ParseBooleanText(text); }

template <class Int>
Int ParseInteger(std::string_view text) {
  Int v = 0;
  switch (ParseIntegerText(text, v)) {
    case IntegerTextResult::Ok: return v;
    case IntegerTextResult::Overflow: throw OverflowException();
    case IntegerTextResult::Format: break;
  }
  throw FormatException();
}
// The template's body is in this source file, so callers elsewhere can link just the types
// instantiated here; another integer type needs its own line.
template std::uint8_t ParseInteger<std::uint8_t>(std::string_view);
template std::int8_t ParseInteger<std::int8_t>(std::string_view);
template std::int16_t ParseInteger<std::int16_t>(std::string_view);
template std::uint16_t ParseInteger<std::uint16_t>(std::string_view);
template std::int32_t ParseInteger<std::int32_t>(std::string_view);
template std::uint32_t ParseInteger<std::uint32_t>(std::string_view);
template std::int64_t ParseInteger<std::int64_t>(std::string_view);
template std::uint64_t ParseInteger<std::uint64_t>(std::string_view);

bool IsValidUtf8(std::string_view text) {
  // Keys, names and enumeration texts are short and plain: a byte scan
  // answers them without the vector routine's set-up and dispatch.
  if (text.size() <= 32) {
    // Joins the bytes with OR, so one byte of 0x80 or more shows in the result. Such text may
    // still be valid and goes on to the full check; empty text is valid at once.
    unsigned char high = 0;
    for (const char c : text) high |= static_cast<unsigned char>(c);
    if (high < 0x80) return true;
  }
  return simdjson::validate_utf8(text.data(), text.size());
}

std::string ValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  return Helpers::ByteHelpers::ToString(Helpers::ByteHelpers::FromString(text));
}

}  // namespace Vessa::Internal
