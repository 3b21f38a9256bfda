/*
 * Sets and advances the time of a manually driven device and expects LocalTime::Time() to follow
 * it exactly: 0, then 12.5, then 12.5 + 0.25 = 12.75.
 */
#include "framework/foundation/local_time.h"

#include <gtest/gtest.h>

#include "testing/manual_device.h"

namespace Vessa {
namespace {

TEST(LocalTimeTest, ReadsTheCurrentDeviceClockAtEachCall) {
  auto device = Testing::ManualDevice::Install();
  EXPECT_EQ(LocalTime::Time(), 0.0f);
  device->SetTime(12.5f);
  EXPECT_EQ(LocalTime::Time(), 12.5f);
  // Between steps the clock stands still.
  EXPECT_EQ(LocalTime::Time(), 12.5f);
  device->AdvanceTime(0.25f);
  EXPECT_EQ(LocalTime::Time(), 12.75f);
}

}  // namespace
}  // namespace Vessa
