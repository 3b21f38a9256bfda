// The floor of the save's set (cache_bench's BM_SetDataFullSave against
// BM_ReadFullSave): what the set does beside the read, each part printed
// beside its read for information. A program of its own: the two sides of
// that line share a heap with whatever their program runs between their
// repetitions, and a benchmark that builds and drops a tree of the save
// leaves the heap in a state that slows the next bare read by a sixth. The
// reads here move with their neighbours too: the lines tell the parts'
// sizes, not a goal.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cache_bench_fixture.h"
#include "ratio_report.h"
#include "framework/reactive/rez_tree.h"
#include "framework/types/binary_data.h"

namespace {

using namespace Bench::Cache;

void BM_ReadFullSave(benchmark::State& state) {
  SaveBytes();
  for (auto _ : state) benchmark::DoNotOptimize(ReadSave());
}
BENCHMARK(BM_ReadFullSave)->Unit(benchmark::kMicrosecond);

// The read of a save while the previous one is still held, then the
// previous one released: the set holds two saves, where a bare read frees
// the one it read before reading the next.
void BM_ReadHoldingThePrevious(benchmark::State& state) {
  auto held = ReadSave();
  for (auto _ : state) {
    auto next = ReadSave();
    benchmark::DoNotOptimize(next.get());
    held = std::move(next);
  }
}
BENCHMARK(BM_ReadHoldingThePrevious)->Unit(benchmark::kMicrosecond);

// The tree's deep write of the save as the set publishes it (its repairs
// done: in this configuration they drop the pets, quests and decks it does
// not know), alone, into a bare tree (no listener, mapping or computed path)
// holding the previous save's nodes as a login finds them. Every node of the
// save is written, whatever the cache does around it; the repaired save's
// own read is its reference.
const std::vector<std::uint8_t>& RepairedSaveBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    BenchCache cache;
    cache.SetData(ReadSave());
    Vessa::BinaryDataWriter w;
    SaveTypeInfo().Write(&w, Vessa::Boxed(cache.Data()));
    return w.ToBytes();
  }();
  return bytes;
}

std::shared_ptr<Vavovi::Model::GameData> ReadRepairedSave() {
  Vessa::BinaryDataReader r(RepairedSaveBytes());
  return SaveTypeInfo().Read(&r).TryGetRef<Vavovi::Model::GameData>();
}

void BM_ReadRepairedSave(benchmark::State& state) {
  RepairedSaveBytes();
  for (auto _ : state) benchmark::DoNotOptimize(ReadRepairedSave());
}
BENCHMARK(BM_ReadRepairedSave)->Unit(benchmark::kMicrosecond);

void BM_ReadAndDeepWriteRepairedSave(benchmark::State& state) {
  RepairedSaveBytes();
  Vessa::Rez::RezTree tree;
  tree.SetDataDeep("GameData", ReadRepairedSave());
  for (auto _ : state) {
    auto save = ReadRepairedSave();
    if (!save) {
      state.SkipWithError("the save did not read back");
      break;
    }
    tree.SetDataDeep("GameData", std::move(save));
  }
}
BENCHMARK(BM_ReadAndDeepWriteRepairedSave)->Unit(benchmark::kMicrosecond);

constexpr Bench::Goal kGoals[] = {
    {"BM_ReadHoldingThePrevious", "BM_ReadFullSave", Bench::kNoGoal},
    {"BM_ReadAndDeepWriteRepairedSave", "BM_ReadRepairedSave", Bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] {
    Config();
    SaveBytes();
    RepairedSaveBytes();
  });
}
