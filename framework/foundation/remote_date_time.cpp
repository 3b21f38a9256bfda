/*
 * Computes server time as the server anchor plus the client time elapsed since the client anchor.
 * An update replaces both anchors, since a new server time paired with an old client time would
 * count the elapsed time twice.
 */
#include "framework/foundation/remote_date_time.h"

#include <cmath>
#include <limits>

#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"

namespace Vessa {
namespace {
DateTime UtcNow() { return Environment::CurrentDevice().UtcNow(); }

// A span of `seconds` in whole milliseconds, rounded half away from zero.
TimeSpan SpanFromSecondsToMilliseconds(double seconds) {
  // NaN would also fail the range test below, but as an overflow; testing it first gives the
  // argument error.
  if (std::isnan(seconds)) throw ArgumentException();
  const double millis = std::round(seconds * 1000.0);
  constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond);
  // Infinities fail this test as well, so the cast below only sees values that fit.
  if (!(millis <= kLimit && millis >= -kLimit)) throw OverflowException();
  return TimeSpan::FromMilliseconds(static_cast<std::int64_t>(millis));
}
}  // namespace

RemoteDateTime::RemoteDateTime(DateTime remoteNow) : remoteBegin_(remoteNow), localBegin_(UtcNow()) {}

DateTime RemoteDateTime::RemoteNow() const { return remoteBegin_ + (UtcNow() - localBegin_); }

void RemoteDateTime::UpdateRemoteNow(DateTime remoteNow) {
  remoteBegin_ = remoteNow;
  localBegin_ = UtcNow();
}

namespace Helpers {

RemoteUtcDateTime::RemoteUtcDateTime() {
  // Read once for both anchors; two readings could differ and leave a small offset.
  const DateTime now = UtcNow();
  remoteBegin_ = now;
  localBegin_ = now;
}

DateTime RemoteUtcDateTime::RemoteNow() const { return remoteBegin_ + (UtcNow() - localBegin_); }

void RemoteUtcDateTime::UpdateRemoteNow(DateTime remoteNow) {
  remoteBegin_ = remoteNow;
  localBegin_ = UtcNow();
}

void RemoteUtcDateTime::UpdateRemoteNow(DateTime remoteNow, double timeSpanPingPongSec) {
  // Everything that can fail is computed before either anchor changes.
  const DateTime local = UtcNow();
  const DateTime remote = remoteNow + SpanFromSecondsToMilliseconds(timeSpanPingPongSec * 0.5);
  localBegin_ = local;
  remoteBegin_ = remote;
}

}  // namespace Helpers
}  // namespace Vessa
