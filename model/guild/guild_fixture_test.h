#pragma once
// The guild tests' world: both families registered, a fake configuration
// store installed, and the guild singletons emptied before and after each
// test so that no test sees another's configuration.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/foundation/datetime.h"
#include "model/battle/battle_formatter.h"
#include "model/config/config_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_model_formatter.h"
#include "model/guild/guild_protocol_formatter.h"

namespace Vavovi::GuildModel::Testing {

inline void RegisterFamilies() {
  Model::AddBattleModelTypes();
  Model::ConfigRecords::Register();
  Model::ModelFormatter();
  GuildModelFormatter();
  GuildProtocol::GuildProtocolFormatter();
}

inline void ResetGuildDefaults() {
  GuildConfig::SetDefault(nullptr);
  GuildAdventureConfig::SetDefault(nullptr);
  GuildMessageConfig::SetDefault(nullptr);
}

class GuildTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterFamilies(); }
  void SetUp() override { ResetGuildDefaults(); }
  void TearDown() override { ResetGuildDefaults(); }

  // A GuildConfig in the store; the caller fills what the test needs.
  std::shared_ptr<GuildConfig> AddGuildConfig() {
    auto config = std::make_shared<GuildConfig>();
    Data.Add("GuildConfig", config);
    return config;
  }
  std::shared_ptr<GuildAdventureConfig> AddAdventureConfig(bool memberCanStart) {
    auto config = std::make_shared<GuildAdventureConfig>();
    config->MemberCanStart = memberCanStart;
    Data.Add("GuildAdventureConfig", config);
    return config;
  }

  static Vessa::DateTime At(std::int64_t ticks) { return Vessa::DateTime(ticks); }
  static constexpr std::int64_t kHour = Vessa::TimeSpan::TicksPerHour;
  // An instant well inside the range, so that hours either side stay valid.
  static constexpr std::int64_t kNoon = 637134336000000000LL;

  Model::Testing::FakeModelData Data;
};

}  // namespace Vavovi::GuildModel::Testing
