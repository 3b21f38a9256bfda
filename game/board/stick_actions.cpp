/*
 * Takes pieces from the board onto the stick one touch at a time, puts them back on undo, and
 * fires the stick. StickSteps makes an action for each touch, runs it and keeps it in the list of
 * the current step, which undo walks from newest to oldest. Popping or firing ends with DropStep,
 * which forgets the step's pieces and actions, so a later undo cannot reach behind it. The stick
 * and the board change the pieces, while an optional host handles touches, replay records and the
 * on-screen hints.
 */
#include "game/board/stick_actions.h"

#include "game/board/board_effects.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

namespace board_rules {
const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();
}  // namespace board_rules

namespace {

// Null when there is no board or the board has no host, so callers test the result before using
// it.
IStickStepHost* HostOf(DudodBoard* board) { return board ? board->StickStepHost.get() : nullptr; }

// The pointer is borrowed from the piece's own logic list and is null for a piece without food
// behaviour. Piercing and undo both branch on that.
IFoodLogic* FoodOf(const DudodPiece& piece) {
  for (const auto& logic : piece.Logics())
    if (auto* food = dynamic_cast<IFoodLogic*>(logic.get())) return food;
  return nullptr;
}

void UpdateBasicUI(DudodBoard* board) {
  if (board && board->Effects) board->Effects->UpdateBasicUI(false);
}

}  // namespace

namespace Actions {

// Returns None when nothing was taken, and the caller then keeps no action. The two touch states
// mean that the host handled the touch; Pierce means that a piece is now on the stick.
ActionState StickPierceAction::Do(DudodBoard& board) {
  // The stick starts below the board: there is nothing to touch or take there.
  if (!board.HasLayers() || !board.LayerMain().IsInBoardUV(U, V)) return ActionState::None;
  IStickStepHost* host = board.StickStepHost.get();
  // The host is asked before the cell is looked at, so a touch can finish the step even over an
  // empty or locked cell. Piece stays unset on these returns, which makes a later Undo of this
  // action do nothing.
  if (host) {
    const StickTouchState touch = host->StickTouch(U, V, exactPosition_, false);
    if (touch == StickTouchState::TouchFinishStep) return ActionState::TouchFinishStep;
    if (touch == StickTouchState::TouchOnly) return ActionState::TouchOnly;
  }
  std::shared_ptr<DudodStick> stick = board.StickMain();
  if (!stick) return ActionState::None;
  PiecePtr piece = board.LayerMain().GetPieceShared(U, V);
  if (!piece || board.GetIsLocked(U, V)) return ActionState::None;
  if (!piece->CanPutInStick() || piece->IsJumping()) return ActionState::None;
  if (!includeFloating_ && piece->IsFloating()) return ActionState::None;
  if (FoodOf(*piece)) {
    Piece = stick->InternalInsert(piece, true);
  } else {
    // A piece without a food behaviour (the universal piece) has no
    // over-heat to keep; the stick takes it by reference.
    const Infos::DishTypes dishType = piece->CompondDishType();
    // The dish type and the cell are stored in the entry before the piece is changed below,
    // because Undo has only this entry to restore them from.
    Piece = std::make_shared<PieceRef>(piece, dishType, Infos::LayerId::Main, U, V, 0, piece->TypeId());
    stick->InternalInsert(Piece, true);
    piece->Pickup(board);
    piece->StopFloating();
    stick->StickView().SetupStickPiece(*piece);
    if (dishType != Infos::DishTypes::None) {
      if (!board_rules::Ability().Defend_CanNotPierceDish)
        board.QueueDish(piece->TypeId(), U, V, dishType, BlastOptions::None, 1);
      // The piece loses its dish whether the dish was queued or held back by the ability. The type
      // kept in the entry lets Undo make it again.
      piece->UnmakeCompondDishPiece();
    }
    stick->StickView().UpdatePiecesPosition(false);
  }
  if (host && !host->HasTutorialFocus() && !board.IsReplaying() && !board.Config.UndoDisabled)
    host->ShowUndoButton();
  if (board.Effects) board.Effects->PlaySound("Game_Pierce");
  // Matched after the insert, so that the piece just taken counts, and kept because the notice for
  // a full stick depends on it.
  const bool matched = CheckStickMatch(*stick);
  UpdateBasicUI(&board);
  if (host && stick->IsFull() && stick->HasStick()) {
    host->ShowStickFull(matched, !board.Config.FinishStepDisabled);
    host->ShakeStick();
  }
  return ActionState::Pierce;
}

void StickPierceAction::Undo(DudodBoard& board) {
  // An action that was only a touch has no entry, so there is nothing to give back.
  if (!Piece || !Piece->Piece) return;
  std::shared_ptr<DudodStick> stick = board.StickMain();
  // An entry popped off the stick during the step (a skill, a pop by type)
  // is gone: its piece must not come back to the board.
  if (Piece->Piece->Popped || (stick && !stick->ContainsPiece(Piece->Piece.get()))) return;
  // Taken off the stick before the cell is checked, so the entry leaves the stick even when its
  // cell cannot take the piece back.
  if (stick) stick->InternalRemove(Piece);
  if (!board.HasLayers() || !board.LayerMain().IsInBoardUV(Piece->U, Piece->V)) return;
  BoardLayer& main = board.LayerMain();
  // A piece that fell into the hole gives the cell back.
  if (main.GetPiece(Piece->U, Piece->V)) main.DestroyPiece(Piece->U, Piece->V);
  PiecePtr piece = Piece->Piece;
  switch (Piece->CompondDishType) {
    case Infos::DishTypes::Horizontal:
    case Infos::DishTypes::Vertical:
    case Infos::DishTypes::Cross:
    case Infos::DishTypes::Around:
      piece->MakeCompondDish(board, Piece->CompondDishType, false);
      break;
    default:
      break;
  }
  if (IFoodLogic* food = FoodOf(*piece)) food->SetOverHot(board, Piece->Power);
  // Step is the action's place in the undo, newest first, so the timing passed here is 0 for the
  // last piece taken, 0.1 for the one before it and 0.2 for the next.
  main.SetPiece(Piece->U, Piece->V, piece, true, Engine::Ease::OutQuad, 0.0f, static_cast<float>(Step) * 0.1f, false,
                nullptr);
  piece->Send_OnUndoBoard(board);
}

}  // namespace Actions

ActionState StickSteps::DoStickPierceAction(std::int32_t u, std::int32_t v, bool exactPosition,
                                             bool includeFloating) {
  // A full or disabled stick is refused before the cell is noted, so a refused touch does not
  // change the last cell that the other overload uses.
  if (!stick_.StickEnabled || stick_.IsFull()) return ActionState::None;
  if (IStickStepHost* host = HostOf(stick_.Board())) host->SetLastUV(u, v);
  return DoPierceAt(u, v, exactPosition, includeFloating);
}

// Pierces at the last cell the host has noted. Without a host there is no such cell, so nothing
// happens.
ActionState StickSteps::DoStickPierceAction(bool exactPosition, bool includeFloating) {
  IStickStepHost* host = HostOf(stick_.Board());
  if (!host) return ActionState::None;
  return DoPierceAt(host->LastU(), host->LastV(), exactPosition, includeFloating);
}

ActionState StickSteps::DoPierceAt(std::int32_t u, std::int32_t v, bool exactPosition, bool includeFloating) {
  DudodBoard* board = stick_.Board();
  if (!stick_.StickEnabled || !board) return ActionState::None;
  auto action = std::make_shared<Actions::StickPierceAction>(u, v, exactPosition, includeFloating);
  const ActionState state = action->Do(*board);
  // Only a touch that did nothing is left out of the list; a TouchOnly action is kept although it
  // holds no piece.
  if (state == ActionState::None) return state;
  actions_.push_back(action);
  if (state == ActionState::TouchFinishStep) {
    // The attack areas come first because they are made from the action list, which UnsafeMatchPop
    // empties through DropStep.
    CreateSwapAreaOnActions();
    UnsafeMatchPop();
  }
  return state;
}

void StickSteps::CreateSwapAreaOnActions() {
  DudodBoard* board = stick_.Board();
  if (!board || !board_rules::GameConfig().CreateAttackAreaStick || !board->CreateAttackAreaHook) return;
  // A copy: the hook may end the step and with it the list.
  const auto actions = actions_;
  for (const auto& a : actions)
    if (auto* pierce = dynamic_cast<Actions::StickPierceAction*>(a.get()))
      board->CreateAttackAreaHook(pierce->U, pierce->V);
}

std::int32_t StickSteps::UndoStickActions() {
  if (!stick_.StickEnabled) return 0;
  if (stick_.PieceCount() == 0 && actions_.empty()) return 0;
  DudodBoard* board = stick_.Board();
  IStickStepHost* host = HostOf(board);
  if (host) host->SetInitialPosition();
  // Counted before the actions are undone, since each undo may take its piece off the stick; this
  // is the number returned at the end.
  const std::int32_t n = stick_.PieceCountStep();
  for (const PiecePtr& piece : stick_.Pieces()) {
    stick_.StickView().HideMatchNotice(*piece);
    stick_.StickView().StopPieceEffects(*piece);
  }
  // The list is moved out of the member first, so the loop does not walk a list that a call made
  // during the undo could change.
  const auto actions = std::move(actions_);
  actions_.clear();
  if (board) {
    std::int32_t k = 0;
    // Newest first, so the pieces come off in the reverse of the order they went on. With three
    // actions the third gets Step 0 and the first gets Step 2.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it, ++k) {
      (*it)->Step = k;
      (*it)->Undo(*board);
    }
  }
  stick_.ClearStepPieces();
  stick_.StickView().UpdatePiecesPosition(true);
  if (host) {
    host->HideUndoButton();
    if ((board && board->StatsRound.StickPopTimes == 0) || (board && board->Config.DisableMakeMoveArea))
      host->HideStickIndicators();
    else
      host->ShowClickToMoveDown();
    host->HideMatchCount();
    host->RecordCancel();
    host->UpdatePetStates();
    host->HideFocus();
  }
  // The counters read the stick as the undo left it, not as it was pierced.
  if (board) board->UpdateBasicUI(false);
  return n;
}

// Shared by the pierce action and CheckMatch. It only looks for a match and shows hints when there
// is none; popping is left to InternalMatchPop.
bool CheckStickMatch(DudodStick& stick) {
  const bool matched = stick.Match(false);
  if (!matched) {
    DudodBoard* board = stick.Board();
    if (board && board->Effects) board->Effects->CheckShowTouchHint(true);
    if (IStickStepHost* host = HostOf(board)) host->ShowClickToMoveDown();
  }
  return matched;
}

bool StickSteps::CheckMatch() { return CheckStickMatch(stick_); }

// Returns true only when a match was popped. A full stick without a match is fired with a forced
// finish, unless the configuration shows an indicator for a full stick instead, and the answer is
// still false.
bool StickSteps::HandleAutoMatchPop() {
  DudodBoard* board = stick_.Board();
  if (!stick_.AutoMatchPop || (board && board->Config.StickPopDisabled)) return false;
  const bool matched = CheckMatch();
  const bool full = stick_.IsFull();
  if (matched) {
    UnsafeMatchPop();
    return true;
  }
  if (full && !board_rules::GameConfig().StickFullIndicator) MatchPop(true);
  return false;
}

// Pops without the conditions of MatchPop: it does not look at PopButtonDisabled, records no
// replay step and does not finish the step. The step's pieces and actions are dropped even if
// nothing popped.
bool StickSteps::UnsafeMatchPop() {
  DudodBoard* board = stick_.Board();
  IStickStepHost* host = HostOf(board);
  if (host) host->HideFocus();
  const bool popped = stick_.InternalMatchPop();
  DropStep();
  if (popped && host) {
    host->HideUndoButton();
    host->ShowClickToMoveDown();
  }
  UpdateBasicUI(board);
  return popped;
}

// Returns whether something popped, not whether the step ended: a forced fire without a match can
// finish the step and still return false.
bool StickSteps::MatchPop(bool forceFinishStep) {
  DudodBoard* board = stick_.Board();
  IStickStepHost* host = HostOf(board);
  if (host) host->HideFocus();
  if (board && board->Config.PopButtonDisabled) return false;
  // A fire in a step in which the main stick took nothing is one a replay
  // refuses, pop or no pop: the press does nothing and leaves no step, so
  // the live game and its replay stay the same game.
  const auto boardStick = board ? board->StickMain() : nullptr;
  // A board without a main stick counts this one as the main stick. Only a stick other than the
  // board's main one may fire without having taken a piece in this step.
  const bool mainStick = !boardStick || boardStick.get() == &stick_;
  if (!forceFinishStep && mainStick && stick_.PieceCountStep() < 1) return false;
  const bool finishDisabled = board && board->Config.FinishStepDisabled;
  const bool force = forceFinishStep && !finishDisabled;
  // Uses `force` and not the argument, so a forced fire while finishing is disabled is recorded as
  // a plain Fire.
  if (host) host->RecordStep(force ? Model::ReplayActionType::FireAndFinishStep : Model::ReplayActionType::Fire, 0, 0);
  const bool popped = stick_.InternalMatchPop();
  const bool going = popped || stick_.IsFull();
  // Worked out after the pop but before DropStep clears the step's pieces. With AutoFinishStep,
  // one piece taken in this step is enough to finish it, and so is a stick that is still full.
  const bool finish = force || (stick_.AutoFinishStep && (stick_.PieceCountStep() > 0 || stick_.IsFull()));
  if (finish && board_rules::GameConfig().FillMyPetsBeforeFinishStep && stick_.Match(false) && host) host->FillPets();
  // While a tutorial has the focus, a fire that popped nothing from a stick with room left stops
  // here. The step is not finished and its actions stay, so they can still be undone.
  if (!going && host && host->HasTutorialFocus()) return false;
  if (finish) {
    if (host) host->FinishStep();
  } else if (!finishDisabled && host) {
    host->ShowClickToMoveDown();
    host->HideUndoButton();
  }
  CreateSwapAreaOnActions();
  DropStep();
  UpdateBasicUI(board);
  return popped;
}

// Both are cleared together, so that the stick's count for the step and the undo list stay about
// the same step.
void StickSteps::DropStep() {
  stick_.ClearStepPieces();
  actions_.clear();
}

}  // namespace Vavovi::Game
