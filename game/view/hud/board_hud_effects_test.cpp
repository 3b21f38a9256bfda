/*
 * Checks the board effects on two levels. The pure functions for the score bar, sound names, pop
 * values and actor names run over tables of inputs and expected results. The effects that need
 * objects run in a small engine world with a fixed frame length, which the tests step by hand so
 * that tween times can be checked to within a few hundredths of a second.
 */
#include "game/view/hud/board_hud_effects.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/rules/level_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

// A star lights only above its score, on the whole score the win window
// shows: at the score itself the level gives the star below.
TEST(BoardHudEffects, TheGoalBarDividesByTheThreeStarScoreOnlyFromTwo) {
  // One row of the table: what goes in, then the two rates, the text and the stars expected from
  // it.
  struct Case {
    float score, defender;
    std::int32_t star3;
    float rate, rateOwn;
    std::int32_t text;
    std::array<bool, 3> stars;
  };
  // The rows sit around the edges. 871.5 + 97.25 is 968.75, cut to 968: above 200 but not above
  // 1000, so two stars. 100.9 is cut to 100, which is not above 100, so the first star stays dark.
  // -2.5 is cut toward zero, to -2.
  const Case cases[] = {
      {0.5f, 0, 0, 0.5f, 0.5f, 0, {false, false, false}},
      {1, 0, 0, 1, 1, 1, {true, true, true}},
      {3, 0, 1, 3, 3, 3, {true, true, true}},
      {150, 30, 300, 180.0f / 300.0f, 150.0f / 300.0f, 180, {true, false, false}},
      {871.5f, 97.25f, 1000, 968.75f / 1000.0f, 871.5f / 1000.0f, 968, {true, true, false}},
      {99.9f, 0, 300, 99.9f / 300.0f, 99.9f / 300.0f, 99, {false, false, false}},
      {100, 0, 300, 100.0f / 300.0f, 100.0f / 300.0f, 100, {false, false, false}},
      {100.9f, 0, 300, 100.9f / 300.0f, 100.9f / 300.0f, 100, {false, false, false}},
      {101, 0, 300, 101.0f / 300.0f, 101.0f / 300.0f, 101, {true, false, false}},
      {300, 0, 300, 1, 1, 300, {true, true, false}},
      {301, 0, 300, 301.0f / 300.0f, 301.0f / 300.0f, 301, {true, true, true}},
      {-2.5f, 0, 300, -2.5f / 300.0f, -2.5f / 300.0f, -2, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << "+" << c.defender << " of " << c.star3);
    // The rows with a star3 below 2 use 0 for the two lower star scores, so there a score of 1
    // already lights them.
    const GoalBarState s = ComputeGoalBar(c.score, c.defender, c.star3 >= 2 ? 100 : 0, c.star3 >= 2 ? 200 : 0, c.star3);
    // Exact comparison of floats holds here because the expected rates are written as the same
    // float divisions the function makes.
    EXPECT_EQ(s.Rate, c.rate);
    EXPECT_EQ(s.RateWithoutDefender, c.rateOwn);
    EXPECT_EQ(s.ScoreText, c.text) << "the whole score, cut as the win window cuts it";
    EXPECT_EQ(s.Stars, c.stars);
  }
}

TEST(BoardHudEffects, PopSoundsAndPopNumbers) {
  const std::pair<std::int32_t, const char*> sounds[] = {{-1, "Game_Pop1"}, {0, "Game_Pop1"}, {1, "Game_Pop1"},
                                                         {2, "Game_Pop2"},  {20, "Game_Pop20"}, {21, "Game_Pop8"},
                                                         {500, "Game_Pop8"}};
  for (auto& [combo, name] : sounds) EXPECT_EQ(PopSoundName(combo), name) << combo;
  // INT32_MAX has a negative that fits and INT32_MIN has no positive one, so the two ends show
  // that only positive values change sign.
  const std::pair<std::int32_t, std::optional<std::int32_t>> values[] = {
      {0, std::nullopt}, {4, -4}, {-4, -4}, {INT32_MAX, -INT32_MAX}, {INT32_MIN, INT32_MIN}};
  for (auto& [value, shown] : values) EXPECT_EQ(ReducePopValue(value), shown) << value;
  const std::pair<std::int32_t, std::string> actors[] = {
      {0, "EffectActor.BlastLine"}, {1, "EffectActor.BlastCross"}, {2, "EffectActor.BlastRainbow"},
      {7, "EffectActor.BlastRainbow"}, {-1, "EffectActor.BlastRainbow"}};
  for (auto& [amount, actor] : actors) EXPECT_EQ(DishPopEffectActor(amount), actor) << amount;
}

// Gives each test its own world and device, so no object or running tween carries over from one
// test to the next.
class EffectWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The device is installed before the world is made.
    device = Vessa::Testing::ManualDevice::Install();
    Engine::WorldSettings settings;
    // Sixty frames to the second: one step moves time by about 0.017 s, which is why the checks
    // below keep at least 0.02 s away from an edge.
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 9;
    world = std::make_unique<Engine::World>(settings);
  }
  // Whole frames up to `seconds` of engine time from the start.
  void RunTo(double seconds) {
    while (world->GetTime().TimeAsDouble() + 1e-9 < seconds) world->Step();
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
};

TEST_F(EffectWorldTest, ABlastBackgroundWaitsTheIndicateDurationReadWhenItHasAppeared) {
  auto* board = world->CreateObject("Board");
  auto* bgTemplate = world->CreateObject("BlastBG");
  bgTemplate->AddComponent<Engine::SpriteRenderer>();
  // An inactive template, as a scene would hold it; the copy must be switched on by the function
  // itself.
  bgTemplate->SetActive(false);
  float indicate = 0.2f;  // changed before the flash has appeared: the later value counts
  int appeared = 0;
  Engine::SceneObject* bg =
      MakeBlastingBG(*world, bgTemplate, board, {1, 2, -6}, 0, 0, [&] { return indicate; }, [&] { ++appeared; });
  ASSERT_NE(bg, nullptr);
  // A handle, since the flash is destroyed during the test and `bg` would then dangle.
  Engine::Ref<Engine::SceneObject> ref = bg->GetRef();
  EXPECT_EQ(bg->Parent(), board);
  EXPECT_EQ(bg->GetTransform().LocalPosition(), Engine::Vector3(1, 2, -6));
  // Changed after the call but before the growth ends at 0.2 s, so a duration read too early would
  // give a wait of 0.5 s instead of 1.8 s.
  indicate = 1.5f;  // rainbows queued
  RunTo(0.25);
  EXPECT_EQ(appeared, 1);
  // The fade starts at 0.2 s of growth plus 1.5 + 0.3 s of wait, at 2.0 s; this stops just short
  // of it.
  RunTo(0.2 + 1.8 - 0.02);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->GetComponent<Engine::SpriteRenderer>()->GetColor().a, 1.0f) << "still waiting";
  EXPECT_EQ(ref->GetTransform().LocalScale(), Engine::Vector3::One());
  // Halfway through the 0.5 s of fading and shrinking.
  RunTo(0.2 + 1.8 + 0.25);
  ASSERT_TRUE(ref);
  EXPECT_LT(ref->GetComponent<Engine::SpriteRenderer>()->GetColor().a, 1.0f) << "fading";
  EXPECT_LT(ref->GetTransform().LocalScale().x, 1.0f) << "shrinking";
  // The end is due at 2.5 s, with 0.05 s left for the removal to take effect.
  RunTo(0.2 + 1.8 + 0.5 + 0.05);
  EXPECT_FALSE(ref) << "removed";
}

TEST_F(EffectWorldTest, HpAndStepPopsShowTheLossNegatedAndNothingForZero) {
  auto* space = world->CreateObject("PopScoreSpace");
  // The space is moved off the origin so that the position check below tells a world position from
  // a local one.
  space->GetTransform().SetLocalPosition({10, 0, 0});
  auto* popTemplate = world->CreateObject("ReduceHpPop");
  world->CreateObject("ScoreText", popTemplate)->AddComponent<Engine::Text>();
  popTemplate->SetActive(false);
  const std::pair<std::int32_t, const char*> cases[] = {{4, "-4"}, {-4, "-4"}, {0, nullptr}};
  for (auto [value, shown] : cases) {
    SCOPED_TRACE(value);
    Engine::SceneObject* pop = CreateReducePop(popTemplate, space, {1, 2, 0}, value);
    if (!shown) {
      EXPECT_EQ(pop, nullptr);
      continue;
    }
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Parent(), space);
    EXPECT_TRUE(pop->ActiveSelf());
    EXPECT_EQ(pop->GetTransform().Position(), Engine::Vector3(1, 2, 0));
    EXPECT_EQ(pop->GetComponentInChildren<Engine::Text>()->GetText(), shown);
  }
  // The pops for 4 and -4 are both still there, and the 0 has left nothing behind.
  EXPECT_EQ(space->ChildCount(), 2);
}

TEST_F(EffectWorldTest, RowWindEffectsStandWithoutAParent) {
  auto rowTemplate = world->CreateObject("Wind");
  rowTemplate->SetActive(false);
  Infos::LevelInfo level;
  // Row1 is board row 0, so the wind rows are 0 and 1. Small and Large are row logics without wind
  // and must leave their slots empty.
  level.Row1 = Infos::RowLogicTypes::WindLeft;
  level.Row2 = Infos::RowLogicTypes::WindRight;
  level.Row3 = Infos::RowLogicTypes::Small;
  level.Row4 = Infos::RowLogicTypes::Large;
  RowLogicEffects rows;
  rows.Create(*world, rowTemplate, level, [](std::int32_t row) { return -static_cast<float>(row); });
  ASSERT_NE(rows.Slot(0), nullptr);
  EXPECT_EQ(rows.Slot(0)->Parent(), nullptr);
  EXPECT_EQ(rows.Slot(0)->GetTransform().LocalPosition(), Engine::Vector3(16, 0 - 2.7f, -7));
  EXPECT_EQ(rows.Slot(0)->GetTransform().LocalRotation(), 0);
  ASSERT_NE(rows.Slot(1), nullptr);
  EXPECT_EQ(rows.Slot(1)->GetTransform().LocalPosition(), Engine::Vector3(-16, -1 - 2.7f, -7));
  EXPECT_EQ(rows.Slot(1)->GetTransform().LocalRotation(), 180) << "turned";
  for (std::int32_t row = 2; row < RowLogicEffects::Rows; ++row) EXPECT_EQ(rows.Slot(row), nullptr) << row;
  // Kept from the first round, to see that the second Create removes the old effect and does not
  // merely lose track of it.
  Engine::Ref<Engine::SceneObject> first = rows.Slot(0)->GetRef();
  rows.Create(*world, rowTemplate, level, [](std::int32_t) { return 0.0f; });
  // One step gives the destroy time to take effect before the handle is checked.
  world->Step();
  EXPECT_FALSE(first) << "made again, the old effect goes";
  rows.Destroy(*world);
  // Destroy empties the slots itself, so no step is needed here.
  EXPECT_EQ(rows.Slot(0), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game
