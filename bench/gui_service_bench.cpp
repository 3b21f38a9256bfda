// The GUI service's pop-up and close of a window found by type (the
// manager's cache answers after the first look-up), against calling the
// same window's pop-up component directly, in the same run. Goal: within
// 1.5x. Each iteration opens and closes the window once; every 64
// iterations the world takes one step, untimed, so the killed tweens are
// swept as the frame loop sweeps them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/gui_sub_system.h"
#include "framework/engine/engine_log.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "ratio_report.h"

namespace {

using Vavovi::Functions::Valigns;

class BenchWindow final : public Engine::ComponentBase<BenchWindow> {
public:
  std::string_view TypeName() const override { return "BenchWindow"; }
};

constexpr const char* kMaskTemplate = R"({"name":"WindowMask","components":[
  {"type":"Image","material":"Mask"},{"type":"Button"}]})";

struct Scene {
  std::unique_ptr<Engine::World> World;
  Vavovi::PopUpWindowComponent* Window = nullptr;
  std::shared_ptr<Vavovi::Functions::IGuiService> Service;
};

// Built once and kept to the end of the process, as the client keeps its
// window manager for a scene's life.
Scene& Windows() {
  static Scene* scene = [] {
    Vessa::Extensions::Tessel::EngineLog::SetSink([](auto, auto) {});
    auto* made = new Scene;
    made->World = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    std::vector<std::string> warnings;
    auto* mask = made->World->BuildTemplate(*Engine::ParseSceneJson(kMaskTemplate), warnings);
    Engine::WorldResources(*made->World).AddTemplate("WindowMask", mask->GetRef());
    auto* manager = made->World->CreateObject("Windows")->AddComponent<Vavovi::WindowManagerComponent>();
    auto* obj = made->World->CreateObject("Window", &manager->GetSceneObject());
    obj->AddComponent<BenchWindow>();
    made->Window = obj->AddComponent<Vavovi::PopUpWindowComponent>();
    made->Window->SoundOpen = false;
    made->Window->SoundClose = false;
    made->World->Step();
    made->World->Step();
    Vessa::Rez::RezModule::Create<Vavovi::GuiSubSystem>()->StartHandlers();
    made->Service = Vavovi::Functions::FindGuiService();
    return made;
  }();
  return *scene;
}

// One untimed frame after every 64 iterations.
void Sweep(benchmark::State& state, Scene& s, std::int64_t& n) {
  if (++n % 64 != 0) return;
  state.PauseTiming();
  s.World->Step();
  state.ResumeTiming();
}

void BM_ServicePopUpAndClose(benchmark::State& state) {
  Scene& s = Windows();
  if (!s.Service || !s.Service->GetWindow<BenchWindow>()) {
    state.SkipWithError("the service finds no window");
    return;
  }
  std::int64_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Service->PopUp<BenchWindow>(false, Valigns::Middle));
    s.Service->CloseWindow<BenchWindow>();
    Sweep(state, s, n);
  }
  if (s.Service->IsWindowPopped<BenchWindow>()) state.SkipWithError("the window stayed open");
}
BENCHMARK(BM_ServicePopUpAndClose)->Iterations(10000);

// The floor: the same window's component called directly.
void BM_ComponentPopUpAndClose(benchmark::State& state) {
  Scene& s = Windows();
  std::int64_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Window->PopUp(false, Valigns::Middle));
    s.Window->Close(false);
    Sweep(state, s, n);
  }
}
BENCHMARK(BM_ComponentPopUpAndClose)->Iterations(10000);

constexpr Bench::Goal kGoals[] = {{"BM_ServicePopUpAndClose", "BM_ComponentPopUpAndClose", 1.5}};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] { Windows(); });
}
