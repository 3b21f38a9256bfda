#pragma once
// Shuffles and ranges. The overloads taking a SeededRandom are part of the
// battle's replayed sequence; those taking any other generator (hints and
// effects) are not replayed and may draw however they like.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <ranges>

#include "framework/foundation/errors.h"
#include "framework/foundation/seeded_random.h"

namespace Vessa::Helpers {

namespace Internal {
template <class R>
concept ShuffleRange = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;
}  // namespace Internal

struct RandomHelper {
  // Every position i in turn swaps with a position drawn from the whole list
  // by rnd.Range(0, n). This is not Fisher-Yates and its permutations are not
  // uniform, but replays recorded by every client depend on exactly this
  // order of draws: n draws for n elements, none for an empty list.
  template <Internal::ShuffleRange R>
  static void Shuffle(R&& list, SeededRandom& rnd) {
    const std::int32_t n = CheckedCount(list);
    auto first = std::ranges::begin(list);
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t j = rnd.Range(0, n);
      SwapAt(first, i, j);
    }
  }

  // The same walk with a generator that no replay checks.
  template <Internal::ShuffleRange R, std::uniform_random_bit_generator G>
  static void Shuffle(R&& list, G& rnd) {
    const std::int32_t n = CheckedCount(list);
    auto first = std::ranges::begin(list);
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t j = std::uniform_int_distribution<std::int32_t>(0, n - 1)(rnd);
      SwapAt(first, i, j);
    }
  }

  // An integer in [min, max); min itself when min == max. min > max is an
  // out-of-range error naming "min".
  template <std::uniform_random_bit_generator G>
  static std::int32_t Range(G& rnd, std::int32_t min, std::int32_t max) {
    if (min > max) throw ArgumentOutOfRangeException("min");
    if (min == max) return min;
    return std::uniform_int_distribution<std::int32_t>(min, max - 1)(rnd);
  }

  // d * single(max - min), rounded to single, plus min in single precision,
  // where d is a double in [0, 1).
  template <std::uniform_random_bit_generator G>
  static float Range(G& rnd, float min, float max) {
    const double d = NextDouble(rnd);
    const float span = max - min;
    const auto scaled = static_cast<float>(d * static_cast<double>(span));
    return scaled + min;
  }

  template <std::uniform_random_bit_generator G>
  static double Range(G& rnd, double min, double max) {
    return (max - min) * NextDouble(rnd) + min;
  }

  // A double in [0, 1) with 53 random bits. std::generate_canonical can return
  // 1.0 on some standard libraries, which would put max inside the range.
  template <std::uniform_random_bit_generator G>
  static double NextDouble(G& rnd) {
    const std::uint64_t bits = std::uniform_int_distribution<std::uint64_t>(0, (std::uint64_t{1} << 53) - 1)(rnd);
    return static_cast<double>(bits) * 0x1p-53;
  }

private:
  template <class R>
  static std::int32_t CheckedCount(R& list) {
    const auto n = std::ranges::size(list);
    // Draws are 32-bit; a longer list cannot be shuffled by this rule.
    if (static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      throw ArgumentOutOfRangeException("list");
    return static_cast<std::int32_t>(n);
  }

  template <class It>
  static void SwapAt(It first, std::int32_t i, std::int32_t j) {
    if (i != j) std::ranges::iter_swap(first + i, first + j);
  }
};

}  // namespace Vessa::Helpers
