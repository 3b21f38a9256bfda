#pragma once
// The battle's random source: a WELL512a generator that remembers the seed it
// was made from, so that a game can be recorded as its seed plus the player's
// steps and replayed bit for bit.
#include <cstdint>

#include "framework/foundation/random_well.h"

namespace Vessa::Helpers {

// Not thread-safe; owned by the game logic on the main thread.
class SeededRandom {
public:
  // Seeds with RandomWELL::TimeSeed() and keeps that value as Seed().
  SeededRandom();
  explicit SeededRandom(std::int32_t seed) : _seed(seed), _rnd(seed) {}

  // The seed as given (bit 31 not cleared): SeededRandom(-5).Seed() is -5
  // although it draws the same sequence as SeededRandom(2147483643).
  std::int32_t Seed() const { return _seed; }
  // Restarts the sequence from `value`, also when it equals the current seed.
  void SetSeed(std::int32_t value) {
    _seed = value;
    _rnd.srand(value);
  }

  // Each draw consumes exactly one generator step.
  std::int32_t NextInt() { return _rnd.rand(); }                                   // 0 to 2147483647
  float NextFloat() { return _rnd.frand2(); }                                      // [0, 1)
  float Range(float min, float max) { return _rnd.Range(min, max); }               // (min, max]
  std::int32_t Range(std::int32_t min, std::int32_t max) { return _rnd.Range(min, max); }

  // The generator itself, read only: its raw state goes into game digests.
  const RandomWELL& Generator() const { return _rnd; }

private:
  std::int32_t _seed;
  RandomWELL _rnd;
};

}  // namespace Vessa::Helpers
