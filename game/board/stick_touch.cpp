// The stick's touch of a cell, the undo and the defender's stick attacks.
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

void DudodBoard::PerformUndo() {}
void DudodBoard::DoState_DefenderStickAttack() {}

}  // namespace Vavovi::Game
