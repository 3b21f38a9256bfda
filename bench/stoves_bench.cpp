// The home page's stoves and hotpot slots on a save of 4 cooking stoves and
// 12 hotpot slots: in the "MainUI" scene, the redisplay one cooking-slot
// push makes (the stoves and the navigation bar) against the main screen's
// full redisplay (PerformGuiDisplay) of the same save, in the same run (the
// push must take at most half); and the allocations of one second's tick of
// the cooking stoves and the four cats, counted by a replaced operator new
// (any allocation is reported as missed, and the run fails).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/gui_sub_system.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/cat_items.h"
#include "client/ui/items/cooking_items.h"
#include "client/ui/items/hotpot_items.h"
#include "client/ui/pages/page_components.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/selectable.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/cooking_messages.h"
#include "ratio_report.h"

namespace {
long long g_stoveAllocations = 0;
// The most allocations one measured tick made, over every repetition.
long long g_worstTickAllocations = 0;
}

// GCC takes the replaced operators for the built-in ones and reads the
// free() below as mismatched with a new expression; they are a matched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  ++g_stoveAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Bench {

namespace Model = Vavovi::Model;
using VavoviScripts::GuiComponent::Gui_Group_CookingSlotBehavior;
using VavoviScripts::GuiComponent::Gui_Group_HotpotSlotBehavior;
using VavoviScripts::GuiComponent::Gui_Slot_CookingBehavior;

// 4 cooking stoves, 12 hotpot slots (12 configured) and the four cats open.
struct StoveSave {
  StoveSave() {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    auto info = std::make_shared<Model::HotpotInfo>();
    info->ImageKey = std::string("1");
    info->CookingDuration = 3600;
    data.Add("Hotpot.Bench", info);
    auto levels = std::make_shared<Model::ValueLevelUpInfo>();
    levels->LevelUps = std::vector<float>(12, 1.0f);
    data.Add("Curve.BenchSlots", levels);
    auto game = std::make_shared<Model::DudodGameConfig>();
    game->HotpotSlotOpenLevels = std::string("Curve.BenchSlots");
    Model::DudodGameConfig::SetDefault(game);
    save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 10;
    save->OpenedGameSystem = {Model::GameSystemEnum::GoldCat, Model::GameSystemEnum::RingCat,
                              Model::GameSystemEnum::ChallengeCat, Model::GameSystemEnum::ProtectCat};
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(save);
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime(2026, 1, 1)));
    const auto now = cache->ServerTime()->RemoteNow();
    save->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    save->ProtectionCat->CoolDownFinishTime = now + Vessa::TimeSpan::FromHours(20);
    save->ChallengeChest = std::make_shared<Model::ChestState>();
    save->TimerChest = std::make_shared<Model::ChestState>();
    save->TimerChest->StartTime = now;
    for (int i = 0; i < 4; ++i) {
      auto slot = std::make_shared<Model::CookingSlotItem>();
      slot->State = Model::CookingSlotStates::HasHotPot;
      slot->Hotpot = std::string("Hotpot.Bench");
      slot->FinishTime = now + Vessa::TimeSpan::FromHours(20);
      save->CookingSlots.push_back(slot);
    }
    for (int i = 0; i < 12; ++i) {
      auto slot = std::make_shared<Model::HotpotSlotItem>();
      slot->State = Model::HotpotSlotStates::HasHotpot;
      slot->Hotpot = std::string("Hotpot.Bench");
      slot->Duration = 3600;
      save->HotpotSlots.push_back(slot);
    }
  }
  ~StoveSave() {
    Model::DudodGameConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  static std::unique_ptr<Engine::World> NewWorld() {
    Engine::WorldSettings s;
    s.RandomSeed = 1;
    s.FrameDelta = 1.0 / 60.0;
    auto world = std::make_unique<Engine::World>(s);
    world->Scenes().SetFolder(DUDOD_SOURCE_DIR "/data/scenes");
    world->Application().StreamingAssetsPath = DUDOD_SOURCE_DIR "/data";
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/ui");
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/mainui");
    return world;
  }
  Vavovi::VavoviClientGlobal::TestScope scope;
  Model::Testing::FakeModelData data;
  std::shared_ptr<Model::GameData> save;
};

// The whole main screen on that save.
struct StoveMainScreen : StoveSave {
  StoveMainScreen() {
    Vavovi::Zozad::Get().ApplicationStarted.SetValue(true);
    world = NewWorld();
    world->LoadScene("MainUI");
    for (int i = 0; i < 120; ++i) world->Step();
    Vavovi::GuiSubSystem::PerformGuiDisplay();
    world->Step();
  }
  ~StoveMainScreen() { world.reset(); }
  std::unique_ptr<Engine::World> world;
};

// The stove row, the hotpot slots and the four cats alone, each cat with
// the widgets its tick writes.
struct StoveHome : StoveSave {
  StoveHome() {
    world = NewWorld();
    // The canvas's scale, so the hotpot rows sit inside their scroll band.
    auto* home = world->CreateObject("Home");
    home->GetTransform().SetLocalScale({1.0f / 64, 1.0f / 64, 1});
    stoves = world->CreateObject("StoveSlots", home)->AddComponent<Gui_Group_CookingSlotBehavior>();
    hotpots = world->CreateObject("HotpotSlots", home)->AddComponent<Gui_Group_HotpotSlotBehavior>();
    auto* cats = world->CreateObject("Cats", home);
    auto button = [&](Engine::SceneObject* cat) {
      return world->CreateObject("Btn", cat)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    };
    auto text = [&](Engine::SceneObject* cat) {
      return world->CreateObject("Msg", cat)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    };
    auto* gold = world->CreateObject("GoldCat", cats)->AddComponent<VavoviScripts::GuiComponent::Gui_Item_CatGoldBehavior>();
    gold->Msg = text(&gold->GetSceneObject());
    gold->ChestBtn = button(&gold->GetSceneObject());
    auto* protect =
        world->CreateObject("ProtectCat", cats)->AddComponent<VavoviScripts::GuiComponent::Gui_Item_CatProtectBehavior>();
    protect->Msg = text(&protect->GetSceneObject());
    protect->ProtectBtn = button(&protect->GetSceneObject());
    auto* ring = world->CreateObject("RingCat", cats)->AddComponent<VavoviScripts::GuiComponent::Gui_Item_CatRingBehavior>();
    ring->Msg = text(&ring->GetSceneObject());
    ring->ChestBtn = button(&ring->GetSceneObject());
    auto* box = world->CreateObject("IconBox", &ring->GetSceneObject());
    for (int i = 0; i < 5; ++i) world->CreateObject("Icon", box);
    ring->IconBox = box->GetRef();
    auto* challenge =
        world->CreateObject("ChallengeCat", cats)->AddComponent<VavoviScripts::GuiComponent::Gui_Item_CatChallengeBehavior>();
    challenge->ChallengeBtn = button(&challenge->GetSceneObject());
    for (int i = 0; i < 10; ++i) world->Step();
    gold->PerformDisplay(save);
    ring->PerformDisplay(save);
    protect->PerformDisplay(save->ProtectionCat);
    challenge->PerformDisplay(save->ChallengeChest);
    world->Step();
  }
  ~StoveHome() { world.reset(); }
  std::unique_ptr<Engine::World> world;
  Gui_Group_CookingSlotBehavior* stoves = nullptr;
  Gui_Group_HotpotSlotBehavior* hotpots = nullptr;
};

// Each redisplay is followed, outside the timing, by the frame that destroys
// what it replaced: the frame's own cost would hide the redisplays'.
void BM_StovesCookingPush(benchmark::State& state) {
  StoveMainScreen home;
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  auto push = std::make_shared<Vavovi::Protocol::CookingSlotStateNotify>();
  push->Index = 1;
  push->Slot = home.save->CookingSlots[1];
  for (auto _ : state) {
    cache->UpdateCookingSlot(push);
    state.PauseTiming();
    home.world->Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StovesCookingPush);

void BM_StovesFullGuiDisplay(benchmark::State& state) {
  StoveMainScreen home;
  for (auto _ : state) {
    Vavovi::GuiSubSystem::PerformGuiDisplay();
    state.PauseTiming();
    home.world->Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StovesFullGuiDisplay);

// What one second's tick allocates once the page runs: the one-second
// controller tick (the stoves' countdowns and the ring cat) and the frames
// of one second, in which the gold and protection cats refresh. The stoves'
// smoke is a frame effect, not the tick: the stoves sit out of those frames.
// Before the measured ticks, the smoke the stoves made while the page was
// set up is let run out (its puffs go through the world's destroy queue),
// and one tick is run: the first tick makes the ring cat's pulse, which
// later ticks rewind, and fills the tick's kept listener list after the
// page's subscriptions. What that tick allocates is counted apart.
void BM_StovesSecondTick(benchmark::State& state) {
  StoveHome home;
  std::vector<Gui_Slot_CookingBehavior*> slots;
  for (int i = 0; i < home.stoves->SlotCount(); ++i) slots.push_back(home.stoves->GetSlotBehaviorAt(i));
  slots.shrink_to_fit();
  auto& z = Vavovi::Zozad::Get();
  // One second: the tick, then three frames (a frame's time is bounded)
  // with the stoves out of them.
  auto second = [&] {
    z.SecondAction.Invoke();
    for (auto* slot : slots) slot->SetEnabled(false);
    for (int f = 0; f < 3; ++f) home.world->Step(0.34);
    for (auto* slot : slots) slot->SetEnabled(true);
  };
  for (auto* slot : slots) slot->SetEnabled(false);
  for (int f = 0; f < 12; ++f) home.world->Step(0.34);  // the puffs last 3 s
  for (auto* slot : slots) slot->SetEnabled(true);
  const long long beforeFirst = g_stoveAllocations;
  second();
  const long long firstTick = g_stoveAllocations - beforeFirst;
  long long ticks = 0, allocations = 0;
  for (auto _ : state) {
    const long long before = g_stoveAllocations;
    second();
    allocations += g_stoveAllocations - before;
    ++ticks;
  }
  const long long perTick = ticks ? allocations / ticks : 0;
  if (allocations > 0) g_worstTickAllocations = std::max(g_worstTickAllocations, std::max(perTick, 1LL));
  state.counters["allocs_per_tick"] = ticks ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0;
  state.counters["first_tick_allocs"] = static_cast<double>(firstTick);
  state.counters["stoves"] = static_cast<double>(slots.size());
}
BENCHMARK(BM_StovesSecondTick);

constexpr Goal kStoveGoals[] = {{"BM_StovesCookingPush", "BM_StovesFullGuiDisplay", 0.5}};

}  // namespace Bench

int main(int argc, char** argv) {
  const int rc = Bench::RunWithRatios(argc, argv, Bench::kStoveGoals, [] {});
  std::printf("%-26s %8lld %8d %s\n", "BM_StovesSecondTick allocs", g_worstTickAllocations, 0,
              g_worstTickAllocations == 0 ? "ok" : "MISSED");
  return rc != 0 ? rc : (g_worstTickAllocations == 0 ? 0 : 1);
}
