// The data cache's two hot paths, each beside its floor in the same run:
// - one change raised to ten listeners with its tree refresh, against
//   copying and calling ten std::functions (goal: within 4x);
// - a login of a player some weeks into the game: the save read from its
//   binary bytes and set (rebuild, repairs, publication in a tree), against
//   reading those bytes alone (goal: within 3x, so SetData itself costs at
//   most twice the read).
// The ratios are printed at the end from the medians of interleaved
// repetitions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cache_bench_fixture.h"
#include "ratio_report.h"
#include "framework/reactive/rez_tree.h"
#include "model/cache/game_data_cache.h"
#include "protocol/messages/item_messages.h"

namespace {

namespace P = ::Vavovi::Protocol;
using namespace Bench::Cache;

void BM_ReadFullSave(benchmark::State& state) {
  SaveBytes();
  for (auto _ : state) benchmark::DoNotOptimize(ReadSave());
}
BENCHMARK(BM_ReadFullSave)->Unit(benchmark::kMicrosecond);

void BM_SetDataFullSave(benchmark::State& state) {
  SaveBytes();
  BenchCache cache;
  cache.SetRez(std::make_shared<Vessa::Rez::RezTree>());
  for (auto _ : state) {
    // SetData adopts and repairs the very record: each round reads a fresh
    // one, as a login does.
    auto save = ReadSave();
    if (!save) {
      state.SkipWithError("the save did not read back");
      break;
    }
    cache.SetData(std::move(save));
  }
}
BENCHMARK(BM_SetDataFullSave)->Unit(benchmark::kMicrosecond);

void BM_ListenerFloor(benchmark::State& state) {
  int counter = 0;
  std::vector<std::function<void()>> listeners(10, [&counter] { benchmark::DoNotOptimize(++counter); });
  for (auto _ : state) {
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) listener();
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_ListenerFloor);

void BM_RaiseTenListenersWithTree(benchmark::State& state) {
  Config();
  BenchCache cache;
  cache.SetRez(std::make_shared<Vessa::Rez::RezTree>());
  cache.SetData(Vavovi::Model::Samples::FullSave());
  int counter = 0;
  std::vector<std::shared_ptr<Vessa::IDisposable>> handles;
  for (int i = 0; i < 10; ++i)
    handles.push_back(cache.CurrencyUpdated.AddListener(
        [&counter](const std::shared_ptr<P::CurrencyUpdateNotify>& p) { benchmark::DoNotOptimize(counter += p->Value); }));
  auto push = std::make_shared<P::CurrencyUpdateNotify>();
  push->CurrencyType = Vavovi::Model::CurrencyTypes::Gold;  // "GameData.Gold", mapped to the gold rate
  push->Value = 1;
  for (auto _ : state) cache.OnCurrencyUpdated(push);
  state.SetItemsProcessed(state.iterations() * 10);
  for (auto& handle : handles) handle->Dispose();
}
BENCHMARK(BM_RaiseTenListenersWithTree);

constexpr Bench::Goal kGoals[] = {
    {"BM_RaiseTenListenersWithTree", "BM_ListenerFloor", 4.0},
    {"BM_SetDataFullSave", "BM_ReadFullSave", 3.0},
};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] {
    Config();
    SaveBytes();
  });
}
