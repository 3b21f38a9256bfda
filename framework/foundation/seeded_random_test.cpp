/*
 * Pins the sequences drawn from known seeds and checks that the wrapper draws exactly as the bare
 * generator does. The other tests cover what the wrapper adds: the seed it reports, restarting,
 * and replaying a game from that seed.
 */
#include "framework/foundation/seeded_random.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

#include "framework/foundation/datetime.h"
#include "testing/manual_device.h"

namespace Vessa::Helpers {
namespace {

TEST(SeededRandomTest, SeedOneSequences) {
  SeededRandom ints(1);
  for (std::int32_t expected : {1366671732, 782848417, 779882023, 1656463325}) EXPECT_EQ(ints.NextInt(), expected);

  SeededRandom floats(1);
  // The divisor is 2 to the power 23, so each quotient is an exact float and can be compared for
  // equality.
  for (float numerator : {7717236.0f, 2707873.0f, 8130087.0f, 3907549.0f})
    EXPECT_EQ(floats.NextFloat(), numerator / 8388608.0f);

  SeededRandom ranges(1);
  for (std::int32_t expected : {9, 3, 9, 4, 8, 2, 7, 6}) EXPECT_EQ(ranges.Range(0, 10), expected);
  // Restarts the sequence, so the second range is also checked from the first draw.
  ranges.SetSeed(1);
  for (std::int32_t expected : {2, -1, 2, 0, 2, -1, 1, 1}) EXPECT_EQ(ranges.Range(-3, 3), expected);
}

// SeededRandom adds only the remembered seed: every draw is the generator's.
TEST(SeededRandomTest, DrawsAreTheGeneratorsDraws) {
  for (std::int32_t seed : {0, 1, -1, 42, -5, 123456789, INT32_MIN, INT32_MAX}) {
    SeededRandom s(seed);
    RandomWELL w(seed);
    // Both generators advance in step through mixed kinds of draws. If one kind used a different
    // number of steps, the draws after it would no longer match.
    for (int k = 0; k < 20; ++k) {
      ASSERT_EQ(s.NextInt(), w.rand()) << "seed " << seed;
      // Compares bit patterns, which is stricter than float equality: 0 and -0 would differ.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(s.NextFloat()), std::bit_cast<std::uint32_t>(w.frand2())) << "seed " << seed;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(s.Range(-4.0f, 9.5f)), std::bit_cast<std::uint32_t>(w.Range(-4.0f, 9.5f)))
          << "seed " << seed;
      ASSERT_EQ(s.Range(-100, 100), w.Range(-100, 100)) << "seed " << seed;
    }
  }
}

TEST(SeededRandomTest, SeedIsKeptAsGiven) {
  // The two seeds differ only in bit 31: clearing it in -5 gives 2147483643.
  SeededRandom negative(-5), masked(2147483643);
  EXPECT_EQ(negative.Seed(), -5);
  EXPECT_EQ(masked.Seed(), 2147483643);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(negative.NextInt(), masked.NextInt());
}

TEST(SeededRandomTest, SettingTheSeedRestartsEvenWhenUnchanged) {
  SeededRandom s(99);
  const std::int32_t first = s.NextInt();
  // Moves further along, so that a SetSeed without effect would not return the first value.
  s.NextInt();
  s.SetSeed(99);
  EXPECT_EQ(s.Seed(), 99);
  EXPECT_EQ(s.NextInt(), first);

  s.SetSeed(-7);
  EXPECT_EQ(s.Seed(), -7);
  EXPECT_EQ(s.NextInt(), SeededRandom(-7).NextInt());
}

TEST(SeededRandomTest, TimeSeededGameCanBeReplayedFromItsSeed) {
  auto device = Testing::ManualDevice::Install();
  device->SetUtcNow(DateTime(0x08DE48C4F5B6A1F3LL, DateTimeKind::Utc));
  SeededRandom live;
  // The top bit is set, so the seed is negative as a signed value and must be reported that way.
  EXPECT_EQ(live.Seed(), static_cast<std::int32_t>(0xFD68E937u));  // kept unmasked
  device->Reset();
  // The replay is built from the reported seed alone, without reading the clock.
  SeededRandom replay(live.Seed());
  for (int k = 0; k < 10; ++k) EXPECT_EQ(live.NextInt(), replay.NextInt());
}

}  // namespace
}  // namespace Vessa::Helpers
