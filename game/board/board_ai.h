#pragma once
// A frame for an automatic player: a behaviour offers rated plans, and the
// runner carries out the first plan's action whenever the board has been
// idle for a while. The client attaches no runner and has no behaviour;
// tools and tests supply them.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "game/board/board_fwd.h"

namespace Vavovi::Game {

class AiAction {
public:
  virtual ~AiAction() = default;
  bool IsFinished = false;
  void DoAction(DudodBoard& board) {
    if (!IsFinished) OnDoAction(board);
  }
  void Update(DudodBoard& board) {
    if (!IsFinished) OnUpdate(board);
  }
  void FinishAction() { IsFinished = true; }

protected:
  virtual void OnDoAction(DudodBoard&) {}
  virtual void OnUpdate(DudodBoard&) {}
};

// Runs its actions one after another, each started on the first idle frame
// after the one before has finished; a null entry ends the sequence.
class AiActionSequence : public AiAction {
public:
  explicit AiActionSequence(std::vector<std::shared_ptr<AiAction>> actions) : _actions(std::move(actions)) {}

protected:
  void OnDoAction(DudodBoard& board) override;
  void OnUpdate(DudodBoard& board) override;

private:
  std::vector<std::shared_ptr<AiAction>> _actions;
  std::size_t _index = 0;
  std::shared_ptr<AiAction> _currentAction;
};

struct AiPlan {
  std::shared_ptr<AiAction> Action;
  float RatingWin = 0;
  float RatingTarget = 0;
  float RatingEnergy = 0;
  float RatingEnergyDefender = 0;
  float RatingFieldPower = 0;
  float RatingBuff = 0;
  float RatingStickLen = 0;
  float RatingPosition = 0;
  float FinalScore = 0;

  // FinalScore = the sum of the eight ratings.
  void ScoreSum();
  // Each rating times the same rating of `other`; FinalScore unchanged.
  void Multiply(const AiPlan& other);
  void MultiplyAndSum(const AiPlan& other) {
    Multiply(other);
    ScoreSum();
  }
};

using AiPlanPtr = std::shared_ptr<AiPlan>;

class AiBehaviour {
public:
  virtual ~AiBehaviour() = default;
  // The plans, best first as the behaviour sees them; none in the base.
  virtual std::vector<AiPlanPtr> Calculate(DudodBoard&, Vessa::Helpers::SeededRandom&) { return {}; }
  // The plan of the highest summed rating (each plan's FinalScore is set to
  // its sum), or null without plans.
  AiPlanPtr GetSimpleSum(DudodBoard& board, Vessa::Helpers::SeededRandom& rnd);
};

class AiRunner {
public:
  static constexpr float WaitTimeSpan = 0.2f;
  static constexpr std::string_view FailedMessageKey = "ClientText.AiCannotAct";

  // The runner's own generator, seeded from the clock: never the board's.
  explicit AiRunner(std::shared_ptr<AiBehaviour> root) : _root(std::move(root)) {}
  AiRunner(std::shared_ptr<AiBehaviour> root, std::int32_t seed) : _root(std::move(root)), _rnd(seed) {}

  // Once per frame; `deltaTime` is the frame's duration in seconds.
  void Update(DudodBoard& board, float deltaTime);
  bool Failed() const { return _failed; }

private:
  std::shared_ptr<AiBehaviour> _root;
  Vessa::Helpers::SeededRandom _rnd;
  AiPlanPtr _currentPlan;
  bool _failed = false;
  float _time = 0;
};

}  // namespace Vavovi::Game
