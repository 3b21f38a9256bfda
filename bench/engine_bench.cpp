// Frame cost of the headless engine layer: 1,000 objects with an updating
// component, with and without a running tween each, beside their floors in
// the same run. The figure is the layer's own cost per object per frame
// ("per_object"): the components do almost nothing.
//
// The floors: the same 1,000 components' OnUpdate called through a plain
// vector of pointers, with the same delta time; for the tween row, that
// plus a bare loop advancing 1,000 eased values. What a frame costs above
// them is the layer's bookkeeping (the liveness checks, the phases, the
// safe point, the hover test).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ratio_report.h"
#include "platform/engine/ease.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Bench {

class Spinner : public Engine::ComponentBase<Spinner> {
public:
  std::string_view TypeName() const override { return "Spinner"; }
  float Angle = 0;
  // Public here so that the floor can call it as the frame does.
  void OnUpdate() override { Angle += GetWorld().GetTime().DeltaTime(); }
};

constexpr int kObjects = 1000;
constexpr float kTweenDuration = 0.5f;

std::vector<Spinner*> Populate(Engine::World& w, bool tweens) {
  std::vector<Spinner*> out;
  auto* root = w.CreateObject("root");
  for (int i = 0; i < kObjects; ++i) {
    auto* o = w.CreateObject("o", root);
    out.push_back(o->AddComponent<Spinner>());
    if (tweens)
      Engine::Tweens::MoveX(o->GetTransform(), 10, kTweenDuration)->SetLoops(-1, Engine::LoopType::Yoyo);
  }
  return out;
}

void PerObject(benchmark::State& state) {
  // Seconds per (object x frame); the report shows it with an SI prefix
  // ("123n" is 123 ns).
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunFrames(benchmark::State& state, bool tweens) {
  Engine::WorldSettings s;
  s.RandomSeed = 1;
  Engine::World w(s);
  Populate(w, tweens);
  w.Step();
  for (auto _ : state) w.Step();
  PerObject(state);
}

void BM_Frame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

// One eased value as a bare loop keeps it: elapsed time, duration, bounds,
// value. The duration is data, as a tween's is: read from the value each
// frame (the clobber below makes the compiler load it again), so the loop
// divides by it instead of multiplying by a reciprocal the compiler worked
// out from a constant.
struct BareEase {
  float Elapsed = 0, Duration = kTweenDuration, From = 0, To = 10, Value = 0;
};

void RunFloor(benchmark::State& state, bool eases) {
  Engine::WorldSettings s;
  s.RandomSeed = 1;
  Engine::World w(s);
  std::vector<Spinner*> spinners = Populate(w, false);
  w.Step();  // the components start, and the delta time is the frame's
  std::vector<BareEase> values(kObjects);
  const float dt = w.GetTime().DeltaTime();
  for (auto _ : state) {
    for (Spinner* sp : spinners) sp->OnUpdate();
    if (eases)
      for (BareEase& v : values) {
        v.Elapsed += dt;
        // Yoyo: forwards on even loops, back on odd ones.
        const float loops = std::floor(v.Elapsed / v.Duration);
        float p = v.Elapsed / v.Duration - loops;
        if (static_cast<long>(loops) % 2 != 0) p = 1 - p;
        v.Value = v.From + (v.To - v.From) * Engine::EvaluateEase(Engine::DefaultEase, p);
      }
    benchmark::DoNotOptimize(spinners.data());
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  PerObject(state);
}

void BM_UpdateFloor(benchmark::State& state) { RunFloor(state, false); }
BENCHMARK(BM_UpdateFloor)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndEaseFloor(benchmark::State& state) { RunFloor(state, true); }
BENCHMARK(BM_UpdateAndEaseFloor)->Unit(benchmark::kMicrosecond);

void BM_CreateDestroy(benchmark::State& state) {
  Engine::World w;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) w.CreateObject("o")->AddComponent<Spinner>();
    w.Step();
    for (auto* r : w.ActiveScene().Roots()) w.Destroy(r);
    w.Step();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateDestroy);

constexpr Goal kGoals[] = {
    {"BM_Frame", "BM_UpdateFloor", 3.0},
    {"BM_FrameWithTweens", "BM_UpdateAndEaseFloor", 3.0},
};

}  // namespace Bench

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {}); }
