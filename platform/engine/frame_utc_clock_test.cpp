/*
 * Drives a world by fixed frame steps and compares its clock with the anchor before, during and
 * after following.
 */
#include "platform/engine/frame_utc_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/engine/world.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

TEST(FrameUtcClock, FollowsItsWorldsUnscaledTimeFromItsAnchor) {
  auto clock = std::make_shared<FrameUtcClock>(1767225600);
  const auto anchor = std::chrono::system_clock::time_point(1767225600s);
  EXPECT_EQ(clock->Now(), anchor) << "the anchor until it follows a world";
  WorldSettings settings;
  settings.FrameDelta = 0.125;
  settings.Clock = clock;
  World world(settings);
  clock->Follow(&world);
  // Makes the two times differ: scaled time would come to 12 * 0.125 * 4 = 6 s, not 1.5 s.
  world.GetTime().SetTimeScale(4);
  world.RunFrames(12);
  EXPECT_EQ(world.Clock().Now() - anchor, 1500ms) << "unscaled: twelve frames of 0.125 s";
  clock->Follow(nullptr);
  EXPECT_EQ(clock->Now(), anchor);
}

}  // namespace
}  // namespace Engine
