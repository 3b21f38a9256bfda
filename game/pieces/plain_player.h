#pragma once
// A scripted player that needs no look-ahead of its own: it takes the
// board's stick hints. Each round it pierces the cells of the best food
// hint, a food the goal wants first; without one it moves the stick to the
// best touch hint's cell; the caller then ends the move below the board
// while the stick holds pieces. The levels' winnability tests and
// `dudod --play-road` both play with it, so the two judge a level alike.
#include <string>
#include <vector>

#include "game/pieces/stick_hints.h"

namespace Vavovi::Infos {
struct LevelInfo;
}

namespace Vavovi::Game {

class DudodBoard;

// The piece keys a pop goal counts; empty for any other kind of goal.
std::vector<std::string> WantedFoods(const Infos::LevelInfo& level);

// The cells to pierce this round, in order, read from a board at rest.
// Empty only when the board holds no piece.
std::vector<HintPosition> PlainPlayerTaps(DudodBoard& board, const std::vector<std::string>& wanted);

}  // namespace Vavovi::Game
