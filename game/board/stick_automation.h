#pragma once
// The stick's automation: taps, replayed steps and played hints become
// queued items that are worked off over the following frames. A pierce
// moves the stick up the tapped column, piercing every cell it enters, and
// brings it back down. The board view, the stick view and the turn machine
// it reads are reached through IStickAutomationHost.
#include <cstdint>
#include <deque>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/dudod_tile.h"

namespace Vavovi::Game {

class StickSteps;

enum class QueueActions : std::int32_t { None = 0, Pierce = 1, HintPierce = 2, Click = 3, Pop = 4 };
enum class AutomationState : std::int32_t { None = 0, Up = 1, Down = 2, Next = 3 };

struct QueueItem {
  Int2 Position;
  QueueActions Action = QueueActions::None;
};

// One tap of a hint: a click on the piece, or a stick run up column U to row V.
struct HintPosition {
  HintPosition(std::int32_t u, std::int32_t v, bool click) : U(u), V(v), Click(click) {}
  std::int32_t U;
  std::int32_t V;
  bool Click;
};

class IStickAutomationHost {
public:
  virtual ~IStickAutomationHost() = default;
  // The board.
  virtual bool IsSkillIdle() const = 0;
  virtual bool IsIdle() const = 0;
  virtual void ReadyShowHint() = 0;
  virtual void DoClickInteraction(std::int32_t u, std::int32_t v) = 0;
  // False when a piece blocks the stick at the cell (it shakes when `effect`).
  virtual bool TestBlockingStickUp(std::int32_t u, std::int32_t v, bool effect) = 0;
  virtual void HideSkillPanel() = 0;
  virtual bool HasTouchHints() const = 0;
  // The engine's frame time of this frame.
  virtual float FrameTime() const = 0;
  // The stick view, in the board's local units.
  virtual std::int32_t GetStickU() const = 0;
  virtual std::int32_t GetStickV() const = 0;
  virtual float StickLocalY() const = 0;
  virtual float GetStickInitialY() const = 0;
  virtual void UpdateLocalPosition(float x, float y) = 0;
  // The board view.
  virtual float CellWidth() const = 0;
  virtual void CheckShowStickHint(bool force) = 0;
  virtual void ShowSiblingPopEffect(std::int32_t u, std::int32_t v) = 0;
  // My pet list of the board view.
  virtual void UpdatePetStates() = 0;
};

class StickAutomation {
public:
  static constexpr float UpSpeed = 30.0f;
  static constexpr float DownSpeed = 30.0f;
  static constexpr float UpSpeedReplay = 30.0f;
  static constexpr float DownSpeedReplay = 30.0f;
  static constexpr float UpSpeedHint = 18.0f;
  static constexpr float DownSpeedHint = 18.0f;
  static constexpr float UpStepSpan = 0.03f;

  // Null steps: ArgumentNullException "stick"; null host: "host". Both
  // belong to the stick view and outlive the automation.
  StickAutomation(StickSteps* stick, IStickAutomationHost* host);
  StickAutomation(const StickAutomation&) = delete;
  StickAutomation& operator=(const StickAutomation&) = delete;

  bool IsWorking() const { return state_ != AutomationState::None || !queue_.empty(); }
  bool IsInHintMode() const { return !queue_.empty() && queue_.front().Action == QueueActions::HintPierce; }
  std::int32_t PierceCount() const { return pierceCount_; }
  AutomationState State() const { return state_; }
  const std::deque<QueueItem>& Queue() const { return queue_; }

  void AddTarget(std::int32_t u, std::int32_t v, bool hintMode);
  void AddClick(std::int32_t u, std::int32_t v);
  void AddPopCommand();
  void Stop();
  void Update();

  // The stick's entry points.
  bool UpdateStickAutomation();
  void AddAutomationTarget(std::int32_t u, std::int32_t v);
  void AddAutomationClick(std::int32_t u, std::int32_t v);
  void StartHintAutomation(const std::vector<HintPosition>* hint);
  void StopAutomation();

private:
  bool HandleNextAction();
  void HandleUp();
  bool HandleReachUp(std::int32_t u, std::int32_t v);
  void HandleDown();
  void HandleReachOriginPosition();
  bool SlowHint() const;
  bool CanAdd() const;
  DudodBoard* Board() const;

  StickSteps* steps_;
  IStickAutomationHost* host_;
  std::deque<QueueItem> queue_;
  AutomationState state_ = AutomationState::None;
  std::int32_t autoUpU_ = 0, autoUpV_ = 0;
  std::int32_t lastU_ = 0, lastV_ = 0;
  bool hintMode_ = false;
  std::int32_t pierceCount_ = 0;
};

}  // namespace Vavovi::Game
