#pragma once
// How a pop spreads to the neighbours of the popped piece. Values are part of
// replays and of the piece actions' requests: never renumber.
#include <cstdint>

namespace Vavovi::Game {

enum class PopSiblingMode : std::int32_t {
  None = 0,          // no neighbour pops
  ByPiece = 1,       // neighbours pop when the popped kind has CanPopNeignbor
  Sibling = 2,       // neighbours always pop
  PowerSibling = 3,  // as Sibling, neighbours asked CanPopByPowerSibling
};

}  // namespace Vavovi::Game
