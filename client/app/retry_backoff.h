#pragma once
// RetryBackoff: when an automatic retry of the client (the boot's version
// rounds, the support senders' refused batches, the guild login) may run
// next. It waits as the network client's reconnection does (the shared
// ReconnectPolicy: 5 s for the first failures in a row, then doubling up to
// 60 s, with up to a fifth of jitter), so a server that keeps refusing is
// asked a handful of times a minute, never on every tick.
//
// Time is the device clock the caller passes (the manual clock in tests);
// nothing here reads the wall clock. Main thread only.
#include <cstdint>

#include "framework/foundation/datetime.h"
#include "framework/net/reconnect_policy.h"

namespace Vavovi {

class RetryBackoff {
public:
  // A failure at `now`: the next attempt is due after the policy's delay for
  // the failures in a row so far (this one included).
  void Failed(Vessa::DateTime now) {
    ++failures_;
    next_ = now + policy_.Delay(failures_);
  }
  // A success: the next failure waits the shortest delay again.
  void Reset() {
    failures_ = 0;
    next_ = Vessa::DateTime();
  }
  // True when no failure is waiting out its delay at `now`.
  bool Due(Vessa::DateTime now) const { return failures_ == 0 || now >= next_; }
  std::int32_t Failures() const { return failures_; }
  Vessa::DateTime NextAttempt() const { return next_; }
  Vessa::Networking::ReconnectPolicy& Policy() { return policy_; }

private:
  Vessa::Networking::ReconnectPolicy policy_;
  std::int32_t failures_ = 0;
  Vessa::DateTime next_;
};

}  // namespace Vavovi
