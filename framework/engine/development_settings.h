#pragma once
// Switches that only a development build turns on. Both are off unless the
// host sets them at start-up (before the first component starts).
//
// - IsDevelopmentBuild: stand-ins behave as a developer wants rather than as
//   a player may rely on; the empty ad platform then grants rewarded ads.
// - EnableMonitor: the development monitor component connects to its
//   inspector host. The monitor streams logs and tree snapshots, which hold
//   login data, unencrypted over TCP, so it never starts by itself.
//
// Threads: set on the main thread at start-up, read anywhere afterwards.
#include <atomic>

namespace Vessa::Extensions::Tessel {

struct DevelopmentSettings {
  static inline std::atomic<bool> IsDevelopmentBuild{false};
  static inline std::atomic<bool> EnableMonitor{false};
};

}  // namespace Vessa::Extensions::Tessel
