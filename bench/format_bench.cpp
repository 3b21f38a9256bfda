// Composite formatting on the paths the screens take every frame (counters,
// percentages, timers) and the shortest text of doubles.
#include <benchmark/benchmark.h>

#include "framework/foundation/format.h"

namespace {

void BM_FormatCounters(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vessa::Format("Lv.{0:D3} {1:00}:{2:00}", i, i % 60, (i * 7) % 60));
    ++i;
  }
}
BENCHMARK(BM_FormatCounters);

void BM_FormatPercent(benchmark::State& state) {
  float rate = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vessa::Format("{0:0}%", rate * 100.0f));
    rate += 0.001f;
  }
}
BENCHMARK(BM_FormatPercent);

void BM_ShortestDouble(benchmark::State& state) {
  double v = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vessa::ToString(v));
    v += 1.37;
  }
}
BENCHMARK(BM_ShortestDouble);

}  // namespace
