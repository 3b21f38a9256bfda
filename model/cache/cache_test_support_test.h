/*
 * Builds the world the cache tests run in and takes it down again. Before each test it installs a
 * device whose clock stands at a fixed UTC time, clears the configuration defaults and fills a
 * fake store with small records under fixed keys. The fixture's record pointers are the same
 * objects the store holds, so a derived fixture can adjust a value after the base SetUp has run.
 * The static builders return loose save parts, while the Add helpers put configuration into the
 * store. Defaults are process-wide, so they are cleared on both sides of a test.
 */
#pragma once
// What the cache tests share: the model families registered, a test device
// (UTC clock and log), a fake configuration store with every singleton the
// rebuild reads, and small builders of save parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/config/activity_configs.h"
#include "model/config/ads_config.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/resource_island.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_info.h"
#include "model/pets/profession_records.h"
#include "model/player/game_data.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"
#include "model/quests/quest_records.h"
#include "testing/manual_device.h"

namespace Vavovi::Storage::Testing {

class CacheTest : public ::testing::Test {
protected:
  // Runs once per derived suite, not once per binary, so a binary with several cache fixtures
  // repeats these registrations.
  static void SetUpTestSuite() {
    Model::PlayerRecords::Register();
    Model::ConfigRecords::Register();
    Model::ModelFormatter();
    QuestModel::QuestModelFormatter();
  }

  // A derived fixture calls this before its own steps: the device and the configuration pointers
  // do not exist earlier.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    device->SetUtcNow(Vessa::DateTime(2026, 12, 27, 10, 0, 0, 0, Vessa::DateTimeKind::Utc));
    // Cleared before the new records are made, so that a default left by an earlier test cannot
    // stand in for them.
    ResetDefaults();
    game = std::make_shared<Model::DudodGameConfig>();
    // These three fields hold store keys, not values; the two curves are added below under the
    // same names.
    game->Lv0BranchStick = "Stick_Branch";
    game->HotpotSlotOpenLevels = "Curve_Hotpot";
    game->CookingSlotOpenLevels = "Curve_Cooking";
    data.Add("Game", game);
    data.Add("Curve_Hotpot", Curve(4));
    data.Add("Curve_Cooking", Curve(3));
    player = std::make_shared<Model::PlayerConfig>();
    // Thirty rows, level n at index n - 1, each column with its own formula so that a mixed-up
    // column or row shows. Level 5 gives experience 500, vitality 55, gold storage 5000, gold cat
    // 5 and ring cat 10.
    for (int level = 1; level <= 30; ++level) {
      auto row = std::make_shared<Model::CharacterLevelConfig>();
      row->LevelUpExp = level * 100;
      row->VitalityMax = 50 + level;
      row->GoldStorageMax = 1000 * level;
      row->GoldCatPerHour = level;
      row->RingCatPerHour = 2 * level;
      player->CharacterLevelConfigs.push_back(row);
    }
    player->MaxCardCeckCount = 3;
    // As many professions as MaxCardCeckCount allows; change the two together.
    player->CardDeckProfessions = {Model::CardProfession::Neutral, Model::CardProfession::Warrior,
                                   Model::CardProfession::Energy};
    player->CurrencyBankingMax = 10'000;
    player->GoldCatStorageMaxTimes = 8;
    player->RingCatStorageMaxTimes = 4;
    data.Add("Player", player);
    season = std::make_shared<Model::SeasonConfig>();
    season->SeasonId = "Season_4";
    data.Add("Season", season);
    islands = std::make_shared<Model::ResourceIslandConfig>();
    islands->MaxCount = 3;
    data.Add("Islands", islands);
    solo = std::make_shared<Model::SoloAdventureConfig>();
    solo->MaxCount = 3;
    data.Add("Solo", solo);
    shop = std::make_shared<Model::ShopConfig>();
    // The chests keep their default contents; what this sets up is their number, five.
    for (int i = 0; i < 5; ++i) shop->ShopChests.push_back(std::make_shared<Model::ShopChestConfig>());
    data.Add("Shop", shop);
    Model::ProfessionInfo::CreateCache({});
  }

  void TearDown() override { ResetDefaults(); }

  // Holds the defaults this fixture answers for. A fixture that uses another one clears it itself,
  // as CacheUpdateTest does with BattleConfig.
  static void ResetDefaults() {
    Model::DudodGameConfig::SetDefault(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
    Model::SeasonConfig::SetDefault(nullptr);
    Model::ShopConfig::SetDefault(nullptr);
    Model::ResourceIslandConfig::SetDefault(nullptr);
    Model::SoloAdventureConfig::SetDefault(nullptr);
    Model::SocialConfig::SetDefault(nullptr);
    Model::AdsConfig::SetDefault(nullptr);
  }

  // Entries count up from 1: Curve(4) holds 1, 2, 3, 4.
  static std::shared_ptr<Model::ValueLevelUpInfo> Curve(int entries) {
    auto curve = std::make_shared<Model::ValueLevelUpInfo>();
    for (int i = 0; i < entries; ++i) curve->LevelUps.push_back(static_cast<float>(i + 1));
    return curve;
  }

  // An enabled pet configuration under the key.
  void AddPet(const std::string& key, int version = 3, bool enabled = true, bool abandoned = false) {
    auto info = std::make_shared<Model::PetInfo>();
    info->Enabled = enabled;
    info->Abandoned = abandoned;
    info->Version = version;
    data.Add(key, info);
  }
  // An empty site leaves OwnerSite at its default instead of storing an empty key.
  void AddQuest(const std::string& key, const std::string& site = {}) {
    auto info = std::make_shared<QuestModel::QuestInfo>();
    if (!site.empty()) info->OwnerSite = site;
    data.Add(key, info);
  }

  // Only names the pet by key; a test that needs its configuration calls AddPet with the same key.
  static std::shared_ptr<Model::PlayerPetItem> Pet(const std::string& key) {
    auto p = std::make_shared<Model::PlayerPetItem>();
    p->Pet = key;
    return p;
  }
  static std::shared_ptr<QuestModel::PlayerQuest> Quest(const std::string& key) {
    auto q = std::make_shared<QuestModel::PlayerQuest>();
    q->Quest = key;
    return q;
  }
  static std::shared_ptr<Model::KeyValueItem> Custom(const std::string& key, const std::string& value) {
    auto kv = std::make_shared<Model::KeyValueItem>();
    kv->Key = key;
    kv->Value = value;
    return kv;
  }

  // Messages are read as std::string, the type the client cache boxes its warnings in.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : device->Logs(Vessa::LogMessageType::Warning)) out.push_back(e.Message.Get<std::string>());
    return out;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  Model::Testing::FakeModelData data;
  std::shared_ptr<Model::DudodGameConfig> game;
  std::shared_ptr<Model::PlayerConfig> player;
  std::shared_ptr<Model::SeasonConfig> season;
  std::shared_ptr<Model::ResourceIslandConfig> islands;
  std::shared_ptr<Model::SoloAdventureConfig> solo;
  std::shared_ptr<Model::ShopConfig> shop;
};

}  // namespace Vavovi::Storage::Testing
