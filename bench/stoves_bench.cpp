// The home page's stoves and hotpot slots on a save of 4 cooking stoves and
// 12 hotpot slots: the redisplay one cooking-slot push makes (the stoves
// only) against a full redisplay of both groups from the same save, in the
// same run (the push must take at most half); and the allocations of one
// second tick of the cooking stoves, counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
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
#include "platform/engine/application.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/cooking_messages.h"
#include "ratio_report.h"

namespace {
long long g_stoveAllocations = 0;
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

struct StoveHome {
  StoveHome() {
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
    Engine::WorldSettings s;
    s.RandomSeed = 1;
    s.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(s);
    world->Application().StreamingAssetsPath = DUDOD_SOURCE_DIR "/data";
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/ui");
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/mainui");
    save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 10;
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(save);
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime(2026, 1, 1)));
    const auto now = cache->ServerTime()->RemoteNow();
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
    // The canvas's scale, so the hotpot rows sit inside their scroll band.
    auto* home = world->CreateObject("Home");
    home->GetTransform().SetLocalScale({1.0f / 64, 1.0f / 64, 1});
    stoves = world->CreateObject("StoveSlots", home)->AddComponent<Gui_Group_CookingSlotBehavior>();
    hotpots = world->CreateObject("HotpotSlots", home)->AddComponent<Gui_Group_HotpotSlotBehavior>();
    for (int i = 0; i < 10; ++i) world->Step();
  }
  ~StoveHome() {
    world.reset();
    Model::DudodGameConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  Vavovi::VavoviClientGlobal::TestScope scope;
  Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Model::GameData> save;
  Gui_Group_CookingSlotBehavior* stoves = nullptr;
  Gui_Group_HotpotSlotBehavior* hotpots = nullptr;
};

// Each redisplay is followed, outside the timing, by the frame that destroys
// what it replaced: the frame's own cost would hide the redisplays'.
void BM_StovesCookingPush(benchmark::State& state) {
  StoveHome home;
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

void BM_StovesFullRedisplay(benchmark::State& state) {
  StoveHome home;
  for (auto _ : state) {
    home.stoves->PerformDisplay(home.save->CookingSlots);
    home.hotpots->PerformDisplay(home.save->HotpotSlots);
    state.PauseTiming();
    home.world->Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StovesFullRedisplay);

// What one second tick of four cooking stoves allocates, per tick.
void BM_StovesSecondTick(benchmark::State& state) {
  StoveHome home;
  auto& z = Vavovi::Zozad::Get();
  long long ticks = 0;
  const long long before = g_stoveAllocations;
  for (auto _ : state) {
    z.SecondAction.Invoke();
    ++ticks;
  }
  state.counters["allocs_per_tick"] =
      ticks ? static_cast<double>(g_stoveAllocations - before) / static_cast<double>(ticks) : 0;
}
BENCHMARK(BM_StovesSecondTick);

constexpr Goal kStoveGoals[] = {{"BM_StovesCookingPush", "BM_StovesFullRedisplay", 0.5}};

}  // namespace Bench

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kStoveGoals, [] {}); }
