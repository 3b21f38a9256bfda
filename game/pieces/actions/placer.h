#pragma once
// One new piece of the request's TypeHint flies to one cell and is set there.
#include <memory>

#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

class PiecePlacer final : public PieceAction {
public:
  PiecePlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request);

protected:
  // The first fixed cell of MultipleRequest (the others are not used), else
  // FindPositionByRequest; then PlacePiece with TypeHint, Duration, Delay
  // and Sound. No cell, or no piece made: finished at once.
  void OnStart() override;
};

}  // namespace Vavovi::Game::PieceActions
