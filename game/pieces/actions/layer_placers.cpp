/*
 * Picks targets on the board, flies a piece's view to each and changes the board only when that
 * flight lands. Each OnStart chooses its targets or cells, finishing at once if there are none,
 * and hands FlyPiece a callback that does the rest. The callbacks hold a shared pointer to the
 * action, so the raw pointer beside it stays valid, and a weak copy of the board's life token,
 * which they test before touching the action or the board. The light source and the covers count
 * their flights down and finish on the last one.
 */
#include "game/pieces/actions/layer_placers.h"

#include "client/viewobjects/gui_types.h"
#include "framework/foundation/logs.h"
#include "game/board/board_effects.h"
#include "game/board/board_layer.h"
#include "game/pieces/actions/obstacle_placers.h"
#include "game/pieces/actions/action_helper.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game::PieceActions {

namespace {

using Functions::GuiTypes;
using Infos::PieceWrapType;
// Seconds of scaled time for the light and cover flights; the freeze flies for its request's
// Duration instead. With frames of 0.25 s a flight lands on the fourth.
constexpr float kFlight = 1.0f;

PiecePtr MakeKey(DudodBoard& board, const std::string& key) {
  return Placing::MakeRow(board, Infos::PieceInfoManager::Global().GetInfo(key, false));
}

// Disposes of a piece already taken off its layer. With effects the pop takes charge of the piece,
// so it is not destroyed here as well; a board without effects destroys it directly. Null is
// accepted.
void FallAway(DudodBoard& board, const PiecePtr& piece) {
  if (!piece) return;
  if (board.Effects) board.Effects->GravityPop(*piece);
  else piece->Destroy();
}

}  // namespace

// ---- FreezePlacer ----

void FreezePlacer::OnStart() {
  DudodBoard& b = Board();
  const PieceActionRequest& r = Request();
  // Made before the search, so the exit without a target has to destroy it again.
  PiecePtr ice = MakeKey(b, Placing::Config().GetIceKey(1));
  PiecePtr target = b.FindMainPieceRandom(
      [&b, &r](const DudodPiece& p) {
        // The request's own find option applies too; the wrap test comes on top, so a piece that
        // already wears a wrap is not chosen.
        return PieceActionHelper::PieceFindFilter(b, {p.U(), p.V()}, r.FindOption, PieceFindAdditonalFlags::NotEnergy) &&
               p.WrapType() == PieceWrapType::None;
      },
      r.AreaMode);
  if (!target) {
    ice->Destroy();
    SetFinished(true);
    return;
  }
  std::shared_ptr<PieceAction> self = Self();
  Launch(*ice, b.LayerMain());
  Placing::PlaySound(b, "Game_Garbage");
  std::weak_ptr<int> alive = b.AreasLifeToken;
  FreezePlacer* me = this;
  const float duration = r.Duration;
  // Duration is copied out beforehand, so the callbacks need nothing from the request. The token
  // is tested twice, after the wait and again on landing, because the board's areas may go during
  // either.
  WaitScaled(r.Delay, [self, me, alive, ice, target, duration] {
    if (alive.expired()) return;
    FlyPiece(ice, FollowView(target), duration, Placing::kCurvePower, [self, me, alive, ice, target] {
      if (alive.expired()) return;
      // Finishing comes before the check on the target, so the action ends even when the piece
      // left the board during the flight; only the wrap is skipped then.
      me->SetFinished(true);
      ice->Destroy();
      if (!target->IsInBoard()) return;
      target->SetWrap(PieceWrapType::Ice, true);
      Placing::Pulse(target);
    });
  });
}

// ---- LightSourcePlacer ----

void LightSourcePlacer::OnStart() {
  DudodBoard& b = Board();
  std::vector<PiecePtr> targets = FindPiecesToReplaceEnergy(
      b.Random(), [](const DudodPiece& p) { return p.WrapType() == PieceWrapType::None && p.IsFood(); }, true);
  if (targets.empty()) {
    SetFinished(true);
    return;
  }
  std::shared_ptr<PieceAction> self = Self();
  LightSourcePlacer* me = this;
  std::weak_ptr<int> alive = b.AreasLifeToken;
  const Engine::Vector3 origin = GetOriginLocalPosition();
  // Set to the full number before the first flight is sent: without a world FlyPiece lands inside
  // the call, and a count raised per flight would reach zero after the first. Three targets go 3,
  // 2, 1, 0 and finish once.
  flying_ = static_cast<std::int32_t>(targets.size());
  for (const PiecePtr& target : targets) {
    // Marks the target as busy while its light is in the air; Land clears the mark if the piece is
    // still on the board.
    target->IsOperating = true;
    PiecePtr light = MakeKey(b, Placing::Config().LightSourcePiece);
    // The flight reads its start from the view's local position when it is created, so parent and
    // position must be set before FlyPiece. A light without a live view still lands.
    if (IPieceView* view = Placing::LiveView(light)) {
      view->SetParent(b.BoardView() ? b.BoardView()->PieceSpace() : nullptr);
      view->SetLocalPosition({origin.x, origin.y, b.LayerMain().PieceZ});
    }
    if (IPieceActionView* view = PieceActionViewOf(b)) view->SetRenderOrderFlying(*light);
    FlyPiece(light, FollowView(target), kFlight, Placing::kCurvePower, [self, me, alive, target, light] {
      if (!alive.expired()) me->Land(target, light);
    });
  }
}

void LightSourcePlacer::Land(const PiecePtr& target, const PiecePtr& light) {
  // Counted before anything can return or throw, so a target that has left the board cannot keep
  // the action open.
  if (--flying_ <= 0) SetFinished(true);
  if (!target->IsInBoard()) {
    light->Destroy();
    return;
  }
  DudodBoard& b = Board();
  try {
    target->IsOperating = false;
    const std::int32_t u = target->U(), v = target->V();
    if (Placing::Config().CreateAttackAreaSkillPlace) b.CreateAttackArea(u, v, Request().OpenAreaMode, false, false);
    // The order decides: a dark food loses its wrap and is not lit, and a food that absorbs light
    // pops before the food branch is reached. A target matching none of the three stays as it is
    // but is still queued as placed.
    if (target->WrapType() == PieceWrapType::Dark) {
      Placing::PlaySound(b, "Game_ClearDark");
      if (IPieceActionView* view = PieceActionViewOf(b)) view->GarbageEffect(*target);
      target->SetWrap(PieceWrapType::None, true);
    } else if (target->Info().AbsorbLightSource) {
      Placing::PlaySound(b, "Game_ClearDark");
      b.PopPiece(target, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
    } else if (target->Info().IsFood) {
      Placing::PlaySound(b, "Game_PieceReplace");
      target->SetWrap(PieceWrapType::Light, true);
      Placing::Pulse(target);
    }
    light->Destroy();
    QueuePlacedPiece(b, *target, {});
  } catch (...) {
    // A landing runs from the engine's frame: nothing may leave it.
    Vessa::LogsExtensions::LogError(std::current_exception());
  }
}

// ---- LayerUpPlacer ----

LayerUpPlacer::LayerUpPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request)
    : PieceAction(board, std::move(request)) {
  // Written into the shared request, so the caller's copy of the pointer sees the flag as well. It
  // must be there before OnStart searches for cells.
  Request().AdditionalFlag = PieceFindAdditonalFlags::LayerUpEmpty;
}

void LayerUpPlacer::OnStart() {
  DudodBoard& b = Board();
  std::vector<Int2> cells = FindPositionsByRequest();
  if (cells.empty()) {
    SetFinished(true);
    return;
  }
  std::shared_ptr<PieceAction> self = Self();
  LayerUpPlacer* me = this;
  std::weak_ptr<int> alive = b.AreasLifeToken;
  flying_ = static_cast<std::int32_t>(cells.size());
  const float delay = Request().Delay;
  // One power for the whole request, so one key, and one row, for every
  // cover: the row is looked up once, not by text per cover.
  const auto row = Infos::PieceInfoManager::Global().GetInfo(GetPieceKey(), false);
  for (Int2 cell : cells) {
    PiecePtr cover = Placing::MakeRow(b, row);
    Launch(*cover, b.LayerUp());
    Placing::PlaySound(b, "Game_Garbage");
    // Without a delay the wait would send the flight off at once; it is
    // sent directly, with no callback (and no counted copies of the placer,
    // the token and the cover) made for nothing per cover.
    if (delay <= 0) SendCover(self, alive, cover, cell);
    else WaitScaled(delay, [self, me, alive, cover, cell] { me->SendCover(self, alive, cover, cell); });
  }
}

void LayerUpPlacer::SendCover(const std::shared_ptr<PieceAction>& self, const std::weak_ptr<int>& alive,
                              const PiecePtr& cover, Int2 cell) {
  // Reached either straight from OnStart or after the delay, when the token may have expired; the
  // board is not asked for anything before this test.
  if (alive.expired()) return;
  LayerUpPlacer* me = this;
  // Read once at sending: a cell does not move as a piece may, so the goal is a fixed point and
  // not a followed view.
  const Engine::Vector3 goal = Board().LayerUp().GetPiecePosition(cell.x, cell.y);
  FlyPiece(cover, [goal] { return goal; }, kFlight, Placing::kCurvePower, [self, me, alive, cover, cell] {
    if (!alive.expired()) me->Land(cover, cell);
  });
}

void LayerUpPlacer::Land(const PiecePtr& cover, Int2 cell) {
  DudodBoard& b = Board();
  try {
    BoardLayer& up = b.LayerUp();
    // The bounds test comes first and guards the lookup of the old piece. A lock of StackNum 2
    // refuses Power 1, since 2 > 1, but gives way to Power 2; an equal power is enough.
    bool refused = !up.IsInBoardUV(cell.x, cell.y);
    if (!refused) {
      if (PiecePtr old = up.GetPieceShared(cell.x, cell.y)) {
        if (old->IsLock() && old->Info().StackNum > Request().Power) refused = true;
        else FallAway(b, up.PickPiece(cell.x, cell.y));
      }
    }
    if (!refused && !b.GetIsAreaClosed(cell.x, cell.y)) {
      // The old piece has been picked off by now, so the cover enters an empty cell. A refused
      // cover, or one whose area is closed by landing time, is destroyed instead.
      up.SetPiece(cell.x, cell.y, cover, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      Placing::Pulse(cover);
      if (IPieceActionView* view = PieceActionViewOf(b)) view->SetRenderOrderNormal(*cover);
      b.RemoveAttackArea(cell.x, cell.y, Request().OpenAreaMode);
      QueuePlacedPiece(b, *cover, GuiTypes::LockPlaced);
    } else {
      cover->Destroy();
    }
  } catch (...) {
    Vessa::LogsExtensions::LogError(std::current_exception());
  }
  // Outside the try, so a refused cover or a landing that threw still counts and the action can
  // finish.
  if (--flying_ < 1) SetFinished(true);
}

std::string LockPlacer::GetPieceKey() const { return Placing::Config().GetLockKey(Request().Power); }
std::string VinePlacer::GetPieceKey() const { return Placing::Config().GetVineKey(Request().Power); }

}  // namespace Vavovi::Game::PieceActions
