#pragma once
// Conversions of floating numbers to integers without undefined behaviour.
//
// Which to use:
//  - CheckedToInt32 / CheckedToInt64: the checked cast. Truncates
//    toward zero; NaN, infinities and values whose truncation does not fit
//    are an OverflowException. Use it where the conversion must fail on
//    overflow, and wherever a value from data or the wire becomes an integer.
//  - TruncateToInt32 / TruncateToInt64: the plain cast of numbers
//    that are in range by construction (board coordinates, timers). Truncates
//    toward zero and saturates: beyond the range gives the nearest bound, NaN
//    gives 0, the same on every machine (a raw static_cast is undefined there).
//  - ConvertToInt32 / ConvertToInt64: the platform's Convert.ToInt32 of a
//    floating number: rounds to the nearest integer, an exact half to the even
//    one, and overflows as the checked cast does.
// Arithmetic on 32-bit integers that is meant to wrap needs no helper:
// the build defines signed wrap (-fwrapv).
#include <cmath>
#include <cstdint>

#include "framework/foundation/errors.h"

namespace Vessa {

namespace Internal {
// Bounds as exact doubles: every value strictly between them truncates into range.
inline constexpr double kInt32Below = -2147483649.0;
inline constexpr double kInt32Above = 2147483648.0;
inline constexpr double kInt64Floor = -9223372036854775808.0;  // representable, and in range
inline constexpr double kInt64Above = 9223372036854775808.0;
}  // namespace Internal

inline std::int32_t CheckedToInt32(double v) {
  if (!(v > Internal::kInt32Below && v < Internal::kInt32Above)) throw OverflowException();
  return static_cast<std::int32_t>(v);
}
inline std::int64_t CheckedToInt64(double v) {
  if (!(v >= Internal::kInt64Floor && v < Internal::kInt64Above)) throw OverflowException();
  return static_cast<std::int64_t>(v);
}

inline std::int32_t TruncateToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v <= Internal::kInt32Below) return INT32_MIN;
  if (v >= Internal::kInt32Above) return INT32_MAX;
  return static_cast<std::int32_t>(v);
}
inline std::int64_t TruncateToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v < Internal::kInt64Floor) return INT64_MIN;
  if (v >= Internal::kInt64Above) return INT64_MAX;
  return static_cast<std::int64_t>(v);
}

// Rounds to the nearest integer, an exact half to the even neighbour, without
// depending on the floating-point environment's rounding mode.
inline double RoundHalfToEven(double v) {
  if (!std::isfinite(v)) return v;
  const double floor = std::floor(v);
  const double diff = v - floor;  // exact: both are within one binade step
  if (diff > 0.5) return floor + 1.0;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// Rounds to the nearest integer, an exact half away from zero.
inline double RoundHalfAwayFromZero(double v) {
  if (!std::isfinite(v)) return v;
  const double t = std::trunc(v);
  return std::fabs(v - t) >= 0.5 ? t + (v < 0 ? -1.0 : 1.0) : t;
}

inline std::int32_t ConvertToInt32(double v) { return CheckedToInt32(RoundHalfToEven(v)); }
inline std::int64_t ConvertToInt64(double v) { return CheckedToInt64(RoundHalfToEven(v)); }

}  // namespace Vessa
