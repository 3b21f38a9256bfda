#include "game/pieces/actions/timer_action.h"

#include "platform/engine/world.h"

namespace Vavovi::Game::PieceActions {

TimerAction::TimerAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request,
                         std::function<void()> callBack)
    : PieceAction(board, std::move(request)), callBack_(std::move(callBack)) {}

void TimerAction::OnUpdate() {
  // The queue still ticks a killed timer once before it drops it; a timer
  // one frame from its time would fire after all.
  if (IsFinished()) return;
  const Engine::World* world = Engine::World::Current();
  currentTime_ += world ? world->GetTime().DeltaTime() : 0.0f;
  if (currentTime_ >= Request().Delay) {
    SetFinished(true);
    // Moved out first: the callback may drop the last owner of this action.
    if (auto call = std::move(callBack_)) call();
  }
}

}  // namespace Vavovi::Game::PieceActions
