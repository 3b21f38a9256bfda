#pragma once
// A placeholder in the placer queue: it does nothing and ends only when
// told to (Finish or Kill). While it waits, the board is not idle.
#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

class EmptyPlacer final : public PieceAction {
public:
  using PieceAction::PieceAction;
  void Finish() { SetFinished(true); }
};

}  // namespace Vavovi::Game::PieceActions
