// The level list of the ui pack with 300 main levels: a frame whose first
// shown row stays the same (the page reads the scroll position and stops)
// against the same frame with the page's behaviour disabled, in the same
// run; the tiles in view, the scroll and the rest of the world run in both.
// The visibility pass runs only when the row changes, so the frame must
// cost no more than its floor and a tenth: the floor (the frame with a
// stand-in that reads and compares the position as the page must, and does
// nothing else) measures as the frame without the page's step, within
// noise, so the goal is 1.1 of it and the floor's ratio is printed beside
// it. In the frame without the page's step a stand-in on the same object
// reads the scroll position as the page does, and no more: the world's call of a hook is the engine's cost,
// and the position of a drag laid out in rectangles is derived from its
// parents' rectangles at every read (a walk up the hierarchy), which the
// page cannot skip since a parent's layout may move the list unannounced.
// The stand-in holds the drag by a handle, as any component holding another
// must, since the drag can be destroyed before the page. What is left is
// the page's own step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/ui/pages/level_select.h"
#include "client/ui/pages/page_components.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "ratio_report.h"

namespace Bench {

class PositionRead : public Engine::ComponentBase<PositionRead> {
public:
  std::string_view TypeName() const override { return "PositionRead"; }
  Engine::Ref<VavoviScripts::GuiComponent::LevelScreenDragPageComponent> Drag;

private:
  void OnUpdate() override {
    auto* drag = Drag.Get();
    if (!drag) return;
    float y = drag->GetYPosition();
    benchmark::DoNotOptimize(y);
  }
};

// The page's step at its least: the stand-in's read, and the compare with
// the position of the last frame that stops a frame at the same row. The
// page's frame cannot cost less than the frame with this in its place.
class PositionCompare : public Engine::ComponentBase<PositionCompare> {
public:
  std::string_view TypeName() const override { return "PositionCompare"; }
  Engine::Ref<VavoviScripts::GuiComponent::LevelScreenDragPageComponent> Drag;

private:
  void OnUpdate() override {
    auto* drag = Drag.Get();
    if (!drag) return;
    const float y = drag->GetYPosition();
    if (last_ == y) return;
    last_ = y;
    benchmark::DoNotOptimize(last_);
  }
  float last_ = -1;
};

using VavoviScripts::GuiComponent::Gui_LevelSelectPageBehavior;
using VavoviScripts::GuiComponent::LevelScreenDragPageComponent;

constexpr int kListLevels = 300;

struct LevelList {
  LevelList() {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    auto& z = Vavovi::Zozad::Get();
    z.GuiInputEnabled.SetValue(true);
    z.SubPageShowing.SetValue(true);
    Engine::WorldSettings s;
    s.RandomSeed = 1;
    s.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(s);
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/mainui");
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(std::make_shared<Vavovi::Model::GameData>());
    cache->Fix_ClearMainLine();
    for (int i = 0; i < kListLevels; ++i) {
      auto record = std::make_shared<Vavovi::Model::PlayerLevelItem>();
      record->Level = "M." + std::to_string(i + 1);
      record->State = Vavovi::Model::LevelPlayState::Cleared;
      record->Star = 1 + i % 3;
      cache->Fix_AddMainLine(record);
    }
    root = Engine::InstantiateTemplate(*world, "LevelList/Page");
    pageObject = root ? root->Find("Page") : nullptr;
    if (!pageObject) return;
    page = pageObject->GetComponent<Gui_LevelSelectPageBehavior>();
    world->Step();
    page->UpdateDisplay();
    // The first pass makes the rows in view; the frames measured after it
    // find the same row.
    world->Step();
    world->Step();
  }
  ~LevelList() {
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  bool Ready() const { return page && page->List().Count() > 1 && page->LastDisplayV() >= 0; }

  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world;
  Engine::SceneObject* root = nullptr;
  Engine::SceneObject* pageObject = nullptr;
  Gui_LevelSelectPageBehavior* page = nullptr;
};

enum class Step { Page, Read, Compare };

void Frames(benchmark::State& state, Step step) {
  LevelList list;
  if (!list.Ready()) {
    state.SkipWithError("the level list did not build");
    return;
  }
  if (!list.pageObject->GetComponent<LevelScreenDragPageComponent>()) {
    state.SkipWithError("the level list has no drag");
    return;
  }
  list.page->SetEnabled(step == Step::Page);
  auto drag = list.pageObject->GetComponent<LevelScreenDragPageComponent>()->GetRefAs<LevelScreenDragPageComponent>();
  if (step == Step::Read) list.pageObject->AddComponent<PositionRead>()->Drag = drag;
  if (step == Step::Compare) list.pageObject->AddComponent<PositionCompare>()->Drag = drag;
  list.world->Step();  // the stand-in's start
  const int shown = list.page->LastDisplayV();
  for (auto _ : state) list.world->Step();
  if (list.page->LastDisplayV() != shown) state.SkipWithError("the shown row changed");
}

void BM_LevelListSameRowFrame(benchmark::State& state) { Frames(state, Step::Page); }
BENCHMARK(BM_LevelListSameRowFrame);

void BM_LevelListInactiveFrame(benchmark::State& state) { Frames(state, Step::Read); }
BENCHMARK(BM_LevelListInactiveFrame);

void BM_LevelListFloorFrame(benchmark::State& state) { Frames(state, Step::Compare); }
BENCHMARK(BM_LevelListFloorFrame);

constexpr Goal kLevelListGoals[] = {{"BM_LevelListSameRowFrame", "BM_LevelListInactiveFrame", 1.10},
                                    {"BM_LevelListFloorFrame", "BM_LevelListInactiveFrame", kNoGoal},
                                    {"BM_LevelListSameRowFrame", "BM_LevelListFloorFrame", kNoGoal}};

}  // namespace Bench

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kLevelListGoals, [] {}); }
