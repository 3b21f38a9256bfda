/*
 * Turns a finished game into a server request and carries the answer back into the win or lose
 * window, through a settlement object chosen by game mode. A win runs in three steps on the same
 * object: SetupWinRequest builds and stores the record, HandleWinRequest sends it and applies the
 * result, and FinishWinRequest leaves the board. Losses follow the same setup-then-handle path in
 * the modes that report them. The object keeps its request between the steps, while the values the
 * home page needs later go out through the ScreenZozad entries. Callbacks hold windows and
 * settlements weakly, so an answer that arrives after its window is gone is dropped.
 */
#include "game/view/screens/settlements/game_settlement.h"

#include <cmath>
#include <map>
#include <limits>
#include <string>

#include "client/texts/status_code_helper.h"
#include "client/texts/string_helper.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/ads.h"
#include "framework/foundation/action_queue.h"
#include "framework/reactive/rez_mapper.h"
#include "client/texts/text_helper.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/status_codes.h"
#include "game/board/board_result_host.h"
#include "game/board/board_views.h"
#include "game/board/dudod_board.h"
#include "game/board/game_modes.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/rules/level_records.h"
#include "game/skills/pet_list.h"
#include "game/view/screens/battle_requests.h"
#include "game/view/screens/screen_zozad.h"
#include "model/config/ads_config.h"
#include "model/config/island_battle.h"
#include "model/pets/level_records.h"

namespace Vavovi::Game {

using Functions::PageId;
using Model::FinishLevelInfo;
using Model::GameModeEnum;
using Model::RewardInfo;
using GameSetups::DudodGameSetup;
using GameSetups::GameSetupSoloAdventure;

// The fraction is cut toward zero: 1234.9 gives 1234 and -0.5 gives 0. ReportFinishGamePlay uses
// it for seconds as well as scores.
std::int32_t TruncatedScore(float score) {
  // A score past the 32-bit range (or not a number) would be undefined to
  // convert; it saturates instead.
  if (std::isnan(score)) return 0;
  // The largest 32-bit integer, 2147483647, has no exact float form, so the test is against
  // 2147483648, the first float too big to convert.
  if (score >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (score <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(score);
}

namespace {

// The load at setup and the show in FinishWinRequest must use the same name, or the ad loaded
// early would not be the one asked for.
constexpr const char* kAdditionAd = "ViewAdMainLevelAddition";

// Throws when the window has no board, so callers can use the reference without a check of their
// own. The reference is only as long-lived as the window's hold on the board.
DudodBoard& BoardOf(const SettlementBoard& board) {
  if (!board.BoardMain) throw Vessa::InvalidOperationException("the window has no board");
  return *board.BoardMain;
}

// For code that cannot work without a game set up; it throws when there is none. Paths that must
// cope with a missing setup, such as FinishWinRequest and ReportFinishGamePlay, read
// GamePlays::Setup() directly.
DudodGameSetup& Setup() {
  const auto& setup = GamePlays::Setup();
  if (!setup) throw Vessa::InvalidOperationException("no game is set up");
  return *setup;
}

// Null when the setup has no playing level, so a finish record can go out without a level key.
Vessa::NullableString PlayingLevelKey() {
  const auto level = Setup().PlayingLevel();
  if (!level) return std::nullopt;
  return level->Key;
}

// A goal that does not count towers, or no goal at all, gives 0, so the records built from this
// treat such a game as having its towers cleared.
std::int32_t RestTowerCount(const DudodBoard& board) {
  const auto* towers = dynamic_cast<const ILevelGoalTowers*>(board.LevelGoal.get());
  return towers ? towers->RestTowerCount() : 0;
}

// Widens plain strings to the nullable strings the record's lists hold; order and duplicates are
// kept, and no entry becomes null.
std::vector<Vessa::NullableString> Keys(const std::vector<std::string>& keys) {
  return std::vector<Vessa::NullableString>(keys.begin(), keys.end());
}

// The fields every finish record takes from the board.
std::shared_ptr<FinishLevelInfo> CommonInfo(const DudodBoard& board) {
  auto info = std::make_shared<FinishLevelInfo>();
  info->LevelKey = PlayingLevelKey();
  info->StepUsed = board.StepUsed;
  info->Record = board.GetRecordInfo();
  // The statistics are copied into a new object, so counters the board changes afterwards do not
  // alter a record already built.
  info->Stats = std::make_shared<Model::LevelStats>(board.StatsLevel);
  info->MaxCombo = board.MaxTotalCombo;
  return info;
}

// The win record of the level-like modes; `debugTargets` keeps the real
// targets left in a debug game.
std::shared_ptr<FinishLevelInfo> LevelWinInfo(const WinWindowComponent& window, bool debugTargets) {
  const DudodBoard& board = BoardOf(window.Board);
  auto info = CommonInfo(board);
  if (board.IsDebugging) {
    // A debug win reports one point above the three-star mark whatever was really scored: with a
    // mark of 5000 it sends 5001. The cleared flags are forced in the same way, and only the
    // remaining target count can still show the true board.
    info->Score = Setup().GetStarScore(3) + 1;
    info->TargetCleared = true;
    info->TowerCleared = true;
    info->IsDebugging = true;
    info->TargetRests = debugTargets ? board.RestTargetCount() : 0;
  } else {
    info->Score = window.FinalScore;
    info->TargetCleared = board.RestTargetCount() == 0;
    info->TowerCleared = RestTowerCount(board) == 0;
    info->IsDebugging = false;
    info->TargetRests = board.RestTargetCount();
  }
  return info;
}

// The pieces only the battles report: the steps left, the four pet-key
// lists, the defence towers and the starting tower count.
void AddBattleFields(FinishLevelInfo& info, const SettlementBoard& sides, const DudodBoard& board) {
  info.StepRest = board.StepRest;
  // A side without a pet list leaves its two lists in the record as they were, rather than
  // failing.
  if (sides.MyPetList) {
    info.OnStageAttackPets = Keys(sides.MyPetList->GetInBoardPetKeys());
    info.DefeatedAttackPets = Keys(sides.MyPetList->GetDefeatedPetKeys());
  }
  if (sides.DefenderPetList) {
    info.OnStageDefendPets = Keys(sides.DefenderPetList->GetInBoardPetKeys());
    info.DefeatedDefendPets = Keys(sides.DefenderPetList->GetDefeatedPetKeys());
  }
  info.Towers = Setup().DefenseTowers();
  info.TowerCount = board.InitialTowerCount;
}

// Unlike LevelWinInfo, a debug battle sends its real score and goal state and is merely marked as
// debugging.
std::shared_ptr<FinishLevelInfo> BattleWinInfo(const WinWindowComponent& window) {
  const DudodBoard& board = BoardOf(window.Board);
  auto info = CommonInfo(board);
  info->Score = window.FinalScore;
  info->TargetCleared = board.RestTargetCount() == 0;
  info->TowerCleared = RestTowerCount(board) == 0;
  info->IsDebugging = board.IsDebugging;
  info->TargetRests = board.RestTargetCount();
  AddBattleFields(*info, window.Board, board);
  return info;
}

// Takes the score from window.FinalScore, so a mode that works that score out itself must do so
// before calling this. Giving up is told apart from an ordinary loss only by Cancelled.
std::shared_ptr<FinishLevelInfo> LoseInfo(const LoseWindowComponent& window, bool battle) {
  const DudodBoard& board = BoardOf(window.Board);
  auto info = CommonInfo(board);
  info->Score = window.FinalScore;
  info->TargetCleared = false;
  info->IsDebugging = board.IsDebugging;
  info->TargetRests = board.RestTargetCount();
  info->Cancelled = window.GiveUp;
  if (battle) AddBattleFields(*info, window.Board, board);
  return info;
}

// The reason shown for a lost game; `notCleared` names the text for a goal
// left open.
void SetReason(LoseWindowComponent& window, const char* notCleared) {
  // The cast gives null for a missing goal or one without a result, and that counts as not
  // cleared. The score branch is reached only when cleared is true, which implies a non-null goal.
  // A goal both cleared and won on score leaves ReasonText untouched.
  const auto* goal = dynamic_cast<const ILevelGoalResult*>(BoardOf(window.Board).LevelGoal.get());
  const bool cleared = goal && goal->IsLevelCleared();
  if (!cleared) window.ReasonText = Client::TextHelper::GetText(notCleared);
  else if (!goal->CheckScoreWin()) window.ReasonText = Client::TextHelper::GetText("ClientText.LevelFailedReason_Score");
}

void HideLevelButtons(LoseWindowComponent& window) {
  window.LevelBackButton = false;
  window.LevelRetryButton = false;
}

// Puts the window in its starting state, with the buttons off and the OK button at scale zero. In
// a challenge both tower texts are hidden too, since TowerTweens turns them on once the server's
// tower counts are known.
void LayOutWin(WinWindowComponent& window, bool challenge) {
  window._buttonEnabled = false;
  window.Layout.ChallengeGroup = challenge;
  window.Layout.NormalLevelGroup = !challenge;
  if (challenge) {
    window.Layout.TowerCountText = false;
    window.Layout.TowerCountIncrText = false;
  }
  window.Layout.NextButton = false;
  window.Layout.BackButton = false;
  window.Layout.OkButtonScale = 0;
}

// The part of a win result every mode applies, in this order: the server
// flag, the stars, the local save, the reward bundles, then the chest
// quality. The caller goes on with its own steps.
void ApplyWinStart(WinWindowComponent& window, bool serverStopping, std::int32_t star,
                   std::initializer_list<const std::shared_ptr<RewardInfo>*> bundles) {
  // The bundles point at members of the server result, so they are valid only during this call and
  // must not be kept.
  ScreenZozad::SetIsGameServerStopping(serverStopping);
  window.FinishStar = star;
  // The server has accepted the win by now, so the pending save is dropped; left in place, it
  // would still describe a win that has been settled.
  ScreenZozad::SetLocalLevelRequest(Vessa::Boxed());
  auto combined = std::make_shared<RewardInfo>();
  // An empty bundle is published first, so a win without rewards replaces what an earlier game
  // left there instead of letting the home page show it again.
  ScreenZozad::SetDelayRewards(combined);
  for (const auto* bundle : bundles) {
    // Null and empty bundles are skipped, so the window lists only real rewards. With three
    // bundles of which the second is empty, _rewardList gains two entries and the delayed rewards
    // hold those two combined.
    if (RewardInfo::IsNullOrEmpty(bundle->get())) continue;
    window._rewardList.push_back(*bundle);
    combined = combined->Combine(bundle->get());
    // Combine's result is assigned to a new pointer, so the entry has to be set again after each
    // bundle to hold the running total.
    ScreenZozad::SetDelayRewards(combined);
  }
}

// Falls back to Quality1 when the setup has no basic info for the level.
Model::ChestQuality LevelChestQuality() {
  const auto info = Setup().GetLevelBasicInfo();
  return info ? info->FirstTimeChestQuality : Model::ChestQuality::Quality1;
}

// Score counting starts when the goal has finished moving. The callback holds the window weakly,
// so closing the window during the move simply ends the sequence.
void LevelGoalTweens(WinWindowComponent& window) {
  std::weak_ptr<WinWindowComponent> weak = window.weak_from_this();
  window.MoveLevelGoal(0, 73, false, [weak] {
    if (auto w = weak.lock()) w->_winWindowStage = WinWindowStages::CountScore;
  });
}

void TowerTweens(WinWindowComponent& window, std::int32_t oldScore, std::int32_t newScore, std::int32_t oldTower,
                 std::int32_t newTower) {
  std::weak_ptr<WinWindowComponent> weak = window.weak_from_this();
  // The move starts first; its end (which may come at once) starts the
  // count from the values set just below it.
  auto started = std::make_shared<bool>(false);
  // Runs when the move is over and the rolling values are set. Going from 3 towers to 5 gives a
  // gain of 2 and the text "+2"; with no gain the increment text stays hidden.
  auto onMoved = [weak] {
    auto w = weak.lock();
    if (!w) return;
    w->_winWindowStage = WinWindowStages::CountTower;
    const std::int32_t gain = w->_rollingTowerFinal - w->_rollingTower;
    if (gain >= 1) {
      w->Layout.TowerCountIncrText = true;
      w->Layout.TowerCountIncrTextValue = "+" + std::to_string(gain);
    }
  };
  // The two flags settle which comes first, the end of the move or the values below. If the move
  // ends inside this call, started is still false, so only pending is set and the last line of the
  // function runs onMoved. Otherwise the callback runs it directly. Either way it runs after the
  // values are in place.
  auto pending = std::make_shared<bool>(false);
  window.MoveLevelGoal(162, -229, true, [started, pending, onMoved] {
    if (*started) onMoved();
    else *pending = true;
  });
  window._rollingScore = oldScore;
  window._rollingScoreFinal = newScore;
  window._rollingTower = oldTower;
  window._rollingTowerFinal = newTower;
  // Towers never count downwards: for 5 old and 3 new the roll starts at 3, so the gain is 0 and
  // no increment is shown.
  if (window._rollingTowerFinal < window._rollingTower) window._rollingTower = window._rollingTowerFinal;
  window.Layout.TowerCountText = true;
  window.Layout.TowerCountTextValue = std::to_string(window._rollingTower);
  *started = true;
  if (*pending) onMoved();
}

// A failed win request: a failure of the transport offers the resend; a
// refusal by the server is final, so the pending entry goes and the window
// shows the refusal (whose OK goes home).
void WinRequestFailed(const std::weak_ptr<WinWindowComponent>& weak, const std::shared_ptr<Vessa::ErrorResult>& e) {
  auto window = weak.lock();
  if (!window) return;
  // The local save is left alone on this path, so the win stays pending while the player decides
  // about the resend. A null error is not a transport failure and takes the refusal path below.
  if (GameSettlement::IsTransportFailure(e)) {
    window->AskForResending();
    return;
  }
  ScreenZozad::SetLocalLevelRequest(Vessa::Boxed());
  window->ShowRefusal(e);
}

// A refused loss is not shown to the player: the level is unset and the door closes to the home
// page. Only a transport failure offers the resend.
void LoseRequestFailed(const std::weak_ptr<LoseWindowComponent>& weak, const std::shared_ptr<Vessa::ErrorResult>& e) {
  auto window = weak.lock();
  if (!window) return;
  if (GameSettlement::IsTransportFailure(e)) {
    window->AskForResend();
    return;
  }
  GamePlays::UnsetLevel();
  ScreenZozad::CloseDoorToMainScene(PageId::Home);
}

template <class Res>
void AttachWin(const RequestFuture<Res>& future, WinWindowComponent& window,
               std::function<void(WinWindowComponent&, const Res&)> apply) {
  // The window is held weakly by both handlers, so a slow request does not keep it alive. The
  // apply step runs only if the window still exists and the result is not null; a null result does
  // nothing at all.
  std::weak_ptr<WinWindowComponent> weak = window.weak_from_this();
  future
      ->OnResult(typename Vessa::Networking::IFuture<Res>::TypedResultHandler(
          [weak, apply](const std::shared_ptr<Res>& result) {
            auto w = weak.lock();
            if (w && result) apply(*w, *result);
          }))
      .OnError(Vessa::Networking::ErrorHandler(
          [weak](const std::shared_ptr<Vessa::ErrorResult>& e) { WinRequestFailed(weak, e); }));
}

template <class Res>
void AttachLose(const RequestFuture<Res>& future, LoseWindowComponent& window,
                std::function<void(LoseWindowComponent&, const Res&)> apply) {
  // Same contract as AttachWin, with failures going to LoseRequestFailed.
  std::weak_ptr<LoseWindowComponent> weak = window.weak_from_this();
  future
      ->OnResult(typename Vessa::Networking::IFuture<Res>::TypedResultHandler(
          [weak, apply](const std::shared_ptr<Res>& result) {
            auto w = weak.lock();
            if (w && result) apply(*w, *result);
          }))
      .OnError(Vessa::Networking::ErrorHandler(
          [weak](const std::shared_ptr<Vessa::ErrorResult>& e) { LoseRequestFailed(weak, e); }));
}

// The score comes from the window and the stars from the server's answer, so this belongs in the
// result handler and not in the setup step.
void ReportWin(WinWindowComponent& window, std::int32_t star) {
  GameSettlement::ReportFinishGamePlay(BoardOf(window.Board), Model::GamePlayResult::Complete, window.FinalScore,
                                       star);
}

// ---------------------------------------------------------------- Level

class GameSettlement_Level final : public GameSettlement {
public:
  void SetupWinRequest(WinWindowComponent& window) override {
    auto request = std::make_shared<Protocol::FinishLevel>();
    request->Info = LevelWinInfo(window, false);
    _request = request;
    BoardZozad::PlaySound("Game_Win_Level");
    BoardZozad::PlaySound("Voice_GameWin");
    LayOutWin(window, false);
    // Saved before anything is sent, so the win is on record while the request is under way.
    // ApplyWinStart clears it on success and WinRequestFailed on a refusal.
    ScreenZozad::SetLocalLevelRequest(Vessa::Boxed(_request));
    const auto info = Setup().GetLevelBasicInfo();
    // Starts loading the ad while the result is still being shown, so that it may be ready by the
    // time FinishWinRequest needs it. Levels without ads skip this.
    if (info && info->Ads) Vessa::Ads::AdsManager::LoadRewardAd(kAdditionAd, {});
  }

  void HandleWinRequest(WinWindowComponent& window) override {
    std::weak_ptr<GameSettlement> self = weak_from_this();
    // The stored request is sent and kept, so calling this again sends the same record.
    AttachWin<Protocol::FinishLevelResult>(
        BattleRequests().FinishLevel(_request), window,
        [self](WinWindowComponent& w, const Protocol::FinishLevelResult& r) {
          ApplyWinStart(w, r.ServerStopping, r.Star, {&r.Rewards, &r.SeriesRewards});
          const auto info = Setup().GetLevelBasicInfo();
          w._chestQuality = info ? info->FirstTimeChestQuality : Model::ChestQuality::Quality1;
          if (info && info->Ads) {
            // Run by the window when the player takes the extra reward; it only marks the choice,
            // which FinishWinRequest reads later. The weak pointer keeps the window's stored
            // action from holding the settlement alive, and the cast is needed because
            // weak_from_this gives the base type.
            w._additionalRewardAction = Vessa::Callback<void()>([self] {
              if (auto s = std::dynamic_pointer_cast<GameSettlement_Level>(self.lock())) s->_ads = true;
            });
            const auto ads = Model::AdsConfig::Default();
            w._additionRewardRate = ads ? ads->LevelAdditionRate : 0;
            w._additionButtonDelay = static_cast<float>(info->AdsButtonDelaySec);
          }
          LevelGoalTweens(w);
          // Star is the result shown in the window and reported for the game, while StarAdd is the
          // value passed on for the home page.
          ScreenZozad::SetDelayStar(r.StarAdd);
          ScreenZozad::SetDelayRank(r.RankAdd);
          BoardZozad::OnStageResult(GameResults::LevelClear);
          ReportWin(w, r.Star);
        });
  }

  void FinishWinRequest(WinWindowComponent& window) override {
    const auto& setup = GamePlays::Setup();
    const auto key = setup ? setup->PlayingLevelKey() : std::nullopt;
    // Without the extra reward chosen, nothing more is sent and the player leaves at once.
    if (!_ads) {
      Vessa::Logs::LogInfo(Vessa::Boxed(std::string("No ads : ") + key.value_or("")));
      ScreenZozad::CloseDoorToMainScene(window._backPageId);
      return;
    }
    Vessa::Logs::LogInfo(Vessa::Boxed(std::string("View ads : ") + key.value_or("")));
    // Showing loads first; with no ad platform the show answers
    // PlatformNotFound on the next queue pass, where a bare load would never
    // call back and leave the player on the finished board.
    const auto info = setup ? setup->GetLevelBasicInfo() : nullptr;
    const auto quality = info ? info->FirstTimeChestQuality : Model::ChestQuality::Quality1;
    auto properties = std::make_shared<std::map<std::string, Vessa::Boxed>>();
    (*properties)["LevelKey"] = Vessa::Boxed(key);
    std::weak_ptr<WinWindowComponent> weak = window.weak_from_this();
    Vessa::Ads::AdsManager::ShowRewardAd(
        kAdditionAd, properties, Vessa::Ads::ShowCallback([weak, key, quality](Vessa::AdState state) {
          auto w = weak.lock();
          if (!w) return;
          // Copied out now because the claim below answers later, when the window may no longer
          // exist.
          const auto page = w->_backPageId;
          // Any state but a completed ad, including skipped or unavailable, goes back without
          // claiming a reward.
          if (state != Vessa::AdState::AdComplete) {
            ScreenZozad::CloseDoorToMainScene(page);
            return;
          }
          auto claim = std::make_shared<Protocol::AdsClaimExLevelReward>();
          claim->LevelKey = key;
          BattleRequests()
              .AdsClaimExLevelReward(claim)
              ->OnResult([quality, page](const std::shared_ptr<Protocol::AdsClaimExLevelRewardResult>& r) {
                // The door closes only from the chest view's callback, after the reward has been
                // shown. A null result still opens the chest, with no reward in it.
                auto vo = std::make_shared<ClientModel::ChestGetVo>();
                vo->Reward = r ? r->Rewards : nullptr;
                vo->Quality = quality;
                vo->CallBack = ClientModel::ViewCallback([page] { ScreenZozad::CloseDoorToMainScene(page); });
                Vessa::Rez::RezMapper::Global()->Handle(vo);
              })
              .OnError([page](const std::shared_ptr<Vessa::ErrorResult>&) { ScreenZozad::CloseDoorToMainScene(page); });
        }));
  }

  void SetupLoseRequest(LoseWindowComponent& window) override {
    const DudodBoard& board = BoardOf(window.Board);
    // The two parts are added before truncation: 1200.6 and 300.6 give 1501, where cutting each
    // first would give 1500. This must come before LoseInfo, which copies FinalScore into the
    // record.
    window.FinalScore = TruncatedScore(board.Score + board.ScoreFromDefender);
    auto request = std::make_shared<Protocol::FinishLevel>();
    request->Info = LoseInfo(window, false);
    _request = request;
    HideLevelButtons(window);
    SetReason(window, "ClientText.LevelFailedReason_Target");
  }

  void HandleLoseRequest(LoseWindowComponent& window) override {
    AttachLose<Protocol::FinishLevelResult>(
        BattleRequests().FinishLevel(_request), window,
        [](LoseWindowComponent& w, const Protocol::FinishLevelResult& r) {
          ScreenZozad::SetIsGameServerStopping(r.ServerStopping);
          GamePlays::UnsetLevel();
          // Giving up and losing send the server the same kind of request but are reported to the
          // board as different results.
          BoardZozad::OnStageResult(w.GiveUp ? GameResults::GiveUp : GameResults::Lose);
          ScreenZozad::CloseDoorToMainScene(PageId::Home);
        });
  }

  std::shared_ptr<Protocol::FinishLevel> _request;
  // Set by the window's extra reward action and read once in FinishWinRequest, so both must reach
  // the same settlement object.
  bool _ads = false;
};

// ------------------------------------------------------------ battles

// Challenge and resource island share everything but the request and the
// result's bundles.
template <class Req, class Res>
class BattleSettlement : public GameSettlement {
public:
  // The derived class supplies the request type through MakeRequest; the steps around it are the
  // same for both battle modes. The request must be built before it is boxed for the local save.
  void SetupWinRequest(WinWindowComponent& window) override {
    _request = MakeRequest(BattleWinInfo(window));
    BoardZozad::PlaySound("Game_Win_Challenge");
    BoardZozad::PlaySound("Voice_GameWin");
    LayOutWin(window, true);
    ScreenZozad::SetLocalLevelRequest(Vessa::Boxed(_request));
    window.Layout.ChallengeText = true;
    // The name is chosen by a player, so its markup is escaped before it goes into the title;
    // otherwise it could change how the text is drawn.
    const std::string name = Client::StringHelper::EscapeRichText(OpponentName());
    window.Layout.ChallengeTextValue =
        Vessa::Format(Client::TextHelper::GetText("ClientText.ChallengeWinTitle"), {Vessa::FormatArg(name)});
  }

  void HandleWinRequest(WinWindowComponent& window) override {
    // The handler calls virtual hooks through the raw this, so it first checks that the settlement
    // still exists. Whoever holds the settlement must keep it until the answer comes, or the
    // result is not applied.
    AttachWin<Res>(Send(), window, [this, self = weak_from_this()](WinWindowComponent& w, const Res& r) {
      if (!self.lock()) return;
      ApplyWin(w, r);
      w._chestQuality = Model::ChestQuality::Quality1;
      TowerTweens(w, r.OldDefendScore, r.NewDefendScore, r.OldDefendTower, r.NewDefendTower);
      // Battles pass the full star result to the home page, where the level-like modes pass only
      // StarAdd.
      ScreenZozad::SetDelayStar(r.Star);
      AfterWin(r);
      ReportWin(w, r.Star);
    });
  }

  void FinishWinRequest(WinWindowComponent& window) override { ScreenZozad::CloseDoorToMainScene(window._backPageId); }

  void SetupLoseRequest(LoseWindowComponent& window) override {
    // The true flag adds the pet lists, steps left and tower data that only battles report.
    _request = MakeRequest(LoseInfo(window, true));
    HideLevelButtons(window);
    SetReason(window, "ClientText.LevelFailedReason_Tower");
  }

  void HandleLoseRequest(LoseWindowComponent& window) override {
    // A successful answer neither unsets the level nor closes the door here, unlike the level
    // mode; what else happens is up to AfterLose.
    AttachLose<Res>(Send(), window, [this, self = weak_from_this()](LoseWindowComponent&, const Res& r) {
      if (!self.lock()) return;
      ScreenZozad::SetIsGameServerStopping(r.ServerStopping);
      AfterLose();
    });
  }

  std::shared_ptr<Req> _request;

protected:
  virtual std::shared_ptr<Req> MakeRequest(std::shared_ptr<FinishLevelInfo> info) const = 0;
  virtual RequestFuture<Res> Send() = 0;
  virtual std::string OpponentName() const = 0;
  virtual void ApplyWin(WinWindowComponent& w, const Res& r) const = 0;
  // Called once the common part is applied and the delayed stars are set, just before the game is
  // reported. The default suits modes with nothing to add.
  virtual void AfterWin(const Res&) const {}
  virtual void AfterLose() const {}
};

class GameSettlement_Challenge final : public BattleSettlement<Protocol::FinishBattle, Protocol::FinishBattleResult> {
protected:
  std::shared_ptr<Protocol::FinishBattle> MakeRequest(std::shared_ptr<FinishLevelInfo> info) const override {
    auto r = std::make_shared<Protocol::FinishBattle>();
    r->Info = std::move(info);
    return r;
  }
  RequestFuture<Protocol::FinishBattleResult> Send() override { return BattleRequests().FinishBattle(_request); }
  std::string OpponentName() const override {
    const auto match = Setup().BattleMatch();
    return match ? match->GetPlayerDisplayName() : std::string();
  }
  void ApplyWin(WinWindowComponent& w, const Protocol::FinishBattleResult& r) const override {
    ApplyWinStart(w, r.ServerStopping, r.Star, {&r.FirstReward, &r.BattleReward, &r.Star3Reward});
  }
  void AfterWin(const Protocol::FinishBattleResult& r) const override {
    // The rank change applies to challenges alone; resource islands leave the delayed rank as it
    // is.
    ScreenZozad::SetDelayRank(r.RankMod);
    BoardZozad::OnPvpResult(GameResults::Win, r.Star);
  }
  // A lost challenge is reported with zero stars, whatever the board had reached.
  void AfterLose() const override { BoardZozad::OnPvpResult(GameResults::Lose, 0); }
};

class GameSettlement_ResIsland final
    : public BattleSettlement<Protocol::FinishResIslandBattle, Protocol::FinishResIslandBattleResult> {
protected:
  std::shared_ptr<Protocol::FinishResIslandBattle> MakeRequest(std::shared_ptr<FinishLevelInfo> info) const override {
    auto r = std::make_shared<Protocol::FinishResIslandBattle>();
    const auto island = Setup().ResourceIsland();
    // Without an island in the setup the Id keeps its default and the request is still built.
    if (island) r->Id = island->Id;
    r->Info = std::move(info);
    return r;
  }
  RequestFuture<Protocol::FinishResIslandBattleResult> Send() override {
    return BattleRequests().FinishResIslandBattle(_request);
  }
  std::string OpponentName() const override {
    const auto island = Setup().ResourceIsland();
    // Either a missing island or a missing defender gives an empty name, so the win title is still
    // formed.
    const auto defender = island ? island->GetDefenderSetup() : nullptr;
    return defender ? defender->PlayerName.value_or("") : std::string();
  }
  void ApplyWin(WinWindowComponent& w, const Protocol::FinishResIslandBattleResult& r) const override {
    ApplyWinStart(w, r.ServerStopping, r.Star, {&r.BattleReward});
  }
};

// ------------------------------------------------------- level-like modes

template <class Req, class Res>
class LevelLikeSettlement : public GameSettlement {
public:
  void SetupWinRequest(WinWindowComponent& window) override {
    // KeepsDebugTargets is asked here because it changes the record itself: a mode that returns
    // true reports the targets really left in a debug game, and the others report zero.
    _request = MakeRequest(LevelWinInfo(window, KeepsDebugTargets()));
    BoardZozad::PlaySound("Game_Win_Level");
    BoardZozad::PlaySound("Voice_GameWin");
    LayOutWin(window, false);
    ScreenZozad::SetLocalLevelRequest(Vessa::Boxed(_request));
  }
  void HandleWinRequest(WinWindowComponent& window) override {
    // As in the battles, this is used only after the weak pointer shows that the settlement still
    // exists. ApplyWin comes first, since it sets the stars and rewards before the window starts
    // moving.
    AttachWin<Res>(Send(), window, [this, self = weak_from_this()](WinWindowComponent& w, const Res& r) {
      if (!self.lock()) return;
      ApplyWin(w, r);
      w._chestQuality = LevelChestQuality();
      LevelGoalTweens(w);
      ScreenZozad::SetDelayStar(r.StarAdd);
      SetRank(r);
      ReportWin(w, r.Star);
    });
  }
  void FinishWinRequest(WinWindowComponent& window) override { ScreenZozad::CloseDoorToMainScene(window._backPageId); }

  std::shared_ptr<Req> _request;

protected:
  virtual std::shared_ptr<Req> MakeRequest(std::shared_ptr<FinishLevelInfo> info) const = 0;
  virtual RequestFuture<Res> Send() = 0;
  virtual void ApplyWin(WinWindowComponent& w, const Res& r) const = 0;
  // Overridden by the modes whose answer carries a rank; with the default the delayed rank is not
  // touched.
  virtual void SetRank(const Res&) const {}
  virtual bool KeepsDebugTargets() const { return false; }
};

class GameSettlement_BlackIronActivity final
    : public LevelLikeSettlement<Protocol::FinishBlackIronActivity, Protocol::FinishBlackIronActivityResult> {
public:
  // A lost activity sends nothing and opens no window: the player goes home
  // at once instead of staying on the finished board.
  void SetupLoseRequest(LoseWindowComponent&) override {}
  void HandleLoseRequest(LoseWindowComponent&) override {
    // Queued, so the lose window still reports the game of this mode first.
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([] {
      // The queued action captures nothing, so it runs even if the window and this settlement are
      // gone by then.
      GamePlays::UnsetLevel();
      ScreenZozad::CloseDoorToMainScene(PageId::Home);
    }));
  }

protected:
  std::shared_ptr<Protocol::FinishBlackIronActivity> MakeRequest(std::shared_ptr<FinishLevelInfo> info) const override {
    auto r = std::make_shared<Protocol::FinishBlackIronActivity>();
    r->Info = std::move(info);
    return r;
  }
  RequestFuture<Protocol::FinishBlackIronActivityResult> Send() override {
    return BattleRequests().FinishBlackIronActivity(_request);
  }
  void ApplyWin(WinWindowComponent& w, const Protocol::FinishBlackIronActivityResult& r) const override {
    ApplyWinStart(w, r.ServerStopping, r.Star, {&r.Rewards});
  }
  void SetRank(const Protocol::FinishBlackIronActivityResult& r) const override { ScreenZozad::SetDelayRank(r.RankAdd); }
};

class GameSettlement_SoloAdventure final
    : public LevelLikeSettlement<Protocol::FinishSoloAdventure, Protocol::FinishSoloAdventureResult> {
public:
  void SetupLoseRequest(LoseWindowComponent& window) override {
    const DudodBoard& board = BoardOf(window.Board);
    // Set before LoseInfo reads it, as in the level mode, with the defender's share included.
    window.FinalScore = TruncatedScore(board.Score + board.ScoreFromDefender);
    _request = MakeRequest(LoseInfo(window, false));
    HideLevelButtons(window);
    SetReason(window, "ClientText.LevelFailedReason_Target");
  }
  // No window opens after a lost adventure: once the server has the result
  // the player goes home rather than staying on the finished board.
  void HandleLoseRequest(LoseWindowComponent& window) override {
    AttachLose<Protocol::FinishSoloAdventureResult>(
        Send(), window, [](LoseWindowComponent&, const Protocol::FinishSoloAdventureResult& r) {
          ScreenZozad::SetIsGameServerStopping(r.ServerStopping);
          GamePlays::UnsetLevel();
          ScreenZozad::CloseDoorToMainScene(PageId::Home);
        });
  }

protected:
  std::shared_ptr<Protocol::FinishSoloAdventure> MakeRequest(std::shared_ptr<FinishLevelInfo> info) const override {
    auto r = std::make_shared<Protocol::FinishSoloAdventure>();
    // Index is filled only when the current setup really is a solo adventure; for another type the
    // cast gives null and the field keeps its default.
    if (const auto* solo = dynamic_cast<const GameSetupSoloAdventure*>(&Setup())) r->Index = solo->AdventureIndex;
    r->Info = std::move(info);
    return r;
  }
  RequestFuture<Protocol::FinishSoloAdventureResult> Send() override {
    return BattleRequests().FinishSoloAdventure(_request);
  }
  void ApplyWin(WinWindowComponent& w, const Protocol::FinishSoloAdventureResult& r) const override {
    ApplyWinStart(w, r.ServerStopping, r.Star, {&r.Reward});
  }
};

class GameSettlement_GuildAdventure final
    : public LevelLikeSettlement<Protocol::FinishGuildAdventure, Protocol::FinishGuildAdventureResult> {
public:
  void SetupWinRequest(WinWindowComponent& window) override {
    LevelLikeSettlement::SetupWinRequest(window);
    // The base call creates the request, so the tower count can be filled in only afterwards.
    // LevelWinInfo leaves this field out because the other level-like modes do not send it.
    _request->Info->TowerCount = BoardOf(window.Board).InitialTowerCount;
  }

protected:
  std::shared_ptr<Protocol::FinishGuildAdventure> MakeRequest(std::shared_ptr<FinishLevelInfo> info) const override {
    auto r = std::make_shared<Protocol::FinishGuildAdventure>();
    r->Info = std::move(info);
    return r;
  }
  RequestFuture<Protocol::FinishGuildAdventureResult> Send() override {
    return BattleRequests().FinishGuildAdventure(_request);
  }
  void ApplyWin(WinWindowComponent& w, const Protocol::FinishGuildAdventureResult& r) const override {
    ApplyWinStart(w, r.ServerStopping, r.Star, {&r.Rewards});
  }
  void SetRank(const Protocol::FinishGuildAdventureResult& r) const override { ScreenZozad::SetDelayRank(r.RankAdd); }
  bool KeepsDebugTargets() const override { return true; }
};

// Custom games only turn the window off; everything else is GameSettlement's own behaviour.
class GameSettlement_Custom final : public GameSettlement {
public:
  bool ShowWindow() const override { return false; }
};

class EmptyGameSettlement final : public GameSettlement {};

}  // namespace

// One instance is created on first use and shared by every caller, so it must not hold anything
// that belongs to a single game.
const std::shared_ptr<GameSettlement>& GameSettlement::Empty() {
  static const std::shared_ptr<GameSettlement> empty = std::make_shared<EmptyGameSettlement>();
  return empty;
}

// Each known mode gets a new object, because it stores that game's request. The caller must use
// the same object from setup to finish and keep it alive meanwhile, as the handlers hold it only
// weakly. Calling this again between the steps would give an object without a request.
std::shared_ptr<GameSettlement> GameSettlement::GetSettlement(GameModeEnum gameMode) {
  switch (static_cast<std::int32_t>(gameMode)) {
    case 1: return std::make_shared<GameSettlement_Level>();
    case 2: return std::make_shared<GameSettlement_Challenge>();
    case 3: return std::make_shared<GameSettlement_ResIsland>();
    case 4: return std::make_shared<GameSettlement_BlackIronActivity>();
    case 5: return std::make_shared<GameSettlement_SoloAdventure>();
    case 6: return std::make_shared<GameSettlement_GuildAdventure>();
    case 7: return std::make_shared<GameSettlement_Custom>();
    // Zero and unknown modes get the shared empty settlement, so the result is never null.
    default: return Empty();
  }
}

bool GameSettlement::IsTransportFailure(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (!error) return false;
  // What decides is the enum a code belongs to: one that resolves to the framework's StatusCodes
  // may be sent again, and any other counts as the server's final answer.
  return Client::StatusCodeHelper::GetEnumObject(error->StatusCode).Is<Vessa::StatusCodes>();
}

void GameSettlement::ReportFinishGamePlay(const DudodBoard& board, Model::GamePlayResult result,
                                          std::int32_t finalScore, std::int32_t star) {
  auto stat = std::make_shared<DudodGameSimpleStat>();
  stat->IsContinue = false;
  stat->Result = result;
  stat->Score = finalScore;
  const auto now = Vessa::Environment::CurrentDevice().UtcNow().ToLocalTime();
  // Whole seconds only, so a game of 95.8 seconds is reported as 95. The start time has to be
  // local time like now, or the time zone offset would end up in the duration.
  stat->DurationSec = TruncatedScore(static_cast<float>((now - board.GameStartTime).TotalSeconds()));
  stat->Star = star;
  stat->TargetCount = board.StatsLevel.TargetCollected;
  stat->SkillTimes = board.StatsLevel.MySkillCasted;
  stat->DefeatOpponentPetTimes = board.StatsLevel.OpponentPetDefeated;
  const auto& setup = GamePlays::Setup();
  // The mode is read from the setup at this moment, so reporting has to come before the setup is
  // taken down; with none, the game is reported under None.
  BoardZozad::FinishGameMode(setup ? setup->GameMode() : GameModeEnum::None, stat);
}

}  // namespace Vavovi::Game
