#include "platform/engine/time.h"

#include <cmath>

namespace Engine {

void Time::SetFixedDeltaTime(float seconds) {
  // Below a microsecond the loop would spin on steps; refuse it too.
  if (std::isfinite(seconds) && seconds >= 1e-6f) fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
  if (std::isfinite(scale) && scale >= 0) timeScale_ = scale;
}

void Time::SetTargetFrameRate(int fps) {
  targetFrameRate_ = fps;
  if (fps > 0) frameDelta_ = 1.0 / fps;
}

void Time::SetFrameDelta(double seconds) {
  if (std::isfinite(seconds) && seconds >= 0) frameDelta_ = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0) maximumDeltaTime_ = seconds;
}

}  // namespace Engine
