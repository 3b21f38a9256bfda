// One frame of the "MainUI" scene at rest (strip, bar and header, every
// page inactive but home) against the same frame with the strip disabled,
// in the same run; and the allocations of a frame in which the finger
// drags the strip sideways, counted by a replaced operator new. The
// engine's own pointer handling allocates during a drag whether or not the
// strip is there, so the strip's goal is its share: the drag frame's
// allocations less those of the same finger moves with the strip disabled,
// which must be 0 (the medians of the repetitions' counts).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/screen_drag.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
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

// Each drag benchmark's allocations per frame, one entry per repetition.
std::map<std::string, std::vector<double>>& AllocsPerFrame() {
  static std::map<std::string, std::vector<double>> runs;
  return runs;
}

struct MainScene {
  MainScene() {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vavovi::Zozad::Get().ApplicationStarted.SetValue(true);
    Engine::WorldSettings s;
    s.RandomSeed = 1;
    s.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(s);
    world->Scenes().SetFolder(DUDOD_SOURCE_DIR "/data/scenes");
    world->Application().StreamingAssetsPath = DUDOD_SOURCE_DIR "/data";
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/ui");
    auto data = std::make_shared<Vavovi::Model::GameData>();
    data->Gold = 500;
    data->Diamond = 50;
    data->Vitality = 30;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data);
    world->LoadScene("MainUI");
    for (int i = 0; i < 120; ++i) world->Step();
    strip = world->FindFirstOfType<VavoviScripts::GuiComponent::ScreenDragComponent>();
  }
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world;
  VavoviScripts::GuiComponent::ScreenDragComponent* strip = nullptr;
};

void BM_MainUIIdleFrame(benchmark::State& state) {
  MainScene scene;
  for (auto _ : state) scene.world->Step();
}
BENCHMARK(BM_MainUIIdleFrame);

void BM_MainUIFrameWithoutStrip(benchmark::State& state) {
  MainScene scene;
  if (scene.strip) scene.strip->SetEnabled(false);
  for (auto _ : state) scene.world->Step();
}
BENCHMARK(BM_MainUIFrameWithoutStrip);

// The finger goes down, passes the threshold, then moves one pixel a frame
// back and forth: every measured frame is a horizontal drag frame. The
// reference moves the finger the same way with the strip disabled: what
// the engine's own pointer handling allocates. A drag shows every page of
// the strip (the neighbours slide in), and the hover test's draw list
// grows with what is shown, so the reference shows the same pages: the
// difference is then the strip's own step.
void DragFrames(benchmark::State& state, bool withStrip, const char* name) {
  MainScene scene;
  if (!withStrip && scene.strip) {
    scene.strip->SetEnabled(false);
    for (const auto& ref : scene.strip->Pages)
      if (auto* page = ref.Get()) page->GetSceneObject().SetActive(true);
    scene.world->Step();
  }
  auto& input = scene.world->GetInput();
  input.PressPointer({360, 640});
  scene.world->Step();
  input.MovePointer({400, 640});
  scene.world->Step();
  scene.world->Step();
  float x = 400;
  long long frames = 0;
  const long long before = g_allocations;
  for (auto _ : state) {
    x = x > 400 ? 400 : 401;
    input.MovePointer({x, 640});
    scene.world->Step();
    ++frames;
  }
  const double perFrame = frames ? static_cast<double>(g_allocations - before) / static_cast<double>(frames) : 0;
  state.counters["allocs_per_frame"] = perFrame;
  AllocsPerFrame()[name].push_back(perFrame);
  state.counters["dragging"] = scene.strip && scene.strip->CurrentState() == 2 ? 1 : 0;
}
void BM_MainUIDragFrame(benchmark::State& state) { DragFrames(state, true, "BM_MainUIDragFrame"); }
void BM_MainUIPointerMoveWithoutStrip(benchmark::State& state) {
  DragFrames(state, false, "BM_MainUIPointerMoveWithoutStrip");
}
BENCHMARK(BM_MainUIDragFrame);
BENCHMARK(BM_MainUIPointerMoveWithoutStrip);

constexpr Goal kGoals[] = {{"BM_MainUIIdleFrame", "BM_MainUIFrameWithoutStrip", 1.1}};

}  // namespace Bench

int main(int argc, char** argv) {
  Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {});
  // The strip's share of a drag frame's allocations: a difference of
  // counts, not of times, so its goal is an absolute 0.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  auto& runs = Bench::AllocsPerFrame();
  auto drag = runs.find("BM_MainUIDragFrame"), bare = runs.find("BM_MainUIPointerMoveWithoutStrip");
  if (drag != runs.end() && bare != runs.end()) {
    const double a = median(drag->second), b = median(bare->second), share = a - b;
    std::printf("%-26s %-26s %8.2f %8.2f %-13s %s   (allocs_per_frame %.2f - %.2f)\n", "BM_MainUIDragFrame",
                "BM_MainUIPointerMoveWithoutStrip", share, 0.0, "count-count", share <= 0 ? "ok" : "MISSED", a, b);
  }
  return 0;
}
