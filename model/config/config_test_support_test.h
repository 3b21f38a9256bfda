#pragma once
// What the configuration record tests share: a fake data source installed
// for the test, every singleton's Default emptied, the family registered,
// and the log lines the records wrote.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/config/activity_configs.h"
#include "model/config/ads_config.h"
#include "model/config/battle_config.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/config/match_config.h"
#include "model/config/player_config.h"
#include "model/config/resource_island.h"
#include "model/config/test_records_test.h"
#include "model/config/shop_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "testing/manual_device.h"

namespace Vavovi::Model::Testing {

inline void RegisterConfigFamily() {
  RegisterRewardItemSample();
  AddPetsModelTypes();
  ConfigRecords::Register();
  ModelFormatter();
}

class ConfigTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterConfigFamily(); }

  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    DudodGameConfig::SetDefault(nullptr);
    PlayerConfig::SetDefault(nullptr);
    BattleConfig::SetDefault(nullptr);
    ShopConfig::SetDefault(nullptr);
    MatchConfig::SetDefault(nullptr);
    ResourceIslandConfig::SetDefault(nullptr);
    MistBusinessmanConfig::SetDefault(nullptr);
    BlackIronConfig::SetDefault(nullptr);
    SoloAdventureConfig::SetDefault(nullptr);
    HomelandConfig::SetDefault(nullptr);
    AdsConfig::SetDefault(nullptr);
    IronSourceConfig::SetDefault(nullptr);
    TouTiaoConfig::SetDefault(nullptr);
  }

  // The texts of the log lines of one level written so far.
  std::vector<std::string> Logged(Vessa::LogMessageType type) const {
    std::vector<std::string> out;
    for (const auto& entry : device->Logs(type)) out.push_back(entry.Message.Get<std::string>());
    return out;
  }
  // Whether some line of that level holds `part`.
  bool LoggedWith(Vessa::LogMessageType type, const std::string& part) const {
    for (const auto& line : Logged(type))
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  FakeModelData data;
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
};

}  // namespace Vavovi::Model::Testing
