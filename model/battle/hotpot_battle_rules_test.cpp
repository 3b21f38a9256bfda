// Random hotpots with a finish time: which kind, how many draws and how long.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "framework/data/data_storage.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/hotpot_battle_rules.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "testing/scripted_random.h"

namespace Vavovi::Model {
namespace {

using Testing::ScriptedRandom;

// Gives each test the same two hotpot kinds, loaded anew, and a fixed clock. With scripted draws
// on top, kind, finish time and number of draws can be checked exactly.
class BattleHotpots : public ::testing::Test {
protected:
  // Runs once, before the first SetUp, because the JSON loaded there names its component type by
  // "@type".
  static void SetUpTestSuite() {
    AddBattleModelTypes();
    ModelFormatter();
  }
  void SetUp() override {
    DudodGameConfig::SetDefault(nullptr);
    // Two kinds of equal weight: the Normal one cooks 100 s, the Rare one 601 s.
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::Load(
        R"({"DataCollection":[{"Key":"Hotpots","TableId":"H","Data":[)"
        R"({"Key":"Slow","LocalId":"1","Component":[{"@type":"Vavovi.Model.HotpotInfo","Type":"Gold","Rare":"Normal","CookingDuration":100,"RandomWeight":1}]},)"
        R"({"Key":"Rare","LocalId":"2","Component":[{"@type":"Vavovi.Model.HotpotInfo","Type":"Gold","Rare":"Rare","CookingDuration":601,"RandomWeight":1}]}]}]})",
        Vessa::DataConflictMode::Override);
    // The rules look kinds up by data id through the model's data source.
    for (const char* key : {"Slow", "Rare"}) {
      const auto info = Vessa::DataStorage::GetObject<HotpotInfo>(key);
      // A fatal assertion here ends SetUp and gtest then skips the test body, so no test runs with
      // a missing kind.
      ASSERT_TRUE(info) << key;
      const auto id = Vessa::DataStorage::GetDataId(Vessa::Boxed(info));
      ASSERT_TRUE(id) << key;
      data.Add(*id, info);
    }
    // Comes last: the caches have to be built from the two kinds just loaded, not from what the
    // storage held before.
    CreateHotpotCaches();
  }
  // Rebuilding the caches after the clear keeps this fixture's kinds from being picked by later
  // tests.
  void TearDown() override {
    Vessa::DataStorage::Clear(true);
    CreateHotpotCaches();
  }
  Testing::FakeModelData data;
  static Vessa::DateTime Now() { return Vessa::DateTime(2026, 12, 28, 10, 0, 0); }
  static std::int64_t SecondsAfterNow(const HotpotBattleItem& item) {
    // Integer division drops any fraction of a second toward zero, for times before Now as well.
    return (item.FinishTime.Ticks() - Now().Ticks()) / Vessa::TimeSpan::TicksPerSecond;
  }
};

TEST_F(BattleHotpots, TheDurationIsDrawnOnlyWhenAsked) {
  struct Case {
    const char* What;
    std::deque<float> Draws;
    bool Random;
    std::int64_t Seconds;
    int DrawCount;
  };
  const Case cases[] = {
      {"the first kind, its whole time", {0.1f}, false, 100, 1},
      {"the second kind, its whole time", {0.9f}, false, 601, 1},
      // h = 300; 300 + (int)(0.5 * 300)
      {"the second kind, half its time plus a share", {0.9f, 0.5f}, true, 450, 2},
      {"a zero draw gives exactly half", {0.9f, 0.0f}, true, 300, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // A new script for each case, so that the count of draws starts again from zero.
    ScriptedRandom rnd;
    rnd.Floats = c.Draws;
    const auto item = CreateRandomHotpot(rnd, Now(), c.Random);
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->HasFinishTime);
    EXPECT_FALSE(item->IsCookingHotpot);
    // The remaining time is expressed by FinishTime alone; Duration stays at its default.
    EXPECT_EQ(0, item->Duration);
    EXPECT_EQ(c.Seconds, SecondsAfterNow(*item));
    // One draw too many or too few would shift every later value taken from the same random
    // source.
    EXPECT_EQ(c.DrawCount, rnd.Draws);
  }
}

TEST_F(BattleHotpots, ANegativeCookingTimeIsStillAHotpotAndKeepsTheDrawsInStep) {
  // The edit reaches the rules because the storage hands out the shared object. The next SetUp
  // loads the kinds again, so it does not leak.
  Vessa::DataStorage::GetObject<HotpotInfo>("Slow")->CookingDuration = -10;
  ScriptedRandom rnd;
  rnd.Floats = {0.1f, 0.5f};
  const auto item = CreateRandomHotpot(rnd, Now(), true);
  ASSERT_NE(nullptr, item) << "bad data in a kind that exists is not a missing kind";
  // Half of -10 is -5, and 0.5 * -5 = -2.5 becomes -2, so the hotpot finished 7 seconds before
  // Now.
  EXPECT_EQ(-5 + -2, SecondsAfterNow(*item)) << "half of -10, plus 0.5 of it truncated toward zero";
  EXPECT_EQ(2, rnd.Draws);
}

TEST_F(BattleHotpots, TheRatedFormKeepsFourFifthsOfTheTimeAtLeast) {
  HotpotRareConfig rates;
  rates.HotpotRate_R = 1;  // always Rare
  ScriptedRandom rnd;
  rnd.Floats = {0.0f, 0.0f, 0.5f};  // rarity, kind, duration
  const auto item = CreateRandomHotpot(rnd, &rates, Now(), true);
  ASSERT_NE(nullptr, item);
  // GetRare looks the key up through the model's data source, which is why SetUp also fills
  // `data`.
  EXPECT_EQ(RareValue::Rare, item->GetRare());
  // (int)(601 * 0.8 + 601 * 0.2 * 0.5) = (int)540.9
  EXPECT_EQ(540, SecondsAfterNow(*item));
  EXPECT_EQ(3, rnd.Draws);
}

TEST_F(BattleHotpots, NothingToPickIsNullWithoutADurationDraw) {
  Vessa::DataStorage::Clear(true);
  CreateHotpotCaches();
  ScriptedRandom rnd;
  rnd.Floats = {0.5f, 0.5f};
  EXPECT_EQ(nullptr, CreateRandomHotpot(rnd, Now(), true));
  // The pick takes its draw even with no kinds to choose from; the second scripted value stays
  // unused.
  EXPECT_EQ(1, rnd.Draws);
  HotpotBattleItem unknown;
  unknown.Hotpot = "gone";
  EXPECT_EQ(RareValue::Normal, unknown.GetRare());
}

}  // namespace
}  // namespace Vavovi::Model
