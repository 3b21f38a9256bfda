/*
 * Settles one target cell when the action starts, a listed position before a searched one, and
 * hands it to PlacePiece.
 */
#include "game/pieces/actions/placer.h"

#include <string>

namespace Vavovi::Game::PieceActions {

PiecePlacer::PiecePlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request)
    : PieceAction(board, std::move(request)) {}

void PiecePlacer::OnStart() {
  std::optional<Int2> target;
  if (MultipleRequest && MultipleRequest->Positions && !MultipleRequest->Positions->empty())
    target = MultipleRequest->Positions->front();
  else
    target = FindPositionByRequest();
  if (!target) {
    SetFinished(true);
    return;
  }
  const PieceActionRequest& r = Request();
  // Only a false answer ends the action here; after a true one the finishing is left to
  // PlacePiece.
  if (!PlacePiece(target->x, target->y, r.TypeHint.value_or(std::string()), r.Duration, r.Delay,
                  r.Sound.value_or(std::string())))
    SetFinished(true);
}

}  // namespace Vavovi::Game::PieceActions
