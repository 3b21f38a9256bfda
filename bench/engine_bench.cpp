// Frame cost of the headless engine layer: 1,000 objects with an updating
// component and 1,000 running tweens. The figure is the layer's own cost
// per object per frame ("per_object"): the components do almost nothing.
#include <benchmark/benchmark.h>

#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace {

class Spinner : public Engine::ComponentBase<Spinner> {
public:
  std::string_view TypeName() const override { return "Spinner"; }
  float Angle = 0;

protected:
  void OnUpdate() override { Angle += GetWorld().GetTime().DeltaTime(); }
};

void Populate(Engine::World& w, int objects, bool tweens) {
  auto* root = w.CreateObject("root");
  for (int i = 0; i < objects; ++i) {
    auto* o = w.CreateObject("o", root);
    o->AddComponent<Spinner>();
    if (tweens)
      Engine::Tweens::MoveX(o->GetTransform(), 10, 0.5f)->SetLoops(-1, Engine::LoopType::Yoyo);
  }
}

void BM_Frame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool tweens = state.range(1) != 0;
  Engine::WorldSettings s;
  s.RandomSeed = 1;
  Engine::World w(s);
  Populate(w, n, tweens);
  w.Step();
  for (auto _ : state) w.Step();
  // Seconds per (object x frame); the report shows it with an SI prefix
  // ("123n" is 123 ns).
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// {objects, with tweens}: the second row is the figure the layer is held to.
BENCHMARK(BM_Frame)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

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

}  // namespace
