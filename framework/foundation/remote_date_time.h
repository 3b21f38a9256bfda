#pragma once
// The server's clock as the client sees it: one anchor pair (a server time and
// the client's UTC time at the same moment), assuming both clocks run at the
// same rate. Every check of a server deadline reads RemoteNow or the rest time
// to a server time. The client's UTC time is the current device's UtcNow(),
// read at most once per operation.
//
// Threads: main thread only; re-anchoring writes both fields without a lock.
#include <cstdint>

#include "framework/foundation/datetime.h"

namespace Vessa {

class RemoteDateTime {
public:
  // Anchored at `remoteNow` and the current UTC time.
  explicit RemoteDateTime(DateTime remoteNow);
  RemoteDateTime(DateTime remoteBegin, DateTime localBegin) : remoteBegin_(remoteBegin), localBegin_(localBegin) {}

  DateTime RemoteBegin() const { return remoteBegin_; }
  DateTime LocalBegin() const { return localBegin_; }

  // RemoteBegin + (UTC now - LocalBegin). Sums outside the date-time range
  // are out-of-range errors here and below; nothing is clamped.
  DateTime RemoteNow() const;
  // Re-anchors at `remoteNow` and the current UTC time.
  void UpdateRemoteNow(DateTime remoteNow);

  // The server time of a client UTC time, and back.
  DateTime GetRemoteTime(DateTime localTime) const { return remoteBegin_ + (localTime - localBegin_); }
  DateTime GetLocalTime(DateTime remoteTime) const { return localBegin_ + (remoteTime - remoteBegin_); }

  DateTime GetRemoteFuture(std::int32_t restSeconds) const { return RemoteNow() + TimeSpan::FromSeconds(restSeconds); }
  // Time left until `remoteStartTime` + the given length; negative once past.
  TimeSpan GetRestTimeSpan(DateTime remoteStartTime, std::int32_t seconds) const {
    return (remoteStartTime + TimeSpan::FromSeconds(seconds)) - RemoteNow();
  }
  TimeSpan GetRestTimeSpan(DateTime remoteStartTime, TimeSpan span) const { return (remoteStartTime + span) - RemoteNow(); }
  TimeSpan GetRestTimeSpan(DateTime remoteFinishTime) const { return remoteFinishTime - RemoteNow(); }

private:
  DateTime remoteBegin_;
  DateTime localBegin_;
};

namespace Helpers {

// A server clock that can correct its anchor by half a measured round trip.
//
// Threads: main thread only.
class RemoteUtcDateTime {
public:
  // Both anchors at one reading of the current UTC time: the server is taken
  // to agree with the client until the first update.
  RemoteUtcDateTime();

  DateTime RemoteBegin() const { return remoteBegin_; }
  DateTime LocalBegin() const { return localBegin_; }
  DateTime RemoteNow() const;
  DateTime GetRemoteTime(DateTime localTime) const { return remoteBegin_ + (localTime - localBegin_); }
  DateTime GetLocalTime(DateTime remoteTime) const { return localBegin_ + (remoteTime - remoteBegin_); }

  void UpdateRemoteNow(DateTime remoteNow);
  void UpdateRemoteNow(DateTime remoteNow, TimeSpan timeSpanPingPong) {
    UpdateRemoteNow(remoteNow, timeSpanPingPong.TotalSeconds());
  }
  // Anchors the server time at `remoteNow` plus half the round trip, in whole
  // milliseconds rounded half away from zero. A NaN round trip is an
  // invalid-argument error, one too large for a span an overflow error; on
  // any error both anchors stay as they were.
  void UpdateRemoteNow(DateTime remoteNow, double timeSpanPingPongSec);

  DateTime GetRemoteFuture(TimeSpan timeSpan) const { return RemoteNow() + timeSpan; }
  TimeSpan GetRestTimeSpan(DateTime remoteStartTime, TimeSpan timeSpan) const {
    return (remoteStartTime + timeSpan) - RemoteNow();
  }
  TimeSpan GetRestTimeSpan(DateTime remoteFinishTime) const { return remoteFinishTime - RemoteNow(); }

private:
  DateTime remoteBegin_;
  DateTime localBegin_;
};

}  // namespace Helpers
}  // namespace Vessa
