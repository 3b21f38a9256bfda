#include "platform/engine/time.h"

#include <charconv>
#include <cmath>

namespace Engine {

void Time::SetFixedDeltaTime(float seconds) {
  // Below a microsecond the loop would spin on steps; refuse it too.
  if (!std::isfinite(seconds) || seconds < 1e-6f) return;
  fixedDeltaTime_ = seconds;
  char buf[64];
  auto w = std::to_chars(buf, buf + sizeof buf, seconds);  // shortest text that reads back
  double d = seconds;
  std::from_chars(buf, w.ptr, d);
  fixedStep_ = d;
}

void Time::SetTimeScale(float scale) {
  if (std::isfinite(scale) && scale >= 0) timeScale_ = scale;
}

void Time::SetTargetFrameRate(int fps) {
  targetFrameRate_ = fps;
  if (fps > 0 && !frameDeltaFixed_) frameDelta_ = 1.0 / fps;
}

void Time::SetFrameDelta(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return;
  frameDelta_ = seconds;
  frameDeltaFixed_ = true;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0) maximumDeltaTime_ = seconds;
}

}  // namespace Engine
