/*
 * Converts decimal text to a 96-bit coefficient with a sign and scale, turns it back into text,
 * and compares such numbers by value. The work is done in one unsigned 128-bit integer, whose
 * spare high bits let an overflow past 96 bits be seen before the result is split into three
 * words. Parse ends in FromParts, which checks the scale and clears the sign of zero; ToString and
 * equality rebuild the integer from the words.
 */
#include "framework/foundation/decimal.h"

#include <algorithm>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

using U128 = unsigned __int128;

constexpr U128 kMaxCoefficient = (U128{1} << 96) - 1;

U128 CoefficientOf(const Decimal& d) {
  // Each word is widened before its shift, since shifting a 32-bit value by 32 or 64 is undefined.
  return (U128{d.Hi()} << 64) | (U128{d.Mid()} << 32) | U128{d.Lo()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Strips trailing zero places, so two equal values have one form.
void Normalise(U128& coefficient, std::int32_t& scale) {
  // Zero divides by ten every time, so it always ends at scale 0; 150 at scale 2 becomes 15 at
  // scale 1.
  while (scale > 0 && coefficient % 10 == 0) {
    coefficient /= 10;
    --scale;
  }
}

}  // namespace

Decimal Decimal::FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, std::int32_t scale) {
  if (scale < 0 || scale > MaxScale) throw ArgumentOutOfRangeException("scale");
  Decimal d;
  d.lo_ = lo;
  d.mid_ = mid;
  d.hi_ = hi;
  d.scale_ = scale;
  d.negative_ = negative && (lo | mid | hi) != 0;
  return d;
}

std::optional<Decimal> Decimal::Parse(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  bool negative = false;
  bool signed_ = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    signed_ = true;
    s.remove_prefix(1);
  }
  // Skipped after a leading sign, so the last sign of "-5-" stays in the text and fails the end
  // check.
  if (!signed_ && !s.empty() && (s.back() == '-' || s.back() == '+')) {
    negative = s.back() == '-';
    s.remove_suffix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  }

  U128 coefficient = 0;
  std::int32_t scale = 0;
  bool full = false;        // the coefficient or the scale took its last digit
  char firstDropped = 0;    // the first digit that did not fit
  bool nonZeroTail = false; // a non-zero digit after it
  std::size_t digits = 0;
  std::size_t i = 0;

  auto take = [&](char c, bool fraction) -> bool {
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (!full && (!fraction || scale < MaxScale)) {
      // Cannot wrap: a coefficient below 2^96 times ten plus nine stays below 2^100.
      const U128 next = coefficient * 10 + digit;
      if (next <= kMaxCoefficient) {
        coefficient = next;
        if (fraction) ++scale;
        return true;
      }
    }
    // An integer digit that does not fit makes the value too large.
    if (!fraction) return false;
    // Once full, later digits only decide whether the dropped part is an exact half.
    if (!full) {
      full = true;
      firstDropped = c;
    } else if (c != '0') {
      nonZeroTail = true;
    }
    return true;
  };

  // Group sizes are not checked: "1,2" reads as 12.
  while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits > 0))) {
    if (s[i] != ',') {
      // Leading zeros of the integer part take no room.
      if (!(coefficient == 0 && s[i] == '0') && !take(s[i], false)) return std::nullopt;
      ++digits;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      take(s[i], true);
      ++digits;
      ++i;
    }
  }
  if (digits == 0 || i != s.size()) return std::nullopt;

  if (full && firstDropped >= '5') {
    const bool half = firstDropped == '5' && !nonZeroTail;
    if (!half || (coefficient & 1) != 0) {
      ++coefficient;
      if (coefficient > kMaxCoefficient) {
        // 29 nines rounded up: one place fewer, when there is one to give.
        if (scale == 0) return std::nullopt;
        // The coefficient is exactly 2^96 here, so 79228162514264337593543950336 becomes
        // 7922816251426433759354395034.
        coefficient = (coefficient + 5) / 10;
        --scale;
      }
    }
  }
  return FromParts(static_cast<std::uint32_t>(coefficient), static_cast<std::uint32_t>(coefficient >> 32),
                   static_cast<std::uint32_t>(coefficient >> 64), negative, scale);
}

std::string Decimal::ToString() const {
  U128 c = CoefficientOf(*this);
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(c % 10)));
    c /= 10;
  } while (c != 0);
  while (static_cast<std::int32_t>(digits.size()) <= scale_) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  // The zero padding guarantees a digit before the point: 1 at scale 2 is padded to "001" and
  // gives "0.01".
  if (scale_ > 0) digits.insert(digits.end() - scale_, '.');
  if (negative_) digits.insert(digits.begin(), '-');
  return digits;
}

bool operator==(const Decimal& a, const Decimal& b) {
  U128 ca = CoefficientOf(a);
  U128 cb = CoefficientOf(b);
  std::int32_t sa = a.Scale();
  std::int32_t sb = b.Scale();
  Normalise(ca, sa);
  Normalise(cb, sb);
  return ca == cb && sa == sb && (ca == 0 || a.IsNegative() == b.IsNegative());
}

}  // namespace Vessa
