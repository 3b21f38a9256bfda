// 1,000 curved flights in the air at once, against the engine's cost of one
// running tween per object, in the same run. Both rows are whole frames of
// 1,000 objects, so the frame's own bookkeeping is on both sides; the
// figure is per object per frame ("per_object"). "allocs_per_frame" counts
// the heap allocations of a frame: a flight allocates nothing per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "game/view/effects/curved_goal_updater.h"
#include "game/view/effects/fx_updater.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "ratio_report.h"

namespace {
long long g_allocations = 0;
}

// GCC takes the replaced operators for the built-in ones and reads the
// free() below as mismatched with a new expression; they are a matched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Bench {

constexpr int kObjects = 1000;

enum class Load { Flights, WorldTweens, LocalTweens };

void RunFrames(benchmark::State& state, Load load) {
  Engine::WorldSettings s;
  s.RandomSeed = 1;
  s.FrameDelta = 1.0 / 60.0;
  Engine::World w(s);
  auto* board = w.CreateObject("Board");
  for (int i = 0; i < kObjects; ++i) {
    auto* o = w.CreateObject("Tile", board);
    o->GetTransform().SetLocalPosition({static_cast<float>(i % 8), -static_cast<float>(i / 8 % 8), -10});
    switch (load) {
      case Load::Flights:
        // Long enough never to land while measured.
        o->AddComponent<Vavovi::Game::FxUpdateComponent>()->AddUpdater(
            std::make_shared<Vavovi::Game::CurvedGoalUpdater>(Engine::Vector3{3, -4, -12}, 0.5f, 1.0e6f, 3.0f,
                                                              [] {}));
        break;
      case Load::WorldTweens:
        // As the engine's own benchmark runs its tweens.
        Engine::Tweens::MoveX(o->GetTransform(), 10, 0.5f)->SetLoops(-1, Engine::LoopType::Yoyo);
        break;
      case Load::LocalTweens:
        Engine::Tweens::MoveLocal(o->GetTransform(), {3, -4, -12}, 0.5f)->SetLoops(-1, Engine::LoopType::Yoyo);
        break;
    }
  }
  w.Step();
  w.Step();
  const long long before = g_allocations;
  for (auto _ : state) w.Step();
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations - before) / frames;
  state.counters["per_object"] =
      benchmark::Counter(frames * kObjects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CurvedFlights(benchmark::State& state) { RunFrames(state, Load::Flights); }
BENCHMARK(BM_CurvedFlights)->Unit(benchmark::kMicrosecond);

void BM_TweenPerObject(benchmark::State& state) { RunFrames(state, Load::WorldTweens); }
BENCHMARK(BM_TweenPerObject)->Unit(benchmark::kMicrosecond);

void BM_LocalTweenPerObject(benchmark::State& state) { RunFrames(state, Load::LocalTweens); }
BENCHMARK(BM_LocalTweenPerObject)->Unit(benchmark::kMicrosecond);

constexpr Goal kGoals[] = {
    {"BM_CurvedFlights", "BM_TweenPerObject", 2.0},
    {"BM_CurvedFlights", "BM_LocalTweenPerObject", 2.0},
};

}  // namespace Bench

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {}); }
