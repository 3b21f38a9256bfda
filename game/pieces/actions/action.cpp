/*
 * Runs the life cycle that board actions share and the two kinds of flight built on it: placing a
 * new piece on a cell and replacing a piece already there. A subclass picks targets from the
 * request with the finders, then calls PlacePiece or ReplacePiece, which create the piece, move
 * its view to the anchor and schedule the flight. The landing callbacks clear the cell, set the
 * new piece on its layer and finish the action. Callbacks hold the action strongly and the board's
 * AreasLifeToken weakly; they test the token before using board_, a raw pointer that does not keep
 * the board alive.
 */
#include "game/pieces/actions/action.h"

#include <exception>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "game/board/board_effects.h"
#include "game/board/board_layer.h"
#include "game/pieces/actions/action_helper.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game::PieceActions {

using Model::PieceFindOptions;

namespace {

// Handed to both FlyPiece calls below, so placements and replacements travel on the same curve.
constexpr float kCurvePower = 3.0f;
constexpr std::string_view kPlacementDust = "EffectActor.PlacementDust";

// Null covers a piece without a view as well as one whose view is no longer alive; the callers
// then skip the visual step. The pointer is borrowed, so callbacks ask for it again instead of
// keeping it across frames.
IPieceView* LiveView(const DudodPiece& piece) {
  return piece.PieceView && piece.PieceView->IsAlive() ? piece.PieceView.get() : nullptr;
}

void PlaySound(DudodBoard& board, std::string_view sound) {
  if (!sound.empty() && board.Effects) board.Effects->PlaySound(sound);
}

// The null result is turned into an exception here, so an unknown key stops the caller before a
// piece is created or a view is moved.
std::shared_ptr<const Infos::PieceInfo> InfoOfKey(std::string_view key) {
  auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
  if (!info) throw Vessa::ArgumentException(std::string(Vessa::ErrorMessages::Argument), "key");
  return info;
}

// A food leaves its layer and falls away; any other piece is popped.
void ClearCell(DudodBoard& board, BoardLayer& layer, const PiecePtr& old) {
  if (old->IsFood()) {
    // PickPiece takes the food off its layer and hands it over. A null result means there is
    // nothing to drop, so the cell is left as it is.
    PiecePtr picked = layer.PickPiece(old->U(), old->V());
    if (!picked) return;
    // Without Effects no fall can be played; the food has already left its layer, so it is
    // destroyed directly.
    if (board.Effects) board.Effects->GravityPop(*picked);
    else picked->Destroy();
  } else {
    board.PopPiece(old, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
  }
}

// Runs after SetPiece. Launch gave the piece the flying render order, and without the second step
// here a landed piece would keep it.
void Settle(DudodBoard& board, DudodPiece& piece) {
  if (IPieceView* view = LiveView(piece)) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
  if (IPieceActionView* actionView = PieceActionViewOf(board)) actionView->SetRenderOrderNormal(piece);
}

}  // namespace

PieceAction::PieceAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request)
    : board_(board), request_(std::move(request)) {
  if (!board_) throw Vessa::ArgumentNullException("board");
  // The checks read the members, not the parameters: request was moved from in the initializer
  // list and is null by now.
  if (!request_) throw Vessa::ArgumentNullException("request");
}

void PieceAction::Start() {
  if (started_) return;
  // Set before OnStart runs, so a Start call made from inside OnStart returns at once instead of
  // recursing.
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
  // OnKill comes first, so an override still sees the earlier finished state, and a
  // SetFinished(false) made there cannot keep the action alive.
  OnKill();
  finished_ = true;
}

// A fixed position is returned as given: neither the filter nor AreaMode is applied to it and
// nothing is drawn. MultipleRequest plays no part here; only the plural version below reads it.
std::optional<Int2> PieceAction::FindPositionByRequest() {
  const PieceActionRequest& r = *request_;
  if (r.FindOption == PieceFindOptions::FixedPosition) return r.FixedPosition;
  DudodBoard& b = *board_;
  return b.FindRandomPosition(
      [&b, &r](Int2 c) { return PieceActionHelper::PieceFindFilter(b, c, r.FindOption, r.AdditionalFlag); },
      r.AreaMode);
}

// The order decides when several targets are set: a fixed position beats MultipleRequest, which
// beats Count. With three listed positions and a Count of 0 all three are returned, because Count
// neither gates nor trims the list. Without a list, a Count below 1 returns before the board's
// random is touched.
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
  // The fixed cell is read from the Main layer and its piece is not filtered, so the result can be
  // something other than a dish, or null.
  if (r.FindOption == PieceFindOptions::FixedPosition)
    return b.LayerMain().GetPieceShared(r.FixedPosition.x, r.FixedPosition.y);
  // Always a dish, whatever the request's option says.
  return b.FindMainPieceRandom(
      [&b, &r](const DudodPiece& p) {
        return PieceActionHelper::PieceFindFilter(b, {p.U(), p.V()}, PieceFindOptions::Dish, r.AdditionalFlag);
      },
      r.AreaMode);
}

// The two kinds of "nothing" must stay apart. An empty vector means the targets were decided and
// no piece stands there; nullopt means the counted finder has to run. A FixedPosition cell without
// a Main piece therefore gives an empty vector, and no random piece is chosen in its stead.
std::optional<std::vector<PiecePtr>> PieceAction::FixedReplaceTargets(bool tutorialPos) const {
  const PieceActionRequest& r = *request_;
  const BoardLayer& main = board_->LayerMain();
  std::vector<PiecePtr> out;
  auto take = [&](Int2 c) {
    if (PiecePtr p = main.GetPieceShared(c.x, c.y)) out.push_back(std::move(p));
  };
  // The tutorial cell outranks the request's own target, but only for callers that pass
  // tutorialPos. When no cell is locked, the request decides as usual.
  if (tutorialPos && board_->TutorialLockedDishPosition) {
    take(*board_->TutorialLockedDishPosition);
  } else if (r.FindOption == PieceFindOptions::FixedPosition) {
    take(r.FixedPosition);
  } else if (MultipleRequest && MultipleRequest->Positions) {
    out.reserve(MultipleRequest->Positions->size());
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
  // A fixed result returns before random is used, so the caller's seeded sequence advances only
  // when the counted finder runs.
  if (auto fixed = FixedReplaceTargets(tutorialPos)) return std::move(*fixed);
  const PieceActionRequest& r = *request_;
  return PieceFinderExtensions::FindPiecesToReplaceEnergy(*board_, random, r.Count, r.AreaMode, r.TypeHint);
}

std::vector<PiecePtr> PieceAction::FindPiecesToReplaceEnergy(Vessa::Helpers::SeededRandom& random,
                                                             const PiecePredicate& condition, bool tutorialPos) {
  // The condition narrows the counted search only; a fixed target is returned even if the
  // condition would refuse it.
  if (auto fixed = FixedReplaceTargets(tutorialPos)) return std::move(*fixed);
  const PieceActionRequest& r = *request_;
  return PieceFinderExtensions::FindPiecesToReplaceEnergy(*board_, random, r.Count, r.AreaMode, condition,
                                                          r.TypeHint);
}

std::vector<PiecePtr> PieceAction::FindPiecesToReplaceEnergy(Vessa::Helpers::SeededRandom& random,
                                                             const PiecePredicate& condition1,
                                                             const PiecePredicate& condition2, bool tutorialPos) {
  // As above, neither condition is applied to fixed targets; the finder receives both in the
  // caller's order.
  if (auto fixed = FixedReplaceTargets(tutorialPos)) return std::move(*fixed);
  const PieceActionRequest& r = *request_;
  return PieceFinderExtensions::FindPiecesToReplaceEnergy(*board_, random, r.Count, r.AreaMode, condition1,
                                                          condition2, r.TypeHint);
}

std::vector<PiecePtr> PieceAction::FindPiecesToReplaceEnergyDefend(Vessa::Helpers::SeededRandom& random,
                                                                   bool tutorialPos) {
  // Shares the fixed-target step with the other pickers and differs only in the finder that makes
  // the counted choice.
  if (auto fixed = FixedReplaceTargets(tutorialPos)) return std::move(*fixed);
  const PieceActionRequest& r = *request_;
  return PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(*board_, random, r.Count, r.AreaMode, r.TypeHint);
}

Engine::Vector3 PieceAction::GetOriginLocalPosition() const {
  const PieceActionRequest& r = *request_;
  if (r.OriginPosition == OriginPositionTypes::FixedPosition) return r.FixedOriginLocalPosition;
  return ViewAnchor();
}

// Without an action view the anchor is the zero vector, so a flight starts at the origin of its
// parent space instead of failing.
Engine::Vector3 PieceAction::ViewAnchor() const {
  IPieceActionView* view = PieceActionViewOf(*board_);
  return view ? view->GetOriginPosition(request_->OriginPosition, request_->Side) : Engine::Vector3{};
}

std::shared_ptr<PieceAction> PieceAction::Self() {
  // weak_from_this gives an empty pointer when nothing owns the action, which lets the error below
  // state the rule. It is empty during construction too, so a constructor cannot launch a flight.
  std::shared_ptr<PieceAction> self = weak_from_this().lock();
  if (!self) throw Vessa::InvalidOperationException("a piece action that flies must be owned by a shared pointer");
  return self;
}

void PieceAction::Launch(DudodPiece& piece, const BoardLayer& layer) {
  IPieceView* view = LiveView(piece);
  if (!view) return;
  const Engine::Vector3 anchor = ViewAnchor();
  // The parent goes first because the next line sets a local position, which is meant in the space
  // of PieceSpace. Only x and y come from the anchor.
  view->SetParent(board_->BoardView() ? board_->BoardView()->PieceSpace() : nullptr);
  view->SetLocalPosition({anchor.x, anchor.y, layer.PieceZ});
  if (IPieceActionView* actionView = PieceActionViewOf(*board_)) actionView->SetRenderOrderFlying(piece);
}

// The goal is asked for during the flight. While the view lives, each call stores its position;
// once it is gone, the last stored one is returned. If the view moved from (1,2) to (1,1) and then
// vanished, the flight still ends at (1,1). The position sits behind a shared pointer so that
// copies of the function share it. A null piece gives the zero vector.
std::function<Engine::Vector3()> PieceAction::FollowView(const PiecePtr& piece) {
  IPieceView* view = piece ? LiveView(*piece) : nullptr;
  auto last = std::make_shared<Engine::Vector3>(view ? view->GetLocalPosition() : Engine::Vector3{});
  return [piece, last] {
    if (IPieceView* v = piece ? LiveView(*piece) : nullptr) *last = v->GetLocalPosition();
    return *last;
  };
}

// The returned piece is still waiting or in flight. It stands on no layer until LandPlacement
// runs, which may destroy it instead, and the target cell is not reserved in the meantime.
PiecePtr PieceAction::PlacePiece(std::int32_t posU, std::int32_t posV, std::string_view key, float duration,
                                 float delay, std::string_view soundKey) {
  auto info = InfoOfKey(key);
  DudodBoard& b = *board_;
  const Infos::LayerId layerId = info->Layer;
  BoardLayer* layer = b.GetLayer(layerId);
  // The bounds are those of the layer belonging to the new piece's type, because that is where the
  // landing will set it.
  if (!layer || !layer->IsInBoardUV(posU, posV)) {
    Vessa::Logs::LogError("PlacePiece: no cell " + std::to_string(posU) + "," + std::to_string(posV) +
                          " on the layer of " + std::string(key));
    finished_ = true;
    return nullptr;
  }
  PiecePtr newPiece = b.CreatePiece(key);
  if (!newPiece) {
    finished_ = true;
    return nullptr;
  }
  std::shared_ptr<PieceAction> self = Self();
  Launch(*newPiece, *layer);
  PlaySound(b, soundKey);
  // The token is tested twice, after the delay and again at landing, since the board can go away
  // during either wait.
  std::weak_ptr<int> alive = b.AreasLifeToken;
  WaitScaled(delay, [self, alive, newPiece, posU, posV, layerId, duration] {
    if (alive.expired()) return;
    // The layer is looked up again after the delay rather than captured as a raw pointer. The goal
    // is then fixed for the whole flight.
    BoardLayer* l = self->board_->GetLayer(layerId);
    const Engine::Vector3 goal = l ? l->GetPiecePosition(posU, posV) : Engine::Vector3{};
    FlyPiece(newPiece, [goal] { return goal; }, duration, kCurvePower, [self, alive, newPiece, posU, posV, layerId] {
      if (!alive.expired()) self->LandPlacement(newPiece, layerId, posU, posV);
    });
  });
  return newPiece;
}

void PieceAction::LandPlacement(const PiecePtr& newPiece, Infos::LayerId layerId, std::int32_t u, std::int32_t v) {
  // Set first, so the early return and the catch leave a finished action as well. An OnPiecePlaced
  // override may still set it back with SetFinished(false).
  finished_ = true;
  DudodBoard& b = *board_;
  try {
    BoardLayer* layer = b.GetLayer(layerId);
    // A cell can close while the piece is in flight, so the test belongs here. It precedes
    // ClearCell, so a closed cell keeps what it holds.
    if (!layer || b.GetIsAreaClosed(u, v)) {
      newPiece->Destroy();
      return;
    }
    if (PiecePtr old = layer->GetPieceShared(u, v)) ClearCell(b, *layer, old);
    layer->SetPiece(u, v, newPiece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    Settle(b, *newPiece);
    OnPiecePlaced(*newPiece);
  } catch (...) {
    // A landing runs from the engine's frame: nothing may leave it.
    Vessa::LogsExtensions::LogError(std::current_exception());
  }
}

// Null has two sources. No matching Main piece leaves the action unfinished and calls no hook; a
// failure inside PlacePiece finishes it first. The Main piece found here only supplies the cell,
// while the layer comes from the key's type.
PiecePtr PieceAction::PlacePieceBottom(PieceFindOptions placeOption, PieceFindAdditonalFlags placeFlag,
                                       std::string_view key, float duration, float delay, std::string_view soundKey) {
  DudodBoard& b = *board_;
  PiecePtr piece = b.FindMainPieceRandom(
      [&b, placeOption, placeFlag](const DudodPiece& p) {
        return b.LayerDown().GetPiece(p.U(), p.V()) == nullptr &&
               PieceActionHelper::PieceFindFilter(b, {p.U(), p.V()}, placeOption, placeFlag);
      },
      request_->AreaMode);
  if (!piece) return nullptr;
  return PlacePiece(piece->U(), piece->V(), key, duration, delay, soundKey);
}

// The overloads form a chain: this one chooses the old piece, the next creates the new one from
// the key, the third applies the request's Delay, and ReplacePieceNoDelay starts the flight.
PiecePtr PieceAction::ReplacePiece(PieceFindOptions placeOption, PieceFindAdditonalFlags placeFlag,
                                   std::string_view key, float duration, std::string_view soundStart,
                                   std::string_view soundEnd) {
  DudodBoard& b = *board_;
  PiecePtr piece = b.FindMainPieceRandom(
      [&b, placeOption, placeFlag](const DudodPiece& p) {
        return PieceActionHelper::PieceFindFilter(b, {p.U(), p.V()}, placeOption, placeFlag);
      },
      request_->AreaMode);
  if (!piece) {
    OnPiecePlaceNoResult();
    return nullptr;
  }
  return ReplacePiece(piece, key, duration, soundStart, soundEnd);
}

PiecePtr PieceAction::ReplacePiece(const PiecePtr& piece, std::string_view key, float duration,
                                   std::string_view soundStart, std::string_view soundEnd) {
  if (!piece) throw Vessa::ArgumentNullException("piece");
  // Called for its check alone: an unknown key throws here, before CreatePiece runs.
  InfoOfKey(key);
  PiecePtr newPiece = board_->CreatePiece(key);
  if (!newPiece) {
    finished_ = true;
    return nullptr;
  }
  ReplacePiece(piece, newPiece, duration, soundStart, soundEnd);
  return newPiece;
}

void PieceAction::ReplacePiece(const PiecePtr& piece, const PiecePtr& newPiece, float duration,
                               std::string_view soundStart, std::string_view soundEnd) {
  if (request_->Delay <= 0) {
    ReplacePieceNoDelay(piece, newPiece, duration, soundStart, soundEnd);
    return;
  }
  std::shared_ptr<PieceAction> self = Self();
  std::weak_ptr<int> alive = board_->AreasLifeToken;
  // The sound keys are copied into strings, because the text behind a string_view may be gone when
  // the delay ends.
  DelayUnscaled(request_->Delay, [self, alive, piece, newPiece, duration, start = std::string(soundStart),
                                  end = std::string(soundEnd)] {
    if (alive.expired()) return;
    // There is no caller left to receive an error from a delayed call, so it is logged and the
    // action finished. The path without delay lets the same errors through to its caller.
    try {
      self->ReplacePieceNoDelay(piece, newPiece, duration, start, end);
    } catch (...) {
      Vessa::LogsExtensions::LogError(std::current_exception());
      self->finished_ = true;
    }
  });
}

void PieceAction::ReplacePieceNoDelay(const PiecePtr& piece, const PiecePtr& newPiece, float duration,
                                      std::string_view soundStart, std::string_view soundEnd) {
  if (!piece) throw Vessa::ArgumentNullException("piece");
  if (!newPiece) throw Vessa::ArgumentNullException("newPiece");
  DudodBoard& b = *board_;
  std::shared_ptr<PieceAction> self = Self();
  // Marked before the flight so that searches which skip operating pieces, such as the one in
  // CreatePopperDish, do not choose this piece again while its replacement is under way.
  piece->IsOperating = true;
  // Read now and carried to the landing, which needs the layer even if the old piece has left the
  // board by then.
  const Infos::LayerId layerId = piece->Layer();
  if (BoardLayer* layer = b.GetLayer(layerId)) Launch(*newPiece, *layer);
  PlaySound(b, soundStart);
  std::shared_ptr<IFlyingEffect> effect;
  IPieceActionView* actionView = PieceActionViewOf(b);
  const std::string effectKey = request_->EffectActorKey.value_or(std::string());
  if (actionView && !effectKey.empty()) {
    // The projectile is optional: a null result is skipped here and again at landing, and the
    // piece flies without it.
    effect = actionView->StartAsProjectile(effectKey);
    if (effect) actionView->AttachEffect(*effect, *newPiece);
  }
  // The action, the token and the effect are moved in: each flight then
  // counts its references once.
  FlyPiece(newPiece, FollowView(piece), duration, kCurvePower,
           [self = std::move(self), alive = std::weak_ptr<int>(b.AreasLifeToken), piece, newPiece, layerId,
            effect = std::move(effect), end = std::string(soundEnd)] {
             if (alive.expired()) return;
             if (effect) {
               effect->SendMessage("Impact");
               // Removal is delayed, which leaves time for whatever the Impact message sets off.
               effect->DestroyAfter(2.0f);
             }
             self->LandReplacement(piece, newPiece, layerId, end);
           });
}

void PieceAction::LandReplacement(const PiecePtr& piece, const PiecePtr& newPiece, Infos::LayerId layerId,
                                  std::string_view soundEnd) {
  DudodBoard& b = *board_;
  try {
    PlaySound(b, soundEnd);
    BoardLayer* layer = b.GetLayer(layerId);
    // The new piece takes over the old piece's layer, unlike PlacePiece, which chooses the layer
    // from the new type. The two must therefore agree.
    if (layer && newPiece->Info().Layer != layerId) {
      // The board keeps each piece on its own type's layer; popping the old
      // piece first would leave its cell empty.
      Vessa::Logs::LogError("ReplacePiece: " + newPiece->TypeId() + " cannot stand on the layer of " +
                            piece->TypeId());
      // The old piece stays in its cell, so its mark is taken off; otherwise searches would go on
      // skipping it.
      piece->IsOperating = false;
      // A null layer sends control past the next block to the discard path at the end.
      layer = nullptr;
    }
    if (layer && piece->IsInBoard()) {
      // The cell is read at landing, since the old piece may have moved during the flight, and
      // before ClearCell takes that piece away.
      const std::int32_t u = piece->U(), v = piece->V();
      ClearCell(b, *layer, piece);
      if (IPieceView* view = LiveView(*newPiece)) view->StartEffectActor(kPlacementDust);
      if (!b.GetIsAreaClosed(u, v)) {
        layer->SetPiece(u, v, newPiece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
        Settle(b, *newPiece);
        OnPiecePlaced(*newPiece);
        finished_ = true;
        return;
      }
    }
    // Reached when the layer is missing or does not match, when the old piece has left the board,
    // or when its cell is closed.
    newPiece->Destroy();
    OnPiecePlaceNoResult();
  } catch (...) {
    Vessa::LogsExtensions::LogError(std::current_exception());
  }
  finished_ = true;
}

}  // namespace Vavovi::Game::PieceActions
