#pragma once
// A plain player, as the hint indicator reads the board: each round it
// pierces the cells of the best food hint (one with a food the level's goal
// asks for first), or, with no food hint, runs the stick to the best touch
// hint's cell; then it taps the action area while the stick holds pieces.
// The sample world's level checks and the scripted road through the map
// play with it, so a level it cannot win is a level those checks refuse.
#include <string>
#include <vector>

#include "game/pieces/stick_hints.h"

namespace Vavovi::Infos {
struct LevelInfo;
}

namespace Vavovi::Game {

class DudodBoard;

// The foods the level's goal asks for, by piece key (none for a goal of
// another kind).
std::vector<std::string> WantedFoods(const Infos::LevelInfo& level);

// The cells of one round, read from the board at rest, in the order they
// are pierced. Empty only on a board without a piece.
std::vector<HintPosition> PlainPlayerTaps(DudodBoard& board, const std::vector<std::string>& wanted);

}  // namespace Vavovi::Game
