#pragma once
// Doubles of the stick step's host and of the automation's host: they record
// their calls in the shared call log as "Name(args)"; the step host answers
// the stick touch from a table of cells, the automation host blocks cells.
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <utility>

#include "game/board/stick_actions.h"
#include "game/board/stick_automation.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {

class FakeStepHost final : public IStickStepHost {
public:
  explicit FakeStepHost(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  // Touch answers by cell; any other cell touches nothing.
  std::map<std::pair<std::int32_t, std::int32_t>, StickTouchState> Touches;
  bool TutorialFocus = false;
  std::int32_t LastCellU = 0;
  std::int32_t LastCellV = 0;

  StickTouchState StickTouch(std::int32_t u, std::int32_t v, bool exactPosition, bool attackLayerDown) override;
  void RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v) override;
  void RecordCancel() override { Log->Calls.push_back("RecordCancel()"); }
  void FinishStep() override { Log->Calls.push_back("FinishStep()"); }
  bool HasTutorialFocus() const override { return TutorialFocus; }
  void SetLastUV(std::int32_t u, std::int32_t v) override;
  std::int32_t LastU() const override { return LastCellU; }
  std::int32_t LastV() const override { return LastCellV; }
  void SetInitialPosition() override { Log->Calls.push_back("SetInitialPosition()"); }
  void HideFocus() override { Log->Calls.push_back("HideFocus()"); }
  void ShakeStick() override { Log->Calls.push_back("ShakeStick()"); }
  void ShowUndoButton() override { Log->Calls.push_back("ShowUndoButton()"); }
  void HideUndoButton() override { Log->Calls.push_back("HideUndoButton()"); }
  void ShowStickFull(bool matched, bool withText) override;
  void HideStickIndicators() override { Log->Calls.push_back("HideStickIndicators()"); }
  void ShowClickToMoveDown() override { Log->Calls.push_back("ShowClickToMoveDown()"); }
  void HideMatchCount() override { Log->Calls.push_back("HideMatchCount()"); }
  void UpdatePetStates() override { Log->Calls.push_back("UpdatePetStates()"); }
  void FillPets() override { Log->Calls.push_back("FillPets()"); }
};

// The board, stick view and board view of the automation. The stick sits at
// (X, Y) in the main layer's units; its cell is read from that layer.
class FakeAutomationHost final : public IStickAutomationHost {
public:
  FakeAutomationHost(DudodBoard* board, std::shared_ptr<CallLog> log) : Board(board), Log(std::move(log)) {}
  DudodBoard* Board;
  std::shared_ptr<CallLog> Log;
  bool SkillIdle = true;
  bool Idle = true;
  bool TouchHints = false;
  float Frame = 1.0f / 60.0f;
  float X = 0.5f;
  float Y = -8.0f;
  float InitialY = -8.0f;
  // Cells where a piece blocks the stick.
  std::set<std::pair<std::int32_t, std::int32_t>> Blocked;

  bool IsSkillIdle() const override { return SkillIdle; }
  bool IsIdle() const override { return Idle; }
  void ReadyShowHint() override { Log->Calls.push_back("ReadyShowHint()"); }
  void DoClickInteraction(std::int32_t u, std::int32_t v) override;
  bool TestBlockingStickUp(std::int32_t u, std::int32_t v, bool effect) override;
  void HideSkillPanel() override { Log->Calls.push_back("HideSkillPanel()"); }
  bool HasTouchHints() const override { return TouchHints; }
  float FrameTime() const override { return Frame; }
  std::int32_t GetStickU() const override;
  std::int32_t GetStickV() const override;
  float StickLocalY() const override { return Y; }
  float GetStickInitialY() const override { return InitialY; }
  void UpdateLocalPosition(float x, float y) override {
    X = x;
    Y = y;
  }
  float CellWidth() const override { return 1.0f; }
  void CheckShowStickHint(bool force) override;
  void ShowSiblingPopEffect(std::int32_t u, std::int32_t v) override;
  void UpdatePetStates() override { Log->Calls.push_back("UpdatePetStates()"); }
};

}  // namespace Vavovi::Game::Testing
