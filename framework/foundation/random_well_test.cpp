#include "framework/foundation/random_well.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/datetime.h"
#include "framework/foundation/numeric.h"
#include "testing/manual_device.h"

// Expected values below come from an independent reference of the generator;
// both build presets (-O2 and -O0) must reproduce them bit for bit.

namespace Vessa::Helpers {
namespace {

// The word the last step produced.
std::uint32_t LastWord(const RandomWELL& w) { return w.State()[static_cast<std::size_t>(w.Index())]; }

TEST(RandomWELLTest, SeedOneStateAndFirstWords) {
  RandomWELL w(1);
  const std::array<std::uint32_t, 16> state{
      0x00000001, 0x6C078966, 0x5D5254A5, 0x614328B7, 0x354275D2, 0x6503DDDF, 0x2554569C, 0x0AE3A793,
      0x3983C807, 0x233AA9CC, 0x7F972986, 0x528DA14E, 0x1A5CEB37, 0x430A3BC0, 0x7B4ADC33, 0x51BDA1C9};
  EXPECT_EQ(w.State(), state);
  EXPECT_EQ(w.Index(), 0);

  const std::uint32_t words[] = {0xD175C174, 0x2EA951A1, 0x2E7C0E27, 0x62BB9FDD,
                                 0x37F07DF2, 0xFB1F5F22, 0x865F020E, 0xE2D91BD4};
  for (int k = 0; k < 8; ++k) {
    const std::int32_t drawn = w.rand();
    EXPECT_EQ(w.Index(), (15 - k) & 15) << "draw " << k;
    EXPECT_EQ(LastWord(w), words[k]) << "draw " << k;
    EXPECT_EQ(static_cast<std::uint32_t>(drawn), words[k] & 0x7FFFFFFFu) << "draw " << k;
  }
}

TEST(RandomWELLTest, SeedingClearsBitThirtyOne) {
  RandomWELL minusOne(-1), max(2147483647), zero(0);
  EXPECT_EQ(minusOne.State(), max.State());
  EXPECT_EQ(minusOne.State()[0], 0x7FFFFFFFu);
  EXPECT_EQ(minusOne.srand(), 2147483647);
  EXPECT_EQ(RandomWELL(-5).srand(), 2147483643);
  EXPECT_EQ(RandomWELL(INT32_MIN).srand(), 0);

  const std::uint32_t zeroHead[] = {0x00000000, 0x00000001, 0x6C078967, 0x714ACB41};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(zero.State()[static_cast<std::size_t>(i)], zeroHead[i]);
  const RandomWELL big(123456789);
  for (std::uint32_t word : big.State()) EXPECT_EQ(word & 0x80000000u, 0u);
}

TEST(RandomWELLTest, ReseedingRestartsTheSequence) {
  RandomWELL w(7);
  const std::int32_t first = w.rand();
  w.frand();
  w.Range(0, 5);
  w.srand(7);
  EXPECT_EQ(w.Index(), 0);
  EXPECT_EQ(w.rand(), first);
}

// Raw words after 1, 2, 16, 17, 33 and 1000 steps: the index wraps and the
// whole state has been rewritten by the later checkpoints.
struct WordCase {
  std::int32_t Seed;
  std::array<std::uint32_t, 6> Words;
};
constexpr int kCheckpoints[] = {1, 2, 16, 17, 33, 1000};
constexpr WordCase kWordCases[] = {
    {0, {0x0DAF73AF, 0x3F14E107, 0xFD150008, 0x9089F32F, 0x2172E0CA, 0x7C831725}},
    {1, {0xD175C174, 0x2EA951A1, 0x8191D654, 0x77CF7BC1, 0xA97665AA, 0x30DDA9AB}},
    {-1, {0xBBF7AB3F, 0xF4DC4626, 0x6CBD2CC1, 0x26EDF4CF, 0xA59567B0, 0x0556B2ED}},
    {2, {0xC72863A4, 0x563617C9, 0xC0C22EFD, 0x8D4BE9BA, 0x091627EE, 0x46149A55}},
    {42, {0x69357C7E, 0x829C94F5, 0xF6670114, 0xD94C1ED2, 0xC3173A0A, 0x11F5B4F3}},
    {-5, {0xA0CEEAC1, 0x8E2C139B, 0x4F86AE83, 0x2A8ECBA0, 0x7DF624AE, 0xDC44EE3E}},
    {123456789, {0xDD9F1CBC, 0x440B0F2E, 0x26890AF2, 0xB9375833, 0x983C4BF7, 0x4C7FB9E9}},
    {INT32_MIN, {0x0DAF73AF, 0x3F14E107, 0xFD150008, 0x9089F32F, 0x2172E0CA, 0x7C831725}},
    {2147483646, {0x8FA41E43, 0x473FD48D, 0x08EAD3F3, 0x63010062, 0xB0344D2E, 0xF0CFE13D}},
    {880108, {0xB6EECBDD, 0x66000000, 0x758ACB17, 0x1CEB4CF7, 0x457AC12A, 0x032C7FCC}},
    {4874980, {0x4A7FFFFF, 0x08AD613E, 0x7B6B44F5, 0x09ADEB97, 0x96B03E57, 0x67BF7784}},
};

TEST(RandomWELLTest, RawWordsMatchReferenceForEverySeed) {
  for (const WordCase& c : kWordCases) {
    RandomWELL w(c.Seed);
    int drawn = 0;
    for (std::size_t k = 0; k < c.Words.size(); ++k) {
      while (drawn < kCheckpoints[k]) {
        w.rand();
        ++drawn;
      }
      EXPECT_EQ(LastWord(w), c.Words[k]) << "seed " << c.Seed << " after " << drawn << " steps";
    }
  }
}

// Both float draws are exact fractions of the word's low 23 bits.
TEST(RandomWELLTest, FloatDrawsAreExactFractionsOfTheWord) {
  for (const WordCase& c : kWordCases) {
    RandomWELL w(c.Seed);
    for (int k = 0; k < 40; ++k) {
      const float f2 = w.frand2();
      EXPECT_EQ(f2, static_cast<float>(LastWord(w) & RandomWELL::M1) / 8388608.0f) << "seed " << c.Seed;
      const float f = w.frand();
      EXPECT_EQ(f, static_cast<float>((LastWord(w) & RandomWELL::M1) + 1) / 8388608.0f) << "seed " << c.Seed;
    }
  }
  // Seed 880108 draws a zero fraction second and seed 4874980 an all-ones one first.
  RandomWELL zero(880108);
  zero.rand();
  EXPECT_EQ(zero.frand2(), 0.0f);
  zero.srand(880108);
  zero.rand();
  EXPECT_EQ(zero.frand(), 1.0f / 8388608.0f);
  RandomWELL top(4874980);
  EXPECT_EQ(top.frand(), 1.0f);
  top.srand(4874980);
  EXPECT_EQ(top.frand2(), 8388607.0f / 8388608.0f);
}

struct IntRangeCase {
  std::int32_t Seed, Min, Max;
  std::array<std::int32_t, 6> Draws;
};
constexpr IntRangeCase kIntRangeCases[] = {
    {1, 0, 10, {9, 3, 9, 4, 8, 2}},
    {1, -3, 3, {2, -1, 2, 0, 2, -1}},
    // min == max still steps: the later draws of a sequence stay in place.
    {1, 5, 5, {5, 5, 5, 5, 5, 5}},
    // max < min: the range runs downward.
    {2, 10, 0, {6, 5, 0, 4, 2, 4}},
    // The difference wraps to -1.
    {42, INT32_MIN, INT32_MAX, {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}},
    // min rounds up to 2^31 in single precision: saturates to INT32_MAX.
    {42, 2147483600, INT32_MAX, {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}},
    {43, 2147483520, INT32_MAX, {INT32_MAX, INT32_MAX, INT32_MAX, 2147483520, INT32_MAX, INT32_MAX}},
    {44, INT32_MIN, -2147483000, {-2147483136, -2147483520, -2147483520, -2147483392, -2147483264, -2147483392}},
    // The all-ones fraction rounds 1000009.999... up to max.
    {4874980, 1000000, 1000010, {1000010, 1000003, 1000003, 1000005, 1000008, 1000003}},
    // -3 only on a zero fraction.
    {880108, -3, 3, {2, -3, 0, 0, 1, 0}},
    {77, -1000, 1000, {427, -371, -190, 21, 125, 573}},
    {123456789, 0, 1, {0, 0, 0, 0, 0, 0}},
    // n above 2^24 is rounded to single before the product.
    {5, 0, 16777217, {8084272, 15932634, 10200356, 10458028, 2891300, 2682140}},
};

TEST(RandomWELLTest, IntRangeMatchesReference) {
  for (const IntRangeCase& c : kIntRangeCases) {
    RandomWELL w(c.Seed);
    for (std::size_t k = 0; k < c.Draws.size(); ++k)
      EXPECT_EQ(w.Range(c.Min, c.Max), c.Draws[k])
          << "seed " << c.Seed << " Range(" << c.Min << ", " << c.Max << ") draw " << k;
  }
}

// The single-precision bounds stand for the conversion of the
// single result widened to double: the same integer on every edge range.
TEST(RandomWELLTest, IntRangeSaturatesAsTheWidenedTruncation) {
  const std::pair<std::int32_t, std::int32_t> ranges[] = {
      {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, {2147483520, INT32_MAX}, {2147483647, 2147483647},
      {INT32_MIN, -2147483000}, {INT32_MIN, INT32_MIN}, {-2147483520, INT32_MIN}, {-16777217, 16777217},
      {0, INT32_MAX}, {INT32_MIN, 0}, {-1, 1},
  };
  for (const auto& [min, max] : ranges) {
    RandomWELL w(min ^ max), reference(min ^ max);
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    for (int k = 0; k < 20000; ++k) {
      const float v = reference.frand2() * static_cast<float>(n) + static_cast<float>(min);
      ASSERT_EQ(w.Range(min, max), TruncateToInt32(static_cast<double>(v)))
          << "Range(" << min << ", " << max << ") draw " << k;
    }
  }
}

struct FloatRangeCase {
  std::int32_t Seed;
  float Min, Max;
  std::array<std::uint32_t, 4> Bits;
};
const FloatRangeCase kFloatRangeCases[] = {
    {1, 0.0f, 1.0f, {0x3F6B82EAu, 0x3EA54688u, 0x3F781C50u, 0x3EEE7F78u}},
    {1, -2.5f, 7.25f, {0x40CF078Eu, 0x3F25B7D8u, 0x40DE6282u, 0x4002AB5Au}},
    // A fraction of exactly 1 returns max itself.
    {4874980, 0.0f, 1.0f, {0x3F800000u, 0x3EB584FCu, 0x3EB4C17Cu, 0x3F10A0CAu}},
    {4874980, 3.0f, 3.5f, {0x40600000u, 0x404B5850u, 0x404B4C18u, 0x40521419u}},
    {9, 100.0f, -100.0f, {0xC2996992u, 0x41982D6Cu, 0x42C0B94Eu, 0xC1F08250u}},
    {10, 0.001f, 10000000.0f, {0x4A040C88u, 0x4B10D6FDu, 0x49E65078u, 0x4A127EA5u}},
    {11, 0.1f, 0.1f, {0x3DCCCCCDu, 0x3DCCCCCDu, 0x3DCCCCCDu, 0x3DCCCCCDu}},
};

TEST(RandomWELLTest, FloatRangeMatchesReferenceBitForBit) {
  for (const FloatRangeCase& c : kFloatRangeCases) {
    RandomWELL w(c.Seed);
    for (std::size_t k = 0; k < c.Bits.size(); ++k)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(w.Range(c.Min, c.Max)), c.Bits[k])
          << "seed " << c.Seed << " Range(" << c.Min << "f, " << c.Max << "f) draw " << k;
  }
}

// Every kind of draw consumes exactly one step, whatever came before it.
TEST(RandomWELLTest, MixedDrawsEachConsumeOneStep) {
  enum class Op { Rand, Frand2, Frand, RangeF, RangeI };
  struct Step {
    Op Kind;
    std::uint32_t Expected;  // the int, or the float's bit pattern
  };
  const std::vector<Step> steps = {
      {Op::Rand, 790542645},  {Op::Frand2, 1064071252}, {Op::Frand, 1058194704}, {Op::RangeF, 3209435295u},
      {Op::RangeI, 16},       {Op::Rand, 1637006164},   {Op::Frand2, 1050977444}, {Op::Frand, 1059976350},
      {Op::RangeF, 1064704120}, {Op::RangeI, 16},       {Op::Rand, 504426820},    {Op::Frand2, 1064629750},
      {Op::Frand, 1039285632}, {Op::RangeF, 3211823961u}, {Op::RangeI, 15},
  };
  RandomWELL w(20240601);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    std::uint32_t got = 0;
    switch (steps[k].Kind) {
      case Op::Rand: got = static_cast<std::uint32_t>(w.rand()); break;
      case Op::Frand2: got = std::bit_cast<std::uint32_t>(w.frand2()); break;
      case Op::Frand: got = std::bit_cast<std::uint32_t>(w.frand()); break;
      case Op::RangeF: got = std::bit_cast<std::uint32_t>(w.Range(-1.5f, 2.0f)); break;
      case Op::RangeI: got = static_cast<std::uint32_t>(w.Range(-7, 19)); break;
    }
    EXPECT_EQ(got, steps[k].Expected) << "step " << k;
  }
}

TEST(RandomWELLTest, TimeSeedFoldsTheDevicesTicks) {
  auto device = Testing::ManualDevice::Install();
  // The ticks 0x08DE48C4_05B6A1F3 (late on 2025-12-31) fold to 0x0D68E937.
  device->SetUtcNow(DateTime(0x08DE48C405B6A1F3LL, DateTimeKind::Utc));
  EXPECT_EQ(RandomWELL::TimeSeed(), 0x0D68E937);
  EXPECT_EQ(RandomWELL().srand(), 0x0D68E937);
  // Folding can set bit 31: the seed is negative and the generator masks it.
  device->SetUtcNow(DateTime(0x08DE48C4F5B6A1F3LL, DateTimeKind::Utc));
  EXPECT_EQ(RandomWELL::TimeSeed(), static_cast<std::int32_t>(0xFD68E937u));
  EXPECT_EQ(RandomWELL().srand(), 0x7D68E937);
  device->Reset();
}

TEST(RandomWELLTest, TimeSeededGeneratorsReportTheirSeed) {
  RandomWELL w;
  RandomWELL replay(w.srand());
  EXPECT_EQ(w.State(), replay.State());
  EXPECT_GE(w.srand(), 0);
}

}  // namespace
}  // namespace Vessa::Helpers
