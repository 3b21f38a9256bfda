// The data cache's two hot paths against the floor of any dispatch: SetData
// of a player some weeks into the game (rebuild, repairs and publication in
// a tree), and one change raised to ten listeners with its tree refresh,
// beside copying and calling ten std::functions (the reactive benchmark's
// floor) in the same run.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/reactive/rez_tree.h"
#include "model/cache/game_data_cache.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/season_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/player/full_save_sample_test.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"
#include "testing/manual_device.h"

namespace {

namespace P = ::Vavovi::Protocol;
using Vavovi::Storage::GameDataCache;

// The configuration the rebuild reads: thirty character levels and the
// season of the fixture.
struct Configuration {
  Configuration() {
    Vavovi::Model::PlayerRecords::Register();
    Vavovi::Model::ConfigRecords::Register();
    Vavovi::Model::ModelFormatter();
    Vavovi::QuestModel::QuestModelFormatter();
    device = Vessa::Testing::ManualDevice::Install();
    auto game = std::make_shared<Vavovi::Model::DudodGameConfig>();
    game->Lv0BranchStick = "Stick_Branch";
    data.Add("Game", game);
    auto player = std::make_shared<Vavovi::Model::PlayerConfig>();
    for (int level = 1; level <= 30; ++level) {
      auto row = std::make_shared<Vavovi::Model::CharacterLevelConfig>();
      row->LevelUpExp = level * 100;
      row->GoldStorageMax = 1000 * level;
      player->CharacterLevelConfigs.push_back(row);
    }
    player->MaxCardCeckCount = 3;
    data.Add("Player", player);
    auto season = std::make_shared<Vavovi::Model::SeasonConfig>();
    data.Add("Season", season);
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  Vavovi::Model::Testing::FakeModelData data;
};

Configuration& Config() {
  static Configuration config;
  return config;
}

class BenchCache final : public GameDataCache {
public:
  using GameDataCache::OnCurrencyUpdated;
};

void BM_SetDataFullSave(benchmark::State& state) {
  Config();
  BenchCache cache;
  cache.SetRez(std::make_shared<Vessa::Rez::RezTree>());
  for (auto _ : state) {
    // SetData adopts and repairs the very record: each round gets a fresh one.
    state.PauseTiming();
    auto save = Vavovi::Model::Samples::FullSave();
    state.ResumeTiming();
    cache.SetData(std::move(save));
  }
}
BENCHMARK(BM_SetDataFullSave);

void BM_ListenerFloor(benchmark::State& state) {
  int counter = 0;
  std::vector<std::function<void()>> listeners(10, [&counter] { benchmark::DoNotOptimize(++counter); });
  for (auto _ : state) {
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) listener();
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_ListenerFloor);

void BM_RaiseTenListenersWithTree(benchmark::State& state) {
  Config();
  BenchCache cache;
  cache.SetRez(std::make_shared<Vessa::Rez::RezTree>());
  cache.SetData(Vavovi::Model::Samples::FullSave());
  int counter = 0;
  std::vector<std::shared_ptr<Vessa::IDisposable>> handles;
  for (int i = 0; i < 10; ++i)
    handles.push_back(cache.CurrencyUpdated.AddListener(
        [&counter](const std::shared_ptr<P::CurrencyUpdateNotify>& p) { benchmark::DoNotOptimize(counter += p->Value); }));
  auto push = std::make_shared<P::CurrencyUpdateNotify>();
  push->CurrencyType = Vavovi::Model::CurrencyTypes::Gold;  // "GameData.Gold", mapped to the gold rate
  push->Value = 1;
  for (auto _ : state) cache.OnCurrencyUpdated(push);
  state.SetItemsProcessed(state.iterations() * 10);
  for (auto& handle : handles) handle->Dispose();
}
BENCHMARK(BM_RaiseTenListenersWithTree);

}  // namespace
