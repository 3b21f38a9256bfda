#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/world.h"

namespace Engine {
namespace {

class StepCounter : public ComponentBase<StepCounter> {
public:
  std::string_view TypeName() const override { return "StepCounter"; }
  int fixed = 0, frames = 0;
  std::vector<double> fixedTimes;

protected:
  void OnFixedUpdate() override {
    ++fixed;
    fixedTimes.push_back(GetWorld().GetTime().TimeAsDouble());
    EXPECT_FLOAT_EQ(GetWorld().GetTime().DeltaTime(), GetWorld().GetTime().FixedDeltaTime());
  }
  void OnUpdate() override { ++frames; }
};

class FixedStepTest : public ::testing::TestWithParam<int> {};

// One second of frames gives the same fixed steps at any frame rate, and each
// step reads the time at its own start.
TEST_P(FixedStepTest, OneSecondIsFiftyStepsAtAnyFrameRate) {
  WorldSettings s;
  s.FrameDelta = 1.0 / GetParam();
  World w(s);
  auto* c = w.CreateObject("c")->AddComponent<StepCounter>();
  w.RunFrames(GetParam());
  EXPECT_EQ(c->frames, GetParam());
  EXPECT_EQ(c->fixed, 50);
  ASSERT_EQ(c->fixedTimes.size(), 50u);
  EXPECT_NEAR(c->fixedTimes[0], 0, 1e-9);
  EXPECT_NEAR(c->fixedTimes[49], 0.98, 1e-9);
  EXPECT_NEAR(w.GetTime().TimeAsDouble(), 1, 1e-9);
  EXPECT_EQ(w.GetTime().FrameCount(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FixedStepTest, ::testing::Values(24, 30, 50, 60, 120, 144));

TEST(TimeTest, ScaleStopsScaledClocksAndFixedStepsButNotUnscaledTime) {
  World w;
  auto* c = w.CreateObject("c")->AddComponent<StepCounter>();
  w.GetTime().SetTimeScale(0);
  w.RunFrames(60);
  EXPECT_EQ(c->fixed, 0);
  EXPECT_EQ(w.GetTime().TimeAsDouble(), 0);
  EXPECT_NEAR(w.GetTime().UnscaledTime(), 1, 1e-9);
  w.GetTime().SetTimeScale(2);
  w.RunFrames(30);
  EXPECT_EQ(c->fixed, 50);
  EXPECT_NEAR(w.GetTime().DeltaTime(), 1.0f / 30, 1e-6);
  EXPECT_NEAR(w.GetTime().UnscaledDeltaTime(), 1.0f / 60, 1e-6);
}

TEST(TimeTest, ALongFrameIsCappedAtTheMaximumDelta) {
  World w;
  auto* c = w.CreateObject("c")->AddComponent<StepCounter>();
  w.Step(10.0);
  EXPECT_NEAR(w.GetTime().DeltaTime(), 1.0f / 3, 1e-6);
  EXPECT_EQ(c->fixed, 16);  // a third of a second of steps, not five hundred
  EXPECT_NEAR(w.GetTime().UnscaledTime(), 10, 1e-9);
}

TEST(TimeTest, BadSettingsAreRefused) {
  World w;
  Time& t = w.GetTime();
  t.SetFixedDeltaTime(0);
  t.SetFixedDeltaTime(-1);
  t.SetFixedDeltaTime(NAN);
  EXPECT_FLOAT_EQ(t.FixedDeltaTime(), 0.02f);
  t.SetTimeScale(-1);
  t.SetTimeScale(NAN);
  EXPECT_FLOAT_EQ(t.TimeScale(), 1);
  t.SetTargetFrameRate(30);
  EXPECT_DOUBLE_EQ(t.FrameDelta(), 1.0 / 30);
  t.SetTargetFrameRate(-1);  // "as fast as possible" leaves the headless delta
  EXPECT_DOUBLE_EQ(t.FrameDelta(), 1.0 / 30);
  w.Step(NAN);
  w.Step(-5);
  EXPECT_EQ(t.TimeAsDouble(), 0);
  EXPECT_EQ(t.FrameCount(), 2);
}

// Regression: the game's start-up asks for 60 frames a second, which used to
// replace the frame delta a replay had fixed, so a replay recorded at 30 fps
// ran at the wrong speed.
TEST(TimeTest, TargetFrameRateNeverOverridesAFixedFrameDelta) {
  struct Case {
    const char* how;
    bool bySettings;
  };
  for (Case c : {Case{"settings", true}, Case{"SetFrameDelta", false}}) {
    WorldSettings s;
    if (c.bySettings) s.FrameDelta = 1.0 / 30;
    World w(s);
    if (!c.bySettings) w.GetTime().SetFrameDelta(1.0 / 30);
    w.GetTime().SetTargetFrameRate(60);
    EXPECT_DOUBLE_EQ(w.GetTime().FrameDelta(), 1.0 / 30) << c.how;
    EXPECT_EQ(w.GetTime().TargetFrameRate(), 60) << c.how;
    w.Step();
    EXPECT_DOUBLE_EQ(w.GetTime().UnscaledTime(), 1.0 / 30) << c.how;
  }
}

}  // namespace
}  // namespace Engine
