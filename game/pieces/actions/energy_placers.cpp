/*
 * Replaces chosen board pieces by energy pieces, or turns one into a power piece, by flying
 * something to each target and acting on arrival. Bombs, robots and rainbows hand their flights to
 * the shared ReplacePiece and react in OnPiecePlaced; donuts and power pieces run their own
 * flights and landing code. Targets are picked once in OnStart, and a start without a target
 * finishes at once. A target can leave the board during a flight, so the landing code here checks
 * that it is still there before it touches the cell.
 */
#include "game/pieces/actions/energy_placers.h"

#include "client/viewobjects/gui_types.h"
#include "framework/foundation/errors.h"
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
// In seconds, and shared by all flights started in this file.
constexpr float kEnergyFlight = 1.0f;

// A configured piece; a key that names none fails the start.
PiecePtr MakeConfigured(DudodBoard& board, const std::string& key) {
  PiecePtr piece = key.empty() ? nullptr : board.CreatePiece(key);
  if (!piece) throw Vessa::ArgumentException(std::string(Vessa::ErrorMessages::Argument), "key");
  return piece;
}

// The row of a configured key, looked up once for many pieces: null for an
// empty or unknown key, which MakeRow then refuses as MakeConfigured does.
std::shared_ptr<const Infos::PieceInfo> RowOf(const std::string& key) {
  return key.empty() ? nullptr : Infos::PieceInfoManager::Global().GetInfo(key, false);
}

// Ignores null, so a caller can pass on the result of PickPiece without checking it.
void PopReplace(DudodBoard& board, const PiecePtr& piece) {
  if (piece) board.PopPiece(piece, Model::PopIntent::Replace, PopSiblingMode::ByPiece, true, false, true, false);
}

// An intent without a case, such as Any, gives an empty view, which RainbowPlacer::OnStart takes
// as "fire nothing".
std::string_view RainbowMadeEvent(Model::MakeIntent intent) {
  switch (intent) {
    case Model::MakeIntent::Skill: return GuiTypes::RainbowMadeInSkill;
    case Model::MakeIntent::MatchInBoard: return GuiTypes::RainbowMadeInBoard;
    case Model::MakeIntent::MatchInStick: return GuiTypes::RainbowMadeInStick;
    default: return {};
  }
}

}  // namespace

// ---- bombs and robots ----

void BaseEnergyPiecePlacer::OnStart() {
  // The row limit V() < 4 filters only targets picked by count. Cells named by a skill are used as
  // they are, so a bomb aimed at row 6 still lands there.
  DudodBoard& b = Board();
  const PieceActionRequest& r = Request();
  std::vector<PiecePtr> targets =
      FindPiecesToReplaceEnergy(b.Random(), [](const DudodPiece& p) { return p.V() < 4; }, true);
  if (targets.empty()) {
    SetFinished(true);
    return;
  }
  // One key for every target: its row is looked up once, not by text per target.
  const auto row = RowOf(PieceKey);
  for (const PiecePtr& target : targets) {
    // Made before ReplacePiece is called, so a key without a row throws on the first target while
    // no piece is flying yet. Attack and wrap are also set before the flight begins.
    PiecePtr newPiece = Placing::MakeRow(b, row);
    newPiece->Attack = r.Power;
    newPiece->SetWrap(r.WrapType, true);
    ReplacePiece(target, newPiece, kEnergyFlight, SoundStart, SoundPlaced);
  }
}

void BaseEnergyPiecePlacer::OnPiecePlaced(DudodPiece& piece) {
  if (!PlaceEventKey.empty()) QueuePlacedPiece(Board(), piece, PlaceEventKey);
}

namespace {
// shared_from_this needs a piece already owned by a shared_ptr, which holds for one that has just
// been placed on the board.
void DetonateBomb(DudodBoard& board, DudodPiece& piece) {
  board.PopPiece(piece.shared_from_this(), Model::PopIntent::Bomb, PopSiblingMode::ByPiece, true, false, true, false);
}
}  // namespace

BombPlacer::BombPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, bool detonate)
    : BaseEnergyPiecePlacer(board, std::move(request)), Detonate(detonate) {
  PieceKey = Placing::Config().BombPiece;
  PlaceEventKey = GuiTypes::BombPlaced;
  SoundStart = "Game_FlyBy";
  SoundPlaced = "Game_PieceReplace";
}

// The base call comes first and only queues the event; the pop then happens at once. When the
// queue runs, the event therefore names a bomb that has already popped.
void BombPlacer::OnPiecePlaced(DudodPiece& piece) {
  BaseEnergyPiecePlacer::OnPiecePlaced(piece);
  if (Detonate) DetonateBomb(Board(), piece);
}

// SoundPlaced is left empty, so ReplacePiece gets no landing sound to play.
BombGarbagePlacer::BombGarbagePlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, bool detonate)
    : BaseEnergyPiecePlacer(board, std::move(request)), Detonate(detonate) {
  PieceKey = Placing::Config().BombGarbagePiece;
  PlaceEventKey = GuiTypes::GarbageBombPlaced;
  SoundStart = "Game_FlyBy";
}

void BombGarbagePlacer::OnPiecePlaced(DudodPiece& piece) {
  BaseEnergyPiecePlacer::OnPiecePlaced(piece);
  if (Detonate) DetonateBomb(Board(), piece);
}

// PlaceEventKey stays empty, so a landing robot queues no event and leaves LastPlacedPiece as it
// was.
RobotBluePlacer::RobotBluePlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
  PieceKey = Placing::Config().RobotPieceBlue;
  SoundStart = "Game_PieceFly";
  SoundPlaced = "Game_PieceReplace";
}

RobotRedPlacer::RobotRedPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
  PieceKey = Placing::Config().RobotPieceRed;
  SoundStart = "Game_Garbage";
}

// ---- rainbows ----

void RainbowPlacer::OnStart() {
  DudodBoard& b = Board();
  const DudodBoard& cb = b;
  // The first filter is the preferred one and the second accepts any piece. With two rainbows
  // wanted, one free and one locked cell, the free cell is taken first and the locked one fills
  // the count.
  std::vector<PiecePtr> targets = FindPiecesToReplaceEnergy(
      b.Random(), [&cb](const DudodPiece& p) { return !cb.GetIsLocked(p.U(), p.V()); },
      [](const DudodPiece&) { return true; }, true);
  if (targets.empty()) {
    SetFinished(true);
    return;
  }
  PieceActionRequest& r = Request();
  // Overwrites whatever key the request carried. It has to happen before the loop, because the
  // flights started there take their projectile from the request.
  r.EffectActorKey = std::string("EffectActor.DishBonusRainbow");
  for (const PiecePtr& target : targets) {
    PiecePtr rainbow = MakeConfigured(b, Placing::Config().RainbowPiece);
    rainbow->SetWrap(r.WrapType, true);
    ReplacePiece(target, rainbow, kEnergyFlight, "Game_PieceFly", "Game_PieceReplace");
    // Once the game has a result, a rainbow still flies and lands, but it is neither counted nor
    // announced. ReplacePiece has already been called, so `continue` skips only the bookkeeping.
    if (b.GameResult() != GameResults::None) continue;
    ++b.StatsRound.RainbowMade;
    ++b.StatsLevel.RainbowMade;
    const std::string_view event = RainbowMadeEvent(r.Intent);
    if (!event.empty() && b.Effects) b.Effects->DoControllerAction(event, rainbow.get());
  }
}

void RainbowPlacer::OnPiecePlaced(DudodPiece& piece) { QueuePlacedPiece(Board(), piece, GuiTypes::RainbowPlaced); }

// ---- donuts ----

void DonutPlacer::OnStart() {
  DudodBoard& b = Board();
  std::vector<PiecePtr> targets = FindPiecesToReplaceEnergy(b.Random(), true);
  if (targets.empty()) {
    SetFinished(true);
    return;
  }
  // The landing callback keeps `self`, so the placer lives until its last flight is over. `me` is
  // the same object under its own type, needed to reach Land. `alive` expires with the board's
  // token, after which a late landing must touch nothing.
  std::shared_ptr<PieceAction> self = Self();
  DonutPlacer* me = this;
  std::weak_ptr<int> alive = b.AreasLifeToken;
  // Set to the full number before the first flight starts, so that an early landing cannot bring
  // the counter to zero while others are still to be sent.
  flying_ = static_cast<std::int32_t>(targets.size());
  for (const PiecePtr& target : targets) {
    target->IsOperating = true;
    PiecePtr donut = MakeConfigured(b, Placing::Config().DonutPiece);
    donut->SetWrap(Request().WrapType, true);
    Launch(*donut, b.LayerMain());
    if (b.GameResult() == GameResults::None) {
      ++b.StatsRound.DonutMade;
      ++b.StatsLevel.DonutMade;
    }
    Placing::PlaySound(b, "Game_PieceFly");
    FlyPiece(donut, FollowView(target), kEnergyFlight, Placing::kCurvePower, [self, me, alive, target, donut] {
      if (!alive.expired()) me->Land(target, donut);
    });
  }
}

// Counts down before anything else, so a landing whose target is gone, or whose placing throws,
// still counts. With two donuts the counter goes 2, 1, 0, and the second landing finishes the
// placer.
void DonutPlacer::Land(const PiecePtr& target, const PiecePtr& donut) {
  if (--flying_ <= 0) SetFinished(true);
  if (!target->IsInBoard()) {
    donut->Destroy();
    return;
  }
  DudodBoard& b = Board();
  try {
    // Read before the old piece is popped, because the donut takes over its floating state at the
    // end.
    const bool floating = target->IsFloating();
    Placing::PlaySound(b, "Game_PieceReplace");
    // The cell is read at landing and not at the start, so a target that moved during the flight
    // is replaced where it stands now. PickPiece then empties that cell for SetPiece.
    const std::int32_t u = target->U(), v = target->V();
    PopReplace(b, b.LayerMain().PickPiece(u, v));
    b.LayerMain().SetPiece(u, v, donut, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    if (Placing::Config().CreateAttackAreaSkillPlace) b.CreateAttackArea(u, v, Request().OpenAreaMode, false, false);
    Placing::Pulse(donut);
    if (IPieceActionView* view = PieceActionViewOf(b)) view->SetRenderOrderNormal(*donut);
    if (floating) donut->StartFloating();
    QueuePlacedPiece(b, *donut, GuiTypes::DonutPlaced);
  } catch (...) {
    // A landing runs from the engine's frame: nothing may leave it.
    Vessa::LogsExtensions::LogError(std::current_exception());
  }
}

// ---- power pieces ----

void PowerPlacer::OnStart() {
  DudodBoard& b = Board();
  const PieceActionRequest& r = Request();
  // Builds one filter per replacement level. `wanted` is captured by value, since the returned
  // lambda outlives the call.
  auto level = [](Infos::ReplacementLevels wanted) {
    return [wanted](const DudodPiece& p) { return !p.IsOperating && p.Info().ReplacementLevel == wanted; };
  };
  // Each tier is tried only if the one before found nothing, so a Level2 piece wins over any
  // number of Level1 pieces. Pieces already being operated on are passed over in every tier.
  PiecePtr target = b.FindMainPieceRandom(level(Infos::ReplacementLevels::Level3), r.AreaMode);
  if (!target) target = b.FindMainPieceRandom(level(Infos::ReplacementLevels::Level2), r.AreaMode);
  if (!target) target = b.FindMainPieceRandom(level(Infos::ReplacementLevels::Level1), r.AreaMode);
  if (!target && r.TypeHint && !r.TypeHint->empty()) {
    const std::string hint = *r.TypeHint;
    target = b.FindMainPieceRandom([&hint](const DudodPiece& p) { return !p.IsOperating && p.TypeId() == hint; },
                                   r.AreaMode);
  }
  if (!target)
    target = b.FindMainPieceRandom(
        [](const DudodPiece& p) { return !p.IsOperating && p.IsFood() && !p.IsEnergyPiece(); }, r.AreaMode);
  if (!target) {
    SetFinished(true);
    return;
  }
  std::shared_ptr<PieceAction> self = Self();
  // Reserves the target, so that other picks that test IsOperating skip it during the flight.
  target->IsOperating = true;
  const std::string& markerKey = Placing::Config().PowerPieceDummy;
  // The marker is optional, unlike the configured pieces above: an empty key gives null, and the
  // flight and its landing still run without a visible piece.
  PiecePtr marker = markerKey.empty() ? nullptr : b.CreatePiece(markerKey);
  if (marker) {
    if (IPieceActionView* view = PieceActionViewOf(b)) view->SetImageIndex(*marker, 0);
    Launch(*marker, b.LayerMain());
  }
  Placing::PlaySound(b, "Game_PieceFly");
  PowerPlacer* me = this;
  std::weak_ptr<int> alive = b.AreasLifeToken;
  FlyPiece(marker, FollowView(target), kEnergyFlight, Placing::kCurvePower, [self, me, alive, target, marker] {
    if (alive.expired()) return;
    // Finishing and clearing IsOperating come before the board check, so neither depends on the
    // target still being there.
    me->SetFinished(true);
    if (marker) marker->Destroy();
    target->IsOperating = false;
    if (!target->IsInBoard()) return;
    DudodBoard& board = me->Board();
    try {
      Placing::PlaySound(board, "Game_PieceReplace");
      // A food keeps its cell and is changed in place. Another piece is popped and gives way to a
      // new one: the opened egg for a closed egg, a random piece otherwise.
      if (target->IsFood()) {
        target->MakePowerPiece();
        return;
      }
      const std::int32_t u = target->U(), v = target->V();
      // Decided while the target is still on the board, because the next statement picks it up and
      // pops it.
      const bool closedEgg = target->TypeId() == Placing::Config().EggClosedPiece;
      PopReplace(board, board.LayerMain().PickPiece(u, v));
      PiecePtr made = closedEgg ? board.CreatePiece(Placing::Config().EggOpenedPiece)
                                : board.CreateRandomPiece(true, Infos::SpawnLibraryType::Default, {});
      if (!made) {
        Vessa::Logs::LogError("PowerPlacer: no piece to put at " + std::to_string(u) + "," + std::to_string(v));
        return;
      }
      board.LayerMain().SetPiece(u, v, made, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      // The new piece gets its power only if it is a food; another kind is just put down.
      if (made->IsFood()) made->MakePowerPiece();
      Placing::Pulse(made);
    } catch (...) {
      Vessa::LogsExtensions::LogError(std::current_exception());
    }
  });
}

}  // namespace Vavovi::Game::PieceActions
