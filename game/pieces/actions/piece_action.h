#pragma once
// One timed operation on the board: something flies from an anchor of the
// board view to one or more cells and acts there when it lands. The board's
// queues start and tick actions; the rest runs from callbacks. Main thread
// only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_board.h"
#include "game/board/piece_actions.h"
#include "game/pieces/actions/piece_action_request.h"

namespace Vavovi::Game::PieceActions {

// Flights and delayed calls hold an action weakly: one made with
// std::make_shared lands only while something (its queue) still owns it.
class PieceAction : public PieceActionItem, public std::enable_shared_from_this<PieceAction> {
public:
  static constexpr float DefaultDishPlaceDuration = 1.0f;

  // A null board: ArgumentNullException "board"; else a null request:
  // ArgumentNullException "request". The board owns its queues and so
  // outlives every action in them; an action kept elsewhere must not be
  // started after its board is gone.
  PieceAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request);
  PieceAction(const PieceAction&) = delete;
  PieceAction& operator=(const PieceAction&) = delete;

  // Sets IsStarted, then runs OnStart once. An error thrown by OnStart is
  // one error line and a finished action; it never reaches the caller, and
  // the start is never retried.
  void Start() override;
  // OnUpdate once started; it does not look at IsFinished.
  void Update() override;
  // OnKill, then finished. Cancels nothing already scheduled; the queue
  // drops the action on its next pass.
  void Kill();

  bool IsStarted() const override { return started_; }
  bool IsFinished() const override { return finished_; }
  DudodBoard& Board() const { return *board_; }
  PieceActionRequest& Request() const { return *request_; }
  // Fixed targets; set by a creator after construction.
  std::shared_ptr<MultiplePieceActionRequest> MultipleRequest;

protected:
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnKill() {}
  virtual void OnPiecePlaced(DudodPiece&) {}
  virtual void OnPiecePlaceNoResult() {}
  void SetFinished(bool value) { finished_ = value; }

  // Target selection, in the request's order of precedence. Only the
  // counted searches draw, from the board's random or the one passed in.
  std::optional<Int2> FindPositionByRequest();
  std::vector<Int2> FindPositionsByRequest();
  PiecePtr FindPieceByRequest();
  std::vector<PiecePtr> FindPiecesToReplaceEnergy(Vessa::Helpers::SeededRandom& random, bool tutorialPos);
  std::vector<PiecePtr> FindPiecesToReplaceEnergy(Vessa::Helpers::SeededRandom& random,
                                                  const PiecePredicate& condition, bool tutorialPos);
  std::vector<PiecePtr> FindPiecesToReplaceEnergy(Vessa::Helpers::SeededRandom& random,
                                                  const PiecePredicate& condition1,
                                                  const PiecePredicate& condition2, bool tutorialPos);
  std::vector<PiecePtr> FindPiecesToReplaceEnergyDefend(Vessa::Helpers::SeededRandom& random, bool tutorialPos);

private:
  // The fixed targets of steps 1 to 4 of the replacement pickers, or none
  // when the counted finder decides (step 5). Cells without a Main piece
  // are dropped.
  std::optional<std::vector<PiecePtr>> FixedReplaceTargets(bool tutorialPos) const;

  DudodBoard* board_;
  std::shared_ptr<PieceActionRequest> request_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace Vavovi::Game::PieceActions
