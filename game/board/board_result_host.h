#pragma once
// What the steps, the clocks and the end of a game reach above the board:
// the HUD's step, shield and clock figures, the stick view's automation and
// undo, the pet lists' part of the win, the bonus dishes, the board view's
// win and lose handling and the pre-battle view. A board without a host
// (a tool, a bench, a fuzz target) keeps its counters and skips these.
#include <cstdint>
#include <vector>

#include "framework/foundation/datetime.h"
#include "game/board/origin_position_types.h"
#include "model/battle/battle_enums.h"
#include "game/rules/rule_enums.h"
#include "model/pets/board_enums.h"

namespace Vavovi::Game {

class DudodBoard;

class IBoardResultHost {
public:
  virtual ~IBoardResultHost() = default;

  // Seconds of the frame being worked (the clocks count it down).
  virtual float FrameTime() const = 0;

  // The HUD.
  virtual void ShowSteps(std::int32_t steps, bool red) = 0;
  virtual void ShowStepShield(std::int32_t shield, bool animate) = 0;
  virtual void ShowStickCount(std::int32_t count, std::int32_t size) = 0;
  virtual void HideStickCount() = 0;
  virtual void ShowDishLength(std::int32_t length) = 0;
  virtual void ShowScoreRate(float rate) = 0;
  virtual void ShowStepTime(std::int32_t seconds) = 0;
  virtual void HideStepTime() = 0;
  virtual void ShowBattleRestTime(Vessa::TimeSpan rest) = 0;
  virtual void ShowBattleExtraTime(Vessa::TimeSpan extra) = 0;
  virtual void HideBattleRestTime() = 0;
  virtual void HideStickIndicators() = 0;
  virtual void ShowLevelClear() = 0;
  virtual void ShakeMainBody(float strength) = 0;
  virtual void ShowLostStep() = 0;
  virtual void ShakeSteps(float strength) = 0;
  // The floating minus number at the step display.
  virtual void CreateReduceStepPop(std::int32_t damaged) = 0;
  virtual void SetSettingsButtonVisible(bool visible) = 0;

  // The stick view's steps and automation.
  virtual bool IsStickAutomationWorking() const = 0;
  virtual void StickMatchPop(bool forceFinishStep) = 0;
  virtual void UndoStickActions() = 0;

  // The pet lists.
  // The level is cleared: the player's in-board pets become InBoard, the
  // defender's Defeated.
  virtual void SetPetsForLevelClear() = 0;
  // The win check's pet part, for each in-board pet of the player in order
  // whose energy is full: its energy balls still to come taken back, its
  // energy cooled down, one bonus time spent, its skill disabled and the
  // pet moved out (0.2 s) when none is left. Answers those pets' positions
  // in the same order; the board makes a cross dish at each.
  virtual std::vector<OriginPositionTypes> TakeWinBonusPets() = 0;
  virtual void FinishPreviewAllPets(Model::PlayerSides side) = 0;

  // A dish placer of the player's over the whole board carrying `score`,
  // queued and started.
  virtual void CreateBonusDish(DudodBoard& board, OriginPositionTypes from, Infos::DishTypes dishType,
                               float score) = 0;

  // The board view.
  virtual void HandleWinFinal() = 0;
  virtual void HandleLoseFinal() = 0;
  virtual void SetupBattleStart() = 0;
  virtual void UpdateScore() = 0;
  virtual void HideMyBar() = 0;
  virtual void CheckShowStickHint(bool force) = 0;
};

// What the board asks of a level goal about the result; a goal without it
// never clears the level.
class ILevelGoalResult {
public:
  virtual ~ILevelGoalResult() = default;
  virtual bool CalculateLevelClear() = 0;
  virtual bool IsLevelCleared() const = 0;
  virtual bool CheckScoreWin() const = 0;
  virtual void SetupCounter() = 0;
};

}  // namespace Vavovi::Game
