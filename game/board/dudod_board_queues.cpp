#include <algorithm>

#include "framework/foundation/errors.h"
#include "game/board/dudod_board.h"
#include "game/board/tile_actions.h"

namespace Vavovi::Game {

void DudodBoard::AddAction(ActionQueue& queue, std::shared_ptr<PieceActions::PieceActionItem> action,
                           bool autoStart, const char* paramName) {
  if (!action) throw Vessa::ArgumentNullException(paramName);
  if (std::find(queue.begin(), queue.end(), action) != queue.end()) return;
  queue.push_back(action);
  // The local copy keeps the action alive even if its start empties the
  // queue by some other road.
  if (autoStart) action->Start();
}

void DudodBoard::AddPopper(std::shared_ptr<PieceActions::PieceActionItem> popper, bool autoStart) {
  AddAction(poppers_, std::move(popper), autoStart, "popper");
}

void DudodBoard::AddPlacer(std::shared_ptr<PieceActions::PieceActionItem> placer, bool autoStart) {
  AddAction(placers_, std::move(placer), autoStart, "placer");
}

bool DudodBoard::RunPass(ActionQueue& queue, bool& running) {
  if (running || queue.empty()) return false;
  running = true;
  // An action may end the game and take the board with it (a result dialog
  // leaving the battle, a script restarting the scene): the queue and the
  // flag are then gone, and nothing of the board may be touched again.
  const std::weak_ptr<int> alive = lifeToken_;
  struct Reset {
    const std::weak_ptr<int>& alive;
    bool& flag;
    ~Reset() {
      if (!alive.expired()) flag = false;
    }
  } reset{alive, running};
  bool removed = false;
  // Only the pass removes entries and appends go to the end, so index i
  // still names the entry it named when the pass began, unless an action
  // emptied the queue by another road (a reset): the entry is checked.
  for (std::size_t i = queue.size(); i-- > 0;) {
    if (i >= queue.size()) continue;
    const std::shared_ptr<PieceActions::PieceActionItem> action = queue[i];
    if (!action->IsStarted()) action->Start();
    if (alive.expired()) return false;
    action->Update();
    if (alive.expired()) return false;
    if (action->IsFinished() && i < queue.size() && queue[i] == action) {
      queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  return removed && queue.empty();
}

bool DudodBoard::UpdatePoppers() { return RunPass(poppers_, poppersRunning_); }

bool DudodBoard::UpdatePlacers() { return RunPass(placers_, placersRunning_); }

}  // namespace Vavovi::Game
