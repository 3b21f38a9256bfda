// The world's UTC clock: the system clock unless the world is given one,
// and the manual clock moves only when told.
#include "platform/engine/utc_clock.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

TEST(UtcClock, AWorldReadsTheSystemClockUnlessGivenAnother) {
  const auto before = std::chrono::system_clock::now();
  World plain;
  const auto read = plain.Clock().Now();
  // The exact system time cannot be predicted, so the reading is bracketed by one taken before it
  // and one after.
  EXPECT_GE(read, before);
  EXPECT_LE(read, std::chrono::system_clock::now());

  // The test keeps its own pointer to the clock it hands to the world, so it can advance that
  // clock later and see the change through tested.Clock().
  auto manual = std::make_shared<ManualUtcClock>();
  WorldSettings settings;
  settings.Clock = manual;
  World tested(settings);
  const auto start = tested.Clock().Now();
  tested.RunFrames(30);
  EXPECT_EQ(tested.Clock().Now(), start) << "frames do not move the manual clock";
  manual->Advance(1500ms);
  EXPECT_EQ(tested.Clock().Now() - start, 1500ms);
}

TEST(UtcClock, ManualClockStartsOnAFixedDayAndIsSetOrAdvanced) {
  ManualUtcClock clock;
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(clock.Now().time_since_epoch()).count(), 1767225600)
      << "2026-01-01T00:00:00Z";
  const UtcClock::TimePoint t{std::chrono::seconds(1000)};
  clock.Set(t);
  EXPECT_EQ(clock.Now(), t);
  // A negative step is allowed: 1000 s less 250 ms reads 999.75 s after the epoch.
  clock.Advance(-250ms);
  EXPECT_EQ(clock.Now(), t - 250ms);
  ManualUtcClock given(t);
  EXPECT_EQ(given.Now(), t);
}

}  // namespace
}  // namespace Engine
