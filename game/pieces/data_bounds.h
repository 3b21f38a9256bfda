#pragma once
// Counts read from the rule tables (hits, pops, clones, light sources) run
// loops on the board. One above the loop's limit runs the limit and logs
// one error line naming it, so a bad row cannot stall a step; a count at or
// below the limit is returned as it is.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/foundation/logs.h"

namespace Vavovi::Game {

inline std::int32_t BoundedDataCount(std::string_view what, std::int32_t count, std::int32_t bound) {
  if (count <= bound) return count;
  Vessa::Logs::LogError(std::string(what) + " " + std::to_string(count) + " is above " + std::to_string(bound) + "; " +
                        std::to_string(bound) + " are made");
  return bound;
}

}  // namespace Vavovi::Game
