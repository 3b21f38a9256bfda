#pragma once
// The general-purpose random source of effects (shakes, particles, picking a
// decoration). It is never the seeded generator of game logic: a replay does
// not depend on it. Tests and headless runs seed it for a repeatable trace.
#include <cstdint>

#include "platform/engine/math.h"

namespace Engine {

class EffectRandom {
public:
  // Seeded from the system's entropy source.
  EffectRandom();
  explicit EffectRandom(std::uint64_t seed) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint64_t NextBits();
  // [0, 1), 24 random bits, so every value is exactly representable.
  float Value();
  // [min, max) for ints; an empty range (max <= min) gives min.
  int Range(int min, int maxExclusive);
  // min + (max - min) * Value(): from min up to but not including max,
  // except that float rounding can give max itself when the span is much
  // larger than min's spacing; reversed bounds give (max, min].
  float Range(float min, float max);
  // A point in the unit disc.
  Vector2 InsideUnitCircle();

private:
  std::uint64_t s_[4] = {};
};

}  // namespace Engine
