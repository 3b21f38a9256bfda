#pragma once
// WinWindow: the win window's flow. A won game runs the mode's settlement;
// once the server has answered, the window counts the score (or the
// defence towers) up one step per frame, lights the earned stars at their
// own delays, then offers its buttons; a press shows the reward chests one
// by one and lets the settlement leave the battle.
//
// The scene parts (texts, star slots, cover, confetti, pop-up) are reached
// through the protected hooks; the timing lives here, driven by Update with
// the frame's time, so a replayed frame sequence shows the same window.
//
// Threads: main thread only.
#include <cstdint>
#include <string>

#include "game/view/screens/battle_windows.h"

namespace Vavovi::Game {

class WinWindow : public WinWindowComponent {
public:
  // Editor values.
  std::int32_t ScoreTimes = 30;
  float StarEnlargeDuration = 0.2f;
  float StarReduceDuration = 0.2f;
  float Star1Delay = 0.2f;
  float Star2Delay = 0.5f;
  float Star3Delay = 0.8f;
  float CoverDuration = 0.3f;
  float ShowNextButtonDuration = 0.3f;
  std::int32_t StarSlots = 3;
  // The level number the title shows (the setup's LevelNumber).
  std::int32_t LevelNumber = 0;

  // State the frame steps read.
  bool _fastMode = false;
  std::int32_t _showStarNum = 0;
  std::int32_t _currentStarNum = 0;
  std::int32_t _starFlag = 0;
  std::int32_t _showCover = 0;
  bool Shown = false;

  // The WinVo handler.
  void SetupWindow();
  void Update(float deltaTime);
  void EasyButtonClick() { _fastMode = true; }
  void TrySendFinish();
  void HandleOkButton(Functions::PageId page);
  void NextReward();
  void OnWinWindowFinished();
  void AskForResending() override;
  void ShowRefusal(const std::shared_ptr<Vessa::ErrorResult>& error) override;

protected:
  virtual void ShowScore(std::int32_t) {}
  virtual void ShowTowers(std::int32_t) {}
  virtual void StartConfetti(const std::string&) {}
  virtual void LightStar(std::int32_t) {}
  // Whether the board's goal is the pop-piece goal, which the cover closes.
  virtual bool HasPopPieceGoal() const { return false; }
  virtual void ShowCover() {}
  // "" hides the title.
  virtual void ShowLevelText(const std::string&) {}
  virtual void ShowButtons() {}
  virtual void PopUp() {}
  virtual void Close() {}

private:
  void CountScore();
  void CountTower();
  void EndCount();
  void StepStars(float deltaTime);
  void HandleShowStarCompleted();
  void EnableButtons();
  void Finish();

  float starClock_ = 0;
  std::int32_t starsLit_ = 0;
  float coverClock_ = -1;
};

}  // namespace Vavovi::Game
