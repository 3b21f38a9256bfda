/*
 * Maps a rate, or a value within an input range, onto an output range, and offers small sums and
 * products on vectors. The forms that take an input range first turn the value into a rate; the
 * Trim forms clamp that rate, so the result stops at the ends of the output range. The vector
 * forms apply the float forms to x, y and z. It holds no state.
 */
#pragma once
// Vector arithmetic and linear interpolation; nothing changes its
// arguments. Single precision, in the order written, as the views compute.
#include "platform/engine/math.h"

namespace Vavovi::Client {

// The overloads are told apart by the number and types of their arguments alone, so the order of
// the floats in a call needs care.
class MathHelper {
public:
  MathHelper() = delete;
  using Vector2 = Engine::Vector2;
  using Vector3 = Engine::Vector3;

  // The rate is not limited.
  static float Interpolate(float rate, float outBegin, float outEnd) { return outBegin + (outEnd - outBegin) * rate; }
  // inBegin and inEnd differ (the caller's guarantee).
  static float Interpolate(float inBegin, float inEnd, float inValue, float outBegin, float outEnd) {
    // With 10 to 20 onto 0 to 100, 15 gives 0 + 100 * 5 / 10 = 50, and 25 runs past the end to
    // 150. A falling input range works too, as both differences change sign.
    return outBegin + (outEnd - outBegin) * (inValue - inBegin) / (inEnd - inBegin);
  }
  // The rate limited to [0, 1] first.
  static float InterpolateTrim(float rate, float outBegin, float outEnd) {
    return Interpolate(Clamp01(rate), outBegin, outEnd);
  }
  static float InterpolateTrim(float inBegin, float inEnd, float inValue, float outBegin, float outEnd) {
    // The same 25 gives a rate of 1.5, clamped to 1, and so 100. The two input ends must differ
    // here too: 0 / 0 is not a number, and the clamp lets it through.
    return Interpolate(Clamp01((inValue - inBegin) / (inEnd - inBegin)), outBegin, outEnd);
  }
  // One rate for x, y and z.
  static Vector3 Interpolate(float rate, Vector3 outBegin, Vector3 outEnd) {
    return {Interpolate(rate, outBegin.x, outEnd.x), Interpolate(rate, outBegin.y, outEnd.y),
            Interpolate(rate, outBegin.z, outEnd.z)};
  }
  static Vector3 InterpolateTrim(float rate, Vector3 outBegin, Vector3 outEnd) {
    // Clamped once for all three components, so they reach their ends together.
    return Interpolate(Clamp01(rate), outBegin, outEnd);
  }
  // A rate per component.
  static Vector3 Interpolate(Vector3 inBegin, Vector3 inEnd, Vector3 inValue, Vector3 outBegin, Vector3 outEnd) {
    return {Interpolate(inBegin.x, inEnd.x, inValue.x, outBegin.x, outEnd.x),
            Interpolate(inBegin.y, inEnd.y, inValue.y, outBegin.y, outEnd.y),
            Interpolate(inBegin.z, inEnd.z, inValue.z, outBegin.z, outEnd.z)};
  }
  static Vector3 InterpolateTrim(Vector3 inBegin, Vector3 inEnd, Vector3 inValue, Vector3 outBegin, Vector3 outEnd) {
    // Each component is clamped by itself, so x may already rest at its end while y still moves.
    // Every pair of input ends must differ, including those of an axis that is not in use.
    return {InterpolateTrim(inBegin.x, inEnd.x, inValue.x, outBegin.x, outEnd.x),
            InterpolateTrim(inBegin.y, inEnd.y, inValue.y, outBegin.y, outEnd.y),
            InterpolateTrim(inBegin.z, inEnd.z, inValue.z, outBegin.z, outEnd.z)};
  }

  static Vector3 AddX(Vector3 value, float x) { return {value.x + x, value.y, value.z}; }
  static Vector3 AddY(Vector3 value, float y) { return {value.x, value.y + y, value.z}; }
  static Vector3 AddZ(Vector3 value, float z) { return {value.x, value.y, value.z + z}; }
  static Vector3 Add(Vector3 value, Vector3 other) { return value + other; }
  static Vector3 Add(Vector3 value, Vector2 other) { return {value.x + other.x, value.y + other.y, value.z}; }
  static Vector3 Add(Vector3 value, float x, float y) { return {value.x + x, value.y + y, value.z}; }
  static Vector3 Add(Vector3 value, float x, float y, float z) { return {value.x + x, value.y + y, value.z + z}; }
  static Vector3 Multiply(Vector3 value, float m) { return value * m; }
  static Vector3 Multiply(Vector3 value, Vector3 other) { return value.Scale(other); }

private:
  // Both comparisons are false for a NaN, which is therefore returned unchanged.
  static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
};

}  // namespace Vavovi::Client
