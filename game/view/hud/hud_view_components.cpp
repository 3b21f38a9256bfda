#include "game/view/hud/hud_view_components.h"

#include "game/view/goals/goal_widgets.h"
#include "game/view/goals/level_goals.h"
#include "game/view/hud/indicator_component.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game {

void RegisterHudViewComponents(Engine::ComponentRegistry& registry) {
  registry.Register<IndicatorComponent>("IndicatorComponent");
  registry.Register<LevelGoalPopPieceComponent>("LevelGoalPopPieceComponent");
  registry.Register<LevelGoal_PieceCountComponent>("LevelGoal_PieceCountComponent");
  registry.Register<LevelGoalTowerComponent>("LevelGoalTowerComponent");
  registry.Register<LevelGoalBossComponent>("LevelGoalBossComponent");
  registry.Register<LevelGoalFreeBattleComponent>("LevelGoalFreeBattleComponent");
  registry.Register<GoalProgressBar>("GoalProgressBar");
  registry.Register<ChallengeRewardPreviewPanel>("ChallengeRewardPreviewPanel");
  registry.Register<ChallengerProgressBar>("ChallengerProgressBar");
  registry.Register<DefeatMonsterPreviewComponent>("DefeatMonsterPreviewComponent");
}

}  // namespace Vavovi::Game
