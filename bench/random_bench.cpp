// Draws of the battle's seeded generator beside std::mt19937 doing the same
// job in the same run. Goal: at least twice mt19937's rate (half its time)
// for a plain draw. A range draw is one plain draw followed by the float
// multiply, add and conversion the replays fix, so its goal is stated
// against the generator's own plain draw: at most a quarter more
// (docs/foundation.md, "Performance"); beside mt19937 it is shown for
// information, as the shuffles are, whose one draw per element the replays
// also fix.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "ratio_report.h"

#include "framework/foundation/random_helper.h"
#include "framework/foundation/seeded_random.h"

namespace {

using Vessa::Helpers::RandomHelper;
using Vessa::Helpers::SeededRandom;

constexpr int kDrawsPerIteration = 256;

std::uint32_t Bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The draws of one iteration are folded into one value that is kept once, so
// the loop measures the generators rather than a memory barrier per draw.
template <class Draw>
void RunDraws(benchmark::State& state, Draw draw) {
  for (auto _ : state) {
    std::uint32_t folded = 0;
    for (int k = 0; k < kDrawsPerIteration; ++k) folded ^= Bits(draw());
    benchmark::DoNotOptimize(folded);
  }
  state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
}

void BM_Well_NextInt(benchmark::State& state) {
  SeededRandom rnd(1);
  RunDraws(state, [&] { return rnd.NextInt(); });
}
void BM_Mt19937_NextInt(benchmark::State& state) {
  std::mt19937 mt(1);
  RunDraws(state, [&] { return static_cast<std::int32_t>(mt() >> 1); });
}

void BM_Well_NextFloat(benchmark::State& state) {
  SeededRandom rnd(1);
  RunDraws(state, [&] { return rnd.NextFloat(); });
}
void BM_Mt19937_NextFloat(benchmark::State& state) {
  std::mt19937 mt(1);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  RunDraws(state, [&] { return unit(mt); });
}

void BM_Well_RangeInt(benchmark::State& state) {
  SeededRandom rnd(1);
  RunDraws(state, [&] { return rnd.Range(0, 10); });
}
void BM_Mt19937_RangeInt(benchmark::State& state) {
  std::mt19937 mt(1);
  std::uniform_int_distribution<std::int32_t> range(0, 9);
  RunDraws(state, [&] { return range(mt); });
}

constexpr int kShuffleSize = 64;

void BM_Well_Shuffle64(benchmark::State& state) {
  SeededRandom rnd(1);
  std::vector<int> list(kShuffleSize);
  std::iota(list.begin(), list.end(), 0);
  for (auto _ : state) {
    RandomHelper::Shuffle(list, rnd);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kShuffleSize);
}
// std::shuffle: Fisher-Yates, which libstdc++ feeds with one draw per two elements.
void BM_Mt19937_Shuffle64(benchmark::State& state) {
  std::mt19937 mt(1);
  std::vector<int> list(kShuffleSize);
  std::iota(list.begin(), list.end(), 0);
  for (auto _ : state) {
    std::shuffle(list.begin(), list.end(), mt);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kShuffleSize);
}

// The same rule (one draw per element, from the whole list) fed by mt19937.
void BM_Mt19937_Shuffle64_SameRule(benchmark::State& state) {
  std::mt19937 mt(1);
  std::vector<int> list(kShuffleSize);
  std::iota(list.begin(), list.end(), 0);
  for (auto _ : state) {
    RandomHelper::Shuffle(list, mt);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kShuffleSize);
}

BENCHMARK(BM_Well_NextInt);
BENCHMARK(BM_Mt19937_NextInt);
BENCHMARK(BM_Well_NextFloat);
BENCHMARK(BM_Mt19937_NextFloat);
BENCHMARK(BM_Well_RangeInt);
BENCHMARK(BM_Mt19937_RangeInt);
BENCHMARK(BM_Well_Shuffle64);
BENCHMARK(BM_Mt19937_Shuffle64);
BENCHMARK(BM_Mt19937_Shuffle64_SameRule);

constexpr Bench::Goal kGoals[] = {
    {"BM_Well_NextInt", "BM_Mt19937_NextInt", 0.5},
    {"BM_Well_NextFloat", "BM_Mt19937_NextFloat", 0.5},
    {"BM_Well_RangeInt", "BM_Well_NextInt", 1.25},
    {"BM_Well_RangeInt", "BM_Mt19937_RangeInt", Bench::kNoGoal},
    {"BM_Well_Shuffle64", "BM_Mt19937_Shuffle64", Bench::kNoGoal},
    {"BM_Well_Shuffle64", "BM_Mt19937_Shuffle64_SameRule", Bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, kGoals, [] {}); }
