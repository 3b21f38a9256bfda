#pragma once
// Registers the battle screens' scene components by their scene-description
// type names. The debug keys are left out on purpose: only the level tester
// adds them, in code, so no scene description can give a shipped battle
// its developer keys.
#include <memory>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {

class BattleAssessmentDialog;
class BoardComponent;
class IndicatorComponent;

void RegisterScreenComponents(Engine::ComponentRegistry& registry);

// The assessment dialog on its scene object: the mapper's handler of the
// three assessment records while the object lives, its frame and its board
// taken from the scene's board view.
class BattleAssessmentDialogComponent final : public Engine::ComponentBase<BattleAssessmentDialogComponent> {
public:
  std::string_view TypeName() const override { return "BattleAssessmentDialog"; }
  BattleAssessmentDialogComponent() = default;
  BattleAssessmentDialogComponent(const BattleAssessmentDialogComponent& o);
  ~BattleAssessmentDialogComponent() override;

  const std::shared_ptr<BattleAssessmentDialog>& Dialog() const { return dialog_; }

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  std::shared_ptr<BattleAssessmentDialog> dialog_;
  Engine::Ref<BoardComponent> board_;
  Engine::Ref<IndicatorComponent> indicator_;
};

}  // namespace Vavovi::Game
