// The guild singletons' Default (first record of the data, cached, a miss
// not cached, reset by the model cache rebuild) and the guild chest pool.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "model/config/game_config.h"
#include "model/core/model.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_fixture_test.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_model_formatter.h"
#include "model/pets/pet_config_readers.h"

namespace Vavovi::GuildModel {
namespace {

class GuildSingletons : public Testing::GuildTest {
protected:
  // The same steps for each of the three singletons.
  template <class Config>
  void CheckDefault() {
    SCOPED_TRACE(std::string(Vessa::TypeOf<Config>().FullName()));
    Data.Clear();
    // Emptying the store does not drop a default that is already cached, so both are cleared
    // before a miss can be expected.
    Testing::ResetGuildDefaults();

    const int before = Data.Lookups();
    EXPECT_EQ(Config::Default(), nullptr);
    EXPECT_EQ(Config::Default(), nullptr);
    EXPECT_EQ(Data.Lookups() - before, 2) << "a miss is not cached: each read looks again";

    // Two records make the order matter: with just one, picking the last would pass as well.
    auto first = std::make_shared<Config>();
    auto second = std::make_shared<Config>();
    Data.Add("a", first);
    Data.Add("b", second);
    EXPECT_EQ(Config::Default(), first) << "the first record of the type";
    // Taken after the read that fills the cache, so the next read must leave the count unchanged.
    const int cached = Data.Lookups();
    EXPECT_EQ(Config::Default(), first);
    EXPECT_EQ(Data.Lookups(), cached) << "a hit is cached";

    // A new data load: the rebuild drops the cache, the next read takes the new record.
    Data.Clear();
    // Same key as the old record and equally unfilled; the shared pointers compare by address,
    // which tells the two apart.
    auto reloaded = std::make_shared<Config>();
    Data.Add("a", reloaded);
    EXPECT_EQ(Config::Default(), first) << "kept until the rebuild";
    Model::Model::CreateCache();
    EXPECT_EQ(Config::Default(), reloaded);
  }
};

TEST_F(GuildSingletons, DefaultIsTheFirstRecordCachedUntilTheRebuild) {
  CheckDefault<GuildConfig>();
  CheckDefault<GuildAdventureConfig>();
  CheckDefault<GuildMessageConfig>();
}

TEST_F(GuildSingletons, DefaultCanBeSet) {
  auto config = std::make_shared<GuildConfig>();
  GuildConfig::SetDefault(config);
  EXPECT_EQ(GuildConfig::Default(), config);
}

// The game configuration lists three pool keys in order and the store holds a record under each,
// so the returned pointer shows which position was chosen.
class GuildChestPool : public Testing::GuildTest {
protected:
  void SetUp() override {
    Testing::GuildTest::SetUp();
    // The base fixture resets just the guild singletons, so this default is dropped here and again
    // in TearDown.
    Model::DudodGameConfig::SetDefault(nullptr);
    game = std::make_shared<Model::DudodGameConfig>();
    for (const char* key : {"pool1", "pool2", "pool3"}) {
      game->RingChestRewards.emplace_back(key);
      pools[key] = std::make_shared<Model::RewardPoolEx>();
      Data.Add(key, pools[key]);
    }
    Data.Add("game", game);
  }
  void TearDown() override {
    Model::DudodGameConfig::SetDefault(nullptr);
    Testing::GuildTest::TearDown();
  }

  std::shared_ptr<Model::DudodGameConfig> game;
  std::map<std::string, std::shared_ptr<Model::RewardPoolEx>> pools;
};

TEST_F(GuildChestPool, TheGuildLevelShiftsTheCharacterLevel) {
  // Left unfilled and out of the store: the pools come from the game configuration, not from this
  // record.
  const GuildConfig config;
  // The expected pools fit the position CharLevel + GuildLevel - 2 held within 0..2: 2 and 1 give
  // 1, pool2; 0 and 0 give -2, held to pool1; 5 and 5 give 8, held to pool3.
  const struct {
    std::int32_t CharLevel, GuildLevel;
    const char* Pool;
  } cases[] = {
      {1, 1, "pool1"},  {0, 0, "pool1"},  {2, 1, "pool2"},  {1, 3, "pool3"},  {5, 5, "pool3"},
      {INT32_MAX, INT32_MAX, "pool3"},  // the sum leaves 32 bits: still the last, not a wrap to the first
      {INT32_MIN, INT32_MIN, "pool1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(config.GetGuildWeeklyChestRewardPool(c.CharLevel, c.GuildLevel), pools[c.Pool])
        << c.CharLevel << " + " << c.GuildLevel;
}

TEST_F(GuildChestPool, NoPoolWithoutRingChestsOrGameConfiguration) {
  const GuildConfig config;
  // The store shares this object, so emptying the list here reaches the configuration that the
  // rule reads.
  game->RingChestRewards.clear();
  EXPECT_EQ(config.GetGuildWeeklyChestRewardPool(1, 1), nullptr);
  Data.Clear();
  Model::DudodGameConfig::SetDefault(nullptr);
  EXPECT_EQ(config.GetGuildWeeklyChestRewardPool(1, 1), nullptr);
}

}  // namespace
}  // namespace Vavovi::GuildModel

namespace Vavovi::GuildModel {
namespace {

TEST(GuildCardRequestRate, ThePetRulesReadItFromTheGuildConfiguration) {
  GuildModelFormatter::Initialize();
  // A plain TEST has no fixture to reset the default, so this one does it at both ends; otherwise
  // a later test could read the rate set below.
  GuildConfig::SetDefault(nullptr);
  Model::Testing::FakeModelData data;
  // Without a configuration the result is an empty optional, not a rate of 0.
  EXPECT_FALSE(Model::PetConfigReaders::GetGuildCardRequestNumRate().has_value());
  auto config = std::make_shared<GuildConfig>();
  config->CardRequestNumRate = 2.5f;
  GuildConfig::SetDefault(config);
  EXPECT_EQ(std::optional<float>(2.5f), Model::PetConfigReaders::GetGuildCardRequestNumRate());
  GuildConfig::SetDefault(nullptr);
}

}  // namespace
}  // namespace Vavovi::GuildModel
