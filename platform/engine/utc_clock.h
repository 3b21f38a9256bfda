#pragma once
// The clock every "now" of the client comes from. The world owns one: the
// system clock unless the world was made with another, such as the manual
// clock that tests advance by hand.
//
// Threads: Now may be called from any thread (socket threads stamp their
// events); the manual clock's Set and Advance too.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace Engine {

class UtcClock {
public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~UtcClock() = default;
  // The current UTC time.
  virtual TimePoint Now() const = 0;
};

class SystemUtcClock final : public UtcClock {
public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// Stands still until told to move. Starts at the given time (by default
// 2026-01-01 00:00:00 UTC, a fixed day so tests do not depend on the date).
class ManualUtcClock final : public UtcClock {
public:
  ManualUtcClock();
  explicit ManualUtcClock(TimePoint start);
  TimePoint Now() const override;
  void Set(TimePoint now);
  void Advance(std::chrono::system_clock::duration by);

private:
  std::atomic<std::int64_t> ticks_;  // system_clock ticks since the epoch
};

}  // namespace Engine
