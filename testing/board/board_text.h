#pragma once
// A compact text form of board fixtures: one string per layer, one line per
// row from the top, one token per cell separated by blanks. "." is an empty
// cell; any other token is a short alias or a piece key, and the piece goes
// to the layer its row names. Tables of cases then read like the board.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/dudod_board.h"

namespace Vavovi::Game::Testing {

using BoardAliases = std::map<std::string, std::string, std::less<>>;

// A = Apple, B = Bean, C = Cherry, D = Date, E = Egg, F = Fig, R = Rock1,
// T = Tower1 (a target without a level goal), S = SpecialTianGou (a boss),
// G = Grass (landscape), L = Chain1 (a poppable lock), I = IronLock (a lock
// that cannot pop), W = AttackArea, X = ClosedArea, P = SpecialPower.
const BoardAliases& DefaultBoardAliases();

// Places every token's piece without a tween; an unknown key is an
// std::invalid_argument naming it and its cell. Answers the pieces made, in
// scan order.
std::vector<PiecePtr> PutBoardText(DudodBoard& board, std::string_view text,
                                   const BoardAliases& aliases = DefaultBoardAliases());

}  // namespace Vavovi::Game::Testing
