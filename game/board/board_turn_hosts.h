#pragma once
// The turn machine's part of the move host: the four calls the moves and
// the goal make of the turn, forwarded to the board. The integration
// derives from it and answers the rest of IBoardMoveHost. It holds the board
// weakly: once the board is gone every call does nothing (and the gate
// answers not idle).
#include <memory>

#include "game/board/dudod_board.h"

namespace Vavovi::Game {

class BoardTurnHosts : public IBoardMoveHost {
public:
  explicit BoardTurnHosts(DudodBoard& board) : board_(&board), alive_(board.TurnLifeToken()) {}

  // The goal's and the moves' idle: the state is Idle.
  bool IsIdle() override {
    return !alive_.expired() && board_->ActionState() == BoardActionStates::Idle;
  }
  void EnterSwapBegin() override {
    if (!alive_.expired()) board_->GotoState(BoardActionStates::SwapBegin, BoardActionPhase::FirstStep, 0);
  }
  void EnterGameResult() override {
    if (!alive_.expired()) board_->GotoState(BoardActionStates::GameResult, DudodBoard::Duration_Check_Win);
  }
  void FinishStep() override {
    if (!alive_.expired()) board_->FinishStep();
  }

protected:
  // Null once the board is gone.
  DudodBoard* Board() const { return alive_.expired() ? nullptr : board_; }

private:
  DudodBoard* board_;
  std::weak_ptr<char> alive_;
};

}  // namespace Vavovi::Game
