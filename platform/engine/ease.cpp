/*
 * Gives each easing curve as a closed formula of its own, chosen by one switch after progress has
 * been clamped to 0..1. The formulas rely on that clamp and start at 0 and end at 1, give or take
 * float rounding. In-out curves join two half-size curves at t = 0.5. Nothing is stored between
 * calls, so equal input gives equal output in whatever order tweens run.
 */
#include "platform/engine/ease.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Sets the overshoot of the back curves: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to the middle of its span, with the added
// constant as its lowest point. Neighbours meet at 1, so the curve has no jumps. For t = 0.5 the
// second applies: t becomes about -0.045 and the result is 0.765625.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (!(t > 0)) t = 0;  // also catches not-a-number
  if (t > 1) t = 1;
  // A tween that sets no ease has the default curve: mapped here rather
  // than by a second call (nearly every tween sets none).
  if (ease == Ease::Unset) ease = DefaultEase;
  switch (ease) {
    case Ease::Unset:  // mapped above
      return t;
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return OutQuadEase(t);
    // The second half mirrors the first, and the factor 2 makes both reach 0.5 in the middle. The
    // cubic, quartic and quintic forms need 4, 8 and 16 for the same reason.
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = 1 - t;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, instead of 0.
      return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      // Progress above 1 would put a negative number under the root.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc:
      if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
      return (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the constant is raised to about 2.59 to keep the dip
      // near -0.1.
      const float s = kBack * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      // At t = 1 the swing has not died out and the formula would end near 1.0005.
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      const float c = 2 * kPi / 4.5f;
      if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
      return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = 1 - t;
      return 1 - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 1 - t;
      return 1 - 16 * u * u * u * u * u;
    }
    case Ease::InOutBounce:
      // Runs the bounce backwards, then forwards, each at half size: t = 0.25 gives (1 - 0.765625)
      // / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumeration, which then moves linearly.
  return t;
}

}  // namespace Engine
