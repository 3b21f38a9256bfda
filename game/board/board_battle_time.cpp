// The battle clock, its prolonging by the game server, the start of a timed
// battle after the assessment, the battle brief and attacks on the steps.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "client/texts/status_code_helper.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/logs.h"
#include "framework/types/error_result.h"
#include "game/board/board_result_host.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "model/battle/match_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/match_config.h"
#include "model/core/model_status_codes.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi::Game {

namespace {

// Start marks and elapsed times all come from this one UTC source, so subtracting them is not
// disturbed by the local time zone.
Vessa::DateTime Now() { return Vessa::Environment::CurrentDevice().UtcNow(); }

// A score as the brief carries it: the integer part; out-of-range values saturate.
std::int32_t Truncated(float score) {
  // Only NaN differs from itself. It has to go first, because it fails both range checks below and
  // casting it would be undefined.
  if (!(score == score)) return 0;
  // As a float this limit rounds up to 2147483648, so whatever passes both checks fits the cast.
  // 12.9 becomes 12 and -3.7 becomes -3.
  if (score >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  if (score <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(score);
}

// The play window the server granted, as the cache's server clock sees it;
// zero without a cache, a save or a clock.
Vessa::TimeSpan PlayingRestTime() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache) return Vessa::TimeSpan();
  try {
    return cache->PlayingRestTime();
  } catch (const std::exception&) {
    // A clock pushed outside the date range: nothing is left.
    return Vessa::TimeSpan();
  }
}

// Tells codes of the VavoviStatusCode enum from other failures by the type of the boxed value. A
// code that maps to no enum counts as not from the game server.
bool IsGameServerCode(const Vessa::NullableString& statusCode) {
  const Vessa::Boxed value = Client::StatusCodeHelper::GetEnumObject(statusCode);
  const Vessa::EnumBox* box = value.TryGetEnum();
  return box && box->EnumType == &Vessa::TypeOf<Model::VavoviStatusCode>();
}

}  // namespace

void DudodBoard::UpdateBattleTime() { UpdateBattleTime(ResultHost ? ResultHost->FrameTime() : 0.0f); }

// Meant to run each frame. Elapsed time is measured from the start mark and not summed from
// frames, so skipped frames do not slow the clock.
void DudodBoard::UpdateBattleTime(float frameTime) {
  // A restart leaves the clock of the battle before it behind.
  if (battlePhase_ != Model::BattlePhase::None && !IsCurrentGame(battleGame_)) {
    battlePhase_ = Model::BattlePhase::None;
    timeUp_ = false;
    // Dropping the ticket makes replies to requests of the old battle fail their check. With the
    // phase now None, the switch below hides the time display in this same call.
    battleTicket_.reset();
  }
  switch (battlePhase_) {
    case Model::BattlePhase::BattleStart:
    case Model::BattlePhase::Extra:
    case Model::BattlePhase::Bonus: {
      const Vessa::TimeSpan elapsed = Now() - battleStartTime_;
      if (elapsed < gamePlayTimeSpan_) {
        if (ResultHost) ResultHost->ShowBattleRestTime(gamePlayTimeSpan_ - elapsed);
      } else {
        // The branch runs on each update after the limit, and this flag keeps the event to one per
        // battle. Time up does not end the battle here: with a span of 60 s, 65 s elapsed shows 5
        // s of extra time.
        if (!timeUp_) {
          timeUp_ = true;
          Vessa::Logs::LogDebug(Vessa::Boxed(std::string("Level time is up.")));
          BoardZozad::DoControllerEvent(std::string("Vavovi.Functions.LevelTimeUp"));
        }
        if (ResultHost) ResultHost->ShowBattleExtraTime(elapsed - gamePlayTimeSpan_);
      }
      if (canProlongBattleTime_) UpdateBattleTimeProlonging(frameTime);
      return;
    }
    case Model::BattlePhase::None:
      if (ResultHost) ResultHost->HideBattleRestTime();
      return;
    case Model::BattlePhase::Assessment:
      return;
  }
}

// Returns true when play may go on. Only a timed setup that can be prolonged depends on the
// granted window, and as PlayingRestTime gives zero when its clock fails, that case returns false.
bool DudodBoard::CheckTimeAndNetworkStatus() {
  const auto& setup = GamePlays::Setup();
  // A cache holding no save is no player data cache.
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data() || !setup) return true;
  if (!setup->BattleMatch() && !setup->RequireStepTime()) return true;
  if (!setup->CanProlongBattleTime()) return true;
  return PlayingRestTime() > Vessa::TimeSpan();
}

void DudodBoard::StartBattleClock() {
  battlePhase_ = Model::BattlePhase::BattleStart;
  // Both marks share one reading, so the first prolonging interval counts from the battle's start.
  battleStartTime_ = lastProlongTime_ = Now();
  const auto& setup = GamePlays::Setup();
  gamePlayTimeSpan_ = setup ? setup->BattleTimeSpan() : Vessa::TimeSpan();
  canProlongBattleTime_ = setup && setup->CanProlongBattleTime();
  prolongUpdate_ = 0;
  timeUp_ = false;
  // The pointer's identity matters, not the 0 in it. Replacing it expires the weak references held
  // by requests of an earlier battle.
  battleTicket_ = std::make_shared<int>(0);
  battleGame_ = CurrentGameIdentity();
}

void DudodBoard::HandleAssessmentStart() {
  // Any other state is ignored, so a stray call cannot refill the board or restart a running
  // clock.
  if (actionState_ != BoardActionStates::BattleAssessment) return;
  if (ResultHost) ResultHost->SetupBattleStart();
  if (HasLayers()) {
    LayerMain().FillRandom(false);
    LayerMain().DelayEnterEffect(0, [](const DudodPiece& piece) { return piece.IsFood(); });
  }
  StartBattleClock();
  if (ResultHost) {
    ResultHost->UpdateScore();
    ResultHost->HideMyBar();
    ResultHost->SetSettingsButtonVisible(true);
    if (const auto stick = StickMain()) ResultHost->ShowStickCount(stick->PieceCount(), stick->StickSize);
    ResultHost->CheckShowStickHint(true);
  }
  const auto& setup = GamePlays::Setup();
  if (setup && setup->BattleMatch()) {
    // The cast gives null for a missing goal or one of another kind, and the counter is then
    // skipped.
    if (auto* goal = dynamic_cast<ILevelGoalResult*>(LevelGoal.get())) goal->SetupCounter();
  }
  if (ResultHost) {
    ResultHost->FinishPreviewAllPets(Model::PlayerSides::MySide);
    ResultHost->FinishPreviewAllPets(Model::PlayerSides::DefenderSide);
  }
  GotoState(BoardActionStates::GameStart, Duration_StartBattle);
}

void DudodBoard::UpdateBattleTimeProlonging() {
  UpdateBattleTimeProlonging(ResultHost ? ResultHost->FrameTime() : 0.0f);
}

void DudodBoard::UpdateBattleTimeProlonging(float frameTime) {
  // Frame times add up to one second between checks, and the remainder is dropped: frames of 0.4 s
  // reach 1.2, then start again from 0.
  prolongUpdate_ += frameTime;
  if (prolongUpdate_ < 1.0f) return;
  prolongUpdate_ = 0;
  if (battlePhase_ == Model::BattlePhase::None || battlePhase_ == Model::BattlePhase::Assessment) return;
  // While the window is open, requests keep ProlongTimeSpan seconds apart. Once it is used up this
  // wait is skipped, so a request goes out about once a second until time is granted.
  if (PlayingRestTime() > Vessa::TimeSpan()) {
    const auto match = Model::MatchConfig::Default();
    const Vessa::TimeSpan span = Vessa::TimeSpan::FromSeconds(match ? match->ProlongTimeSpan : 0);
    if (Now() - lastProlongTime_ < span) return;
  }
  // Stamped before sending, so a missing sender or a failed send also counts as an attempt.
  lastProlongTime_ = Now();
  Vessa::Logs::LogDebug(Vessa::Boxed(std::string("Request prolonging game time...")));

  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::ProlongBattleTime>();
  request->Brief = GetBattleBrief();
  std::weak_ptr<int> alive = lifeToken_;
  std::weak_ptr<int> battle = battleTicket_;
  DudodBoard* self = this;
  // The reply may come after the board or this battle is gone.
  const auto current = [self, alive, battle] {
    // The order matters: self may be used only after the life token has locked, since the board
    // may be destroyed by then. The ticket then shows that the same battle is still running.
    return alive.lock() && battle.lock() && battle.lock() == self->battleTicket_;
  };
  try {
    sender->SendProlongBattleTime(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult([current](const std::shared_ptr<Vessa::EmptyResult>&) {
          if (!current()) return;
          Vessa::Logs::LogDebug(Vessa::Boxed(std::string("Request prolonging game time successful.")));
        })
        .OnError([self, current](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (!current()) return;
          self->OnProlongFailed(error ? error->StatusCode : Vessa::NullableString());
        });
  } catch (const std::exception&) {
    // No client bound yet: the clock asks again next second.
    Vessa::LogsExtensions::LogError(std::current_exception());
  }
}

void DudodBoard::OnProlongFailed(const Vessa::NullableString& statusCode) {
  Vessa::Logs::LogError(
      Vessa::Boxed(std::string("Request prolonging game time failed ") + Client::StatusCodeHelper::GetText(statusCode)));
  // Other failures are only logged. The battle goes on and the clock asks again later.
  if (!IsGameServerCode(statusCode)) return;
  // The battle may have ended meanwhile; a result once set stands.
  if (battlePhase_ == Model::BattlePhase::None || gameResult_ == GameResults::Win ||
      gameResult_ == GameResults::Lose)
    return;
  // Clearing the phase stops the clock and makes a second late failure return above, so the loss
  // is set once.
  battlePhase_ = Model::BattlePhase::None;
  gameResult_ = GameResults::Lose;
  GotoState(BoardActionStates::Lose_Final, Duration_Check_Lose);
}

std::shared_ptr<Model::BattleBriefInfo> DudodBoard::GetBattleBrief() const {
  auto brief = std::make_shared<Model::BattleBriefInfo>();
  // False while the battle is still running, since the result is not yet a win.
  brief->Cleared = gameResult_ == GameResults::Win;
  brief->Phase = battlePhase_;
  brief->Score = Truncated(Score);
  const auto& setup = GamePlays::Setup();
  brief->ScoreMax = setup ? setup->GetStarScore(3) : 0;
  brief->StepRest = StepRest;
  brief->TargetRest = LevelGoal ? RestTargetCount() : 0;
  return brief;
}

// A shield of at least 1 stops the whole hit, however small it is: an amount of 5 at rate 1
// against a shield of 2 uses up the shield and costs no steps.
void DudodBoard::HandleStepAttackDamage(std::int32_t amount, float shieldAttackRate) {
  std::int32_t absorbed = 0;
  if (StepShield >= 1) {
    // The rate scales the loss of shield only. An amount of 3 at rate 1.5 gives 4.5, so a shield
    // of 10 drops to 6.
    const float share = static_cast<float>(amount) * shieldAttackRate;
    // NaN or negative shares absorb nothing; huge ones stop at the shield.
    const std::int32_t wanted = share >= 1.0f ? (share >= static_cast<float>(StepShield)
                                                     ? StepShield
                                                     : static_cast<std::int32_t>(std::trunc(share)))
                                              : 0;
    absorbed = std::min(StepShield, wanted);
    StepShield -= absorbed;
    BoardZozad::DoControllerEvent(std::string("StepShieldAttacked"));
    amount = 0;
  } else if (amount > 0) {
    BoardZozad::DoControllerEvent(std::string("StepAttacked"));
  }
  // 64 bits keep the subtraction from overflowing for extreme amounts. With 2 steps left, an
  // amount of 5 gives -3, which is raised to the floor of 0, or 1 when a zero step is prevented.
  const std::int64_t rest = std::int64_t{StepRest} - amount;
  const std::int64_t floor = Config.PreventZeroStep ? 1 : 0;
  StepRest = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::max(rest, floor), floor, std::numeric_limits<std::int32_t>::max()));
  UpdateBasicUI(false);
  if (ResultHost) ResultHost->ShakeSteps(5.0f);
  // Shield points count as damage too, and negative amounts count as 0. The full amount is added
  // even when fewer steps were left.
  StatsRound.StepDamaged += std::max(amount, 0) + absorbed;
  StatsLevel.StepDamaged += std::max(amount, 0) + absorbed;
  // Shows the sum for the round so far, not just this hit.
  if (ResultHost) ResultHost->CreateReduceStepPop(StatsRound.StepDamaged);
}

}  // namespace Vavovi::Game
