/*
 * Checks both server clocks against a manual device whose UTC time moves only when a test advances
 * it, so every expected time is exact. The tests cover reading, re-anchoring, rest times,
 * conversion and range errors, then the variant that corrects for the round trip. Most anchor the
 * clock at a fixed server time, advance the device and compare.
 */
#include "framework/foundation/remote_date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/foundation/errors.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

using Helpers::RemoteUtcDateTime;

class RemoteDateTimeTest : public ::testing::Test {
protected:
  // Each test gets a new device before its body runs, so a clock made there is anchored at
  // InitialUtc.
  void SetUp() override { device = Testing::ManualDevice::Install(); }
  std::shared_ptr<Testing::ManualDevice> device;
  // The server runs 3 h 20 min ahead of the client.
  const DateTime server = Testing::ManualDevice::InitialUtc() + TimeSpan::FromMinutes(200);
};

TEST_F(RemoteDateTimeTest, RemoteNowAdvancesWithTheClientClockFromTheAnchor) {
  RemoteDateTime clock(server);
  EXPECT_EQ(clock.RemoteBegin(), server);
  EXPECT_EQ(clock.LocalBegin(), Testing::ManualDevice::InitialUtc());
  EXPECT_EQ(clock.RemoteNow(), server);
  EXPECT_EQ(clock.GetRestTimeSpan(server), TimeSpan());
  device->AdvanceUtc(TimeSpan::FromSeconds(90));
  EXPECT_EQ(clock.RemoteNow(), server + TimeSpan::FromSeconds(90));
  // The finish time equals the anchor, so after 90 seconds it lies 90 seconds in the past.
  EXPECT_EQ(clock.GetRestTimeSpan(server), TimeSpan::FromSeconds(-90));
  // 90 seconds elapsed plus 30 ahead gives 120 after the anchor.
  EXPECT_EQ(clock.GetRemoteFuture(30), server + TimeSpan::FromSeconds(120));
}

TEST_F(RemoteDateTimeTest, ReAnchoringReplacesBothAnchors) {
  RemoteDateTime clock(server);
  device->AdvanceUtc(TimeSpan::FromSeconds(50));
  // The client moved on 50 seconds but the server reports only 45, so the old anchors would read 5
  // seconds too late.
  const DateTime corrected = server + TimeSpan::FromSeconds(45);
  clock.UpdateRemoteNow(corrected);
  EXPECT_EQ(clock.RemoteBegin(), corrected);
  EXPECT_EQ(clock.LocalBegin(), Testing::ManualDevice::InitialUtc() + TimeSpan::FromSeconds(50));
  EXPECT_EQ(clock.RemoteNow(), corrected);
}

TEST_F(RemoteDateTimeTest, RestTimesAreNotClamped) {
  RemoteDateTime clock(server);
  // The start lies 70 seconds back: a length of 60 ended 10 seconds ago, one of 100 has 30 left,
  // and one of 0 is over by the full 70.
  const DateTime start = server - TimeSpan::FromSeconds(70);
  EXPECT_EQ(clock.GetRestTimeSpan(start, 60), TimeSpan::FromSeconds(-10));
  EXPECT_EQ(clock.GetRestTimeSpan(start, TimeSpan::FromSeconds(100)), TimeSpan::FromSeconds(30));
  EXPECT_EQ(clock.GetRestTimeSpan(start, 0), TimeSpan::FromSeconds(-70));
}

TEST_F(RemoteDateTimeTest, LocalAndRemoteTimesConvertBothWays) {
  const DateTime local = Testing::ManualDevice::InitialUtc() - TimeSpan::FromDays(3);
  // Both anchors are given here, so the device's time plays no part in the conversions.
  RemoteDateTime clock(server, local);
  // Offsets are in ticks on both sides of the anchor; a single tick shows that nothing is rounded.
  for (std::int64_t offset : {0LL, 1LL, -1LL, 123'456'789LL, -987'654'321'000LL}) {
    const DateTime x = local + TimeSpan(offset);
    EXPECT_EQ(clock.GetLocalTime(clock.GetRemoteTime(x)), x) << offset;
    EXPECT_EQ(clock.GetRemoteTime(x) - x, server - local);
  }
}

TEST_F(RemoteDateTimeTest, TheServerTimesKindIsKept) {
  // Same ticks, different kind. Server times are sums that start from the server anchor, so its
  // kind carries over to them.
  const DateTime unspecified(server.Ticks(), DateTimeKind::Unspecified);
  RemoteDateTime clock(unspecified);
  device->AdvanceUtc(TimeSpan::FromSeconds(1));
  EXPECT_EQ(clock.RemoteNow().Kind(), DateTimeKind::Unspecified);
}

TEST_F(RemoteDateTimeTest, SumsOutsideTheDateRangeAreRangeErrors) {
  // With 5 seconds left before the maximum, a future of 10 seconds does not fit, and neither does
  // the current time once 6 have passed.
  RemoteDateTime clock(DateTime::MaxValue() - TimeSpan::FromSeconds(5));
  EXPECT_THROW(clock.GetRemoteFuture(10), ArgumentOutOfRangeException);
  // Start plus length is summed first and already exceeds the maximum, before the current time is
  // subtracted.
  EXPECT_THROW(clock.GetRestTimeSpan(DateTime::MaxValue(), 1), ArgumentOutOfRangeException);
  device->AdvanceUtc(TimeSpan::FromSeconds(6));
  EXPECT_THROW(clock.RemoteNow(), ArgumentOutOfRangeException);
}

TEST_F(RemoteDateTimeTest, UtcVariantStartsWithTheServerEqualToTheClient) {
  RemoteUtcDateTime clock;
  EXPECT_EQ(clock.RemoteBegin(), Testing::ManualDevice::InitialUtc());
  EXPECT_EQ(clock.LocalBegin(), Testing::ManualDevice::InitialUtc());
  device->AdvanceUtc(TimeSpan::FromSeconds(4));
  EXPECT_EQ(clock.RemoteNow(), Testing::ManualDevice::InitialUtc() + TimeSpan::FromSeconds(4));
  // Drops the 4 elapsed seconds: the new anchor pairs the server time with the present moment.
  clock.UpdateRemoteNow(server);
  EXPECT_EQ(clock.RemoteNow(), server);
  EXPECT_EQ(clock.GetRemoteFuture(TimeSpan::FromSeconds(5)), server + TimeSpan::FromSeconds(5));
  EXPECT_EQ(clock.GetRestTimeSpan(server, TimeSpan::FromSeconds(5)), TimeSpan::FromSeconds(5));
}

TEST_F(RemoteDateTimeTest, UtcVariantAddsHalfTheRoundTripInWholeMilliseconds) {
  struct Case {
    double RoundTripSeconds;
    std::int64_t ExpectedMilliseconds;
  };
  // Negative trips are accepted: -0.0015 seconds halves to -0.75 ms and rounds to -1.
  const Case cases[] = {
      {0.0, 0},      {0.0015, 1},  // 0.75 ms rounds up
      {0.0009, 0},                 // 0.45 ms rounds down
      {0.001, 1},                  // 0.5 ms: half away from zero
      {-0.001, -1},  {0.25, 125},   {-0.0015, -1},
  };
  for (const auto& c : cases) {
    RemoteUtcDateTime clock;
    // Moves time on after construction, so the next check can tell a renewed client anchor from
    // the initial one.
    device->AdvanceUtc(TimeSpan::FromSeconds(1));
    clock.UpdateRemoteNow(server, c.RoundTripSeconds);
    EXPECT_EQ(clock.LocalBegin(), device->UtcNow());
    EXPECT_EQ(clock.RemoteBegin() - server, TimeSpan::FromMilliseconds(c.ExpectedMilliseconds)) << c.RoundTripSeconds;
  }
  RemoteUtcDateTime clock;
  // The span overload converts to seconds and takes the same path: 30 ms gives 15.
  clock.UpdateRemoteNow(server, TimeSpan::FromMilliseconds(30));
  EXPECT_EQ(clock.RemoteBegin(), server + TimeSpan::FromMilliseconds(15));
}

// Regression: a refused round trip used to move the client anchor alone,
// shifting every later reading by the time since the previous anchoring.
TEST_F(RemoteDateTimeTest, UtcVariantRefusesABadRoundTripAndKeepsItsAnchors) {
  RemoteUtcDateTime clock;
  clock.UpdateRemoteNow(server);
  // Makes a client anchor moved by a refused update visible: the clock would then read the server
  // time without these 10 seconds.
  device->AdvanceUtc(TimeSpan::FromSeconds(10));
  EXPECT_THROW(clock.UpdateRemoteNow(server, std::nan("")), ArgumentException);
  // Finite, but far beyond the milliseconds a span can hold, so it is refused like the infinities.
  EXPECT_THROW(clock.UpdateRemoteNow(server, 1e300), OverflowException);
  EXPECT_THROW(clock.UpdateRemoteNow(server, std::numeric_limits<double>::infinity()), OverflowException);
  EXPECT_THROW(clock.UpdateRemoteNow(server, -std::numeric_limits<double>::infinity()), OverflowException);
  EXPECT_EQ(clock.LocalBegin(), Testing::ManualDevice::InitialUtc());
  EXPECT_EQ(clock.RemoteNow(), server + TimeSpan::FromSeconds(10));
}

}  // namespace
}  // namespace Vessa
