// The tower goal on the battle scene: every level of the built-in pack won
// by bringing the battle towers down (the challenge and guild adventure
// boards) shows the towers left on its own board, its icon and its digits
// seen by the player, at every window shape the battle tests use. The goal
// once had no icon or digits in the scene, so those levels showed no goal.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/rules/level_records.h"
#include "game/view/goals/level_goals.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"
#include "testing/battle/digits_seen_test.h"
#include "testing/board/moves_doubles.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace {

std::vector<std::string> TowerLevelKeys() {
  LoadMovesRules(DUDOD_BUILTIN_RULES);
  std::vector<std::string> keys;
  for (const auto& level : Infos::LevelInfoManager::Global().ToArray())
    if (level && std::dynamic_pointer_cast<Infos::LevelWinCondition_Battle>(level->WinCondition))
      keys.push_back(level->Key);
  return keys;
}

// The towers a board holds, as the goal counts them: each stacked level of
// a battle tower in the main and the down layer.
std::int32_t TowersOnTheBoard(DudodBoard& board) {
  std::int32_t n = 0;
  for (BoardLayer* layer : {&board.LayerMain(), &board.LayerDown()})
    for (std::int32_t u = 0; u < layer->SizeU(); ++u)
      for (std::int32_t v = 0; v < layer->SizeV(); ++v)
        if (const DudodPiece* piece = layer->GetPiece(u, v); piece && piece->Info().IsBattleTower)
          n += piece->Info().StackNum;
  return n;
}

TEST(TowerGoalSceneTest, EveryTowerLevelShowsItsTowersLeft) {
  const std::vector<std::string> keys = TowerLevelKeys();
  ASSERT_FALSE(keys.empty()) << "the built-in pack has tower levels";
  int withTowers = 0;
  for (const std::string& key : keys)
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{360, 640}, std::pair{180, 320}}) {
      SCOPED_TRACE(testing::Message() << key << " at " << width << "x" << height);
      BattlePlan plan;
      plan.RulesFile = DUDOD_BUILTIN_RULES;
      plan.LevelKey = key;
      plan.OwnLayout = true;
      plan.Traced = Tracing::Nothing;
      plan.ScreenWidth = width;
      plan.ScreenHeight = height;
      BattleWorld b(plan);
      ASSERT_TRUE(b.Ready()) << b.Error();
      ASSERT_TRUE(b.WaitForMove());
      Engine::World& world = b.World();
      Engine::SceneObject* object = world.Find("Hud/LevelGoalTower");
      ASSERT_NE(object, nullptr);
      auto* goal = object->GetComponent<LevelGoalTowerComponent>();
      ASSERT_NE(goal, nullptr);
      ASSERT_EQ(b.Board().LevelGoal.get(), static_cast<ILevelGoal*>(goal)) << "the level's goal is the tower goal";
      const std::int32_t towers = TowersOnTheBoard(b.Board());
      if (towers > 0) ++withTowers;
      EXPECT_EQ(goal->RestTowerCount(), towers);
      auto* icon = goal->Icon.Get();
      ASSERT_NE(icon, nullptr);
      EXPECT_SEEN(world, &icon->GetSceneObject());
      const auto* picture = icon->GetComponent<Engine::Image>();
      ASSERT_NE(picture, nullptr);
      ASSERT_FALSE(icon->sprites.empty());
      EXPECT_EQ(picture->GetSprite(), icon->sprites.front()) << "the tower's icon";
      ExpectNumberSeen(world, goal->GoalText.Get(), towers);
    }
  EXPECT_GT(withTowers, 0) << "a board with towers on it";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
