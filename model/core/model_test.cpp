// The configuration singletons' Default and the model cache rebuild.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/core/configuration_default.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model.h"
#include "testing/manual_device.h"

namespace Vavovi::Model {
namespace {

struct GameConfigStub final : Vessa::RootObject, ConfigurationDefault<GameConfigStub> {
  VESSA_DECLARE_TYPE()
  int Id = 0;
};

// Kept for the life of the process once found, like ClientEffectConfig.
struct EffectConfigStub final : Vessa::RootObject, ConfigurationDefault<EffectConfigStub, false> {
  VESSA_DECLARE_TYPE()
  int Id = 0;
};

// RankTableBuilt counts the runs of a step on this very record, which shows both which record the
// step was given and how often.
struct BattleConfigStub final : Vessa::RootObject, ConfigurationDefault<BattleConfigStub> {
  VESSA_DECLARE_TYPE()
  int RankTableBuilt = 0;
};

// Has to be asked through a template parameter: there a missing SetDefault makes the answer false,
// while on a concrete type it would be a compile error.
template <class T>
concept HasSetDefault = requires { T::SetDefault(nullptr); };
static_assert(HasSetDefault<GameConfigStub>);
static_assert(!HasSetDefault<EffectConfigStub>, "a getter-only Default has no setter");

template <class T>
std::shared_ptr<T> Config(int id) {
  auto c = std::make_shared<T>();
  c->Id = id;
  return c;
}

}  // namespace
}  // namespace Vavovi::Model

// The stubs live in an unnamed namespace, whose members are still reachable through the enclosing
// one within this file. The name given here is the text that the missing-record warning quotes.
VESSA_DEFINE_TYPE(Vavovi::Model::GameConfigStub, "Vavovi.Model.Tests.GameConfigStub", nullptr)
VESSA_DEFINE_TYPE(Vavovi::Model::EffectConfigStub, "Vavovi.Model.Tests.EffectConfigStub", nullptr)
VESSA_DEFINE_TYPE(Vavovi::Model::BattleConfigStub, "Vavovi.Model.Tests.BattleConfigStub", nullptr)

namespace Vavovi::Model {
namespace {

// The cached Defaults and the registered steps are static and outlast a test, so SetUp and
// TearDown clear them. EffectConfigStub has no setter and cannot be cleared; a single test reads
// its Default, and compares it by Id, not by record.
class ModelCache : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    GameConfigStub::SetDefault(nullptr);
    BattleConfigStub::SetDefault(nullptr);
  }
  void TearDown() override {
    // Some registered actions capture locals of the test body by reference, so none may stay
    // behind for a later CreateCache. CacheSteps returns a list of its own, which lets the loop
    // erase steps while it walks.
    for (ModelCacheStep step : Model::CacheSteps()) Model::RegisterCacheStep(step, nullptr);
  }
  Testing::FakeModelData data;
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
};

TEST_F(ModelCache, DefaultWithoutDataIsNullAndCachesNothing) {
  EXPECT_EQ(GameConfigStub::Default(), nullptr);
  auto first = Config<GameConfigStub>(1);
  data.Add("a", first);
  EXPECT_EQ(GameConfigStub::Default(), first) << "the next read looks again";
}

TEST_F(ModelCache, DefaultIsTheFirstRecordOfExactlyItsClassAndStaysCached) {
  // Added ahead of the wanted record, so the lookup must pass over it because of its class.
  data.Add("other", Config<EffectConfigStub>(9));
  auto first = Config<GameConfigStub>(1);
  data.Add("a", first);
  data.Add("b", Config<GameConfigStub>(2));
  EXPECT_EQ(GameConfigStub::Default(), first);
  const int lookups = data.Lookups();
  data.Clear();
  EXPECT_EQ(GameConfigStub::Default(), first);
  EXPECT_EQ(data.Lookups(), lookups) << "a cached Default does not look into the data";
}

TEST_F(ModelCache, SetDefaultReplacesTheCachedRecord) {
  auto given = Config<GameConfigStub>(5);
  GameConfigStub::SetDefault(given);
  data.Add("a", Config<GameConfigStub>(1));
  EXPECT_EQ(GameConfigStub::Default(), given);
}

TEST_F(ModelCache, RebuildResetsSingletonsSoTheNewDataIsRead) {
  Model::RegisterDefaultReset<GameConfigStub>(ModelCacheStep::ResetPlayerConfig);
  data.Add("a", Config<GameConfigStub>(1));
  data.Add("e", Config<EffectConfigStub>(1));
  // These reads fill both caches. Without them nothing stale would exist and the rebuild would
  // pass without dropping anything.
  ASSERT_EQ(GameConfigStub::Default()->Id, 1);
  ASSERT_EQ(EffectConfigStub::Default()->Id, 1);

  // A second data load with different records.
  data.Clear();
  data.Add("a", Config<GameConfigStub>(2));
  data.Add("e", Config<EffectConfigStub>(2));
  Model::CreateCache();
  EXPECT_EQ(GameConfigStub::Default()->Id, 2);
  EXPECT_EQ(EffectConfigStub::Default()->Id, 1) << "a getter-only Default keeps its first record";
}

// Registered as 1100, 200, 101, 800, 400 and run as 101, 200, 400, 800, 1100.
TEST_F(ModelCache, StepsRunInTheirOrderWhateverTheOrderOfRegistration) {
  std::vector<std::string> ran;
  Model::RegisterCacheStep(ModelCacheStep::GuildAdventureLevelInfo, [&] { ran.push_back("guild"); });
  Model::RegisterCacheStep(ModelCacheStep::LevelSeries, [&] { ran.push_back("series"); });
  Model::RegisterCacheStep(ModelCacheStep::ResetDudodGameConfig, [&] { ran.push_back("reset"); });
  Model::RegisterCacheStep(ModelCacheStep::BattleConfig, [&] { ran.push_back("battle"); });
  Model::RegisterCacheStep(ModelCacheStep::PetInfo, [&] { ran.push_back("pets"); });
  Model::CreateCache();
  EXPECT_EQ(ran, (std::vector<std::string>{"reset", "series", "pets", "battle", "guild"}));

  // Registering a step again replaces it; a null action removes it.
  ran.clear();
  // The replacement keeps the place of its number: 400 still runs between 200 and 800.
  Model::RegisterCacheStep(ModelCacheStep::PetInfo, [&] { ran.push_back("pets again"); });
  Model::RegisterCacheStep(ModelCacheStep::GuildAdventureLevelInfo, nullptr);
  Model::CreateCache();
  EXPECT_EQ(ran, (std::vector<std::string>{"reset", "series", "pets again", "battle"}));
}

TEST_F(ModelCache, BattleStepRunsOnTheRecordOfTheNewData) {
  Model::RegisterDefaultReset<BattleConfigStub>(ModelCacheStep::ResetBattleConfig);
  Model::RegisterOnDefault<BattleConfigStub>(ModelCacheStep::BattleConfig,
                                              [](BattleConfigStub& c) { ++c.RankTableBuilt; });
  // The stale record. Step 103 drops it and step 800 then looks up the fresh one; without the
  // reset, this counter would rise instead.
  auto old = std::make_shared<BattleConfigStub>();
  BattleConfigStub::SetDefault(old);
  auto fresh = std::make_shared<BattleConfigStub>();
  data.Add("battle", fresh);
  Model::CreateCache();
  EXPECT_EQ(BattleConfigStub::Default(), fresh) << "already loaded by the rebuild";
  EXPECT_EQ(fresh->RankTableBuilt, 1);
  EXPECT_EQ(old->RankTableBuilt, 0);
}

// Data without the record the step works on: the rebuild must not stop half
// way, since the steps after it depend on nothing of it.
TEST_F(ModelCache, MissingConfigurationRecordIsLoggedAndTheRebuildGoesOn) {
  bool laterStepRan = false;
  // SetUp left Default null and the data holds no such record, so the action is not called.
  Model::RegisterOnDefault<BattleConfigStub>(ModelCacheStep::BattleConfig, [](BattleConfigStub& c) { ++c.RankTableBuilt; });
  Model::RegisterCacheStep(ModelCacheStep::SiteInfo, [&] { laterStepRan = true; });
  EXPECT_NO_THROW(Model::CreateCache());
  EXPECT_TRUE(laterStepRan);
  const auto warnings = device->Logs(Vessa::LogMessageType::Warning);
  // Stops the test here when nothing was logged, since warnings[0] would read past an empty list.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].Message.ToDebugString().find("\"Vavovi.Model.Tests.BattleConfigStub\""), std::string::npos)
      << warnings[0].Message.ToDebugString();
}

TEST_F(ModelCache, AnErrorOfAStepReachesTheCallerAndStopsTheLaterSteps) {
  bool laterStepRan = false;
  // Hotpot is step 500 and quest step 600, so the throw comes first; CreateCache catches nothing
  // and its walk ends there.
  Model::RegisterCacheStep(ModelCacheStep::HotpotInfo, [] { throw std::runtime_error("broken hotpot data"); });
  Model::RegisterCacheStep(ModelCacheStep::QuestInfo, [&] { laterStepRan = true; });
  EXPECT_THROW(Model::CreateCache(), std::runtime_error);
  EXPECT_FALSE(laterStepRan);
}

}  // namespace
}  // namespace Vavovi::Model
