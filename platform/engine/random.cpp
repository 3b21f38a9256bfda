/*
 * Turns a seed into a repeatable stream of bits and shapes it into floats, ints and points. Every
 * draw goes through NextBits and advances the one shared state, so an added or dropped draw
 * changes all that follow.
 */
#include "platform/engine/random.h"

#include <random>

namespace Engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

EffectRandom::EffectRandom() {
  std::random_device rd;
  Seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

void EffectRandom::Seed(std::uint64_t seed) {
  // SplitMix advances seed through its reference, so each word differs, even for seed 0. All-zero
  // state would yield zeros forever.
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: fast, small state, and the same sequence on every machine.
std::uint64_t EffectRandom::NextBits() {
  std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

// The largest result is 16777215 / 16777216, still below 1.
float EffectRandom::Value() { return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f); }

int EffectRandom::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first: the full int range spans 4294967295, which int cannot hold.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextBits() % span));
}

float EffectRandom::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 EffectRandom::InsideUnitCircle() {
  // Points in the square's corners are redrawn, so the number of draws varies.
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace Engine
