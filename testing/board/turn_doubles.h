/*
 * Lets a test play the part of the screens, pets and sounds around the turn machine. The test sets
 * the answer fields, runs the board, then reads Calls through Count or Only. The defaults describe
 * a quiet game: updaters idle, no skill ready, no window open and casts refused, so a test changes
 * just what its case needs.
 */
#pragma once
// A recording double of what the turn machine calls above the board: every
// call in order as "Name(args)"; the answers are plain fields a test sets,
// and OnCall runs after each call is logged (a test may destroy the board
// from inside it).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/board/board_turn_host.h"

namespace Vavovi::Game::Testing {

// Holds answers and the log, with no link back to the board; what happens in a turn comes from the
// board's calls and the test's fields.
class TurnHostRecorder final : public IBoardTurnHost {
public:
  // Grows for the life of the recorder. A test that wants the calls of one phase clears it first.
  std::vector<std::string> Calls;
  // Receives the same text that was just added to Calls; left empty, nothing runs.
  std::function<void(const std::string&)> OnCall;

  // Set to false to act as a side whose updater is still busy; it stays so until the test sets it
  // back.
  bool MyUpdaterIdle = true;
  bool DefenderUpdaterIdle = true;
  // The answers of ShowAndCastSkill / AutoShowAndCastSkill by pet index;
  // unlisted indexes answer CanNotUse.
  std::map<std::int32_t, Model::SkillStatusCode> MyCast;
  // Kept apart from MyCast, so index 0 can succeed for one side and be refused for the other.
  std::map<std::int32_t, Model::SkillStatusCode> DefenderCast;
  // Frames UpdateSkillCasting answers "still casting" before it is done.
  std::int32_t CastingFrames = 0;
  bool MySkillReady = false;
  bool DefenderSkillReady = false;
  // One answer for both sides, unlike the skill and updater flags.
  bool BuffListFull = false;
  // What EnergyIncrementByFoodCounter returns.
  std::int32_t FoodEnergy = 0;
  bool DefenderBuffChanged = false;
  // Not derived from Windows: opening a layer there leaves IsAnyWindowPopped false, so a test that
  // needs both answers sets both.
  bool AnyWindow = false;
  std::map<TurnWindowLayer, bool> Windows;
  bool TowerGoal = false;
  // The result of ShowMoveHints, which is logged; FoodHints and TouchHint answer queries that are
  // not.
  bool MoveHintShown = false;
  bool FoodHints = false;
  // The one hint flag that starts true; a test of the case without a touch hint must clear it.
  bool TouchHint = true;
  // The count UndoStickActions reports; no pieces are moved back by the recorder.
  std::int32_t UndoPieces = 0;
  bool AutomationWorking = false;

  std::size_t Count(const std::string& call) const;
  // The calls that start with one of the prefixes, in order.
  std::vector<std::string> Only(const std::vector<std::string>& prefixes) const;

  bool IsUpdaterIdle(Model::PlayerSides side) override;
  Model::SkillStatusCode ShowAndCastSkill(std::int32_t index) override;
  Model::SkillStatusCode AutoShowAndCastSkill(std::int32_t index) override;
  // True means the cast is still running and the caller has to ask again.
  bool UpdateSkillCasting(Model::PlayerSides side) override;
  bool IsAnySkillReady(Model::PlayerSides side) override;
  bool IsBuffListFull(Model::PlayerSides side) override;
  void AniFillEnergyBall(Model::PlayerSides side, std::int32_t count, float duration) override;
  void MaximunEnergy(Model::PlayerSides side) override;
  void UpdatePetStates(Model::PlayerSides side) override;
  void FillPets(Model::PlayerSides side) override;
  void PreviewAllPets(Model::PlayerSides side, float delay) override;
  void NextSkillSeed(Model::PlayerSides side) override;
  void ResetEnergyCounters(Model::PlayerSides side) override;
  std::int32_t EnergyIncrementByFoodCounter() override;
  void ShowPetUseHints() override;
  void SetInBoardPetsInBoard(Model::PlayerSides side) override;
  void DefeatInBoardPets(Model::PlayerSides side) override;
  void AniFakeMoveOutAllPets() override;
  void DefenderPetsNewTurn() override;
  bool DefenderBuffsNewTurn() override;
  void ClearBuffs(Model::PlayerSides side) override;
  void ClearMySummedRecord() override;
  void HideSkillPanel() override;
  void SetBattlePhase(Model::BattlePhase phase) override;

  void ShowStickCount() override;
  void ShowBuffAttack(Model::PlayerSides side) override;
  void ShowRoundRank(std::int32_t rank) override;
  void ShowNotice(const std::string& key) override;
  void ShowStepRestWarning(std::int32_t stepRest) override;
  void ShowStickDownRing(float duration) override;
  void HideStickIndicators() override;
  void HideUndoButton() override;
  void HideMatchCount() override;
  void HideStepTime() override;
  void HideSettingsButton() override;
  void ShowShield(bool animate) override;
  void ShowCombo(std::int32_t combo) override;
  void HideCombo() override;
  void ShowGoalBar() override;

  bool IsAnyWindowPopped() override;
  bool IsWindowPopped(TurnWindowLayer layer) override;
  void UpdateSkillWindow(bool show) override;
  void RefreshStickHint() override;
  void ClearTargetHighlight() override;
  void SetupAssessmentScreen() override;
  void ShowTargetHints(float delay) override;
  void HideGoalRewardPreview() override;
  void CloseSkillTips() override;
  void ClearSkillAiming() override;
  void ClearStickTouchAiming() override;
  void DefenderStickNewTurn() override;
  void SetupGoalCounter(float previewSeconds) override;
  bool IsTowerGoal() override;

  bool ShowMoveHints() override;
  void ShowStickHints(bool qte) override;
  void CalculateFoodHints() override;
  void RecalculateMoveHints() override;
  void ClearHints() override;
  bool HasFoodHints() override;
  bool HasTouchHint() override;

  std::int32_t UndoStickActions() override;
  bool IsStickAutomationWorking() override;

  void OpenDoor() override;
  void PlayBgm(std::int32_t bgmId) override;
  void PlaySound(const std::string& key) override;
  void PlaySoundLoop(const std::string& key) override;
  void StopSoundLoop(const std::string& key) override;
  void ShowTurnDialog(Model::PlayerSides side) override;
  void ControllerEvent(const std::string& key) override;

private:
  // Takes the text by value, so it owns the string it passes to OnCall.
  void Log(std::string call);
  // Frames left of the running cast. It is -1 until the first cast and 0 once one has run out;
  // both answer "not casting".
  std::int32_t castingLeft_ = -1;
};

}  // namespace Vavovi::Game::Testing
