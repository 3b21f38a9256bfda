#pragma once
// What the board's popper and placer queues hold: timed piece actions built
// above the board (game/pieces). The board only starts, ticks and drops
// them; everything else an action does runs from its own callbacks.
#include <cstdint>

#include "game/board/origin_position_types.h"

namespace Vavovi::Game {

namespace PieceActions {

// One entry of a queue. Start runs once (a second call does nothing);
// Update is called once per pass after the start; a finished entry is
// dropped by the queue's next pass.
class PieceActionItem {
public:
  virtual ~PieceActionItem() = default;
  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual bool IsStarted() const = 0;
  virtual bool IsFinished() const = 0;
};

}  // namespace PieceActions
}  // namespace Vavovi::Game
