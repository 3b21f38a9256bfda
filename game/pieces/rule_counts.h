#pragma once
// Some board loops run as many times as a number read from the pieces' and
// levels' XML says (hits, pops, clones, light sources). A bad number, say a
// million, would freeze the step, so those counts come through here and
// each loop runs at most `most` times.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/foundation/logs.h"

namespace Vavovi::Game {

// `count`, or `most` with one error line naming `what` when `count` is
// larger.
inline std::int32_t CappedRuleCount(std::string_view what, std::int32_t count, std::int32_t most) {
  if (count <= most) return count;
  Vessa::Logs::LogError(std::string(what) + " " + std::to_string(count) + " is above " + std::to_string(most) + "; " +
                        std::to_string(most) + " are made");
  return most;
}

}  // namespace Vavovi::Game
