/*
 * Works off a queue of stick runs, clicks and pops, one stage per frame. A run goes from Up to
 * Down to Next, and Next takes the following item or, when there is none, falls back to None and
 * announces the end. While rising, the stick pierces through StickSteps; at the turning point
 * HandleReachUp deals with matches and their side effects. Clicks and pops finish within the frame
 * that takes them. The queue may be cleared along the way, by a busy board, a pop or a full stick,
 * so no item is sure to run.
 */
#include "game/board/stick_automation.h"

#include <algorithm>

#include "framework/foundation/errors.h"
#include "game/board/board_effects.h"
#include "game/board/board_layer.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/stick_actions.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game {

namespace board_rules {
const GamePlayAbility& Ability();
}  // namespace board_rules

StickAutomation::StickAutomation(StickSteps* stick, IStickAutomationHost* host) : steps_(stick), host_(host) {
  if (!steps_) throw Vessa::ArgumentNullException("stick");
  if (!host_) throw Vessa::ArgumentNullException("host");
}

// Can be null, so callers test the result before using it.
DudodBoard* StickAutomation::Board() const { return steps_->Stick().Board(); }

void StickAutomation::AddTarget(std::int32_t u, std::int32_t v, bool hintMode) {
  queue_.push_back({Int2{u, v}, hintMode ? QueueActions::HintPierce : QueueActions::Pierce});
}

void StickAutomation::AddClick(std::int32_t u, std::int32_t v) { queue_.push_back({Int2{u, v}, QueueActions::Click}); }

// Ignored while a hint's run is at the front of the queue. The run in progress has already left
// the queue and does not count.
void StickAutomation::AddPopCommand() {
  if (IsInHintMode()) return;
  queue_.push_back({Int2{0, 0}, QueueActions::Pop});
}

void StickAutomation::Stop() {
  queue_.clear();
  state_ = AutomationState::None;
}

// While a skill runs nothing moves, but state and queue are kept, so the work goes on afterwards
// where it stopped.
void StickAutomation::Update() {
  if (!host_->IsSkillIdle()) return;
  switch (state_) {
    case AutomationState::None:
      HandleNextAction();
      break;
    case AutomationState::Up:
      HandleUp();
      break;
    case AutomationState::Down:
      HandleDown();
      break;
    case AutomationState::Next:
      // A click or pop leaves the state at Next, so the following frame asks again. The closing
      // events go out only once nothing was left to take.
      if (!HandleNextAction()) {
        // Set before the events, so whoever handles them already finds the automation idle.
        state_ = AutomationState::None;
        DudodBoard* board = Board();
        if (board && board->Effects) {
          board->Effects->DoControllerEvent("Vavovi.Functions.AutoStickFinished");
          if (!steps_->Stick().IsFull() && host_->HasTouchHints())
            board->Effects->DoControllerEvent("Vavovi.Functions.TouchHintIndicator");
        }
      }
      break;
  }
}

// Returns false when no item was taken. A board that is not idle drops the whole queue rather than
// delaying it.
bool StickAutomation::HandleNextAction() {
  host_->ReadyShowHint();
  if (queue_.empty()) return false;
  if (!host_->IsIdle()) {
    queue_.clear();
    return false;
  }
  // Copied because pop_front ends the life of the element, and taken out first because the action
  // itself may change the queue.
  const QueueItem item = queue_.front();
  queue_.pop_front();
  switch (item.Action) {
    case QueueActions::Pierce:
    case QueueActions::HintPierce: {
      autoUpU_ = item.Position.x;
      autoUpV_ = item.Position.y;
      // The run starts from the cell the stick is in, so HandleUp acts only when the stick enters
      // another one.
      lastU_ = host_->GetStickU();
      lastV_ = host_->GetStickV();
      state_ = AutomationState::Up;
      hintMode_ = item.Action == QueueActions::HintPierce;
      if (DudodBoard* board = Board(); board && board->StickStepHost)
        board->StickStepHost->RecordStep(Model::ReplayActionType::StickPierce, autoUpU_, autoUpV_);
      break;
    }
    case QueueActions::Click:
      host_->DoClickInteraction(item.Position.x, item.Position.y);
      break;
    case QueueActions::Pop:
      steps_->MatchPop(false);
      // A pop is the last act of its queue: items behind it are dropped.
      queue_.clear();
      break;
    case QueueActions::None:
      break;
  }
  return true;
}

// Hints run slowly for the player to follow, 18 units a second instead of 30; a replay keeps the
// full speed.
bool StickAutomation::SlowHint() const {
  const DudodBoard* board = Board();
  return hintMode_ && !(board && board->IsReplaying());
}

// Moves the stick by one frame's distance in small steps, so that no cell is jumped over. A frame
// of 0.02 at speed 30 gives 0.6, about 20 steps of 0.03. Row numbers fall as y rises.
void StickAutomation::HandleUp() {
  DudodBoard* board = Board();
  if (!board || !board->HasLayers()) {
    state_ = AutomationState::Down;
    return;
  }
  BoardLayer& main = board->LayerMain();
  const float x = main.GetX(autoUpU_) + host_->CellWidth() * 0.5f;
  float y = host_->StickLocalY();
  const float speed = SlowHint() ? UpSpeedHint : UpSpeed;
  const float goal = y + host_->FrameTime() * speed;
  DudodStick& stick = steps_->Stick();
  while (y < goal) {
    const std::int32_t u = main.GetU(x);
    y = std::min(goal, y + UpStepSpan);
    const std::int32_t v = main.GetV(y);
    const bool exact = u == autoUpU_ && v == autoUpV_;
    // Many small steps land in the same cell; only the first one in it may pierce.
    if (u != lastU_ || v != lastV_) {
      lastU_ = u;
      lastV_ = v;
      // A blocked cell turns the stick back before it moves there and without HandleReachUp, so
      // nothing pops.
      if (!host_->TestBlockingStickUp(u, v, true)) {
        state_ = AutomationState::Down;
        return;
      }
      const ActionState state = steps_->DoStickPierceAction(u, v, exact, false);
      if (state == ActionState::Pierce) {
        ++pierceCount_;
      } else if (state == ActionState::TouchFinishStep || state == ActionState::TouchOnly) {
        state_ = AutomationState::Down;
        return;
      }
    }
    host_->UpdateLocalPosition(x, y);
    // Uses <= so that the run also ends if the stick is already above the target row.
    if (u == autoUpU_ && v <= autoUpV_) {
      HandleReachUp(u, v);
      state_ = AutomationState::Down;
      return;
    }
    if (stick.IsFull()) {
      // A full stick cannot take more, so waiting runs and clicks are dropped, unless a pop comes
      // next to make room.
      if (!queue_.empty() && queue_.front().Action != QueueActions::Pop) queue_.clear();
      // False means that a match popped: the state stays Up and the next frame carries on towards
      // the target.
      if (HandleReachUp(u, v)) state_ = AutomationState::Down;
      return;
    }
  }
}

// Pops a match if there is one, then the side effects of the piece that left the stick. Returns
// false exactly when the automatic pop happened.
bool StickAutomation::HandleReachUp(std::int32_t u, std::int32_t v) {
  DudodStick& stick = steps_->Stick();
  DudodBoard* board = Board();
  // Fetched before the pop, because afterwards the only way to tell that this piece went is that
  // the stick no longer contains it.
  const PiecePtr top = stick.GetPieceAt(0);
  bool answer = true;
  if (steps_->HandleAutoMatchPop()) {
    queue_.clear();
    answer = false;
  }
  if (board && top && !top->IsSmall() && !stick.ContainsPiece(top.get()) && !board->Config.DisableStickSiblingPop) {
    bool push = false;
    const auto& setup = GamePlays::Setup();
    const std::int32_t n = setup ? setup->GetAttackAbilityValue(Model::CharacterAbilities::StickSiblingPop) : 0;
    // With n = 1 and k = 2 the cell gets three sibling pops, and the buff is looked up twice, once
    // for each additional pop. Without any of them the neighbours are still pushed, unless this is
    // the startup stick.
    if (n >= 1) {
      for (std::int32_t i = 0; i < n; ++i)
        board->PopPosition(u, v, Model::PopIntent::Normal, PopSiblingMode::PowerSibling, true, false, true, false);
      push = true;
    } else {
      push = !stick.IsStartupStick();
    }
    const std::int32_t k = board_rules::Ability().Attack_AdditionalStickSiblingPopPower;
    for (std::int32_t i = 0; i < k; ++i) {
      board->PopPosition(u, v, Model::PopIntent::Normal, PopSiblingMode::PowerSibling, true, false, true, false);
      if (board->Sides)
        board->Sides->FindBuffPosition(Model::PlayerSides::MySide,
                                       Model::AttackAbilities::AdditionalStickSiblingPopPower, true);
    }
    if (k > 0) push = true;
    // Layers are tested again after the pops, and the push goes to all three of them.
    if (push && board->HasLayers()) {
      board->LayerMain().SetPiecePushForceSibling4(u, v, 0.2f, 0.2f);
      board->LayerUp().SetPiecePushForceSibling4(u, v, 0.2f, 0.2f);
      board->LayerDown().SetPiecePushForceSibling4(u, v, 0.2f, 0.2f);
      host_->ShowSiblingPopEffect(u, v);
    }
    if (stick.StickInfo && stick.StickInfo->HasAttackAbility(Model::AttackAbilities::StickPopByHp))
      board->QueueDish(top->TypeId(), u, v, Infos::DishTypes::Cross, BlastOptions::None, 1);
  }
  host_->CheckShowStickHint(true);
  // A run that took nothing and ends on an empty main cell strikes the piece in the layer below,
  // if the cell is not locked and the stick can attack that layer.
  if (board && board->HasLayers() && pierceCount_ == 0 && board->LayerMain().IsInBoardUV(u, v) &&
      !board->GetIsLocked(u, v) && !board->LayerMain().GetPiece(u, v) && board->LayerDown().GetPiece(u, v) &&
      stick.CanAttackLayerDown() && board->StickStepHost)
    board->StickStepHost->StickTouch(u, v, true, true);
  return answer;
}

// Glides down when nothing waits or a hint is shown. Otherwise the stick jumps to its start in one
// frame, so that the next item is not held up.
void StickAutomation::HandleDown() {
  pierceCount_ = 0;
  const float y0 = host_->GetStickInitialY();
  DudodBoard* board = Board();
  const float x = board && board->HasLayers() ? board->LayerMain().GetX(autoUpU_) + host_->CellWidth() * 0.5f : 0;
  if (queue_.empty() || hintMode_) {
    const float speed = SlowHint() ? DownSpeedHint : DownSpeed;
    const float y = host_->StickLocalY() - host_->FrameTime() * speed;
    host_->UpdateLocalPosition(x, std::max(y, y0));
    // Tests the unclamped y: from -0.8 with a start of -1, a move of 0.6 gives -1.4, so the stick
    // is set to -1 and has arrived.
    if (y < y0) HandleReachOriginPosition();
  } else {
    host_->UpdateLocalPosition(x, y0);
    HandleReachOriginPosition();
  }
}

void StickAutomation::HandleReachOriginPosition() {
  state_ = AutomationState::Next;
  DudodBoard* board = Board();
  if (steps_->Stick().PieceCountStep() > 0 && board && board->Effects)
    board->Effects->DoControllerEvent("Vavovi.Functions.StickPierce");
  host_->UpdatePetStates();
}

// Tells whether there was work at the start of the frame, so it is still true in the frame that
// finishes it.
bool StickAutomation::UpdateStickAutomation() {
  if (!IsWorking()) return false;
  Update();
  return true;
}

// Taps and clicks that come at the wrong time are silently ignored, not kept for later.
bool StickAutomation::CanAdd() const { return steps_->Stick().StickEnabled && host_->IsIdle(); }

void StickAutomation::AddAutomationTarget(std::int32_t u, std::int32_t v) {
  if (CanAdd()) AddTarget(u, v, false);
}

void StickAutomation::AddAutomationClick(std::int32_t u, std::int32_t v) {
  if (CanAdd()) AddClick(u, v);
}

// Queues without asking CanAdd; if the board is busy when the first item is due, HandleNextAction
// drops them all. Null does nothing, while an empty hint still hides the panel and sends the
// event.
void StickAutomation::StartHintAutomation(const std::vector<HintPosition>* hint) {
  if (!hint) return;
  host_->HideSkillPanel();
  for (const HintPosition& p : *hint) {
    if (p.Click)
      AddClick(p.U, p.V);
    else
      AddTarget(p.U, p.V, true);
  }
  if (DudodBoard* board = Board(); board && board->Effects)
    board->Effects->DoControllerEvent("Vavovi.Functions.StickHintClicked");
}

// On a disabled stick this does nothing, and the queue and the state stay as they are.
void StickAutomation::StopAutomation() {
  DudodStick& stick = steps_->Stick();
  if (!stick.StickEnabled) return;
  Stop();
  // The entries stay on the stick; with the undo button gone the step's
  // actions go too, so a later undo cannot pull them back.
  steps_->DropStep();
  if (DudodBoard* board = Board(); board && board->StickStepHost) {
    board->StickStepHost->HideUndoButton();
    board->StickStepHost->HideFocus();
  }
}

}  // namespace Vavovi::Game
