#include "game/pieces/actions/piece_action.h"

#include <exception>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "game/pieces/actions/piece_action_helper.h"
#include "game/pieces/piece_finder_extensions.h"

namespace Vavovi::Game::PieceActions {

using Model::PieceFindOptions;

PieceAction::PieceAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request)
    : board_(board), request_(std::move(request)) {
  if (!board_) throw Vessa::ArgumentNullException("board");
  if (!request_) throw Vessa::ArgumentNullException("request");
}

void PieceAction::Start() {
  if (started_) return;
  started_ = true;
  try {
    OnStart();
  } catch (...) {
    Vessa::LogsExtensions::LogError(std::current_exception());
    finished_ = true;
  }
}

void PieceAction::Update() {
  if (started_) OnUpdate();
}

void PieceAction::Kill() {
  OnKill();
  finished_ = true;
}

std::optional<Int2> PieceAction::FindPositionByRequest() {
  const PieceActionRequest& r = *request_;
  if (r.FindOption == PieceFindOptions::FixedPosition) return r.FixedPosition;
  DudodBoard& b = *board_;
  return b.FindRandomPosition(
      [&b, &r](Int2 c) { return PieceActionHelper::PieceFindFilter(b, c, r.FindOption, r.AdditionalFlag); },
      r.AreaMode);
}

std::vector<Int2> PieceAction::FindPositionsByRequest() {
  const PieceActionRequest& r = *request_;
  if (r.FindOption == PieceFindOptions::FixedPosition) return {r.FixedPosition};
  if (MultipleRequest && MultipleRequest->Positions) return *MultipleRequest->Positions;
  if (r.Count < 1) return {};
  DudodBoard& b = *board_;
  return PieceFinderExtensions::FindPositions(
      b, r.Count, b.Random(),
      [&b, &r](Int2 c) { return PieceActionHelper::PieceFindFilter(b, c, r.FindOption, r.AdditionalFlag); },
      r.AreaMode);
}

PiecePtr PieceAction::FindPieceByRequest() {
  const PieceActionRequest& r = *request_;
  DudodBoard& b = *board_;
  if (r.FindOption == PieceFindOptions::FixedPosition)
    return b.LayerMain().GetPieceShared(r.FixedPosition.x, r.FixedPosition.y);
  // Always a dish, whatever the request's option says.
  return b.FindMainPieceRandom(
      [&b, &r](const DudodPiece& p) {
        return PieceActionHelper::PieceFindFilter(b, {p.U(), p.V()}, PieceFindOptions::Dish, r.AdditionalFlag);
      },
      r.AreaMode);
}

std::optional<std::vector<PiecePtr>> PieceAction::FixedReplaceTargets(bool tutorialPos) const {
  const PieceActionRequest& r = *request_;
  const BoardLayer& main = board_->LayerMain();
  std::vector<PiecePtr> out;
  auto take = [&](Int2 c) {
    if (PiecePtr p = main.GetPieceShared(c.x, c.y)) out.push_back(std::move(p));
  };
  if (tutorialPos && board_->TutorialLockedDishPosition) {
    take(*board_->TutorialLockedDishPosition);
  } else if (r.FindOption == PieceFindOptions::FixedPosition) {
    take(r.FixedPosition);
  } else if (MultipleRequest && MultipleRequest->Positions) {
    for (Int2 c : *MultipleRequest->Positions) take(c);
  } else if (r.Count < 1) {
    // Nothing, and nothing drawn.
  } else {
    return std::nullopt;
  }
  return out;
}

std::vector<PiecePtr> PieceAction::FindPiecesToReplaceEnergy(Vessa::Helpers::SeededRandom& random,
                                                             bool tutorialPos) {
  if (auto fixed = FixedReplaceTargets(tutorialPos)) return std::move(*fixed);
  const PieceActionRequest& r = *request_;
  return PieceFinderExtensions::FindPiecesToReplaceEnergy(*board_, random, r.Count, r.AreaMode, r.TypeHint);
}

std::vector<PiecePtr> PieceAction::FindPiecesToReplaceEnergy(Vessa::Helpers::SeededRandom& random,
                                                             const PiecePredicate& condition, bool tutorialPos) {
  if (auto fixed = FixedReplaceTargets(tutorialPos)) return std::move(*fixed);
  const PieceActionRequest& r = *request_;
  return PieceFinderExtensions::FindPiecesToReplaceEnergy(*board_, random, r.Count, r.AreaMode, condition,
                                                          r.TypeHint);
}

std::vector<PiecePtr> PieceAction::FindPiecesToReplaceEnergy(Vessa::Helpers::SeededRandom& random,
                                                             const PiecePredicate& condition1,
                                                             const PiecePredicate& condition2, bool tutorialPos) {
  if (auto fixed = FixedReplaceTargets(tutorialPos)) return std::move(*fixed);
  const PieceActionRequest& r = *request_;
  return PieceFinderExtensions::FindPiecesToReplaceEnergy(*board_, random, r.Count, r.AreaMode, condition1,
                                                          condition2, r.TypeHint);
}

std::vector<PiecePtr> PieceAction::FindPiecesToReplaceEnergyDefend(Vessa::Helpers::SeededRandom& random,
                                                                   bool tutorialPos) {
  if (auto fixed = FixedReplaceTargets(tutorialPos)) return std::move(*fixed);
  const PieceActionRequest& r = *request_;
  return PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(*board_, random, r.Count, r.AreaMode, r.TypeHint);
}

}  // namespace Vavovi::Game::PieceActions
