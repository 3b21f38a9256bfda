/*
 * Drives a won battle from its settlement to the way out. SetupWindow picks the settlement for the
 * game mode and sends the result; Update does nothing until the stage leaves None, then moves
 * frame by frame through the count, the stars and an optional cover to the buttons. HandleOkButton
 * starts a chain in which each closed chest calls NextReward, until Finish unsets the level and
 * hands over to the settlement. The stage, the clocks and the reward list are shared by these
 * steps, so their order matters.
 */
#include "game/view/screens/win_window.h"

#include <algorithm>

#include "client/texts/status_code_helper.h"
#include "client/texts/text_helper.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/view/screens/screen_zozad.h"
#include "game/view/screens/settlements/game_settlement.h"
#include "model/config/ads_config.h"

namespace Vavovi::Game {

namespace {
constexpr const char* kRequireLevelUpPopPath = "Gui.RequireCharacterLevelUpPop";
}  // namespace

// Without a board nothing happens, not even a request. The score is the sum of both parts,
// truncated once: 100.5 and 20.75 give 121, and the same value becomes the target of the count.
void WinWindow::SetupWindow() {
  if (!Board.BoardMain) return;
  FinalScore = TruncatedScore(Board.BoardMain->Score + Board.BoardMain->ScoreFromDefender);
  _rollingScoreFinal = FinalScore;
  const auto& setup = GamePlays::Setup();
  _settlement = GameSettlement::GetSettlement(setup ? setup->GameMode() : Model::GameModeEnum::None);
  if (_settlement == GameSettlement::Empty()) {
    // No mode would ever fill the window: leave instead of waiting for ever.
    GamePlays::UnsetLevel();
    ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
    return;
  }
  _settlement->SetupWinRequest(*this);
  _settlement->HandleWinRequest(*this);
  if (_settlement->ShowWindow()) {
    Shown = true;
    PopUp();
  }
}

// The cover clock runs after the stage switch, so the frame that starts the cover already counts
// towards it: with a 0.2 s frame, 0.1 s of the default 0.3 s is left. A negative clock means that
// no cover is running.
void WinWindow::Update(float deltaTime) {
  switch (_winWindowStage) {
    case WinWindowStages::CountScore:
      CountScore();
      // Holds a placeholder above zero so that the first star frame enters StepStars, which then
      // puts in the number of stars really earned.
      _showStarNum = StarSlots;
      break;
    case WinWindowStages::CountTower:
      CountTower();
      _showStarNum = StarSlots;
      break;
    case WinWindowStages::ShowStar:
      if (_currentStarNum < _showStarNum) {
        StepStars(deltaTime);
      } else if (_showCover == 0) {
        // The stage stays ShowStar while the cover closes, so this latch keeps the completion from
        // running again on each of those frames.
        ++_showCover;
        HandleShowStarCompleted();
      }
      break;
    case WinWindowStages::None: break;
  }
  if (coverClock_ >= 0) {
    coverClock_ += deltaTime;
    if (coverClock_ >= CoverDuration) {
      coverClock_ = -1;
      BoardZozad::PlaySound("UI_CloseBox");
      if (LevelNumber >= 1)
        ShowLevelText(Vessa::Format(Client::TextHelper::GetText("ClientText.LevelClearedTitle"),
                                    {Vessa::FormatArg(LevelNumber)}));
      else ShowLevelText("");
      EnableButtons();
    }
  }
}

// Common end of both counts. The star clock starts from zero here, so the star delays don't depend
// on how long the count took.
void WinWindow::EndCount() {
  BoardZozad::StopSoundLoop("UI_ScoreCounting");
  BoardZozad::PlaySound("UI_ScoreCountingFinish");
  _winWindowStage = WinWindowStages::ShowStar;
  starClock_ = 0;
  starsLit_ = 0;
  StartConfetti("EffectActor.ConfettiBlast" + std::to_string(FinishStar));
}

void WinWindow::CountScore() {
  if (_fastMode || _rollingScore >= _rollingScoreFinal) {
    // Reached or passed: the last value shown is always the final one.
    ShowScore(_rollingScoreFinal);
    EndCount();
    return;
  }
  BoardZozad::PlaySoundLoop("UI_ScoreCounting");
  ShowScore(_rollingScore);
  // A step count below 1 would divide by zero; it counts as one frame.
  const std::int32_t step = _rollingScoreFinal / std::max<std::int32_t>(ScoreTimes, 1);
  // Whole division gives 0 when the final score is below the step count, so the step is raised to
  // 1 and the count always advances: 10 over 30 steps goes up by 1. For 301 the step is 10, the
  // rolling value passes to 310, and the next frame shows 301.
  _rollingScore += step < 2 ? 1 : step;
}

void WinWindow::CountTower() {
  if (_fastMode || _rollingTower >= _rollingTowerFinal) {
    ShowTowers(_rollingTowerFinal);
    EndCount();
    return;
  }
  BoardZozad::PlaySoundLoop("UI_ScoreCounting");
  ShowTowers(_rollingTower);
  _rollingTower += 1;
}

void WinWindow::StepStars(float deltaTime) {
  if (_starFlag == 0) {
    _starFlag = 1;
    // A star count outside 1 to 3 is treated as none, which also keeps the index into the three
    // delays in range.
    _showStarNum = FinishStar >= 1 && FinishStar <= 3 ? FinishStar : 0;
    if (_showStarNum == 0) return;
  }
  starClock_ += deltaTime;
  const float delays[3] = {Star1Delay, Star2Delay, Star3Delay};
  // Each star is timed from the start of the star stage, all in parallel.
  while (starsLit_ < _showStarNum && starClock_ >= delays[starsLit_]) {
    BoardZozad::PlaySound("UI_Star" + std::to_string(starsLit_ + 1));
    LightStar(starsLit_);
    ++starsLit_;
  }
  // A star is finished once it has grown and shrunk back. With the default values the third is
  // done at 0.8 + 0.2 + 0.2 = 1.2 s, and Update goes on to the cover or the buttons in the frame
  // after that.
  std::int32_t finished = 0;
  for (std::int32_t i = 0; i < _showStarNum; ++i)
    if (starClock_ >= delays[i] + StarEnlargeDuration + StarReduceDuration) ++finished;
  _currentStarNum = finished;
}

void WinWindow::HandleShowStarCompleted() {
  if (HasPopPieceGoal()) {
    ShowCover();
    coverClock_ = 0;
    return;
  }
  EnableButtons();
}

void WinWindow::EnableButtons() {
  _winWindowStage = WinWindowStages::None;
  FinalScore = 0;
  _starFlag = 0;
  _buttonEnabled = true;
  ShowButtons();
}

void WinWindow::TrySendFinish() {
  if (_settlement) _settlement->HandleWinRequest(*this);
}

// The flag drops before anything else happens, so a second press can't start a second reward
// chain.
void WinWindow::HandleOkButton(Functions::PageId page) {
  if (!_buttonEnabled) return;
  _backPageId = page;
  _buttonEnabled = false;
  Close();
  if (!_rewardList.empty()) NextReward();
  else Finish();
}

// Takes one reward off the list and passes itself on as the chest's callback. When the list is
// empty it leaves the battle, unless a level-up pop is still required; then it returns, and a
// later call has to finish.
void WinWindow::NextReward() {
  if (_rewardList.empty()) {
    if (Vessa::Rez::RezTree::Global()->GetData<bool>(kRequireLevelUpPopPath)) return;
    Finish();
    return;
  }
  auto vo = std::make_shared<ClientModel::ChestGetVo>();
  vo->Reward = _rewardList.front();
  _rewardList.erase(_rewardList.begin());
  vo->Quality = _chestQuality;
  // The chest may close after the window has gone, so its callback holds the window weakly and
  // does nothing in that case.
  std::weak_ptr<WinWindowComponent> weak = weak_from_this();
  vo->CallBack = ClientModel::ViewCallback([weak] {
    if (auto self = std::static_pointer_cast<WinWindow>(weak.lock())) self->NextReward();
  });
  // True only for the last chest, as its reward has already been taken off; the extra offer and
  // its button delay go there.
  if (_rewardList.empty()) {
    vo->AdditionalCallBack = _additionalRewardAction;
    vo->AdditionalRate = _additionRewardRate;
    const auto ads = Model::AdsConfig::Default();
    vo->AdsButtonDelaySec = ads && ads->ButtonDelayEnabled ? _additionButtonDelay : 0;
  }
  BoardZozad::ClosePopupWindows();
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([vo] { Vessa::Rez::RezMapper::Global()->Handle(vo); }));
}

void WinWindow::OnWinWindowFinished() { Finish(); }

void WinWindow::Finish() {
  GamePlays::UnsetLevel();
  if (_settlement) _settlement->FinishWinRequest(*this);
}

// The weak reference is checked when the queued action runs, not when OK is pressed, because the
// window can go between the two.
void WinWindow::AskForResending() {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = Client::TextHelper::GetText("ClientText.AskForResending");
  std::weak_ptr<WinWindowComponent> weak = weak_from_this();
  vo->OnOk = ClientModel::ViewCallback([weak] {
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak] {
      auto self = weak.lock();
      if (self && self->_settlement) self->_settlement->HandleWinRequest(*self);
    }));
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// A missing error is passed on as a missing status code. The callback captures nothing, so the way
// home works even after the window has gone.
void WinWindow::ShowRefusal(const std::shared_ptr<Vessa::ErrorResult>& error) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = Client::StatusCodeHelper::GetText(error ? error->StatusCode : std::nullopt);
  vo->OnOk = ClientModel::ViewCallback([] {
    GamePlays::UnsetLevel();
    ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

}  // namespace Vavovi::Game
