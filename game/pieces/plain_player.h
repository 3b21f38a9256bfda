#pragma once
// A simple player for the level checks: it takes whatever the board's own
// hints suggest and searches nothing itself. Each round it pierces the
// cells of the first suggested run of foods that holds a food the level
// must pop (else of the first suggested run); when no run is suggested it
// moves the stick to the cell the touch hints rate best; the caller then
// ends the move below the board while the stick holds pieces. The level
// checks of testing/battle and `dudod --play-road` both play with it, so
// both try a level with the same choices.
#include <string>
#include <vector>

#include "game/pieces/stick_hints.h"

namespace Vavovi::Infos {
struct LevelInfo;
}

namespace Vavovi::Game {

class DudodBoard;

// The foods, by piece key, a level must pop to be won; empty when its goal
// is of another kind.
std::vector<std::string> WantedFoods(const Infos::LevelInfo& level);

// The cells to pierce this round, in order, read from a board at rest.
// Empty only when the board holds no piece.
std::vector<HintPosition> PlainPlayerTaps(DudodBoard& board, const std::vector<std::string>& wanted);

}  // namespace Vavovi::Game
