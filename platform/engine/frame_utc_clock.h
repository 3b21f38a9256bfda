#pragma once
// UTC that follows a world's unscaled frame time from a fixed anchor (whole
// seconds since the Unix epoch), so a battle reads the same "now" at the
// same frame whatever the machine's clock says; it reads the anchor until
// it follows a world. Unlike the other clocks it is read on the world's
// thread only: a battle world run this way has no socket threads.
#include <cstdint>

#include "platform/engine/utc_clock.h"

namespace Engine {

class World;

class FrameUtcClock final : public UtcClock {
public:
  explicit FrameUtcClock(std::int64_t anchorUnixSeconds) : anchorSeconds_(anchorUnixSeconds) {}
  // The world must outlive the clock's use, or be unset first.
  void Follow(const World* world) { world_ = world; }
  TimePoint Now() const override;

private:
  std::int64_t anchorSeconds_;
  const World* world_ = nullptr;
};

}  // namespace Engine
