/*
 * Now() is the anchor plus the followed world's unscaled time, cut to the clock's tick; without a
 * world it is the anchor.
 */
#include "platform/engine/frame_utc_clock.h"

#include <chrono>

#include "platform/engine/world.h"

namespace Engine {

UtcClock::TimePoint FrameUtcClock::Now() const {
  const double seconds = world_ ? world_->GetTime().UnscaledTime() : 0.0;
  return TimePoint(std::chrono::seconds(anchorSeconds_)) +
         std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace Engine
