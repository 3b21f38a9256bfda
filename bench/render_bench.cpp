// Frames per second of the SDL2 backend drawing offscreen (720 x 1280,
// SDL's software renderer): 2,000 sprites moving on tweens and 200 text
// labels, a tenth of which change every frame. The same world stepped on the
// headless backend in the same run gives the engine's own share, so the
// difference is what drawing costs ("fps" is frames a second of wall time).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/random.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace {

// A tenth of the labels change every frame.
constexpr int kChangingShare = 10;

// Counts frames into the labels that change.
class Counter final : public Engine::ComponentBase<Counter> {
public:
  std::string_view TypeName() const override { return "Counter"; }
  std::vector<Engine::Text*> Labels;

protected:
  void OnUpdate() override {
    auto n = GetWorld().GetTime().FrameCount();
    for (std::size_t i = 0; i < Labels.size(); ++i) Labels[i]->SetText("Frame " + std::to_string(n + i) + " 帧");
  }
};

void Populate(Engine::World& w, int sprites, int labels) {
  Engine::LoadResourcePack(w, DUDOD_SOURCE_DIR "/data/packs/demo");
  auto* cam = w.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPosition({0, 0, -10});
  cam->AddComponent<Engine::Camera>()->OrthographicSize = 6.4f;
  Engine::EffectRandom random(5);
  for (int i = 0; i < sprites; ++i) {
    auto* o = w.CreateObject("s");
    o->GetTransform().SetPosition({random.Range(-3.5f, 3.5f), random.Range(-6.3f, 6.3f), 0});
    o->GetTransform().SetLocalScale({0.3f, 0.3f, 1});
    auto* r = o->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(w.GetResources().GetSprite(i % 2 ? "ball" : "star"));
    r->SortingOrder = i % 7;
    Engine::Tweens::MoveX(o->GetTransform(), 0.5f, 1)->SetRelative().SetLoops(-1, Engine::LoopType::Yoyo);
  }
  auto* canvasObj = w.CreateUIObject("Canvas");
  canvasObj->AddComponent<Engine::Canvas>();
  auto* counter = canvasObj->AddComponent<Counter>();
  for (int i = 0; i < labels; ++i) {
    auto* o = w.CreateUIObject("label", canvasObj);
    auto* rt = o->GetRectTransform();
    rt->SetSizeDelta({170, 30});
    rt->SetPosition({90.0f + 180.0f * static_cast<float>(i % 4), 20.0f + 31.0f * static_cast<float>(i / 4), 0});
    auto* t = o->AddComponent<Engine::Text>();
    t->FontSize = 22;
    t->SetText("Label " + std::to_string(i) + " 标签 ラベル");
    if (i % kChangingShare == 0) counter->Labels.push_back(t);
  }
}

Engine::WorldSettings Settings() {
  Engine::WorldSettings s;
  s.ScreenWidth = 720;
  s.ScreenHeight = 1280;
  s.RandomSeed = 1;
  return s;
}

void Report(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameHeadless(benchmark::State& state) {
  Engine::World w(Settings());
  Populate(w, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  w.Step();
  for (auto _ : state) w.Step();
  Report(state);
}

void BM_FrameSdlOffscreen(benchmark::State& state) {
  Engine::World w(Settings());
  Populate(w, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Engine::SdlSettings s;
  s.Offscreen = true;
  s.Width = 720;
  s.Height = 1280;
  s.Audio = false;
  std::string error;
  auto backend = Engine::SdlBackend::Create(s, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  backend->Attach(w);
  w.Step();
  for (auto _ : state) w.Step();
  Report(state);
}

}  // namespace

// Arguments: sprites, labels. The first pair is the goal's scene; the
// others split its cost between sprites and text.
#define DUDOD_RENDER_ARGS ->Args({2000, 200})->Args({2000, 0})->Args({0, 200})
BENCHMARK(BM_FrameHeadless) DUDOD_RENDER_ARGS->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameSdlOffscreen) DUDOD_RENDER_ARGS->Unit(benchmark::kMillisecond)->UseRealTime();
