// The OK dialog's round through the mapper: an OkDialogVo handed to the real
// OkDialog (its window set to close at once) and OK pressed, 10,000 times,
// against calling the window's PopUp and Close directly in the same run.
// Goal: within 1.5x.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ratio_report.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace {

constexpr int kRounds = 10000;

// One scene with the OK dialog on a TopDialog window, started.
struct DialogScene {
  DialogScene() {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    auto* canvas = world.CreateUIObject("Canvas");
    canvas->AddComponent<Vavovi::WindowManagerComponent>();
    auto* obj = world.CreateUIObject("OkDialog", canvas);
    window = obj->AddComponent<Vavovi::PopUpWindowComponent>();
    window->Layer = Vavovi::Functions::WindowLayers::TopDialog;
    window->SoundOpen = window->SoundClose = false;
    dialog = obj->AddComponent<Vavovi::OkDialog>();
    dialog->MessageText = world.CreateUIObject("Message", obj)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    button = world.CreateUIObject("OK", obj)->AddComponent<Engine::Button>();
    dialog->OkButton = button->GetRefAs<Engine::Button>();
    for (int i = 0; i < 3; ++i) world.Step(0.02);
  }
  // A frame every 50 rounds on both sides, so the open and close tweens of
  // the rounds before end as they would in play.
  void Settle(int round) {
    if (round % 50 == 49) world.Step(0.02);
  }
  Engine::World world;
  Vavovi::PopUpWindowComponent* window = nullptr;
  Vavovi::OkDialog* dialog = nullptr;
  Engine::Button* button = nullptr;
};

DialogScene& Scene() {
  static DialogScene scene;
  return scene;
}

void BM_OkDialogThroughTheMapper(benchmark::State& state) {
  auto& s = Scene();
  int answered = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRounds; ++i) {
      auto vo = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
      vo->Message = std::string("Saved");
      vo->OnOk = Vessa::Callback<void()>([&answered] { ++answered; });
      Vessa::Rez::RezMapper::Global()->Handle(vo);
      s.button->Press();
      s.Settle(i);
    }
  }
  benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_OkDialogThroughTheMapper)->Unit(benchmark::kMillisecond);

void BM_WindowPopUpAndCloseDirectly(benchmark::State& state) {
  auto& s = Scene();
  for (auto _ : state) {
    for (int i = 0; i < kRounds; ++i) {
      s.window->PopUp(false, Vavovi::Functions::Valigns::Middle);
      s.window->Close(false);
      s.Settle(i);
    }
  }
}
BENCHMARK(BM_WindowPopUpAndCloseDirectly)->Unit(benchmark::kMillisecond);

const Bench::Goal kGoals[] = {{"BM_OkDialogThroughTheMapper", "BM_WindowPopUpAndCloseDirectly", 1.5}};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] { Scene(); });
}
