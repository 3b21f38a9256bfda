/*
 * Keeps the manual clock's time as a single atomic tick count, so reading, setting and advancing
 * it need no lock.
 */
#include "platform/engine/utc_clock.h"

namespace Engine {

namespace {
// 2026-01-01T00:00:00Z in seconds since the Unix epoch.
constexpr std::chrono::seconds kDefaultStart{1767225600};
}  // namespace

ManualUtcClock::ManualUtcClock() : ManualUtcClock(TimePoint(kDefaultStart)) {}
ManualUtcClock::ManualUtcClock(TimePoint start) : ticks_(start.time_since_epoch().count()) {}

UtcClock::TimePoint ManualUtcClock::Now() const {
  return TimePoint(std::chrono::system_clock::duration(ticks_.load(std::memory_order_acquire)));
}

void ManualUtcClock::Set(TimePoint now) { ticks_.store(now.time_since_epoch().count(), std::memory_order_release); }

// An atomic add, so advances from several threads all count; a negative duration moves the clock
// back.
void ManualUtcClock::Advance(std::chrono::system_clock::duration by) {
  ticks_.fetch_add(by.count(), std::memory_order_acq_rel);
}

}  // namespace Engine
