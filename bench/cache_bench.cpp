// The data cache's two hot paths, each beside its floor in the same run:
// - one change raised to ten listeners with its tree refresh, against
//   copying and calling ten std::functions (goal: within 4x);
// - a login of a player some weeks into the game: the save read from its
//   binary bytes and set (rebuild, repairs, publication in a tree), against
//   reading those bytes alone (goal: within 3x, so SetData itself costs at
//   most twice the read).
// The ratios are printed at the end from the medians of interleaved
// repetitions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ratio_report.h"
#include "framework/reactive/rez_tree.h"
#include "framework/types/binary_data.h"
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
#include "protocol/messages/item_messages.h"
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

Vessa::ClassTypeInfo& SaveTypeInfo() {
  static Vessa::ClassTypeInfo* info = [] {
    Config();
    return Vavovi::Model::ModelFormatter::TypeInfoOf<Vavovi::Model::GameData>();
  }();
  return *info;
}

const std::vector<std::uint8_t>& SaveBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    Vessa::BinaryDataWriter w;
    SaveTypeInfo().Write(&w, Vessa::Boxed(Vavovi::Model::Samples::FullSave()));
    return w.ToBytes();
  }();
  return bytes;
}

std::shared_ptr<Vavovi::Model::GameData> ReadSave() {
  Vessa::BinaryDataReader r(SaveBytes());
  return SaveTypeInfo().Read(&r).TryGetRef<Vavovi::Model::GameData>();
}

class BenchCache final : public GameDataCache {
public:
  using GameDataCache::OnCurrencyUpdated;
};

void BM_ReadFullSave(benchmark::State& state) {
  SaveBytes();
  for (auto _ : state) benchmark::DoNotOptimize(ReadSave());
}
BENCHMARK(BM_ReadFullSave)->Unit(benchmark::kMicrosecond);

void BM_SetDataFullSave(benchmark::State& state) {
  SaveBytes();
  BenchCache cache;
  cache.SetRez(std::make_shared<Vessa::Rez::RezTree>());
  for (auto _ : state) {
    // SetData adopts and repairs the very record: each round reads a fresh
    // one, as a login does.
    auto save = ReadSave();
    if (!save) {
      state.SkipWithError("the save did not read back");
      break;
    }
    cache.SetData(std::move(save));
  }
}
BENCHMARK(BM_SetDataFullSave)->Unit(benchmark::kMicrosecond);

// The set's own floor, split into what it does beside the read, each printed
// beside its read for information:
// - the read of a save while the previous one is still held, then the
//   previous one released: the set holds two saves, where a bare read frees
//   the one it read before reading the next;
void BM_ReadHoldingThePrevious(benchmark::State& state) {
  auto held = ReadSave();
  for (auto _ : state) {
    auto next = ReadSave();
    benchmark::DoNotOptimize(next.get());
    held = std::move(next);
  }
}
BENCHMARK(BM_ReadHoldingThePrevious)->Unit(benchmark::kMicrosecond);

// - the tree's deep write of the save as the set publishes it (its repairs
//   done: in this configuration they drop the pets, quests and decks it does
//   not know), alone, into a bare tree (no listener, mapping or computed
//   path) holding the previous save's nodes as a login finds them. Every
//   node of the save is written, whatever the cache does around it; the
//   repaired save's own read is its reference.
const std::vector<std::uint8_t>& RepairedSaveBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    BenchCache cache;
    cache.SetData(ReadSave());
    Vessa::BinaryDataWriter w;
    SaveTypeInfo().Write(&w, Vessa::Boxed(cache.Data()));
    return w.ToBytes();
  }();
  return bytes;
}

std::shared_ptr<Vavovi::Model::GameData> ReadRepairedSave() {
  Vessa::BinaryDataReader r(RepairedSaveBytes());
  return SaveTypeInfo().Read(&r).TryGetRef<Vavovi::Model::GameData>();
}

void BM_ReadRepairedSave(benchmark::State& state) {
  RepairedSaveBytes();
  for (auto _ : state) benchmark::DoNotOptimize(ReadRepairedSave());
}
BENCHMARK(BM_ReadRepairedSave)->Unit(benchmark::kMicrosecond);

void BM_ReadAndDeepWriteRepairedSave(benchmark::State& state) {
  RepairedSaveBytes();
  Vessa::Rez::RezTree tree;
  tree.SetDataDeep("GameData", ReadRepairedSave());
  for (auto _ : state) {
    auto save = ReadRepairedSave();
    if (!save) {
      state.SkipWithError("the save did not read back");
      break;
    }
    tree.SetDataDeep("GameData", std::move(save));
  }
}
BENCHMARK(BM_ReadAndDeepWriteRepairedSave)->Unit(benchmark::kMicrosecond);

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

constexpr Bench::Goal kGoals[] = {
    {"BM_RaiseTenListenersWithTree", "BM_ListenerFloor", 4.0},
    {"BM_SetDataFullSave", "BM_ReadFullSave", 3.0},
    {"BM_ReadHoldingThePrevious", "BM_ReadFullSave", Bench::kNoGoal},
    {"BM_ReadAndDeepWriteRepairedSave", "BM_ReadRepairedSave", Bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] {
    Config();
    SaveBytes();
    RepairedSaveBytes();
  });
}
