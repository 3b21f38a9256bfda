#pragma once
// One step of the stick: the pierces the player made during it, kept as
// undoable actions, and the ways a step ends (a pop, the pop button, an
// undo). The turn machine, the replay recorder and the views the step talks
// to reach it through IStickStepHost; unset, their part is skipped.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/board_records.h"
#include "model/battle/battle_enums.h"

namespace Vavovi::Game {

class DudodStick;

enum class ActionState : std::int32_t { None = 0, Pierce = 1, TouchFinishStep = 2, TouchOnly = 3 };

// What a stick touch did to a cell.
enum class StickTouchState : std::int32_t { None = 0, TouchFinishStep = 1, TouchOnly = 2 };

// The turn machine, the recorder and the views, as far as the stick's step
// calls them.
class IStickStepHost {
public:
  virtual ~IStickStepHost() = default;
  // The board: the stick hits the cell.
  virtual StickTouchState StickTouch(std::int32_t u, std::int32_t v, bool exactPosition, bool attackLayerDown) = 0;
  // The recorder (in a replay it validates instead).
  virtual void RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v) = 0;
  virtual void RecordCancel() = 0;
  // The turn machine.
  virtual void FinishStep() = 0;
  virtual bool HasTutorialFocus() const = 0;
  // The stick view.
  virtual void SetLastUV(std::int32_t u, std::int32_t v) = 0;
  virtual std::int32_t LastU() const = 0;
  virtual std::int32_t LastV() const = 0;
  virtual void SetInitialPosition() = 0;
  virtual void HideFocus() = 0;
  virtual void ShakeStick() = 0;
  // The indicator and the board view.
  virtual void ShowUndoButton() = 0;
  virtual void HideUndoButton() = 0;
  virtual void ShowStickFull(bool matched, bool withText) = 0;
  virtual void HideStickIndicators() = 0;
  virtual void ShowClickToMoveDown() = 0;
  virtual void HideMatchCount() = 0;
  // My pet list of the board view.
  virtual void UpdatePetStates() = 0;
  virtual void FillPets() = 0;
};

// Shows a match on the stick; without one the view re-checks its touch
// hints and prompts the move down. Whether a match was found.
bool CheckStickMatch(DudodStick& stick);

namespace Actions {

class UserAction {
public:
  virtual ~UserAction() = default;
  // The place of the action in an undo: 0 for the newest.
  std::int32_t Step = 0;
  virtual ActionState Do(DudodBoard& board) = 0;
  virtual void Undo(DudodBoard& board) = 0;
};

// A pierce: a touch of the cell, else the food there taken onto the stick.
class StickPierceAction final : public UserAction {
public:
  StickPierceAction(std::int32_t u, std::int32_t v, bool exactPosition, bool includeFloating)
      : U(u), V(v), exactPosition_(exactPosition), includeFloating_(includeFloating) {}
  std::int32_t U;
  std::int32_t V;
  // The entry put on the stick; null when nothing was taken.
  std::shared_ptr<PieceRef> Piece;
  ActionState Do(DudodBoard& board) override;
  void Undo(DudodBoard& board) override;

private:
  bool exactPosition_;
  bool includeFloating_;
};

}  // namespace Actions

// The step operations of one stick. The stick view owns it beside its stick.
class StickSteps {
public:
  explicit StickSteps(DudodStick& stick) : stick_(stick) {}
  StickSteps(const StickSteps&) = delete;
  StickSteps& operator=(const StickSteps&) = delete;

  DudodStick& Stick() const { return stick_; }
  const std::vector<std::shared_ptr<Actions::UserAction>>& ActionList() const { return actions_; }

  ActionState DoStickPierceAction(std::int32_t u, std::int32_t v, bool exactPosition, bool includeFloating);
  ActionState DoStickPierceAction(bool exactPosition, bool includeFloating);
  std::int32_t UndoStickActions();
  bool CheckMatch();
  bool HandleAutoMatchPop();
  bool MatchPop(bool forceFinishStep);
  bool UnsafeMatchPop();
  void CreateSwapAreaOnActions();
  // Ends the step's lists without undoing them.
  void DropStep();

private:
  ActionState DoPierceAt(std::int32_t u, std::int32_t v, bool exactPosition, bool includeFloating);

  DudodStick& stick_;
  std::vector<std::shared_ptr<Actions::UserAction>> actions_;
};

}  // namespace Vavovi::Game
