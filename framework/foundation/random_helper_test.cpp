/*
 * Checks the shuffles and ranges of RandomHelper. Seeded shuffles must reproduce a table of
 * reference permutations and leave the generator at the expected next draw, since replays depend
 * on both. Draws from std::mt19937 are checked only for properties that hold whatever numbers come
 * out: bounds, and no element lost.
 */
#include "framework/foundation/random_helper.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace Vessa::Helpers {
namespace {

std::vector<int> Iota(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

struct ShuffleCase {
  std::int32_t Seed;
  std::vector<int> Expected;
  std::int32_t NextInt;  // the draw after the shuffle: n steps were taken
};

// From an independent reference of the shuffle rule.
const ShuffleCase kShuffleCases[] = {
    {1, {5, 4, 3, 0, 2, 1}, 106889742},
    {2, {0}, 1446385609},
    {3, {1, 0}, 194155735},
    {99, {5, 2, 6, 0, 8, 9, 3, 4, 1, 7}, 1114127858},
    {-5, {1, 3, 4, 5, 8, 2, 7, 6, 0, 9}, 780753599},
    {2024, {8, 3, 2, 4, 10, 5, 15, 6, 1, 11, 0, 14, 13, 7, 12, 9}, 1528203029},
};

TEST(RandomHelperTest, SeededShuffleMatchesReference) {
  for (const ShuffleCase& c : kShuffleCases) {
    SeededRandom rnd(c.Seed);
    // Starting from 0, 1, 2..., Expected[k] is the original position of the element that ends at
    // k.
    std::vector<int> list = Iota(static_cast<int>(c.Expected.size()));
    RandomHelper::Shuffle(list, rnd);
    EXPECT_EQ(list, c.Expected) << "seed " << c.Seed;
    // Shuffle draws even when i == j and no swap follows; skipping that draw would shift this
    // value.
    EXPECT_EQ(rnd.NextInt(), c.NextInt) << "seed " << c.Seed;
  }
}

TEST(RandomHelperTest, SeededShuffleOfArraysAndSpans) {
  const ShuffleCase& c = kShuffleCases[3];
  std::array<int, 10> array{};
  std::iota(array.begin(), array.end(), 0);
  SeededRandom rnd(c.Seed);
  RandomHelper::Shuffle(array, rnd);
  EXPECT_TRUE(std::equal(array.begin(), array.end(), c.Expected.begin(), c.Expected.end()));

  // A span shuffles the elements it views, in place.
  std::vector<std::string> names = {"x", "0", "1", "2", "3", "4", "5", "y"};
  // Reseeding restarts the sequence, so the six viewed elements take the first case's order, 5 4 3
  // 0 2 1, while "x" and "y" stay put.
  rnd.SetSeed(1);
  RandomHelper::Shuffle(std::span<std::string>(names).subspan(1, 6), rnd);
  EXPECT_EQ(names, (std::vector<std::string>{"x", "5", "4", "3", "0", "2", "1", "y"}));
}

TEST(RandomHelperTest, EmptyShuffleDrawsNothing) {
  SeededRandom rnd(1), untouched(1);
  std::vector<int> empty;
  RandomHelper::Shuffle(empty, rnd);
  EXPECT_EQ(rnd.NextInt(), untouched.NextInt());
}

TEST(RandomHelperTest, PlatformShuffleIsAPermutation) {
  std::mt19937 gen(12345);
  std::vector<int> list = Iota(50);
  RandomHelper::Shuffle(list, gen);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Iota(50));

  std::vector<int> empty;
  // With n = 0 the loop body never builds a distribution, whose bounds would be the invalid (0,
  // -1).
  RandomHelper::Shuffle(empty, gen);
  EXPECT_TRUE(empty.empty());
}

TEST(RandomHelperTest, PlatformRanges) {
  std::mt19937 gen(7);
  for (int k = 0; k < 200; ++k) {
    const std::int32_t i = RandomHelper::Range(gen, -3, 3);
    EXPECT_GE(i, -3);
    EXPECT_LT(i, 3);
    const float f = RandomHelper::Range(gen, 2.0f, 4.0f);
    EXPECT_GE(f, 2.0f);
    // Max is allowed here: a d just below 1 gives a product that rounds to 2.0f, and 2.0f + 2.0f
    // is 4.0f.
    EXPECT_LE(f, 4.0f);
    const double d = RandomHelper::Range(gen, -1.0, 1.0);
    EXPECT_GE(d, -1.0);
    EXPECT_LT(d, 1.0);
    const double unit = RandomHelper::NextDouble(gen);
    EXPECT_GE(unit, 0.0);
    EXPECT_LT(unit, 1.0);
  }
  EXPECT_EQ(RandomHelper::Range(gen, 5, 5), 5);
  // Equal bounds return early; otherwise max - 1 would fall below min.
  EXPECT_EQ(RandomHelper::Range(gen, INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_EQ(RandomHelper::Range(gen, INT32_MIN, INT32_MIN + 1), INT32_MIN);
  EXPECT_THROW(RandomHelper::Range(gen, 4, 3), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Vessa::Helpers
