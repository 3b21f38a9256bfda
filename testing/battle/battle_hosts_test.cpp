// What the board view does for the board on the battle scene beyond the
// pieces and the stick: the goal a script changes, piece action flights,
// the row effects, the notices, the battle clock and the window question.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/foundation/datetime.h"
#include "game/board/board_layer.h"
#include "game/board/board_result_host.h"
#include "game/board/board_start.h"
#include "game/board/board_turn_host.h"
#include "game/board/board_views.h"
#include "game/board/board_tile_ops.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/view/board_view/board_component.h"
#include "game/view/board_view/board_view_parts.h"
#include "game/view/goals/level_goals.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/tile_view/tile_view.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::SceneObject;

// A battle of the default plan; nothing here reads the frames' trace.
BattlePlan Untraced() {
  BattlePlan plan;
  plan.Traced = Tracing::Nothing;
  return plan;
}

IndicatorComponent& Hud(BattleWorld& b) { return *b.World().Find("Hud")->GetComponent<IndicatorComponent>(); }

TEST(BattleHostsTest, AScriptsBossGoalTakesTheBossPanelAndCountsItsPieces) {
  BattleWorld b(Untraced());
  ASSERT_TRUE(b.Ready()) << b.Error();
  ASSERT_TRUE(b.WaitForMove());
  auto boss = std::make_shared<Infos::LevelWinCondition_DefeatBoss>();
  boss->Pieces = {"Apple"};
  boss->Count = 2;
  b.Board().ChangeLevelGoal(boss, false);
  auto* goal = dynamic_cast<LevelGoalBossComponent*>(b.Board().LevelGoal.get());
  ASSERT_NE(goal, nullptr) << "the boss panel's goal";
  EXPECT_TRUE(goal->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(b.World().Find("Hud")->Find("LevelGoalPopPiece")->ActiveSelf());
  // The condition is the goal's own copy: the caller's may go.
  boss.reset();
  EXPECT_FALSE(goal->CalculateLevelClear());
  // A condition of no known kind leaves no goal, as the panels' choice does.
  struct OtherCondition final : Infos::LevelWinCondition {
    std::string_view KindName() const override { return "Other"; }
  };
  b.Board().ChangeLevelGoal(std::make_shared<OtherCondition>(), false);
  EXPECT_EQ(b.Board().LevelGoal, nullptr);
}

TEST(BattleHostsTest, APieceActionFlightLandsOnItsFrameAtTheCellAndNeverInsideTheCall) {
  BattleWorld b(Untraced());
  ASSERT_TRUE(b.Ready()) << b.Error();
  ASSERT_TRUE(b.WaitForMove());
  IBoardView& view = *b.Board().BoardView();
  const auto effect = view.CreateImageEffectAtOriginPosition(static_cast<std::int32_t>(OriginPositionTypes::Tower),
                                                             static_cast<std::int32_t>(Model::PlayerSides::MySide), 2);
  ASSERT_NE(effect, nullptr);
  int landed = 0;
  view.CurveMoveToUV(effect, 3, 4, 0.5f, [&] { ++landed; });
  EXPECT_EQ(landed, 0) << "not inside the call";
  b.Frames(29);
  EXPECT_EQ(landed, 0);
  b.Frames(1);
  EXPECT_EQ(landed, 1) << "0.5 s lands on frame 30";
  // Without an object to fly the action still finishes, at once.
  view.CurveMoveToUV(nullptr, 3, 4, 0.5f, [&] { ++landed; });
  EXPECT_EQ(landed, 2);
  // An effect whose object has gone is harmless to the board holding it.
  effect->DestroyAfter(0);
  b.Frames(1);
  effect->SendMessage("Impact");
  view.CurveMoveToPiece(effect, nullptr, 0.5f, [&] { ++landed; });
  EXPECT_EQ(landed, 3);
}

TEST(BattleHostsTest, RowWindsStandBesideTheirRowsWithoutAParentAndGoWithTheView) {
  BattleWorld b(Untraced());
  ASSERT_TRUE(b.Ready()) << b.Error();
  ASSERT_TRUE(b.WaitForMove());
  auto level = b.Board().PlayingLevel();
  level->Row2 = Infos::RowLogicTypes::WindLeft;
  level->Row4 = Infos::RowLogicTypes::WindRight;
  b.Board().StartHost->CreateRowLogicEffects();
  BoardComponent& view = b.View();
  struct Row {
    std::int32_t row;
    bool made;
    float x;
  };
  for (const Row& r : {Row{0, false, 0}, Row{1, true, 16}, Row{3, true, -16}, Row{7, false, 0}}) {
    SCOPED_TRACE(r.row);
    SceneObject* effect = view.RowLogicEffect(r.row);
    ASSERT_EQ(effect != nullptr, r.made);
    if (!effect) continue;
    EXPECT_EQ(effect->Parent(), nullptr);
    const float y = b.Board().LayerMain().GetPiecePosition(0, r.row).y;
    EXPECT_EQ(effect->GetTransform().LocalPosition(), (Engine::Vector3{r.x, y - 2.7f, -7}));
  }
  const auto kept = view.RowLogicEffect(1)->GetRef();
  b.World().Destroy(&view);
  b.Frames(1);
  EXPECT_EQ(kept.Get(), nullptr) << "the row effects go with the board view";
}

TEST(BattleHostsTest, NoticesTheBattleClockAndTheRankReachTheHeadUpDisplay) {
  BattleWorld b(Untraced());
  ASSERT_TRUE(b.Ready()) << b.Error();
  ASSERT_TRUE(b.WaitForMove());
  IndicatorComponent& hud = Hud(b);
  ASSERT_TRUE(hud.BigNotifyText);
  b.Board().TurnHost->ShowNotice("ClientText.Game_Notice_MyBuffAttack");
  EXPECT_TRUE(hud.BigNotifyText->GetSceneObject().ActiveSelf());

  b.Board().ResultHost->ShowBattleRestTime(Vessa::TimeSpan::FromSeconds(75));
  ASSERT_TRUE(hud.RestTime);
  EXPECT_TRUE(hud.RestTime->GetSceneObject().ActiveSelf());
  const std::string normal = hud.RestTime->GetText();
  EXPECT_FALSE(normal.empty());
  // The extra time reads in red (its prefix is the player's text, held by
  // the head-up display's own tests).
  b.Board().ResultHost->ShowBattleExtraTime(Vessa::TimeSpan::FromSeconds(20));
  EXPECT_NE(hud.RestTime->GetText(), normal);
  EXPECT_EQ(hud.RestTime->GetColor(), (Engine::Color{1, 0, 0, 1})) << hud.RestTime->GetText();
  b.Board().ResultHost->HideBattleRestTime();
  EXPECT_FALSE(hud.RestTime->GetSceneObject().ActiveSelf());
}

// The board asks the GUI module's window manager: a window open in any of
// the three layers it asks about stops the player's moves.
TEST(BattleHostsTest, AnOpenWindowOfAnyLayerStopsThePlayersMoves) {
  BattleWorld b(Untraced());
  ASSERT_TRUE(b.Ready()) << b.Error();
  ASSERT_TRUE(b.WaitForMove());
  EXPECT_EQ(b.Gui().WindowManagerSetUps(), 1) << "the board view's start set the window manager up";
  ASSERT_TRUE(b.Board().CanUserMove());
  using Functions::WindowLayers;
  for (const WindowLayers layer : {WindowLayers::Normal, WindowLayers::Dialog, WindowLayers::TopDialog}) {
    SCOPED_TRACE(static_cast<int>(layer));
    const std::size_t window = b.Gui().Manager().Open("Window", "", layer);
    EXPECT_FALSE(b.Board().CanUserMove());
    EXPECT_TRUE(b.Board().TurnHost->IsAnyWindowPopped());
    b.Gui().Manager().Close(window);
    EXPECT_TRUE(b.Board().CanUserMove());
  }
}

// The scene's battle pops through the board's own ops onto the tile views:
// a popped piece's view plays its pop and goes afterwards, not at once.
TEST(BattleHostsTest, APopGoesThroughTheBoardsOwnOpsAndItsViewGoesAfterItsPop) {
  BattleWorld b(Untraced());
  ASSERT_TRUE(b.Ready()) << b.Error();
  ASSERT_TRUE(b.WaitForMove());
  ASSERT_NE(dynamic_cast<BoardPieceOps*>(b.Board().PieceOps.get()), nullptr);
  DudodPiece* piece = b.Board().LayerMain().GetPiece(3, 3);
  ASSERT_NE(piece, nullptr);
  PieceComponent* view = PieceComponent::Of(*piece);
  ASSERT_NE(view, nullptr) << "the piece has the scene's tile view";
  const Engine::Ref<SceneObject> object = view->GetSceneObject().GetRef();
  const PopState popped =
      b.Board().PieceOps->PopLayerPiece(b.Board().LayerMain(), 3, 3, Model::PopIntent::Normal, PopSiblingMode::None);
  EXPECT_TRUE(popped.Success);
  EXPECT_EQ(b.Board().LayerMain().GetPiece(3, 3), nullptr);
  b.Frames(6);
  ASSERT_NE(object.Get(), nullptr) << "the view plays its pop first";
  b.Frames(30);
  EXPECT_EQ(object.Get(), nullptr) << "and then goes";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
