#pragma once
// The cell filter that gives the target options and flags of a request
// their meaning. It changes nothing and draws nothing.
#include "game/board/dudod_board.h"
#include "game/tiles/actions/action_request.h"

namespace Vavovi::Game::PieceActions {

struct PieceActionHelper {
  // False for a cell whose Main piece is being operated on, whatever the
  // option; Defender, FixedPosition and unknown options never pass (a fixed
  // position is resolved before the filter is used).
  static bool PieceFindFilter(const DudodBoard& board, Int2 pos, Model::PieceFindOptions placeOption,
                              PieceFindAdditonalFlags placeFlag);
};

}  // namespace Vavovi::Game::PieceActions
