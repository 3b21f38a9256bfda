#pragma once
// The clocks of the placement helpers, on the current engine world: a
// piece view's curved flight (a per-frame updater of its own, counting
// scaled frame time, on a holder object the flights share), a wait on
// scaled time (a tween) and a delayed call on unscaled time. Without a
// world each calls back at once, so a board run without an engine still
// ends its actions. Otherwise every callback runs from the engine's frame,
// never inside the call that scheduled it, except a wait of no time, which
// calls at once.
#include <functional>
#include <memory>

#include "game/board/board_fwd.h"
#include "platform/engine/math.h"

namespace Vavovi::Game::PieceActions {

// Flies the piece's view from where it stands to `goal` (read each frame,
// so it can follow a moving view) with the given curve power. `landed` runs
// on the first frame whose summed scaled time reaches `duration`; the view
// is then at the goal. A view destroyed meanwhile is no longer moved; the
// flight still lands.
void FlyPiece(const std::shared_ptr<DudodPiece>& piece, std::function<Engine::Vector3()> goal, float duration, float curvePower,
              std::function<void()> landed);

// `done` after `seconds` of scaled time (the tween phase of a frame); at
// once when `seconds` is 0 or less.
void WaitScaled(float seconds, std::function<void()> done);
// `done` after `seconds` of unscaled time: the time scale does not stretch it.
void DelayUnscaled(float seconds, std::function<void()> done);

}  // namespace Vavovi::Game::PieceActions
