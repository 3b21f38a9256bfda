// The timed turn machine.
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

void DudodBoard::GotoState(BoardActionStates state, float duration) {
  actionState_ = state;
  actionStateTimer_ = duration;
}

void DudodBoard::GotoState(BoardActionStates state, BoardActionPhase phase, float duration) {
  actionPhase_ = phase;
  GotoState(state, duration);
}

}  // namespace Vavovi::Game
