// A tap on the pierce-hint indicator plays the best food hint through the
// stick's automation. Which hint is best depends on the order the hints
// were shuffled in, so that order has to come from a source the input log
// pins (the world's effect random, seeded by the log's effect seed): the
// same taps then pierce the same cells on every run, headless or drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/view/board_view/board_component.h"
#include "game/view/hud/indicator_component.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"

namespace Vavovi::Game::Testing {
namespace {

BattlePlan HintPlan(bool windowed) {
  BattlePlan plan;
  plan.Windowed = windowed;
  plan.Traced = Tracing::BoardAndLogs;
  return plan;
}

// The hint indicator while it shows, else null.
Engine::SceneObject* ShownIndicator(BattleWorld& battle) {
  IndicatorComponent* hud = battle.View().LiveHud();
  Engine::SceneObject* indicator = hud ? hud->PierceIndicator.Get() : nullptr;
  return indicator && indicator->ActiveInHierarchy() ? indicator : nullptr;
}

TEST(StickHintTapsTest, ATapOnTheHintIndicatorPlaysTheSameCellsOnEveryRunHeadlessOrDrawn) {
  Engine::InputScript script;
  std::vector<FrameTrace> played;
  {
    BattleWorld battle(HintPlan(false));
    ASSERT_TRUE(battle.Ready()) << battle.Error();
    ASSERT_TRUE(battle.WaitForMove());
    // The board shows its hints on its slow tick while it rests.
    Engine::SceneObject* indicator = nullptr;
    for (int frame = 0; frame < 12 * 60 && !indicator; ++frame) {
      battle.Frame();
      indicator = ShownIndicator(battle);
    }
    ASSERT_NE(indicator, nullptr) << "the resting battle never showed its hint indicator";
    // Let it grow in, so the tap lands on what is drawn.
    battle.Frames(20);
    const auto stick = battle.Board().StickMain();
    ASSERT_NE(stick, nullptr);
    ASSERT_EQ(stick->PieceCount(), 0);
    const std::string stepsBefore = battle.RecordedSteps();
    const Engine::Vector3 at = battle.World().MainCamera()->WorldToScreenPoint(indicator->GetTransform().Position());
    battle.Tap({at.x, at.y});
    battle.Frames(30);
    ASSERT_TRUE(battle.WaitForMove());
    EXPECT_NE(battle.RecordedSteps(), stepsBefore) << "the tap played the hint's pierces";
    battle.Frames(60);
    script = battle.Played();
    played = battle.Trace();
  }
  ASSERT_FALSE(script.Events.empty());

  // The same log, with the same effect seed: headless twice and drawn.
  for (const bool windowed : {false, false, true}) {
    SCOPED_TRACE(windowed ? "drawn" : "headless");
    BattleWorld battle(HintPlan(windowed));
    ASSERT_TRUE(battle.Ready()) << battle.Error();
    battle.PlayScript(script);
    battle.Frames(static_cast<int>(played.size() - battle.Trace().size()));
    const std::vector<FrameTrace>& trace = battle.Trace();
    ASSERT_EQ(trace.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i)
      ASSERT_EQ(trace[i].Board, played[i].Board) << "the board differs at frame " << i + 1;
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
