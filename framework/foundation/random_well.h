#pragma once
// WELL512a, the one random source of game logic. A replay is a seed plus the
// player's taps, so every draw here must give the same bits on every machine
// and at every optimisation level: unsigned 32-bit words, single-precision
// float operations in the written order (the build has -ffp-contract=off), and
// checked float-to-integer conversion.
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/foundation/numeric.h"

namespace Vessa::Helpers {

// Float draws must round to single precision after every operation; a target
// that evaluates float expressions in a wider format would break replays.
static_assert(FLT_EVAL_METHOD == 0, "float expressions must be evaluated in float");
static_assert(std::numeric_limits<float>::is_iec559, "IEEE-754 single precision required");

// Not thread-safe: one generator belongs to one thread (the game logic's).
class RandomWELL {
public:
  static constexpr int N = 16;                      // state words
  static constexpr std::uint32_t M0 = 0x3F800000u;  // bit pattern of 1.0f
  static constexpr std::uint32_t M1 = 0x007FFFFFu;  // single-precision fraction mask

  // Seeds with TimeSeed(); the seed can be read back with srand().
  RandomWELL();
  explicit RandomWELL(std::int32_t seed) { srand(seed); }

  // Re-seeds; the sequence restarts. Seeds that differ only in bit 31 give the
  // same sequence (-1 and 2147483647, -5 and 2147483643).
  void srand(std::int32_t seed);
  // The seed of the last seeding with bit 31 cleared.
  std::int32_t srand() const { return static_cast<std::int32_t>(seed_); }

  // Every draw below consumes exactly one generator step.

  // 0 to 2147483647.
  std::int32_t rand() { return static_cast<std::int32_t>(rand_() & 0x7FFFFFFFu); }
  // One of the 2^23 values k / 2^23 in [0, 1).
  float frand2() { return OneToTwo() - 1.0f; }
  // One of the 2^23 values k / 2^23 in (0, 1]: never 0, can be exactly 1.
  float frand() { return OneToTwo() - std::bit_cast<float>(0x3F7FFFFEu); }
  // min + (max - min) * frand(), rounded to single after each operation; can
  // return exactly max.
  float Range(float min, float max) {
    const float t = max - min;
    const float u = t * frand();
    return u + min;
  }
  // min + (max - min) * frand2() in single precision, truncated toward zero.
  // For small non-negative ranges the result lies in [min, max); a negative min
  // folds (-1, 0) onto 0, and large values can round up to max. Steps once even
  // when min == max.
  std::int32_t Range(std::int32_t min, std::int32_t max) {
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    const float fn = static_cast<float>(n);
    const float fm = static_cast<float>(min);
    const float p = frand2() * fn;
    const float v = p + fm;
    // Saturates where v leaves the int32 range (min near 2^31 rounds up to
    // 2^31 in single precision), as the phones' ARM conversion does, instead
    // of undefined behaviour or x86's 0x80000000. Compared in single
    // precision: v is finite, and no single lies strictly between -2^31 - 1
    // and -2^31, so these bounds give exactly TruncateToInt32 of v widened,
    // at a fraction of its cost in the battle's hottest draw. One test of
    // the magnitude takes every draw in range; -2^31 itself, outside it,
    // saturates to the value its conversion gives.
    if (std::fabs(v) < 2147483648.0f) return static_cast<std::int32_t>(v);
    return v > 0 ? INT32_MAX : INT32_MIN;
  }

  // The raw state, for digests of a replay and for tests; State()[Index()] is
  // the word the last step produced.
  const std::array<std::uint32_t, N>& State() const { return state_; }
  std::int32_t Index() const { return index_; }

  // Low 32 bits XOR high 32 bits of the device's current UTC tick count: the
  // seed of the parameterless constructors, kept by SeededRandom so that a
  // game can be replayed.
  static std::int32_t TimeSeed();

private:
  std::uint32_t rand_() {
    std::uint32_t a = state_[index_];
    std::uint32_t c = state_[(index_ + 13) & 15];
    const std::uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = state_[(index_ + 9) & 15];
    c ^= c >> 11;
    a = b ^ c;
    state_[index_] = a;
    const std::uint32_t d = a ^ ((a << 5) & 0xDA442D20u);
    index_ = (index_ + 15) & 15;
    a = state_[index_];
    state_[index_] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return state_[index_];
  }

  // The single with the bit pattern 1.0 | fraction of one raw word: [1, 2).
  float OneToTwo() { return std::bit_cast<float>(M0 | (rand_() & M1)); }

  std::uint32_t seed_ = 0;
  std::int32_t index_ = 0;  // always 0 to 15
  std::array<std::uint32_t, N> state_{};
};

}  // namespace Vessa::Helpers
