#pragma once
// What the save's set and its floor measure alike: the configuration the
// cache's rebuild reads, the save of a player some weeks into the game and
// its binary bytes, and the cache with its push handler at hand.
#include <cstdint>
#include <memory>
#include <vector>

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
#include "testing/manual_device.h"

namespace Bench::Cache {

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

inline Configuration& Config() {
  static Configuration config;
  return config;
}

inline Vessa::ClassTypeInfo& SaveTypeInfo() {
  static Vessa::ClassTypeInfo* info = [] {
    Config();
    return Vavovi::Model::ModelFormatter::TypeInfoOf<Vavovi::Model::GameData>();
  }();
  return *info;
}

inline const std::vector<std::uint8_t>& SaveBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    Vessa::BinaryDataWriter w;
    SaveTypeInfo().Write(&w, Vessa::Boxed(Vavovi::Model::Samples::FullSave()));
    return w.ToBytes();
  }();
  return bytes;
}

inline std::shared_ptr<Vavovi::Model::GameData> ReadSave() {
  Vessa::BinaryDataReader r(SaveBytes());
  return SaveTypeInfo().Read(&r).TryGetRef<Vavovi::Model::GameData>();
}

class BenchCache final : public GameDataCache {
public:
  using GameDataCache::OnCurrencyUpdated;
};

}  // namespace Bench::Cache
