#pragma once
// Waits the request's Delay in scaled frame time inside a queue, then calls
// back. In the popper queue it holds the turn machine until it fires; in
// the placer queue it counts only while that queue runs.
#include <functional>

#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

class TimerAction final : public PieceAction {
public:
  // A null callBack finishes silently.
  TimerAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::function<void()> callBack);

protected:
  // Adds this frame's scaled time; once Delay is reached, finished and then
  // the callback, inside the queue's pass. With Delay 0, the first pass
  // fires it: never inside the call that made it. A killed timer never
  // fires.
  void OnUpdate() override;

private:
  std::function<void()> callBack_;
  float currentTime_ = 0;
};

}  // namespace Vavovi::Game::PieceActions
