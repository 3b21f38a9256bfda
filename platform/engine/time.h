#pragma once
// Engine time as the world's loop advances it. The headless backend advances
// by a fixed frame delta (FrameDelta) that a test or a replay sets, so a run
// is the same on every machine and at any speed.
#include <cstdint>

namespace Engine {

class Time {
public:
  // Seconds of scaled time since the last frame; inside a fixed step, the
  // fixed step.
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  // A step of zero or less (or not a number) is refused and keeps the old one.
  void SetFixedDeltaTime(float seconds);
  float TimeScale() const { return timeScale_; }
  // Negative or not-a-number scales are refused.
  void SetTimeScale(float scale);
  // Scaled seconds so far, this frame's delta included; inside a fixed step,
  // the time at the start of that step (0 in the first one).
  double TimeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  float CurrentTime() const { return static_cast<float>(TimeAsDouble()); }
  double UnscaledTime() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  // Real seconds since start; headless it is the unscaled clock.
  double RealtimeSinceStartup() const { return unscaledTime_; }
  std::int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  // The rate the windowed backend paces frames to. Setting it also makes
  // 1/rate the headless frame delta, unless a test or a replay fixed the
  // delta (SetFrameDelta, WorldSettings::FrameDelta): a fixed delta is never
  // overridden, so the game's start-up asking for 60 frames a second cannot
  // change a replay's timing. Zero or less means "as fast as possible" and
  // leaves the frame delta.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps);
  // The headless frame delta (seconds of unscaled time per frame).
  double FrameDelta() const { return frameDelta_; }
  // Fixes the headless frame delta; a negative or not-a-number delta is
  // refused.
  void SetFrameDelta(double seconds);
  bool FrameDeltaFixed() const { return frameDeltaFixed_; }
  // The largest scaled delta one frame may take (limits catch-up fixed
  // steps after a stall).
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds);

private:
  friend class World;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  // The step the loop counts in: the setting's decimal value as a double, so
  // that 0.02 adds up to 1 s in 50 steps rather than drifting by the float's
  // rounding (0.0199999996) into an extra step every 45 minutes.
  double fixedStep_ = 0.02;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  double accumulator_ = 0;
  double frameDelta_ = 1.0 / 60.0;
  std::int64_t frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool frameDeltaFixed_ = false;
  bool inFixedStep_ = false;
};

}  // namespace Engine
