#pragma once
// What the turn machine calls above the board: the two pet lists and buff
// lists (game/skills), the head-up display, the board view's window
// manager, skill window and hints (game/view, game/pieces), the stick view's
// undo and automation, the level goal's preview, sounds and the level
// scripts' controller events. The board holds one IBoardTurnHost
// (DudodBoard::TurnHost); without one those calls are skipped, the gates
// read everything above the board as idle, and the machine still walks its
// states with the same draws and delays.
#include <cstdint>
#include <string>

#include "model/battle/battle_enums.h"
#include "model/pets/board_enums.h"

namespace Vavovi::Game {

// The window layers the player's move gate looks at.
enum class TurnWindowLayer : std::int32_t { Normal = 0, Dialog = 1, TopDialog = 2 };

class IBoardTurnHost {
public:
  virtual ~IBoardTurnHost() = default;

  // Pet lists of a side.
  // The list's views run no updater (flights, energy, moves).
  virtual bool IsUpdaterIdle(Model::PlayerSides side) = 0;
  // The player's pet `index` shows and casts its skill.
  virtual Model::SkillStatusCode ShowAndCastSkill(std::int32_t index) = 0;
  // The defender's pet `index` casts by itself.
  virtual Model::SkillStatusCode AutoShowAndCastSkill(std::int32_t index) = 0;
  // One frame of the side's casting; true while a skill still casts.
  virtual bool UpdateSkillCasting(Model::PlayerSides side) = 0;
  virtual bool IsAnySkillReady(Model::PlayerSides side) = 0;
  virtual bool IsBuffListFull(Model::PlayerSides side) = 0;
  virtual void AniFillEnergyBall(Model::PlayerSides side, std::int32_t count, float duration) = 0;
  virtual void MaximunEnergy(Model::PlayerSides side) = 0;
  virtual void UpdatePetStates(Model::PlayerSides side) = 0;
  virtual void FillPets(Model::PlayerSides side) = 0;
  virtual void PreviewAllPets(Model::PlayerSides side, float delay) = 0;
  virtual void NextSkillSeed(Model::PlayerSides side) = 0;
  virtual void ResetEnergyCounters(Model::PlayerSides side) = 0;
  // Energy the player's pets took from food in this step.
  virtual std::int32_t EnergyIncrementByFoodCounter() = 0;
  virtual void ShowPetUseHints() = 0;
  // The win: the player's in-board pets become InBoard, the defender's
  // become Defeated and move out.
  virtual void SetInBoardPetsInBoard(Model::PlayerSides side) = 0;
  virtual void DefeatInBoardPets(Model::PlayerSides side) = 0;
  virtual void AniFakeMoveOutAllPets() = 0;
  // The defender's pet list starts its new turn.
  virtual void DefenderPetsNewTurn() = 0;
  // The defender's buff list starts its new turn; true when it changed.
  virtual bool DefenderBuffsNewTurn() = 0;
  virtual void ClearBuffs(Model::PlayerSides side) = 0;
  // The player's buff list forgets its summed record of the step.
  virtual void ClearMySummedRecord() = 0;
  virtual void HideSkillPanel() = 0;
  virtual void SetBattlePhase(Model::BattlePhase phase) = 0;

  // Head-up display.
  virtual void ShowStickCount() = 0;
  virtual void ShowBuffAttack(Model::PlayerSides side) = 0;
  virtual void ShowRoundRank(std::int32_t rank) = 0;
  // A notice by its client-text key.
  virtual void ShowNotice(const std::string& key) = 0;
  // The step warning with {0} = rest steps, then the fast-energy notice,
  // both red and big.
  virtual void ShowStepRestWarning(std::int32_t stepRest) = 0;
  virtual void ShowStickDownRing(float duration) = 0;
  virtual void HideStickIndicators() = 0;
  virtual void HideUndoButton() = 0;
  virtual void HideMatchCount() = 0;
  virtual void HideStepTime() = 0;
  virtual void HideSettingsButton() = 0;
  virtual void ShowShield(bool animate) = 0;
  virtual void ShowCombo(std::int32_t combo) = 0;
  virtual void HideCombo() = 0;
  virtual void ShowGoalBar() = 0;

  // Board view.
  virtual bool IsAnyWindowPopped() = 0;
  virtual bool IsWindowPopped(TurnWindowLayer layer) = 0;
  virtual void UpdateSkillWindow(bool show) = 0;
  virtual void RefreshStickHint() = 0;
  virtual void ClearTargetHighlight() = 0;
  virtual void SetupAssessmentScreen() = 0;
  virtual void ShowTargetHints(float delay) = 0;
  virtual void HideGoalRewardPreview() = 0;
  virtual void CloseSkillTips() = 0;
  virtual void ClearSkillAiming() = 0;
  virtual void ClearStickTouchAiming() = 0;
  virtual void DefenderStickNewTurn() = 0;
  // The level goal sets up its counter and shows its preview.
  virtual void SetupGoalCounter(float previewSeconds) = 0;
  // The level goal is a tower goal (its notices differ).
  virtual bool IsTowerGoal() = 0;

  // Move hints and stick hints.
  // True when a move hint was shown.
  virtual bool ShowMoveHints() = 0;
  virtual void ShowStickHints(bool qte) = 0;
  virtual void CalculateFoodHints() = 0;
  virtual void RecalculateMoveHints() = 0;
  virtual void ClearHints() = 0;
  virtual bool HasFoodHints() = 0;
  virtual bool HasTouchHint() = 0;

  // The stick view: the step's undo (pieces taken in this step) and
  // whether its automation still works.
  virtual std::int32_t UndoStickActions() = 0;
  virtual bool IsStickAutomationWorking() = 0;

  // Zozad: the door, music, sounds, the turn dialog and the level
  // scripts' controller events.
  virtual void OpenDoor() = 0;
  virtual void PlayBgm(std::int32_t bgmId) = 0;
  virtual void PlaySound(const std::string& key) = 0;
  virtual void PlaySoundLoop(const std::string& key) = 0;
  virtual void StopSoundLoop(const std::string& key) = 0;
  virtual void ShowTurnDialog(Model::PlayerSides side) = 0;
  virtual void ControllerEvent(const std::string& key) = 0;
};

}  // namespace Vavovi::Game
