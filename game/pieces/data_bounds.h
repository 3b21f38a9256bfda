#pragma once
// A count the rule data gives (hits, pops, clones, volleys) drives a loop:
// it is held to the bound that loop can take. Above it, the bound, with one
// error line naming the count; a count up to it is kept whole.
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
