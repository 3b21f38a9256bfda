// A battle frame at rest: the battle scene with a full board, the stick and
// the head-up display, the board resting for the player and nothing
// animating, against the engine's frame of as many objects, each with a
// component that updates every frame, in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "ratio_report.h"
#include "testing/battle/battle_world.h"

namespace Bench {

namespace {
int g_objects = 0;

class Ticker final : public Engine::ComponentBase<Ticker> {
public:
  std::string_view TypeName() const override { return "Ticker"; }
  void OnUpdate() override { ++ticks; }
  int ticks = 0;
};
}  // namespace

void BM_BattleFrameAtRest(benchmark::State& state) {
  Vavovi::Game::Testing::BattleWorld battle({});
  if (!battle.Ready() || !battle.WaitForMove()) {
    state.SkipWithError("the battle never rested");
    return;
  }
  // Past the start's banners and pulses, so nothing is animating.
  battle.Frames(600);
  battle.WaitForMove();
  g_objects = static_cast<int>(battle.World().LiveObjectCount());
  for (auto _ : state) battle.World().Step();
  state.counters["objects"] = g_objects;
}
BENCHMARK(BM_BattleFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameOfAsManyObjects(benchmark::State& state) {
  Engine::WorldSettings s;
  s.RandomSeed = 1;
  s.FrameDelta = 1.0 / 60.0;
  Engine::World w(s);
  const int n = g_objects > 0 ? g_objects : 300;
  auto* root = w.CreateObject("Root");
  for (int i = 1; i < n; ++i) w.CreateObject("Object", root)->AddComponent<Ticker>();
  w.Step();
  for (auto _ : state) w.Step();
  state.counters["objects"] = n;
}
BENCHMARK(BM_EngineFrameOfAsManyObjects)->Unit(benchmark::kMicrosecond);

constexpr Goal kGoals[] = {{"BM_BattleFrameAtRest", "BM_EngineFrameOfAsManyObjects", 2.0}};

}  // namespace Bench

// The battle runs first so the engine frame is given its object count.
int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {
  Vavovi::Game::Testing::BattleWorld battle({});
  if (battle.Ready() && battle.WaitForMove()) Bench::g_objects = static_cast<int>(battle.World().LiveObjectCount());
}); }
