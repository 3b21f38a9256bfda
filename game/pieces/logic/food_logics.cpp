/*
 * Runs the behaviours of foods and of the pieces that act on them: heating on a stove, floating,
 * freezing, popping by heat, moving to the stick and the random fan. Heat and self-floating are
 * kept in the behaviour between steps; the rest is read from the board at each event. Drawing,
 * sound and timers go through the behaviour host, which may be absent, so it is tested before use.
 * Several methods destroy or pop a piece midway, so they read its cell and traits first and hold a
 * shared pointer where they still need it. Work delayed by a timer holds the piece weakly and
 * checks it again when it runs.
 */
#include "game/pieces/logic/food_logics.h"

#include <string>
#include <vector>

#include "framework/foundation/logs.h"
#include "framework/foundation/random_helper.h"
#include "game/board/board_area_seams.h"
#include "game/board/board_sides.h"
#include "game/board/board_views.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/sibling_helper.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game::PieceLogic {

using Helpers::SiblingHelper;
using Infos::LayerId;
using Infos::PieceWrapType;

namespace {

// Turns the raw pointer into a share that keeps the piece alive; null for a null piece or one that
// no shared pointer owns.
PiecePtr SharedOf(DudodPiece* piece) { return piece ? piece->weak_from_this().lock() : nullptr; }

// A view can be set and yet no longer alive; callers get null for both and need a single test.
IPieceView* ViewOf(const DudodPiece& piece) {
  return piece.PieceView && piece.PieceView->IsAlive() ? piece.PieceView.get() : nullptr;
}

// Null when no ability is set up, so callers test it before reading a field.
const GamePlayAbility* Ability() { return GamePlays::Ability().get(); }

// A random piece stands only on its own layer; one of another layer is
// dropped with an error line rather than put where the board cannot hold it.
bool PlaceOnMain(DudodBoard& board, std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  // A false return means that nothing was placed, and the caller must not go on to use the piece:
  // it is null or has been destroyed.
  if (!piece) return false;
  if (!board.LayerMain().IsInBoardUV(u, v) || piece->Info().Layer != LayerId::Main) {
    Vessa::Logs::LogError(std::string("piece ") + piece->TypeId() + " cannot stand on the Main layer");
    piece->Destroy();
    return false;
  }
  board.LayerMain().SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  return true;
}

}  // namespace

// ---- PieceLogic_Food ----

void PieceLogic_Food::CheckStep(DudodBoard& board) {
  // Called once per step, it counts consecutive steps on a stove. A step off the stove sets the
  // count back to 0, so heat does not add up over separate visits.
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard() || !board.HasLayers()) return;
  const DudodPiece* down = board.LayerDown().GetPiece(me->U(), me->V());
  if (down && down->IsStove()) {
    SetOverHot(board, _overHot + 1);
  } else if (_overHot > 0) {
    SetOverHot(board, 0);
  }
  // The limit is tested after this step's heat is added. With the two-step option the food turns
  // to garbage when the count reaches 3, otherwise at 5; without a config the longer limit holds.
  const auto config = Infos::GameConfigInfo::Default();
  const bool twoStep = config && config->OptionTwoStepStove;
  // Keep this as the last statement: the change destroys the piece, and this behaviour may go with
  // it.
  if ((twoStep && _overHot > 2) || (!twoStep && _overHot > 4)) ChangeToGarbage(board);
}

void PieceLogic_Food::SetOverHot(DudodBoard& board, std::int32_t overHot) {
  DudodPiece* me = PieceMain();
  if (!me) return;
  // The stove melts the ice first; heating starts a step later.
  if (me->WrapType() == PieceWrapType::Ice) {
    // Returning here leaves the count as it was, so the melting step adds no heat. An iced food
    // that starts at 0 melts on its first stove step and reaches 5 on its sixth.
    me->SetWrap(PieceWrapType::None, true);
    return;
  }
  _overHot = overHot;
  IBoardAreaEffects* effects = board.AreaEffects.get();
  switch (overHot) {
    // The first level shows nothing; from 2 on the shaking gets wider and the smoke thicker.
    case 1: break;
    case 2:
      if (effects) effects->StartShakeEffect(*me, 0.04f, 5, 0.06f);
      SetStoveSmokeParticle(2);
      break;
    case 3:
      if (effects) effects->StartShakeEffect(*me, 0.11f, 10, 0.04f);
      SetStoveSmokeParticle(3);
      break;
    // Level 5 is set just before the food turns to garbage in the same CheckStep, so it shares the
    // effects of 4.
    case 4:
    case 5:
      if (effects) effects->StartShakeEffect(*me, 0.2f, 20, 0.03f);
      SetStoveSmokeParticle(3);
      break;
    // Level 0 lands here when the food leaves the stove, and this is what clears the smoke and the
    // shaking.
    default:
      SetStoveSmokeParticle(0);
      if (effects) effects->StopShakeEffect(*me);
      break;
  }
}

void PieceLogic_Food::SetStoveSmokeParticle(std::int32_t level) {
  DudodPiece* me = PieceMain();
  if (auto host = PieceBehaviourHost(); host && me) host->SetStoveSmokeParticle(*me, level);
}

void PieceLogic_Food::ChangeToGarbage(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard()) return;
  // Kept: the destroy below may drop the board's last hold on this piece,
  // and with it this behaviour.
  const PiecePtr keep = SharedOf(me);
  // Layer, dish and cell are read before the destroy, which takes the piece off the board. The
  // garbage goes to the same layer and cell.
  BoardLayer* layer = board.GetLayer(me->Layer());
  const Infos::DishTypes dish = me->CompondDishType();
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  me->Destroy(board);
  const auto config = Infos::GameConfigInfo::Default();
  // Without a config the key stays empty, no garbage is created and the error below is logged. The
  // food is already gone by then.
  const std::string key = config ? config->GetGarbageKey(4) : std::string();
  PiecePtr garbage = layer && !key.empty() ? layer->CreatePiece(u, v, key, false) : nullptr;
  if (!garbage) {
    Vessa::Logs::LogError("the garbage piece of stack 4 cannot be created; the cell stays empty");
    return;
  }
  auto host = PieceBehaviourHost();
  if (host) host->ChangeToGarbageEffect(*garbage);
  // The dish the food carried passes to the garbage instead of being lost with the food.
  if (dish != Infos::DishTypes::None) garbage->MakeCompondDish(board, dish, false);
  const GamePlayAbility* ability = Ability();
  // The energy goes to the defender's side, and only when the ability grants a positive amount and
  // a host is there to add it.
  if (ability && ability->Defend_StoveMakeGarbageAddEnergy > 0 && host)
    host->IncreaseEnergy(Model::PlayerSides::DefenderSide, ability->Defend_StoveMakeGarbageAddEnergy);
  if (host) host->PlaySound("Game_Garbage");
}

void PieceLogic_Food::OnNextStep(DudodBoard&) {
  if (DudodPiece* me = PieceMain()) me->StopFloating();
}

void PieceLogic_Food::OnPositionUpdated(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard() || !board.HasLayers()) return;
  if (const DudodPiece* down = board.LayerDown().GetPiece(me->U(), me->V())) {
    // A sizer of any other type leaves the size as it is, and so does a row with neither rule
    // below. A food on a large sizer in a small row ends up small.
    if (down->Info().Sizer == Infos::SizerTypes::Large) me->SetSmall(false);
    else if (down->Info().Sizer == Infos::SizerTypes::Small) me->SetSmall(true);
  }
  // The row's rule comes after the sizer and wins over it.
  if (const auto& level = board.PlayingLevel()) {
    const Infos::RowLogicTypes row = level->GetRowLogic(me->V());
    if (row == Infos::RowLogicTypes::Large) me->SetSmall(false);
    else if (row == Infos::RowLogicTypes::Small) me->SetSmall(true);
  }
}

void PieceLogic_Food::OnDestroy() {
  DudodPiece* me = PieceMain();
  if (auto host = PieceBehaviourHost(); host && me) host->RemoveStoveSmokeParticle(*me);
}

// ---- PieceLogic_SelfFloating ----

void PieceLogic_SelfFloating::SetSelfFloating() {
  // The flag lasts beyond this call: CheckStep reads it and starts the floating again at each
  // step, whatever lies under the piece.
  _selfFloating = true;
  if (DudodPiece* me = PieceMain()) me->StartFloating();
}

void PieceLogic_SelfFloating::CheckStep(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me) return;
  const DudodPiece* down =
      board.HasLayers() && me->IsInBoard() ? board.LayerDown().GetPiece(me->U(), me->V()) : nullptr;
  // Two reasons keep a piece afloat, its own flag or a down piece that makes it float. When
  // neither holds, a piece still floating from before is stopped.
  if (_selfFloating || (down && down->MakeFloating())) me->StartFloating();
  else if (me->IsFloating()) me->StopFloating();
}

void PieceLogic_SelfFloating::OnNextStep(DudodBoard&) {
  // Ends the floating between steps without touching the flag, so a self-floating piece rises
  // again at its next CheckStep.
  if (DudodPiece* me = PieceMain()) me->StopFloating();
}

// ---- PieceLogic_FoodFreeze ----

void PieceLogic_FoodFreeze::OnNewStep(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard() || !board.HasLayers()) return;
  // A list of this call's own: an iced food's events may reach another freezer.
  std::vector<DudodPiece*> foods;
  // Looks at the four side neighbours on the main layer. Only unwrapped foods qualify, so an
  // existing wrap is not replaced by ice.
  for (Int2 c : SiblingHelper::GetSibling4(me->U(), me->V())) {
    DudodPiece* p = board.LayerMain().IsInBoardUV(c.x, c.y) ? board.LayerMain().GetPiece(c.x, c.y) : nullptr;
    if (p && p->IsFood() && p->WrapType() == PieceWrapType::None) foods.push_back(p);
  }
  // Besides keeping the index valid, leaving here spends no draw of the board's random sequence on
  // a step with nothing to freeze.
  if (foods.empty()) return;
  const std::int32_t index = board.Random().Range(0, static_cast<std::int32_t>(foods.size()));
  foods[static_cast<std::size_t>(index)]->SetWrap(PieceWrapType::Ice, true);
}

// ---- PieceLogic_PopByHeat ----

void PieceLogic_PopByHeat::OnNewStep(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard() || !board.HasLayers()) return;
  // The cell is copied because the pop below may take the piece off the board, and the replacement
  // still has to go there.
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  const DudodPiece* down = board.LayerDown().GetPiece(u, v);
  if (!down || !down->IsStove()) return;
  // Holds the piece through its own pop, as this behaviour belongs to it. The replacement is
  // looked up before the pop as well.
  const PiecePtr keep = SharedOf(me);
  const auto replacement = me->Info().PopByHeatReplacement_Object();
  if (board.PieceOps)
    board.PieceOps->PopPiece(keep, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
  if (!replacement) return;
  BoardLayer* layer = board.GetLayer(replacement->Layer);
  if (!layer) return;
  // The replacement takes the popped piece's cell if its layer is free there. If not, it goes to a
  // random free side neighbour, and when there is none it is not created.
  if (!layer->GetPiece(u, v)) {
    PiecePtr made = layer->CreatePiece(u, v, replacement->Key, false);
    if (IPieceView* view = made ? ViewOf(*made) : nullptr) view->ScaleEnterEffect(0.3f, 0);
    return;
  }
  std::vector<Int2> cells;
  for (Int2 c : SiblingHelper::GetSibling4(u, v))
    if (layer->IsInBoardUV(c.x, c.y) && !layer->GetPiece(c.x, c.y)) cells.push_back(c);
  if (cells.empty()) return;
  // After the shuffle the first cell is the random choice.
  Vessa::Helpers::RandomHelper::Shuffle(cells, board.Random());
  PiecePtr made = layer->CreatePiece(cells[0].x, cells[0].y, replacement->Key, false);
  // The piece already stands on its new cell; the effect is given the old one, so it appears to
  // come from there.
  if (made && board.AreaEffects) board.AreaEffects->FakeMove(*made, u, v, 0.3f, Engine::Ease::OutBack);
}

// ---- PieceLogic_PutInStick ----

void PieceLogic_PutInStick::OnClickInteraction(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard()) return;
  auto host = PieceBehaviourHost();
  // A sleeping piece is refused with a notice, a dark one with the wrong effect alone. Both are
  // handled before the stick is looked at, so the player gets the signal even when the stick is
  // full.
  if (me->WrapType() == PieceWrapType::SleepOneStep) {
    if (host) {
      host->WrongEffect(*me, 0.2f, 0.5f);
      host->ShowSmallNotifyText("Game_Notice_PieceSleepOneStep");
    }
    return;
  }
  // The stick passes over a dark piece.
  if (me->WrapType() == PieceWrapType::Dark) {
    if (host) host->WrongEffect(*me, 0.2f, 0.5f);
    return;
  }
  const auto stick = board.StickMain();
  // A full stick refuses the click without any effect, as do a missing host and missing piece
  // actions.
  if (!stick || stick->IsFull() || !host || !board.PieceActions) return;
  const GamePlayAbility* ability = Ability();
  const bool anywhere = ability && ability->Attack_StickPickUpAnywhere;
  // Normally the piece must float and its cell must be unlocked. The pick-up-anywhere ability
  // lifts both conditions.
  if ((!me->IsFloating() || board.GetIsLocked(me->U(), me->V())) && !anywhere) return;

  // Recorded only once every refusal is past, so the replay holds just the clicks that moved a
  // piece.
  board.RecordStep(Model::ReplayActionType::Click, me->U(), me->V());
  host->MoveToStick(*me, 0.2f, Engine::Ease::InQuad);
  host->SetCompondDishEffectVisible(*me, false);
  me->StopFloating();
  host->PlaySound("Sound_Seedling");
  // The piece may be popped or its view gone before the timer fires: then
  // there is nothing left to pierce.
  std::weak_ptr<DudodPiece> weak = me->weak_from_this();
  // The delay equals the 0.2 of the move above, so the piercing comes when the piece has reached
  // the stick.
  host->CreatePopperTimer(board, OriginPositionTypes::Stick, Model::PlayerSides::MySide, 0.2f,
                          [weak](DudodBoard&) {
                            const PiecePtr piece = weak.lock();
                            // The host is fetched again when the timer fires, since it may have
                            // been replaced or removed in between.
                            auto h = PieceBehaviourHost();
                            if (!piece || !piece->IsInBoard() || !h) return;
                            // Piercing comes first because it puts the food on the stick; the
                            // match and the hints after it depend on what the stick then holds.
                            h->DoStickPierceAction(piece->U(), piece->V(), false, true);
                            h->HandleAutoMatchPop();
                            h->CheckShowStickHint(true);
                            h->CheckShowTouchHint(true);
                          });
}

// ---- PieceLogic_RandomFan ----

void PieceLogic_RandomFan::OnPieceInfo() {
  DudodPiece* me = PieceMain();
  if (auto host = PieceBehaviourHost(); host && me) host->HideRandomFan(*me);
}

// Starts the fan's effect at once and swaps the piece 0.4 later through RandomFanPiece. The timer
// captures no pointer to this behaviour but finds it again through the fan, which may be gone by
// then.
void PieceLogic_RandomFan::DoRandom(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  auto host = PieceBehaviourHost();
  if (!me || !host) return;
  host->DoRandomFan(*me);
  std::weak_ptr<DudodPiece> weak = me->weak_from_this();
  host->CreatePopperTimer(board, OriginPositionTypes::None, Model::PlayerSides::MySide, 0.4f,
                          [weak](DudodBoard& b) {
                            const PiecePtr fan = weak.lock();
                            if (!fan || !fan->IsInBoard()) return;
                            if (auto* logic = fan->GetLogic<PieceLogic_RandomFan>()) logic->RandomFanPiece(b);
                          });
}

// Self-floating is kept by another behaviour of the same piece; a piece without that behaviour
// counts as not floating and ignores the setter.
bool PieceLogic_RandomFan::GetSelfFloating(const DudodPiece& piece) {
  const auto* logic = piece.GetLogic<PieceLogic_SelfFloating>();
  return logic && logic->IsSelfFloating();
}

void PieceLogic_RandomFan::SetSelfFloating(DudodPiece& piece) {
  if (auto* logic = piece.GetLogic<PieceLogic_SelfFloating>()) logic->SetSelfFloating();
}

void PieceLogic_RandomFan::RandomFanPiece(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard() || !board.HasLayers()) return;
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  // A blocking down piece stops the fan altogether: nothing is spawned or replaced.
  if (const DudodPiece* down = board.LayerDown().GetPiece(u, v); down && down->BlockPiece()) return;
  const PiecePtr old = board.LayerMain().GetPieceShared(u, v);
  // An empty cell simply receives a random piece. There are no traits to carry over, so the result
  // of the placing does not matter.
  if (!old) {
    PlaceOnMain(board, u, v, board.CreateRandomPiece(true, Infos::SpawnLibraryType::Default, {}));
    return;
  }
  // Only ordinary foods are swapped; other pieces, and foods that match everything, stay.
  if (!old->IsFood() || old->CanMatchAll()) return;
  // The traits are read before the destroy and put on the new piece afterwards: a small food with
  // a dish gives a small food with the same dish.
  const Infos::DishTypes dish = old->CompondDishType();
  const bool small = old->IsSmall();
  const bool floating = GetSelfFloating(*old);
  const std::string key = old->TypeId();
  old->Destroy(board);
  const PiecePtr made = board.CreateRandomPiece(true, Infos::SpawnLibraryType::Default, key);
  // If no piece could be made or it belongs to another layer, the old food is gone and the cell
  // stays empty.
  if (!PlaceOnMain(board, u, v, made)) return;
  if (dish != Infos::DishTypes::None) made->MakeCompondDish(board, dish, false);
  if (small) made->SetSmall(true);
  if (floating) SetSelfFloating(*made);
}

void RegisterFoodLogics() {
  // Each call of a factory makes a fresh object, which matters here because the heat count and the
  // floating flag belong to a single piece.
  PieceLogicFactories::Register(PieceLogicKind::Food, [] { return std::make_unique<PieceLogic_Food>(); });
  PieceLogicFactories::Register(PieceLogicKind::SelfFloating,
                                [] { return std::make_unique<PieceLogic_SelfFloating>(); });
  PieceLogicFactories::Register(PieceLogicKind::FoodFreeze, [] { return std::make_unique<PieceLogic_FoodFreeze>(); });
  PieceLogicFactories::Register(PieceLogicKind::PopByHeat, [] { return std::make_unique<PieceLogic_PopByHeat>(); });
  PieceLogicFactories::Register(PieceLogicKind::PutInStick, [] { return std::make_unique<PieceLogic_PutInStick>(); });
  PieceLogicFactories::Register(PieceLogicKind::RandomFan, [] { return std::make_unique<PieceLogic_RandomFan>(); });
}

}  // namespace Vavovi::Game::PieceLogic
