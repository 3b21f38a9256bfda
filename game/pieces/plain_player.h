#pragma once
// Plays a board by the hints the board itself gives, with no search of its
// own. Each round it pierces the cells of the first food hint that takes a
// food the level's goal counts (else of the first food hint); with no food
// hint, it moves the stick to the cell of the touch hint the board rates
// best; the caller then ends the move below the board while the stick
// holds pieces. The level checks of testing/battle and
// `dudod --play-road` both play with it, so the two try a level with the
// same choices.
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
