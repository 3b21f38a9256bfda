// Dispatch cost of the reactive tree against its floor: copying and calling
// the same number of std::functions held in a vector (what any dispatch that
// walks a snapshot of its listeners must at least do).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_property.h"
#include "ratio_report.h"

namespace {

using namespace Vessa::Rez;

// The vector is copied inside the timed loop, so each iteration pays for copying listenerCount
// std::functions as well as for calling them.
void BM_SnapshotFloor(benchmark::State& state, int listenerCount) {
  int counter = 0;
  std::vector<std::function<void()>> listeners;
  for (int i = 0; i < listenerCount; ++i) listeners.emplace_back([&counter] { benchmark::DoNotOptimize(++counter); });
  for (auto _ : state) {
    auto snapshot = listeners;
    for (const auto& f : snapshot) f();
  }
  // Items are listener calls, not dispatches: 1,000 iterations with 10 listeners count as 10,000
  // items, which keeps the rows comparable per listener.
  state.SetItemsProcessed(state.iterations() * listenerCount);
}
// The first number becomes the suffix of the name and the second is the argument. The two must
// agree, since kGoals finds a row by a name such as BM_SnapshotFloor/10.
BENCHMARK_CAPTURE(BM_SnapshotFloor, 1, 1);
BENCHMARK_CAPTURE(BM_SnapshotFloor, 10, 10);
BENCHMARK_CAPTURE(BM_SnapshotFloor, 100, 100);

void BM_FireAction(benchmark::State& state, int listenerCount) {
  auto tree = std::make_shared<RezTree>();
  RezAction<> action(tree, "Controller.Actions.SecondAction");
  int counter = 0;
  // Holds each returned handle until the timed loop is over, so that no listener's life hangs on
  // the tree alone.
  std::vector<std::shared_ptr<RezNodeActionListener<>>> handles;
  for (int i = 0; i < listenerCount; ++i)
    handles.push_back(action.AddActionListener([&counter] { benchmark::DoNotOptimize(++counter); }));
  for (auto _ : state) action.Invoke();
  state.SetItemsProcessed(state.iterations() * listenerCount);
}
BENCHMARK_CAPTURE(BM_FireAction, 1, 1);
BENCHMARK_CAPTURE(BM_FireAction, 10, 10);
BENCHMARK_CAPTURE(BM_FireAction, 100, 100);

// Hands one std::int32_t to each listener, yet its goal row compares it with the floor that passes
// no argument.
void BM_FireTypedAction(benchmark::State& state, int listenerCount) {
  auto tree = std::make_shared<RezTree>();
  RezAction<std::int32_t> action(tree, "Gui.Actions.Typed");
  int counter = 0;
  std::vector<std::shared_ptr<RezNodeActionListener<std::int32_t>>> handles;
  for (int i = 0; i < listenerCount; ++i)
    handles.push_back(action.AddActionListener([&counter](const std::int32_t& v) { benchmark::DoNotOptimize(counter += v); }));
  for (auto _ : state) action.Invoke(1);
  state.SetItemsProcessed(state.iterations() * listenerCount);
}
BENCHMARK_CAPTURE(BM_FireTypedAction, 1, 1);
BENCHMARK_CAPTURE(BM_FireTypedAction, 10, 10);
BENCHMARK_CAPTURE(BM_FireTypedAction, 100, 100);

// One listener and one argument, the shape of the property write below and meant to be read beside
// it; no goal row uses it.
void BM_SnapshotFloorOneValue(benchmark::State& state) {
  int counter = 0;
  std::vector<std::function<void(int)>> listeners;
  listeners.emplace_back([&counter](int v) { benchmark::DoNotOptimize(counter += v); });
  int v = 0;
  for (auto _ : state) {
    auto snapshot = listeners;
    for (const auto& f : snapshot) f(++v);
  }
}
BENCHMARK(BM_SnapshotFloorOneValue);

void BM_PropertyWriteOneListener(benchmark::State& state) {
  auto tree = std::make_shared<RezTree>();
  RezProperty<std::int32_t> property(tree, "Bootstrap.Values.BootStatus", 0);
  int counter = 0;
  // The listener is registered on the tree under the property's path, not on the property, so a
  // write has to reach it through the tree.
  auto handle = tree->AddDataListener<std::int32_t>(property.Path(), [&counter](const std::int32_t& v) {
    benchmark::DoNotOptimize(counter += v);
  });
  std::int32_t v = 0;
  // v is raised before each write, so the first write is 1 against the initial 0 and no write
  // repeats the one before it. Even a property that drops equal writes would have to notify.
  for (auto _ : state) property.SetValue(++v);
}
BENCHMARK(BM_PropertyWriteOneListener);

void BM_CachedPropertyRead(benchmark::State& state) {
  auto tree = std::make_shared<RezTree>();
  RezPropertyCached<std::int32_t> property(tree, "App.VersionCode", 7);
  for (auto _ : state) benchmark::DoNotOptimize(property.Value());
}
BENCHMARK(BM_CachedPropertyRead);

// Each row is named with its listener count, so that the ratio table can
// hold the ten-listener rows to their floor.
constexpr Bench::Goal kGoals[] = {
    {"BM_FireAction/10", "BM_SnapshotFloor/10", 1.2},
    {"BM_FireTypedAction/10", "BM_SnapshotFloor/10", 1.4},
};

}  // namespace

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, kGoals, [] {}); }
