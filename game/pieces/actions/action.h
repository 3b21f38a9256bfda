#pragma once
// One timed operation on the board: something flies from an anchor of the
// board view to one or more cells and acts there when it lands. The board's
// queues start and tick actions; the rest runs from callbacks. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_board.h"
#include "game/board/tile_actions.h"
#include "game/pieces/actions/action_request.h"

namespace Vavovi::Game::PieceActions {

// Flights, tweens and delayed calls hold their action strongly until they
// land, so a Kill (or the queue dropping a finished action) cancels nothing
// already scheduled; each landing does nothing once the board is gone. An
// action that flies must be owned by a std::shared_ptr.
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

  // Flights and placements. The anchor is FixedOriginLocalPosition for a
  // FixedPosition origin, else the view's anchor of the request; the
  // placement helpers always take the view's anchor. Their landings hold
  // this action (so an action finished by its first landing still lands
  // its other flights) and do nothing once the board is gone. A sound or
  // key that is empty plays or names nothing.
  Engine::Vector3 GetOriginLocalPosition() const;
  // A new piece of `key` flies from the anchor, after `delay` seconds of
  // scaled time, to the cell on its own layer for `duration`. On landing:
  // finished; a closed cell discards the new piece; otherwise a food there
  // falls away and any other piece pops, the new piece is set, pulsed and
  // handed to OnPiecePlaced. A key naming no piece type:
  // ArgumentException "key". Null (and finished) when no piece could be
  // made or the cell is off the grid.
  PiecePtr PlacePiece(std::int32_t posU, std::int32_t posV, std::string_view key, float duration, float delay,
                      std::string_view soundKey);
  // The same on one random Main piece of the area with no Down piece under
  // it that passes the filter; null when there is none.
  PiecePtr PlacePieceBottom(Model::PieceFindOptions placeOption, PieceFindAdditonalFlags placeFlag,
                            std::string_view key, float duration, float delay, std::string_view soundKey);
  // One random Main piece of the area passing the filter is replaced; none:
  // OnPiecePlaceNoResult and null, the action not finished.
  PiecePtr ReplacePiece(Model::PieceFindOptions placeOption, PieceFindAdditonalFlags placeFlag, std::string_view key,
                        float duration, std::string_view soundStart, std::string_view soundEnd);
  // A null piece: ArgumentNullException "piece"; a key naming no piece
  // type: ArgumentException "key".
  PiecePtr ReplacePiece(const PiecePtr& piece, std::string_view key, float duration, std::string_view soundStart,
                        std::string_view soundEnd);
  // After the request's Delay in unscaled time when it is above 0, else at once.
  void ReplacePiece(const PiecePtr& piece, const PiecePtr& newPiece, float duration, std::string_view soundStart,
                    std::string_view soundEnd);
  // The old piece is marked as operated on; the new one flies onto its view
  // and, when the old piece is still on the board and its cell open, takes
  // its cell on the old piece's layer (OnPiecePlaced); otherwise the new
  // piece is discarded (OnPiecePlaceNoResult). Finished either way.
  void ReplacePieceNoDelay(const PiecePtr& piece, const PiecePtr& newPiece, float duration,
                           std::string_view soundStart, std::string_view soundEnd);

  // For the placers' own flights.
  Engine::Vector3 ViewAnchor() const;
  // This action, for the callbacks that must keep it; InvalidOperation-
  // Exception when nothing shares it.
  std::shared_ptr<PieceAction> Self();
  // Onto the board view, at the view's anchor, at the layer's depth, with
  // the flying render order.
  void Launch(DudodPiece& piece, const BoardLayer& layer);
  // A flight goal that follows the piece's view while it is there.
  static std::function<Engine::Vector3()> FollowView(const PiecePtr& piece);

private:
  // The fixed targets of steps 1 to 4 of the replacement pickers, or none
  // when the counted finder decides (step 5). Cells without a Main piece
  // are dropped.
  std::optional<std::vector<PiecePtr>> FixedReplaceTargets(bool tutorialPos) const;
  void LandPlacement(const PiecePtr& newPiece, Infos::LayerId layerId, std::int32_t u, std::int32_t v);
  void LandReplacement(const PiecePtr& piece, const PiecePtr& newPiece, Infos::LayerId layerId,
                       std::string_view soundEnd);

  DudodBoard* board_;
  std::shared_ptr<PieceActionRequest> request_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace Vavovi::Game::PieceActions
