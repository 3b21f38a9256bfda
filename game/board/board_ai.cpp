// The AI runner that plays a board by itself (tools and tests only).
#include "game/board/board_ai.h"

#include <algorithm>

#include "client/texts/client_text.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

// Starts at the first entry and launches it in the same call. An empty list or a null first entry
// finishes the sequence at once.
void AiActionSequence::OnDoAction(DudodBoard& board) {
  _index = 0;
  if (_actions.empty() || !_actions.front()) {
    FinishAction();
    return;
  }
  _currentAction = _actions.front();
  _currentAction->DoAction(board);
}

// Does one step per idle call: it either updates the running action or starts the next. An action
// that finishes inside its own DoAction still takes one call here, in which its Update does
// nothing and the index moves on.
void AiActionSequence::OnUpdate(DudodBoard& board) {
  if (!board.AiIsIdle()) return;
  if (_currentAction) {
    _currentAction->Update(board);
    if (_currentAction->IsFinished) {
      _currentAction.reset();
      ++_index;
    }
    return;
  }
  if (_index >= _actions.size() || !_actions[_index]) {
    FinishAction();
    return;
  }
  _currentAction = _actions[_index];
  _currentAction->DoAction(board);
}

void AiPlan::ScoreSum() {
  FinalScore = RatingWin + RatingTarget + RatingEnergy + RatingEnergyDefender + RatingFieldPower + RatingBuff +
               RatingStickLen + RatingPosition;
}

void AiPlan::Multiply(const AiPlan& other) {
  RatingWin *= other.RatingWin;
  RatingTarget *= other.RatingTarget;
  RatingEnergy *= other.RatingEnergy;
  RatingEnergyDefender *= other.RatingEnergyDefender;
  RatingFieldPower *= other.RatingFieldPower;
  RatingBuff *= other.RatingBuff;
  RatingStickLen *= other.RatingStickLen;
  RatingPosition *= other.RatingPosition;
}

AiPlanPtr AiBehaviour::GetSimpleSum(DudodBoard& board, Vessa::Helpers::SeededRandom& rnd) {
  std::vector<AiPlanPtr> plans = Calculate(board, rnd);
  // Null plans must go before the scoring loop dereferences them.
  std::erase(plans, nullptr);
  for (const AiPlanPtr& plan : plans) plan->ScoreSum();
  // Highest score first. std::sort is not stable, so the order of plans with equal scores is
  // unspecified.
  std::sort(plans.begin(), plans.end(), [](const AiPlanPtr& a, const AiPlanPtr& b) {
    return a->FinalScore > b->FinalScore;
  });
  return plans.empty() ? nullptr : plans.front();
}

void AiRunner::Update(DudodBoard& board, float deltaTime) {
  if (_failed) return;
  if (board.AiIsIdle()) {
    // The wait counts down on idle frames only. The frame that brings it to zero or below still
    // returns, so the work starts on the next one.
    if (_time > 0) {
      _time -= deltaTime;
      return;
    }
    if (_currentPlan) {
      if (_currentPlan->Action) _currentPlan->Action->Update(board);
      if (!_currentPlan->Action || _currentPlan->Action->IsFinished) {
        _time = WaitTimeSpan;
        _currentPlan.reset();
      }
      return;
    }
    std::vector<AiPlanPtr> plans = _root ? _root->Calculate(board, _rnd) : std::vector<AiPlanPtr>{};
    _currentPlan = plans.empty() ? nullptr : plans.front();
    // A missing plan or action stops this runner for good: _failed makes later updates return at
    // once, so the dialog is shown a single time.
    if (!_currentPlan || !_currentPlan->Action) {
      _currentPlan.reset();
      _failed = true;
      auto vo = std::make_shared<ClientModel::OkDialogVo>();
      vo->Message = Client::ClientText::TextOf(FailedMessageKey);
      Vessa::Rez::RezMapper::Global()->Handle(vo);
      return;
    }
    _currentPlan->Action->DoAction(board);
  }
  // Reached on a busy frame and right after an action starts; both restart the full wait.
  _time = WaitTimeSpan;
}

// ---- the board's side ----

bool DudodBoard::AiIsIdle() {
  return IsInIdleState();
}

void DudodBoard::UpdateAi(float deltaTime) {
  // Held for the frame: an action may detach the runner.
  if (std::shared_ptr<AiRunner> ai = Ai) ai->Update(*this, deltaTime);
}

void DudodBoard::UpdateAi() { UpdateAi(AiFrameDuration); }

}  // namespace Vavovi::Game
