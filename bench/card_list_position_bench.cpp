// The card page's row lookup under a scroll: CardPageList::GetV over a
// million positions against the bare truncating division it guards, in the
// same run. The guard against unreachable positions must cost at most half
// again the bare loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "client/ui/pages/card_pages.h"
#include "ratio_report.h"

namespace {

constexpr float kCardListHeight = 100;
constexpr float kCardListOffset = 250;

// A million positions a drag passes through, above and below the list.
const std::vector<float>& CardListPositions() {
  static const std::vector<float> positions = [] {
    std::vector<float> p;
    p.reserve(1'000'000);
    for (std::int32_t i = 0; i < 1'000'000; ++i) p.push_back(kCardListOffset + 300.0f - static_cast<float>(i) * 0.037f);
    return p;
  }();
  return positions;
}

void BM_CardPageListGetV(benchmark::State& state) {
  const Vavovi::CardPages::CardPageList list(4, kCardListHeight, kCardListOffset);
  const auto& positions = CardListPositions();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (float y : positions) sum += list.GetV(y);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_CardPageListGetV)->Unit(benchmark::kMillisecond);

void BM_BareRowTruncation(benchmark::State& state) {
  const auto& positions = CardListPositions();
  float height = kCardListHeight, offset = kCardListOffset;
  benchmark::DoNotOptimize(height);
  benchmark::DoNotOptimize(offset);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (float y : positions) sum += static_cast<std::int32_t>(std::trunc(-(y - offset) / height));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BareRowTruncation)->Unit(benchmark::kMillisecond);

}  // namespace

namespace Bench {
constexpr Goal kGoals[] = {{"BM_CardPageListGetV", "BM_BareRowTruncation", 1.5}};
}

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {}); }
