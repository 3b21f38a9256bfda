#pragma once
// The host of the stick's step that the board view hands to the board
// (DudodBoard::StickStepHost): the board's own touch, records and end of
// step, the stick's cell and placement, and the display through the stick's
// board view. It holds the stick weakly: once the stick is gone every call
// does nothing and a touch touches nothing.
#include <cstdint>
#include <memory>

#include "game/board/game_replayer.h"
#include "game/board/stick_actions.h"
#include "platform/engine/handle.h"

namespace Vavovi::Game {

class StickComponent;

class StickStepHost final : public IStickStepHost {
public:
  explicit StickStepHost(StickComponent& stick);

  StickTouchState StickTouch(std::int32_t u, std::int32_t v, bool exactPosition, bool attackLayerDown) override;
  void RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v) override;
  void RecordCancel() override;
  void FinishStep() override;
  bool HasTutorialFocus() const override;
  void SetLastUV(std::int32_t u, std::int32_t v) override;
  std::int32_t LastU() const override;
  std::int32_t LastV() const override;
  void SetInitialPosition() override;
  void HideFocus() override;
  void ShakeStick() override;
  void ShowUndoButton() override;
  void HideUndoButton() override;
  void ShowStickFull(bool matched, bool withText) override;
  void HideStickIndicators() override;
  void ShowClickToMoveDown() override;
  void HideMatchCount() override;
  void UpdatePetStates() override;
  void FillPets() override;

private:
  StickComponent* Stick() const;
  Engine::Ref<StickComponent> stick_;
};

// What the replayer drives of the stick: its automation and steps. Held by
// the board, which may outlive the stick, so it names the stick by handle:
// once the stick is gone nothing is driven and the automation reads idle.
class StickViewReplayHost final : public IReplayHost {
public:
  explicit StickViewReplayHost(StickComponent& stick);

  void AddAutomationTarget(std::int32_t u, std::int32_t v) override;
  bool IsAutomationWorking() const override;
  bool MatchPop(bool forceFinishStep) override;
  void UndoStickActions() override;
  float FrameTime() const override;

private:
  StickComponent* Stick() const;
  Engine::Ref<StickComponent> stick_;
};

}  // namespace Vavovi::Game
