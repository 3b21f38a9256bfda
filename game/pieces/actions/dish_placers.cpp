/*
 * Sends dish markers or new pieces flying to cells of the Main layer and applies the dish change
 * when each flight lands. Every action follows the same path: OnStart picks and checks its target,
 * sets IsOperating on it and hands FlyPiece a callback, and the board change happens in that
 * callback. Callbacks hold a shared pointer to their own action and a weak copy of the board's
 * AreasLifeToken, and do nothing once the token has expired. An action with nothing to do calls
 * SetFinished at once; otherwise the landing does it. Errors thrown while a landing changes the
 * board are caught and logged there.
 */
#include "game/pieces/actions/dish_placers.h"

#include "client/viewobjects/gui_types.h"
#include "framework/foundation/logs.h"
#include "game/board/board_effects.h"
#include "game/board/board_layer.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/actions/action_helper.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game::PieceActions {

namespace {

using Functions::GuiTypes;
using Infos::DishTypes;
// Passed to FlyPiece as the flight time: this one for DishPlacer, the next for CrossDishAction.
// DishReplacer takes its time from the request instead.
constexpr float kDishFlight = 1.0f;
constexpr float kMarkerFlight = 0.75f;
using Placing::Config;
using Placing::kCurvePower;
using Placing::LiveView;
using Placing::PlaySound;
using Placing::Pulse;

// Takes a pointer to member so that one helper can test whichever flag the caller names. With no
// current ability the answer is false.
bool AbilityOn(bool GamePlayAbility::*flag) {
  const auto& ability = GamePlays::Ability();
  return ability && (*ability).*flag;
}

// Accepts null, because RideOn may have produced no effect. The effect is not destroyed with the
// message but after a delay of 2.0.
void Impact(const std::shared_ptr<IFlyingEffect>& effect) {
  if (!effect) return;
  effect->SendMessage("Impact");
  effect->DestroyAfter(2.0f);
}

// The projectile riding on a dish's marker or new piece.
std::string DishBonusKey(DishTypes dishType, Model::PlayerSides side, const Infos::PieceInfo* changeInfo) {
  // For the other side only the incoming piece matters: a boss gets its own projectile, and
  // anything else, including a null changeInfo, gets the garbage one. The dish type is not looked
  // at.
  if (side != Model::PlayerSides::MySide)
    return changeInfo && changeInfo->IsBoss ? "EffectActor.DishBoss" : "EffectActor.DishGarbage";
  return dishType == DishTypes::Cross || dishType == DishTypes::Around ? "EffectActor.DishBonusCross"
                                                                       : "EffectActor.DishBonusLine";
}

// Returns null when the board has no action view or the key is empty. A null piece still starts
// the effect but leaves it unattached, which is the case when Marker made nothing.
std::shared_ptr<IFlyingEffect> RideOn(DudodBoard& board, const std::string& key, const PiecePtr& piece) {
  IPieceActionView* view = PieceActionViewOf(board);
  if (!view || key.empty()) return nullptr;
  auto effect = view->StartAsProjectile(key);
  if (effect && piece) view->AttachEffect(*effect, *piece);
  return effect;
}

void PopReplace(DudodBoard& board, const PiecePtr& piece) {
  board.PopPiece(piece, Model::PopIntent::Replace, PopSiblingMode::ByPiece, true, false, true, false);
}

// The new piece takes the Main cell at once; a piece that cannot be made
// leaves the cell empty with one error line.
PiecePtr PutMain(DudodBoard& board, std::int32_t u, std::int32_t v, PiecePtr piece, std::string_view what) {
  if (!piece) {
    Vessa::Logs::LogError("DishPlacer: no piece for " + std::string(what) + " at " + std::to_string(u) + "," +
                          std::to_string(v));
    return nullptr;
  }
  board.LayerMain().SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  return piece;
}

// Obstacles and bosses close the attack area; anything else opens it when
// skills may place areas.
void AreaRule(DudodBoard& board, const DudodPiece& piece, std::int32_t u, std::int32_t v,
              Model::SkillOpenAreaMode mode) {
  // An obstacle or boss closes the area whatever the config says; the CreateAttackAreaSkillPlace
  // switch governs opening only.
  if (piece.IsObstacle() || piece.IsBoss()) board.RemoveAttackArea(u, v, mode);
  else if (Config().CreateAttackAreaSkillPlace) board.CreateAttackArea(u, v, mode, false, false);
}

// An intent outside the three listed gives an empty view, which Land reads as "send no controller
// action".
std::string_view MadeEvent(Model::MakeIntent intent) {
  switch (intent) {
    case Model::MakeIntent::Skill: return GuiTypes::DishMadeInSkill;
    case Model::MakeIntent::MatchInBoard: return GuiTypes::DishMadeInBoard;
    case Model::MakeIntent::MatchInStick: return GuiTypes::DishMadeInStick;
    default: return {};
  }
}

// A marker of the configured dummy piece, launched at the anchor; null when
// none is configured (the flight still counts its time).
PiecePtr Marker(DudodBoard& board, DishTypes dishType) {
  const std::string& key = Config().PowerPieceDummy;
  PiecePtr marker = key.empty() ? nullptr : board.CreatePiece(key);
  // Image 1 is shown for Cross and image 0 for every other dish type, Around included.
  if (marker)
    if (IPieceActionView* view = PieceActionViewOf(board))
      view->SetImageIndex(*marker, dishType == DishTypes::Cross ? 1 : 0);
  return marker;
}

}  // namespace

// ---- DishPlacer ----

DishPlacer::DishPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, NullableKey changeType)
    : PieceAction(board, std::move(request)), changeType_(std::move(changeType)) {
  // An empty key becomes no key, so later code only has to test whether changeType_ is set and
  // never creates a piece from an empty name.
  if (changeType_ && changeType_->empty()) changeType_.reset();
}

// Launches one flight per target found, with separate searches for the player's own side and for
// the defending side. No targets means the action finishes without a flight.
void DishPlacer::OnStart() {
  DudodBoard& b = Board();
  const PieceActionRequest& r = Request();
  const bool mySide = r.Side == Model::PlayerSides::MySide;
  std::vector<PiecePtr> targets =
      mySide ? FindPiecesToReplaceEnergy(b.Random(), true) : FindPiecesToReplaceEnergyDefend(b.Random(), true);
  if (targets.empty()) {
    SetFinished(true);
    return;
  }
  std::shared_ptr<PieceAction> self = Self();
  auto* me = this;
  // Set to the full count before any flight starts, so an early landing cannot bring it to zero
  // while others are still to be launched.
  flying_ = static_cast<std::int32_t>(targets.size());
  auto changeInfo = changeType_ ? Infos::PieceInfoManager::Global().GetInfo(*changeType_, false) : nullptr;
  std::weak_ptr<int> alive = b.AreasLifeToken;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const PiecePtr& target = targets[i];
    target->IsOperating = true;
    DishTypes dishType = r.DishType;
    // A multiple request with its own dish list overrides the single DishType, matched by index.
    // With a list of two and three targets, the third gets DishTypes::None.
    if (MultipleRequest && MultipleRequest->DishTypes)
      dishType = i < MultipleRequest->DishTypes->size() ? (*MultipleRequest->DishTypes)[i] : DishTypes::None;
    PiecePtr marker = Marker(b, dishType);
    if (marker) Launch(*marker, b.LayerMain());
    PlaySound(b, mySide ? "Game_PieceFly" : "Game_Garbage");
    auto effect = RideOn(b, DishBonusKey(dishType, r.Side, changeInfo.get()), marker);
    // The callback owns the target, marker and effect through its captures, so they last until
    // landing. The self capture does the same for the action, which makes the raw me pointer valid
    // there.
    FlyPiece(marker, FollowView(target), kDishFlight, kCurvePower, [self, me, alive, target, marker, effect, dishType] {
      if (!alive.expired()) me->Land(target, marker, effect, dishType);
    });
  }
}

// Runs once per flight. It cleans up the flight first, then picks one of four outcomes in order:
// stone, change of type, food kept in place, or replacement by another piece.
void DishPlacer::Land(const PiecePtr& target, const PiecePtr& marker, const std::shared_ptr<IFlyingEffect>& effect,
                      DishTypes dishType) {
  // Counted before anything that can return early or throw, so a cancelled landing still counts.
  // With three targets the count goes 2, 1, 0 and the third landing finishes the action.
  if (--flying_ <= 0) SetFinished(true);
  Impact(effect);
  if (marker) marker->Destroy();
  // Released before the board check, so a target that left the board during the flight does not
  // stay marked as operating.
  target->IsOperating = false;
  if (!target->IsInBoard()) {
    if (DudodBoard::RecorderExInfoEnabled()) Board().RecordExInfo("DishCancel", 0, 0, 0, std::nullopt);
    return;
  }
  DudodBoard& b = Board();
  const PieceActionRequest& r = Request();
  const bool mySide = r.Side == Model::PlayerSides::MySide;
  // Check points of a replay: the landing's kind, its cell and the dish.
  const bool checkPoints = DudodBoard::RecorderExInfoEnabled();
  const auto checkPoint = [&](std::string_view name, std::int32_t u, std::int32_t v, Vessa::NullableString text) {
    if (checkPoints) b.RecordExInfo(name, u, v, static_cast<std::int32_t>(dishType), text);
  };
  try {
    // The cell is read at landing, not at launch, so a target that moved meanwhile is replaced
    // where it is now. It must also be read before the pop takes the target out of its cell.
    const std::int32_t u = target->U(), v = target->V();
    target->SetWrap(r.WrapType, true);
    if (mySide) PlaySound(b, "Game_PieceReplace");
    PiecePtr result;
    // Tested first, so while this ability is on it wins over changeType_ and even food targets
    // turn to stone.
    if (AbilityOn(&GamePlayAbility::Defend_DishFoodToStone)) {
      PopReplace(b, b.LayerMain().PickPiece(u, v));
      result = PutMain(b, u, v, b.CreatePiece(Config().GetStoneKey(r.Power)), "the stone");
      if (result) {
        result->MakeCompondDish(b, dishType, false);
        Pulse(result);
        b.RemoveAttackArea(u, v, r.OpenAreaMode);
      }
      checkPoint("DishFoodToStone", u, v, std::nullopt);
    } else if (changeType_) {
      // Copied before the pop because the check point below records the type that was replaced,
      // not the new one.
      const std::string replaced = target->TypeId();
      PopReplace(b, b.LayerMain().PickPiece(u, v));
      result = PutMain(b, u, v, b.CreatePiece(*changeType_), *changeType_);
      if (result) {
        result->MakeCompondDish(b, dishType, false);
        Pulse(result);
        AreaRule(b, *result, u, v, r.OpenAreaMode);
      }
      checkPoint("DishChangeType", u, v, replaced);
    } else if (target->IsFood()) {
      // Food keeps its piece and merely becomes a dish, so nothing is popped or placed and no
      // Pulse is played.
      result = target;
      result->MakeCompondDish(b, dishType, false);
      if (Config().CreateAttackAreaSkillPlace) b.CreateAttackArea(u, v, r.OpenAreaMode, false, false);
      checkPoint("DishFood", u, v, result->TypeId());
    } else {
      // Compared before the pop. A closed egg becomes the configured opened egg; any other
      // non-food target gives way to a random piece.
      const bool closedEgg = target->TypeId() == Config().EggClosedPiece;
      PopReplace(b, b.LayerMain().PickPiece(u, v));
      PiecePtr made = closedEgg ? b.CreatePiece(Config().EggOpenedPiece)
                                : b.CreateRandomPiece(true, Infos::SpawnLibraryType::Default, {});
      result = PutMain(b, u, v, made, closedEgg ? "the opened egg" : "a random food");
      if (result) {
        // The dish is made only on food here, while the stone and change-type branches make it on
        // whatever piece they placed.
        if (result->IsFood()) result->MakeCompondDish(b, dishType, false);
        Pulse(result);
        AreaRule(b, *result, u, v, r.OpenAreaMode);
      }
      checkPoint("DishOther", u, v, result ? Vessa::NullableString(result->TypeId()) : std::nullopt);
    }
    if (r.ScoreAdd > 0) b.HandleDefenderPopScore(r.ScoreAdd, u, v);
    // Counts only a food result while the game is undecided; a stone that is not food or a piece
    // that could not be made adds nothing. The counter follows the dish type the piece now
    // reports, and every type but Cross goes to LineDishMade.
    if (result && result->IsFood() && b.GameResult() == GameResults::None) {
      auto stat = result->CompondDishType() == DishTypes::Cross ? &Model::LevelStats::CrossDishMade
                                                                 : &Model::LevelStats::LineDishMade;
      ++(b.StatsRound.*stat);
      ++(b.StatsLevel.*stat);
      const std::string_view event = MadeEvent(r.Intent);
      if (!event.empty() && b.Effects) b.Effects->DoControllerAction(event, result.get());
    }
  } catch (...) {
    // A landing runs from the engine's frame: nothing may leave it.
    Vessa::LogsExtensions::LogError(std::current_exception());
  }
}

// ---- DishReplacer ----

DishReplacer::DishReplacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request)
    : PieceAction(board, std::move(request)) {
  // Set at construction so that the flag is already in the request when OnStart searches with it.
  Request().AdditionalFlag = PieceFindAdditonalFlags::NotEnergy;
}

void DishReplacer::OnStart() {
  PiecePtr dish = FindPieceByRequest();
  const PieceActionRequest& r = Request();
  // ReplaceDish returning true means a flight is under way and its landing will finish the action.
  // A missing dish or a false return finishes it here.
  if (!dish || !ReplaceDish(dish->U(), dish->V(), r.TypeHint.value_or(std::string()), r.Duration, 0,
                            r.Sound.value_or(std::string())))
    SetFinished(true);
}

// Flies the real new piece, not a marker, to the dish and swaps them on landing. All checks come
// before the dish is marked, so a false return leaves it unmarked and in place.
bool DishReplacer::ReplaceDish(std::int32_t posU, std::int32_t posV, std::string_view key, float duration,
                               float /*delay*/, std::string_view soundKey) {
  DudodBoard& b = Board();
  PiecePtr dish = b.LayerMain().GetPieceShared(posU, posV);
  if (!dish || !dish->IsCompondDish()) return false;
  PiecePtr newPiece = b.CreatePiece(key);
  if (!newPiece) {
    // A dish content that cannot be made leaves the dish as it is.
    Vessa::Logs::LogError("DishReplacer: no piece for " + std::string(key));
    return false;
  }
  dish->IsOperating = true;
  // Remembered at launch and carried in the callback, so the new piece receives the dish type the
  // old one had when the flight began.
  const DishTypes dishType = dish->CompondDishType();
  Launch(*newPiece, b.LayerMain());
  PlaySound(b, soundKey);
  auto effect = RideOn(b, DishBonusKey(dishType, Request().Side, &newPiece->Info()), newPiece);
  std::shared_ptr<PieceAction> self = Self();
  auto* me = this;
  std::weak_ptr<int> alive = b.AreasLifeToken;
  FlyPiece(newPiece, FollowView(dish), duration, kCurvePower, [self, me, alive, dish, newPiece, effect, dishType] {
    if (alive.expired()) return;
    Impact(effect);
    // Called before the swap so that the early return and a caught error below also leave the
    // action finished.
    me->SetFinished(true);
    DudodBoard& board = me->Board();
    try {
      if (!dish->IsInBoard()) {
        // The dish is gone, so the flown piece has no cell to take and is destroyed.
        newPiece->Destroy();
        return;
      }
      const std::int32_t u = dish->U(), v = dish->V();
      // A food dish is lifted out of the layer and handed to GravityPop, or destroyed when the
      // board has no effects; a dish that is not food goes through the ordinary replace pop.
      // Either way the cell is vacated before SetPiece.
      if (dish->IsFood()) {
        if (PiecePtr picked = board.LayerMain().PickPiece(u, v)) {
          if (board.Effects) board.Effects->GravityPop(*picked);
          else picked->Destroy();
        }
      } else {
        PopReplace(board, dish);
      }
      board.LayerMain().SetPiece(u, v, newPiece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      Pulse(newPiece);
      IPieceActionView* view = PieceActionViewOf(board);
      if (view) view->SetRenderOrderNormal(*newPiece);
      newPiece->MakeCompondDish(board, dishType, false);
      // Closes the area whatever the new piece is, unlike AreaRule, which would open it for
      // ordinary pieces.
      board.RemoveAttackArea(u, v, me->Request().OpenAreaMode);
      if (view) view->CheckShowStickHint(true);
    } catch (...) {
      Vessa::LogsExtensions::LogError(std::current_exception());
    }
  });
  return true;
}

// ---- DishDownGradePlacer and PieceRemovePlacer ----

CrossDishAction::CrossDishAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u,
                                 std::int32_t v)
    : PieceAction(board, std::move(request)), u_(u), v_(v) {}

// Shared flight for both cross-dish actions; they differ only in the Act run at landing. A cell
// that is empty or holds a dish other than Cross ends the action at once.
void CrossDishAction::OnStart() {
  DudodBoard& b = Board();
  PiecePtr dish = b.LayerMain().GetPieceShared(u_, v_);
  if (!dish || dish->CompondDishType() != DishTypes::Cross) {
    SetFinished(true);
    return;
  }
  std::shared_ptr<PieceAction> self = Self();
  dish->IsOperating = true;
  PiecePtr marker = Marker(b, DishTypes::Cross);
  // Places the marker at the anchor by hand instead of through Launch. Without a live view this is
  // skipped and the flight still runs.
  if (IPieceView* view = LiveView(marker)) {
    view->SetParent(b.BoardView() ? b.BoardView()->PieceSpace() : nullptr);
    view->SetLocalPosition(ViewAnchor());
  }
  std::weak_ptr<int> alive = b.AreasLifeToken;
  CrossDishAction* me = this;
  FlyPiece(marker, FollowView(dish), kMarkerFlight, kCurvePower, [self, me, alive, dish, marker] {
    if (alive.expired()) return;
    if (marker) marker->Destroy();
    // A dish that left the board during the flight skips Act, but the steps after it still run.
    if (dish->IsInBoard()) {
      try {
        me->Act(dish);
      } catch (...) {
        Vessa::LogsExtensions::LogError(std::current_exception());
      }
    }
    // Placed after the try block so that the dish is released and the action finished even when
    // Act throws.
    dish->IsOperating = false;
    me->SetFinished(true);
  });
}

// The Cross state is removed before the Line one is made, so the same piece stays in its cell with
// a lesser dish.
void DishDownGradePlacer::Act(const PiecePtr& dish) {
  dish->UnmakeCompondDishPiece();
  dish->MakeCompondDish(Board(), DishTypes::Line, false);
  PlaySound(Board(), "Game_PieceReplace");
}

PieceRemovePlacer::PieceRemovePlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u,
                                     std::int32_t v, bool pop)
    : CrossDishAction(board, std::move(request), u, v), pop_(pop) {}

// With pop_ set, the cell given at construction goes through the board's normal pop. Otherwise the
// dish is picked up off the board first and then handed to GravityPop, or destroyed when there are
// no effects.
void PieceRemovePlacer::Act(const PiecePtr& dish) {
  DudodBoard& b = Board();
  if (pop_) {
    b.PopPosition(u_, v_, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
    return;
  }
  dish->Pickup(b);
  if (b.Effects) b.Effects->GravityPop(*dish);
  else dish->Destroy();
}

}  // namespace Vavovi::Game::PieceActions
