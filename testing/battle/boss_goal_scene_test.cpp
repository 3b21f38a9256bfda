// The boss goal on the battle scene: every boss level of the built-in pack
// and of the sample rules shows the bosses left on its own board, its boss
// icon and its digits seen by the player, at every window shape the battle
// tests use, and counts down to 0 as the bosses fall. The goal once had no
// icon or digits in the scene, so a boss level showed no goal.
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
#include "game/rules/rule_tables.h"
#include "game/view/goals/goal_widgets.h"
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

struct BossLevel {
  std::string Rules;
  std::string Key;
};

std::vector<BossLevel> BossLevels() {
  std::vector<BossLevel> levels;
  for (const char* rules : {DUDOD_BUILTIN_RULES, DUDOD_BATTLE_TEST_RULES}) {
    LoadMovesRules(rules);
    for (const auto& level : Infos::LevelInfoManager::Global().ToArray())
      if (level && std::dynamic_pointer_cast<Infos::LevelWinCondition_DefeatBoss>(level->WinCondition))
        levels.push_back({rules, level->Key});
  }
  return levels;
}

// The bosses a board holds: every piece of a boss key on any layer.
std::vector<PiecePtr> BossesOnTheBoard(DudodBoard& board, const LevelGoalBossComponent& goal) {
  std::vector<PiecePtr> bosses;
  for (BoardLayer* layer : {&board.LayerMain(), &board.LayerDown(), &board.LayerUp()})
    for (std::int32_t u = 0; u < layer->SizeU(); ++u)
      for (std::int32_t v = 0; v < layer->SizeV(); ++v)
        if (PiecePtr piece = layer->GetPieceShared(u, v); piece && goal.IsTargetPiece(*piece))
          bosses.push_back(std::move(piece));
  return bosses;
}

void ExpectBossIconSeen(const Engine::World& world, const LevelGoalBossComponent& goal) {
  auto* icon = goal.Icon.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_SEEN(world, &icon->GetSceneObject());
  const auto* picture = icon->GetComponent<Engine::Image>();
  ASSERT_NE(picture, nullptr);
  ASSERT_GE(icon->sprites.size(), 2u);
  EXPECT_EQ(picture->GetSprite(), icon->sprites[1]) << "the boss's icon, not the tower's";
}

TEST(BossGoalSceneTest, EveryBossLevelShowsItsBossesLeftDownToNone) {
  const std::vector<BossLevel> levels = BossLevels();
  ASSERT_FALSE(levels.empty()) << "the rules hold boss levels";
  for (const BossLevel& level : levels)
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{360, 640}, std::pair{180, 320}}) {
      SCOPED_TRACE(testing::Message() << level.Key << " at " << width << "x" << height);
      BattlePlan plan;
      plan.RulesFile = level.Rules;
      plan.LevelKey = level.Key;
      plan.OwnLayout = true;
      plan.Traced = Tracing::Nothing;
      plan.ScreenWidth = width;
      plan.ScreenHeight = height;
      BattleWorld b(plan);
      ASSERT_TRUE(b.Ready()) << b.Error();
      ASSERT_TRUE(b.WaitForMove());
      Engine::World& world = b.World();
      Engine::SceneObject* object = world.Find("Hud/LevelGoalBoss");
      ASSERT_NE(object, nullptr);
      auto* goal = object->GetComponent<LevelGoalBossComponent>();
      ASSERT_NE(goal, nullptr);
      ASSERT_EQ(b.Board().LevelGoal.get(), static_cast<ILevelGoal*>(goal)) << "the level's goal is the boss goal";
      // The preview hides itself once it has zoomed away.
      const auto* preview = world.FindFirstOfType<DefeatMonsterPreviewComponent>(true);
      ASSERT_NE(preview, nullptr);
      EXPECT_EQ(preview->GetSceneObject().Name(), "BossPreview");
      EXPECT_EQ(goal->Preview.Get(), preview) << "the goal names the scene's boss preview";

      const std::vector<PiecePtr> bosses = BossesOnTheBoard(b.Board(), *goal);
      ASSERT_FALSE(bosses.empty()) << "the level lays out its bosses";
      const auto left = static_cast<std::int32_t>(bosses.size());
      EXPECT_EQ(goal->RestTargetCount(), left);
      ExpectBossIconSeen(world, *goal);
      ExpectNumberSeen(world, goal->GoalText.Get(), left);

      // Each boss the board takes flies to the goal, whose count drops as
      // it lands.
      for (std::int32_t fallen = 1; fallen <= left; ++fallen) {
        SCOPED_TRACE(testing::Message() << fallen << " fallen");
        ASSERT_TRUE(b.Board().CollectPiece(bosses[static_cast<std::size_t>(fallen - 1)]));
        EXPECT_EQ(goal->RestTargetCount(), left - fallen);
        for (int frame = 0; frame < 300 && goal->ShownCount() != left - fallen; ++frame) b.Frames(1);
        ASSERT_EQ(goal->ShownCount(), left - fallen) << "the boss has landed";
        ExpectBossIconSeen(world, *goal);
        ExpectNumberSeen(world, goal->GoalText.Get(), left - fallen);
      }
      EXPECT_TRUE(goal->IsLevelCleared());
    }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
