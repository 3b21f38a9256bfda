#pragma once
// Re-drives a replay record on the board: one recorded action per idle
// moment of the board, with a short wait after most of them, and compares
// the actions and check points the board reports meanwhile with the record.
// Any mismatch stops the replay for good and tells the player in an OK
// dialog; a record from outside never makes it throw.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/text.h"
#include "model/battle/battle_enums.h"

namespace Vavovi::Model {
struct ReplayInfo;
struct ReplayStep;
struct ReplayExInfo;
}

namespace Vavovi::Game {

class DudodBoard;
class StickSteps;
class StickAutomation;
class IStickAutomationHost;

// What the replayer drives beyond the board: the main stick's steps and
// automation, which the stick view owns, and the engine's frame time.
class IReplayHost {
public:
  virtual ~IReplayHost() = default;
  virtual void AddAutomationTarget(std::int32_t u, std::int32_t v) = 0;
  virtual bool IsAutomationWorking() const = 0;
  virtual bool MatchPop(bool forceFinishStep) = 0;
  virtual void UndoStickActions() = 0;
  virtual float FrameTime() const = 0;
};

// The host over a stick view's steps and automation; all three belong to
// the stick view and must outlive this host.
class StickReplayHost final : public IReplayHost {
public:
  StickReplayHost(StickSteps& steps, StickAutomation& automation, const IStickAutomationHost& frame)
      : steps_(steps), automation_(automation), frame_(frame) {}
  void AddAutomationTarget(std::int32_t u, std::int32_t v) override;
  bool IsAutomationWorking() const override;
  bool MatchPop(bool forceFinishStep) override;
  void UndoStickActions() override;
  float FrameTime() const override;

private:
  StickSteps& steps_;
  StickAutomation& automation_;
  const IStickAutomationHost& frame_;
};

class GameReplayer {
public:
  static constexpr float TimeSpan_Short = 0.1f;
  static constexpr float TimeSpan_Mid = 0.1f;

  // Null: ArgumentNullException "record".
  explicit GameReplayer(std::shared_ptr<Model::ReplayInfo> record);

  const std::shared_ptr<Model::ReplayInfo>& Record() const { return record_; }
  // The step read last; null before the first and after the last.
  const std::shared_ptr<Model::ReplayStep>& CurrentStep() const { return step_; }
  std::shared_ptr<Model::ReplayStep> NextStep() const;
  std::shared_ptr<Model::ReplayStep> PreviousStep() const;
  // The index of the next step to read: after reading step k (from 0) it is
  // k + 1, the 1-based number of the step just read.
  std::size_t Index() const { return index_; }
  float Wait() const { return wait_; }

  std::shared_ptr<Model::ReplayStep> ReadStep();
  std::shared_ptr<Model::ReplayExInfo> PeekExInfo() const;
  std::shared_ptr<Model::ReplayExInfo> ReadExInfo();

  bool IsBroken() const { return isBroken_; }
  // The current action's name (its number when the value has none); empty
  // without a current step.
  std::string GetCurrentActionName() const;

  // One idle moment of the board: the next recorded action, or a part of
  // the wait after the last one.
  void DoNextStep(DudodBoard& board);
  // The board did an action; during a replay it is checked, not recorded.
  void ValidateAction(Model::ReplayActionType action, std::int32_t u, std::int32_t v, std::int32_t seed);
  void ValidateExInfo(std::string_view name, std::int32_t u, std::int32_t v, std::int32_t value,
                      const Vessa::NullableString& exInfo);

private:
  // Performs the current step's row; the reason when the replay broke.
  std::string Perform(DudodBoard& board, const Model::ReplayStep& step);
  // The step's first check point must be "init" with the seed; else the
  // message of the mismatch.
  std::string CheckInit(std::int32_t seed);
  // Breaks when the current step still holds check points nobody met.
  bool BreakOnLeftOverPoint();
  void Break(const std::string& message);

  std::shared_ptr<Model::ReplayInfo> record_;
  std::size_t index_ = 0;
  std::shared_ptr<Model::ReplayStep> step_;
  std::size_t exIndex_ = 0;
  float wait_ = 0;
  std::int32_t dragStartU_ = 0, dragStartV_ = 0;
  bool isBroken_ = false;
};

}  // namespace Vavovi::Game
