/*
 * Turns a request into one flight and one landing. OnStart makes an effect, sends it off through
 * the board view and passes a callback built by Landing, which does the work on the board and sets
 * the action finished. That callback owns the action, so the action must be held by a shared
 * pointer before it starts, and it may run inside the curve call when the view cannot fly. An
 * upgrader that finds no piece ends without any flight.
 */
#include "game/pieces/actions/position_actions.h"

#include <string>

#include "game/board/board_effects.h"
#include "game/board/tile_logic.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "game/pieces/rule_counts.h"

namespace Vavovi::Game::PieceActions {

namespace {

// Flight times in seconds. PositionPopper has none here because it flies for the request's
// Duration.
constexpr float kPiecePopperFlight = 0.75f;
constexpr float kPositionActionFlight = 0.4f;
constexpr float kFloaterFlight = 1.0f;
constexpr float kUpgraderFlight = 1.0f;
constexpr std::int32_t kImageSortingOrder = 2;

// A request without an actor key still asks the view for a projectile, with an empty key.
std::shared_ptr<IFlyingEffect> Projectile(DudodBoard& board, const PieceActionRequest& r) {
  const std::string key = r.EffectActorKey.value_or(std::string());
  return board.BoardView()->CreateProjectileAtOriginPosition(key, static_cast<std::int32_t>(r.OriginPosition),
                                                             static_cast<std::int32_t>(r.Side));
}

// The delay lets the effect outlast the landing, which finishes its action without waiting for it.
void Impact(const std::shared_ptr<IFlyingEffect>& effect) {
  if (!effect) return;
  effect->SendMessage("Impact");
  effect->DestroyAfter(2.0f);
}

// The landing holds its action until it lands, as the placement helpers
// hold theirs: a Kill, or the queue dropping the action meanwhile, cancels
// no landing already scheduled. It does nothing once the board is gone.
template <class Action>
std::function<void()> Landing(Action& action, std::function<void(Action&)> land) {
  // The lock comes back empty for an action no shared pointer owns, such as one on the stack, so
  // the mistake shows at the start and not as a null self when the flight ends.
  std::shared_ptr<PieceAction> self = action.weak_from_this().lock();
  if (!self) throw Vessa::InvalidOperationException("a piece action that flies must be owned by a shared pointer");
  // A weak handle on the board's token does not keep it alive, so the callback can tell that the
  // board is gone before it touches it.
  std::weak_ptr<int> alive = action.Board().AreasLifeToken;
  return [self = std::move(self), alive = std::move(alive), land = std::move(land)] {
    if (alive.expired()) return;
    // The downcast holds because self was locked from the very Action passed in.
    land(static_cast<Action&>(*self));
  };
}

}  // namespace

// ---- PiecePopper ----

PiecePopper::PiecePopper(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, PiecePtr piece)
    : PieceAction(board, std::move(request)), piece_(std::move(piece)) {
  // Marked at construction and not only at the start, so finders already refuse the piece while
  // the popper waits in a queue.
  if (piece_) piece_->IsOperating = true;
}

void PiecePopper::OnStart() {
  // Marked again: a popper killed before its start gave the mark up, and
  // a queue still starts it.
  if (piece_) piece_->IsOperating = true;
  auto effect = Projectile(Board(), Request());
  Board().BoardView()->CurveMoveToPiece(effect, piece_, kPiecePopperFlight,
                                        Landing<PiecePopper>(*this, [effect](PiecePopper& self) {
                                          Impact(effect);
                                          // The pop names the piece and not its cell: if the
                                          // target goes during the flight and another piece takes
                                          // the cell, the newcomer is left alone.
                                          DudodBoard& board = self.Board();
                                          const PieceActionRequest& r = self.Request();
                                          board.PopPiece(self.piece_, Model::PopIntent::Normal, r.SiblingMode,
                                                         r.DoCollect, false, true, false);
                                          // The pop's answer is not looked at, so the sound and
                                          // the finish follow either way.
                                          if (board.Effects) board.Effects->PlaySound_Compo();
                                          self.SetFinished(true);
                                        }));
}

// A kill after the start leaves the mark alone, because the scheduled landing still comes.
void PiecePopper::OnKill() {
  // Killed before it flew, with no queue to start it, nothing would ever
  // pop the target, and every finder refuses a piece marked as operated
  // on: the mark goes with the flight that will not come.
  if (!IsStarted() && piece_) piece_->IsOperating = false;
}

// ---- PositionAction ----

PositionAction::PositionAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u,
                               std::int32_t v, std::function<void(Int2)> action)
    : PieceAction(board, std::move(request)), u_(u), v_(v), action_(std::move(action)) {}

void PositionAction::OnStart() {
  auto effect = Board().BoardView()->CreateImageEffectAtOriginPosition(
      static_cast<std::int32_t>(Request().OriginPosition), static_cast<std::int32_t>(Request().Side),
      kImageSortingOrder);
  Board().BoardView()->CurveMoveToUV(effect, u_, v_, kPositionActionFlight,
                                     Landing<PositionAction>(*this, [effect](PositionAction& self) {
                                       // The image goes without delay and gets no Impact message,
                                       // unlike the projectiles.
                                       if (effect) effect->DestroyAfter(0);
                                       if (self.action_) self.action_(Int2{self.u_, self.v_});
                                       self.SetFinished(true);
                                     }));
}

// ---- PositionFloater ----

PositionFloater::PositionFloater(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u,
                                 std::int32_t v)
    : PieceAction(board, std::move(request)), u_(u), v_(v) {}

void PositionFloater::OnStart() {
  auto effect = Projectile(Board(), Request());
  Board().BoardView()->CurveMoveToUV(effect, u_, v_, kFloaterFlight,
                                     Landing<PositionFloater>(*this, [effect](PositionFloater& self) {
                                       Impact(effect);
                                       DudodBoard& board = self.Board();
                                       // The cell is read at the landing, so this concerns the
                                       // piece there by then. No layers, an empty cell or a piece
                                       // without the logic leaves just the effect and the finish.
                                       if (board.HasLayers())
                                         if (DudodPiece* p = board.LayerMain().GetPiece(self.u_, self.v_))
                                           if (auto* floating = p->GetLogic<ISelfFloatingLogic>())
                                             floating->SetSelfFloating();
                                       self.SetFinished(true);
                                     }));
}

// ---- PositionPopper ----

PositionPopper::PositionPopper(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u,
                               std::int32_t v)
    : PieceAction(board, std::move(request)), u_(u), v_(v) {
  // This writes into the request itself, so other holders of the same request see the raised
  // value: 0 or -3 becomes 1.
  if (Request().Power < 1) Request().Power = 1;
}

void PositionPopper::OnStart() {
  auto effect = Projectile(Board(), Request());
  // The focus must be shown before the curve call: a view that cannot fly lands inside that call,
  // and the focus would then be hidden first and shown afterwards for good.
  Board().ShowPieceFocus(u_, v_);
  Board().BoardView()->CurveMoveToUV(effect, u_, v_, Request().Duration,
                                     Landing<PositionPopper>(*this, [effect](PositionPopper& self) {
                                       // Finished is set before the pops, so whatever the pops set
                                       // off already sees this action as done.
                                       self.SetFinished(true);
                                       self.Board().HidePieceFocus(self.u_, self.v_);
                                       Impact(effect);
                                       self.Land();
                                     }));
}

void PositionPopper::Land() {
  DudodBoard& board = Board();
  const PieceActionRequest& r = Request();
  // A power of 64 passes as it is; 65 or 2147483647 gives 64 pops.
  const std::int32_t power = CappedRuleCount("PositionPopper: power", r.Power, MaxPower);
  std::int32_t successes = 0;
  // Every pop is made whatever the previous one answered.
  for (std::int32_t i = 0; i < power; ++i)
    if (board.PopPosition(u_, v_, Model::PopIntent::Normal, r.SiblingMode, r.DoCollect, false, true, r.SkipDefendArea)
            .Success)
      ++successes;
  // With power 3 on a piece that goes at the first pop, successes is 1 and no number appears;
  // three successful pops show 3.
  if (successes > 1) board.BoardView()->CreateReduceHpPop(u_, v_, successes);
  if (board.Effects) board.Effects->PlaySound_Compo();
}

// ---- PositionUpgrader ----

PositionUpgrader::PositionUpgrader(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u,
                                   std::int32_t v)
    : PieceAction(board, std::move(request)), u_(u), v_(v) {}

void PositionUpgrader::OnStart() {
  DudodBoard& board = Board();
  // The piece is chosen at launch and kept by shared pointer, so the landing upgrades this object
  // and not whatever lies in the cell later.
  PiecePtr piece;
  if (board.HasLayers()) {
    piece = board.LayerUp().GetPieceShared(u_, v_);
    if (!piece) piece = board.LayerMain().GetPieceShared(u_, v_);
    if (!piece) piece = board.LayerDown().GetPieceShared(u_, v_);
  }
  // This exit comes before the mark and the effect, so there is nothing to undo.
  if (!piece) {
    SetFinished(true);
    return;
  }
  // The mark must precede the curve call: a landing run inside that call clears it, and a mark set
  // afterwards would stay.
  piece->IsOperating = true;
  auto effect = Projectile(board, Request());
  board.BoardView()->CurveMoveToUV(effect, u_, v_, kUpgraderFlight,
                                   Landing<PositionUpgrader>(*this, [effect, piece](PositionUpgrader& self) {
                                     Impact(effect);
                                     DudodBoard& b = self.Board();
                                     // A piece popped during the flight stays as it went.
                                     if (piece->IsInBoard()) piece->Upgrade(b, self.Request().Power);
                                     if (b.Effects) b.Effects->PlaySound("Game_Garbage");
                                     // Cleared outside the IsInBoard test, so a piece that left
                                     // the board does not keep the mark.
                                     piece->IsOperating = false;
                                     self.SetFinished(true);
                                   }));
}

}  // namespace Vavovi::Game::PieceActions
