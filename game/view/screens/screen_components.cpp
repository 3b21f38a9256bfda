#include "game/view/screens/screen_components.h"

#include "game/view/board_view/board_component.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/screens/assessment_dialog.h"
#include "game/view/screens/turn_windows.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

void RegisterScreenComponents(Engine::ComponentRegistry& registry) {
  registry.Register<BattleAssessmentDialogComponent>("BattleAssessmentDialog");
  registry.Register<TurnDialogComponent>("TurnDialogComponent");
  registry.Register<StickUpgradeComponent>("StickUpgradeComponent");
}

// A clone starts without a dialog of its own; it makes one at its start.
BattleAssessmentDialogComponent::BattleAssessmentDialogComponent(const BattleAssessmentDialogComponent& o)
    : Engine::ComponentBase<BattleAssessmentDialogComponent>(o) {}

BattleAssessmentDialogComponent::~BattleAssessmentDialogComponent() {
  if (dialog_) dialog_->End();
}

void BattleAssessmentDialogComponent::OnStart() {
  dialog_ = std::make_shared<BattleAssessmentDialog>();
  auto& world = GetWorld();
  if (auto* board = world.FindFirstOfType<BoardComponent>(true)) board_ = board->GetRefAs<BoardComponent>();
  if (auto* indicator = world.FindFirstOfType<IndicatorComponent>(true))
    indicator_ = indicator->GetRefAs<IndicatorComponent>();
  auto indicator = indicator_;
  dialog_->UpdateRestTime = [indicator](Vessa::TimeSpan rest, bool ex) {
    if (indicator) indicator->UpdateRestTime(rest, ex);
  };
  // The board is looked up at each use: the board view may go first.
  auto board = board_;
  dialog_->FindBoard = [board]() -> DudodBoard* { return board ? board->BoardMain().get() : nullptr; };
  dialog_->Start();
}

void BattleAssessmentDialogComponent::OnUpdate() {
  if (!dialog_) return;
  dialog_->Update(GetWorld().GetTime().UnscaledDeltaTime());
}

void BattleAssessmentDialogComponent::OnDestroy() {
  if (!dialog_) return;
  dialog_->End();
  dialog_->FindBoard = nullptr;
}

}  // namespace Vavovi::Game
