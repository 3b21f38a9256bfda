#pragma once
// Decimal: the 128-bit decimal number of configuration texts: a 96-bit
// unsigned coefficient, a sign and a power-of-ten scale from 0 to 28, so
// that 1.50 keeps its two places and 0.1 is exact. It carries values; the
// game does no arithmetic on it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vessa {

class Decimal {
public:
  static constexpr std::int32_t MaxScale = 28;

  constexpr Decimal() = default;
  constexpr Decimal(std::int64_t value)  // NOLINT(google-explicit-constructor): integers are decimals
      : lo_(static_cast<std::uint32_t>(Magnitude(value))),
        mid_(static_cast<std::uint32_t>(Magnitude(value) >> 32)),
        negative_(value < 0) {}

  // From the coefficient's three 32-bit words (low first), the sign and the
  // scale; a scale outside 0 to 28 is an out-of-range error. A zero
  // coefficient is never negative.
  static Decimal FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, std::int32_t scale);

  // Decimal text in the invariant culture: white space around, a leading or
  // a trailing sign, digits with "," group separators after the first
  // digit, an optional "." with digits; no exponent. Digits past the 28th
  // place or past the coefficient's 96 bits are rounded half to even; an
  // integer part that does not fit gives none, as does any other text.
  static std::optional<Decimal> Parse(std::string_view text);

  std::uint32_t Lo() const { return lo_; }
  std::uint32_t Mid() const { return mid_; }
  std::uint32_t Hi() const { return hi_; }
  bool IsNegative() const { return negative_; }
  std::int32_t Scale() const { return scale_; }

  // Plain digits, "-" in front when negative, "." before the scale's places
  // (trailing zeros kept: 1.50 stays "1.50").
  std::string ToString() const;

  // By value: 1.5 equals 1.50.
  friend bool operator==(const Decimal& a, const Decimal& b);

private:
  static constexpr std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  }

  std::uint32_t lo_ = 0;
  std::uint32_t mid_ = 0;
  std::uint32_t hi_ = 0;
  bool negative_ = false;
  std::int32_t scale_ = 0;
};

}  // namespace Vessa
