#pragma once
// How a pop spreads to the neighbouring cells. Values are part of replays
// and requests: never renumber.
#include <cstdint>

namespace Vavovi::Game {

enum class PopSiblingMode : std::int32_t { None = 0, ByPiece = 1, Sibling = 2, PowerSibling = 3 };

}  // namespace Vavovi::Game
