#pragma once
// The client's running clock for delays and timeouts (state machine delays,
// animation and network timers): the current device's clock, read anew at
// each call. With the engine device it is the fixed-step clock and stands
// still between steps.
namespace Vessa {

class LocalTime {
public:
  LocalTime() = delete;
  // Seconds of the current device's clock, as a 32-bit float.
  static float Time();
};

}  // namespace Vessa
