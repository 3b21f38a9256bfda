#pragma once
// ReconnectPolicy: how long a client waits before its next reconnect
// attempt. Every reconnect of a NetworkClient goes through it, whatever
// started it (a lost connection, a transport error, a request time-out, a
// failed attempt), so a server that stays away is asked at a bounded rate.
//
// The wait is MinimumDelay (5 s) for the first three failures in a row,
// then doubles with each further failure up to MaximumDelay (60 s); on top
// of that comes up to a fifth of random jitter, so many clients that lost
// one server do not come back in step. The jitter is drawn from a generator
// of the policy's own, seeded from the system: never from the game's seeded
// generator, whose sequence a replay depends on.
#include <cstdint>
#include <random>

#include "framework/foundation/datetime.h"

namespace Vessa::Networking {

class ReconnectPolicy {
public:
  static constexpr std::int32_t FailuresBeforeDoubling = 3;

  ReconnectPolicy();

  TimeSpan MinimumDelay() const { return minimum_; }
  // Also the floor of every wait; a span below one tick is taken as one.
  void SetMinimumDelay(TimeSpan span);
  TimeSpan MaximumDelay() const { return maximum_; }
  void SetMaximumDelay(TimeSpan span);

  // The wait before the next attempt, without jitter, after `failures`
  // failed attempts in a row (0: the connection was just lost).
  TimeSpan BaseDelay(std::int32_t failures) const;
  // BaseDelay plus up to a fifth of it at random.
  TimeSpan Delay(std::int32_t failures);

private:
  TimeSpan minimum_ = TimeSpan::FromSeconds(5);
  TimeSpan maximum_ = TimeSpan::FromSeconds(60);
  std::minstd_rand random_;
};

}  // namespace Vessa::Networking
