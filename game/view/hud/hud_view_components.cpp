/*
 * Fills a component registry with the indicator display, the level goal widgets and the two
 * framework components they draw with, so that a world can make them from their names.
 */
#include "game/view/hud/hud_view_components.h"

#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "game/view/goals/goal_widgets.h"
#include "game/view/goals/level_goals.h"
#include "game/view/hud/indicator_component.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game {

// Each string is the key under which a type is found and is independent of the C++ name: renaming
// a class leaves its key as it was, while changing a string breaks every scene description that
// uses the old one.
void RegisterHudViewComponents(Engine::ComponentRegistry& registry) {
  registry.Register<IndicatorComponent>("IndicatorComponent");
  // The display's digit texts and indexed images are framework components,
  // and a battle world registers no more than the battle view's.
  registry.Register<Vessa::Extensions::Tessel::DigiImageGroup>("DigiImageGroup");
  registry.Register<Vessa::Extensions::Tessel::IndexedImage>("IndexedImage");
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
