// Steps, the step clock, and how the board decides the game's end.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/foundation/environment.h"
#include "framework/reactive/rez_node_listener_set.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_result_host.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/rules/game_config_info.h"
#include "model/battle/replay_records.h"
#include "model/config/battle_config.h"

namespace Vavovi::Game {

namespace board_rules {
// Both give references, so the callers below use them without a null check.
const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();
}  // namespace board_rules

namespace {

using board_rules::Ability;
using board_rules::GameConfig;

// Gives null both for a missing goal and for a goal that does not implement ILevelGoalResult; the
// callers treat the two alike, as not cleared and not won.
ILevelGoalResult* GoalResult(const std::shared_ptr<ILevelGoal>& goal) {
  return dynamic_cast<ILevelGoalResult*>(goal.get());
}

// The respawn offer is answered by whoever listens on its entry; with nobody
// listening no answer would ever come.
bool HasRespawnListener() {
  const auto set = Vessa::Rez::RezTree::Global()->GetListener(Vessa::Rez::RezPath(BoardZozad::HandleAdRespawnPath));
  return set && set->ListenerCount() > 0;
}

// A script's sum kept inside the counter's range.
std::int32_t Saturated(std::int64_t value) {
  // The callers add in 64 bits first. A rest of 5 plus the largest 32-bit value is clamped back to
  // that largest value instead of wrapping to a negative count.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The setup's StepCount is an upper limit: a rest of 18 plus 5 with a count of 20 gives 20.
// Without a setup just the 32-bit range limits the steps, and the shield is left alone. StepUsed
// does not change, and no result check is started here.
void DudodBoard::AddStep(std::int32_t step, std::int32_t stepShield) {
  const auto& setup = GamePlays::Setup();
  StepRest = Saturated(std::int64_t{StepRest} + step);
  if (setup) StepRest = std::min(StepRest, setup->StepCount());
  if (setup && setup->StepShieldEnabled())
    StepShield = std::min(Saturated(std::int64_t{StepShield} + stepShield), setup->StepShield());
  UpdateBasicUI(true);
}

void DudodBoard::SetStep(std::int32_t step, std::int32_t stepShield) {
  const auto& setup = GamePlays::Setup();
  StepRest = setup ? std::min(step, setup->StepCount()) : step;
  if (setup && setup->StepShieldEnabled()) StepShield = std::min(stepShield, setup->StepShield());
  UpdateBasicUI(true);
}

// With PreventZeroStep the last step is kept: at 1 nothing is taken, counted or redrawn. Otherwise
// a call that reaches 0, or finds 0 already, goes on to the result check below.
void DudodBoard::ReduceStep() {
  if (Config.PreventZeroStep) {
    if (StepRest > 1) {
      StepRest -= 1;
      StepUsed += 1;
      UpdateBasicUI(false);
    }
    return;
  }
  if (StepRest > 0) {
    StepRest -= 1;
    StepUsed += 1;
    UpdateBasicUI(false);
    if (StepRest > 0) return;
  }
  // Outside Idle the turn is still working; its own result check finds it.
  if (actionState_ == BoardActionStates::Idle && !Config.CustomGameLose)
    GotoState(BoardActionStates::GameResult, Duration_Check_Lose);
}

// Without a ResultHost there is nothing to refresh. Callers change the counters first and then
// call this, since it reads the current values.
void DudodBoard::UpdateBasicUI(bool animate) {
  if (!ResultHost) return;
  // The win sequence raises StepBonus and leaves StepRest alone, so the difference is what the
  // player sees: a rest of 4 with one bonus made shows 3.
  const std::int32_t shown = StepRest - StepBonus;
  // A game of 10 steps has a fast mode start of 3, so the number is red from 3 downwards unless
  // the config turns that off.
  ResultHost->ShowSteps(shown, !Config.StepRedTextDisabled && FastEnergyModeStartStep >= shown);
  ResultHost->ShowStepShield(StepShield, animate);
  const auto stick = StickMain();
  if (stick && stick->StickEnabled) ResultHost->ShowStickCount(stick->PieceCount(), stick->StickSize);
  else ResultHost->HideStickCount();
  ResultHost->ShowDishLength(PermanentDishLength + Ability().Attack_DishLength);
  ResultHost->ShowScoreRate(Ability().Attack_ScoreRate);
}

// Starts the clock for a step and allows one new time-out. A game older than gamePlayTimeSpan_
// gets the extra step time instead of the normal one; exactly at the limit the normal one still
// applies. Without a battle config the clock starts at 0.
void DudodBoard::ResetPlayerStepEndTime() {
  const auto config = Model::BattleConfig::Default();
  const Vessa::TimeSpan elapsed = Vessa::Environment::CurrentDevice().UtcNow() - battleStartTime_;
  if (!config) stepTime_ = 0;
  else if (elapsed <= gamePlayTimeSpan_) stepTime_ = static_cast<float>(config->GamePlayTimeStep);
  else stepTime_ = static_cast<float>(config->GamePlayTimeStepExtra);
  stepTimedOut_ = false;
}

bool DudodBoard::CanUserMoveForClock() {
  return CanUserMove();
}

// Without a host the frame time is 0, so the clock stands still; the overload below takes the time
// from its caller.
void DudodBoard::UpdateStepTime() { UpdateStepTime(ResultHost ? ResultHost->FrameTime() : 0.0f); }

void DudodBoard::UpdateStepTime(float frameTime) {
  if (!CanUserMoveForClock()) {
    if (ResultHost) ResultHost->HideStepTime();
    return;
  }
  stepTime_ -= frameTime;
  if (stepTime_ < 0) {
    // Held at 0 while the automation works. The next frame takes it below 0 again, so the time-out
    // comes in the first frame after the automation stops.
    stepTime_ = 0;
    // The time-out waits for the automation to stop, and comes once a step.
    const bool automating = ResultHost && ResultHost->IsStickAutomationWorking();
    if (!automating && !stepTimedOut_) {
      // Set before the handler runs. If the handler leads to ResetPlayerStepEndTime, the cleared
      // flag must survive, or the next step would have no time-out.
      stepTimedOut_ = true;
      HandleStepTimeUp();
      // The time-out may have ended the game or the board's part in it.
      if (!CanUserMoveForClock()) {
        if (ResultHost) ResultHost->HideStepTime();
        return;
      }
    }
  }
  // The fraction is cut and 1 added, so 4.2 seconds show as 5 and a clock held at 0 shows 1.
  if (ResultHost) ResultHost->ShowStepTime(static_cast<std::int32_t>(stepTime_) + 1);
}

// Without the punishment the stick is asked to match and pop, and this function neither records
// nor finishes the step. With it, the time-out is recorded, the stick actions are undone, and one
// food is popped before the step finishes.
void DudodBoard::HandleStepTimeUp() {
  if (!GameConfig().StepTimeUpPunishment) {
    if (ResultHost) ResultHost->StickMatchPop(true);
    return;
  }
  RecordStep(Model::ReplayActionType::TimeUp, 0, 0);
  if (ResultHost) {
    ResultHost->UndoStickActions();
    ResultHost->ShakeMainBody(0.5f);
    ResultHost->ShowLostStep();
  }
  if (PieceActions) {
    // One piece from the whole board with power 1, chosen among foods that are not energy pieces.
    // The pop collects and does not skip defence.
    PieceActions->CreatePopper(
        *this, OriginPositionTypes::Step, Model::PlayerSides::MySide, Model::AreaModes::All,
        [](const DudodPiece& piece) { return piece.IsFood() && !piece.IsEnergyPiece(); }, 1, 1,
        PopSiblingMode::ByPiece, true, false, std::string());
  }
  FinishStep();
}

// Lets the goal work out its state again, while IsLevelCleared below just asks for the present
// one. With CustomGameWin both say no, so the board never clears the level by itself.
bool DudodBoard::CalculateLevelClear() {
  if (Config.CustomGameWin) return false;
  auto* goal = GoalResult(LevelGoal);
  return goal && goal->CalculateLevelClear();
}

bool DudodBoard::IsLevelCleared() const {
  if (Config.CustomGameWin) return false;
  const auto* goal = GoalResult(LevelGoal);
  return goal && goal->IsLevelCleared();
}

// Returns true when the game is decided or the level is cleared, after it has chosen the next
// state, and false when play goes on. The goal is checked before the steps, so a last step that
// reaches the goal clears the level and does not lose it.
bool DudodBoard::GameResultCheck() {
  // A goal's callback can come after the game was decided (the boss goal
  // calls its own a second time, and the level clear's dishes pop targets
  // to the end): a won or lost game is never cleared again.
  if (gameResult_ == GameResults::Win || gameResult_ == GameResults::Lose || gameResult_ == GameResults::GiveUp) {
    GotoState(BoardActionStates::Idle, 0);
    return true;
  }
  BoardZozad::StopSoundLoop(std::string("Game_PieceInitialize"));
  if (CalculateLevelClear()) {
    BoardZozad::ClosePopupWindows();
    if (ResultHost) {
      ResultHost->UndoStickActions();
      ResultHost->SetPetsForLevelClear();
    }
    // Not yet a win: DoState_WinCheckFinal turns it into Win or Lose after the bonus dishes.
    gameResult_ = GameResults::LevelClear;
    canUserMoveInternal_ = false;
    if (ResultHost) ResultHost->HideStickIndicators();
    GotoState(BoardActionStates::Clear, Duration_Check_Win);
    if (ResultHost) ResultHost->ShowLevelClear();
    battlePhase_ = Model::BattlePhase::Bonus;
    return true;
  }
  // With CustomGameLose running out of steps does not end the game here, and StepRest is left as
  // it is.
  if (StepRest >= 1 || Config.CustomGameLose) return false;
  if (ResultHost) ResultHost->HideStickIndicators();
  StepRest = 0;
  UpdateBasicUI(false);
  BoardZozad::DoControllerEvent(std::string("Vavovi.Functions.LevelStepZero"));
  gameResult_ = GameResults::Lose;
  GotoState(BoardActionStates::Lose_Final, Duration_Check_Lose);
  return true;
}

std::int32_t DudodBoard::RoundRanking() {
  const auto& c = GameConfig();
  const auto& r = StatsRound;
  // In 64 bits: configured weights times counts stay exact.
  const std::int64_t s = std::int64_t{c.AroundCombo} * r.Combo + std::int64_t{c.AroundDishNum} * r.LineDishMade +
                         std::int64_t{c.AroundDishPop} * r.LineDishBlast +
                         std::int64_t{c.AroundRainbowNum} * r.RainbowMade +
                         std::int64_t{c.AroundRainbowPop} * r.RainbowBlast;
  // Each limit belongs to the lower rank. With limits 10, 20 and 30, a sum of 20 gives 1, 21 gives
  // 2 and 31 gives 3.
  if (s <= c.RankingOne) return 0;
  if (s <= c.RankingTwo) return 1;
  if (s <= c.RankingThree) return 2;
  return 3;
}

// Handles one remaining step per visit and then enters the same state again. With a StepRest of 3
// and no bonus yet, three visits raise StepBonus to 3 and the fourth goes on to Win_Blast.
void DudodBoard::DoState_WinCreateBonus() {
  const auto& setup = GamePlays::Setup();
  if (setup && setup->CreateBonusDish() && StepBonus < StepRest) {
    // A level may forbid making dishes, but the bonus dishes must still appear. The flag is lifted
    // for the calls below and put back afterwards, so the level's own rule stays in force.
    const bool disableMakeDish = Config.DisableMakeDish;
    Config.DisableMakeDish = false;
    const auto config = Model::BattleConfig::Default();
    const float rate = config ? config->StepBonusScoreRate : 0.0f;
    // A share of the three-star score: a rate of 0.01 and a score of 50000 give 500. Without a
    // battle config the dishes are made with a bonus of 0.
    const float bonus = rate * static_cast<float>(setup->GetStarScore(3));
    const auto& ability = Ability();
    const auto dish = [&](Infos::DishTypes type, float score) {
      if (ResultHost) ResultHost->CreateBonusDish(*this, OriginPositionTypes::Step, type, score);
    };
    if (!ability.Attack_DoubleBonus) {
      dish(ability.Attack_CrossDishBonus ? Infos::DishTypes::Cross : Infos::DishTypes::Line, bonus);
    } else if (ability.Attack_CrossDishBonus) {
      dish(Infos::DishTypes::Cross, bonus);
      dish(Infos::DishTypes::Cross, 0.0f);
    } else {
      dish(Infos::DishTypes::Line, bonus);
      dish(Infos::DishTypes::Line, bonus);
    }
    StepBonus += 1;
    UpdateBasicUI(false);
    Config.DisableMakeDish = disableMakeDish;
    GotoState(BoardActionStates::Win_CreateBonus, Duration_CreateBonus_Each);
    return;
  }
  GotoState(BoardActionStates::Win_Blast, Duration_CreateBonus_ToBlast);
}

// Decides whether the win sequence goes round again or ends. A dish made for a pet or a step
// without its bonus sends it back to Win_CreateBonus, so the score is judged after those have been
// played out.
void DudodBoard::DoState_WinCheckFinal() {
  bool petMadeDish = false;
  if (ResultHost) {
    for (OriginPositionTypes position : ResultHost->TakeWinBonusPets()) {
      if (PieceActions)
        PieceActions->CreatePlacerDish(*this, position, Model::PlayerSides::MySide, Model::AreaModes::All,
                                       Infos::DishTypes::Cross, std::string());
      petMadeDish = true;
    }
  }
  // Started now: the win sequence never reaches the resting pass that
  // starts queued placers, so a dish left queued would pick its cell only
  // after the game was decided.
  if (petMadeDish) StartAllPlacers();
  if (petMadeDish || StepRest - StepBonus > 0) {
    // With CustomGameWin no state is chosen here, neither for another round nor for the win below.
    if (!Config.CustomGameWin) GotoState(BoardActionStates::Win_CreateBonus, 0);
    return;
  }
  const auto* goal = GoalResult(LevelGoal);
  // A cleared level can still be lost: when the score check fails, the game ends as Lose unless
  // CustomGameLose holds that back.
  if (goal && goal->CheckScoreWin()) {
    if (!Config.CustomGameWin) {
      gameResult_ = GameResults::Win;
      GotoState(BoardActionStates::Win_Final, 0);
    }
    return;
  }
  if (Config.CustomGameLose) return;
  BoardZozad::DoControllerEvent(std::string("Vavovi.Functions.LevelStepZero"));
  gameResult_ = GameResults::Lose;
  GotoState(BoardActionStates::Lose_Final, Duration_Check_Lose);
}

// Moves are blocked and the battle phase ended before the host shows the win; the setup hears of
// the finish last.
void DudodBoard::HandleWinFinal() {
  canUserMoveInternal_ = false;
  battlePhase_ = Model::BattlePhase::None;
  if (ResultHost) ResultHost->HandleWinFinal();
  if (const auto& setup = GamePlays::Setup()) setup->OnGameFinish(true);
}

// Waits in Idle with moves blocked while the respawn offer is open. The result stays Lose during
// that time, and OnRespawnAnswer relies on it.
void DudodBoard::HandleLoseFinal() {
  canUserMoveInternal_ = false;
  GotoState(BoardActionStates::Idle, 0);
  const auto& setup = GamePlays::Setup();
  // Without anyone to answer the offer the game would wait in Idle for ever.
  if (!setup || !setup->SupportAdRespawn() || !HasRespawnListener()) {
    respawnTicket_.reset();
    HandleLoseInternal();
    return;
  }
  // The int's value is not used; the object's identity marks the offer. A new offer replaces the
  // pointer, so a late answer to an older one no longer matches.
  respawnTicket_ = std::make_shared<int>(0);
  // The callback holds weak pointers, so an unanswered offer keeps neither the board nor its game
  // alive.
  std::weak_ptr<int> alive = lifeToken_;
  std::weak_ptr<int> ticket = respawnTicket_;
  const std::weak_ptr<const void> game = CurrentGameIdentity();
  DudodBoard* self = this;
  BoardZozad::HandleAdRespawn([self, alive, ticket, game](bool respawned) {
    // One answer per offer, for the board and the game that made it.
    if (!alive.lock()) return;
    const auto current = ticket.lock();
    if (!current || current != self->respawnTicket_ || !self->IsCurrentGame(game)) return;
    // Dropped before the answer is handled, so a second call of the same callback finds no
    // matching ticket.
    self->respawnTicket_.reset();
    self->OnRespawnAnswer(respawned);
  });
}

// An answer counts while the game is still lost. A refusal finishes the loss; an acceptance gives
// five steps and the setup's full shield, whatever was left, and empties the stick.
void DudodBoard::OnRespawnAnswer(bool respawned) {
  if (gameResult_ != GameResults::Lose) return;
  if (!respawned) {
    HandleLoseInternal();
    return;
  }
  canUserMoveInternal_ = true;
  GotoState(BoardActionStates::Idle, 0);
  StepRest = 5;
  if (const auto& setup = GamePlays::Setup()) StepShield = setup->StepShield();
  UpdateBasicUI(false);
  gameResult_ = GameResults::None;
  if (const auto stick = StickMain()) stick->ClearStick();
  BoardZozad::PlaySound(std::string("Game_PieceReplace"));
}

// The end of a loss, reached directly when no offer can be made or after a refused one. The
// setup's OnGameFinish comes last, after the state, the sounds and the host are done.
void DudodBoard::HandleLoseInternal() {
  GotoState(BoardActionStates::Idle, 0);
  BoardZozad::StopAllBgm();
  BoardZozad::PlaySound(std::string("Game_Act_Lose"));
  if (ResultHost) ResultHost->SetSettingsButtonVisible(false);
  BoardZozad::DoControllerEvent(std::string("Vavovi.Functions.LevelFailed"));
  canUserMoveInternal_ = false;
  if (ResultHost) ResultHost->HandleLoseFinal();
  if (const auto& setup = GamePlays::Setup()) setup->OnGameFinish(false);
}

// The record stands for a recorded game and the replay for one played back. The pointer is weak,
// so it expires when the board and other owners let that object go. With neither object it is
// empty.
std::weak_ptr<const void> DudodBoard::CurrentGameIdentity() const {
  if (record_) return std::static_pointer_cast<const void>(record_);
  if (replay_) return std::static_pointer_cast<const void>(replay_);
  return {};
}

bool DudodBoard::IsCurrentGame(const std::weak_ptr<const void>& game) const {
  const auto held = game.lock();
  const std::shared_ptr<const void> current =
      record_ ? std::static_pointer_cast<const void>(record_) : std::static_pointer_cast<const void>(replay_);
  // Both locks give null for an expired pointer and for one that was empty from the start, but
  // owner_before tells them apart. A game that had no record matches a board still without one; a
  // game whose record is gone does not match.
  if (!held && !current) return !game.owner_before(std::weak_ptr<const void>{}) &&
                                !std::weak_ptr<const void>{}.owner_before(game);
  return held == current;
}

}  // namespace Vavovi::Game
