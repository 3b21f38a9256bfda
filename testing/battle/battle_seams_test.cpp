// The battle scene fills every seam the board declares with the battle
// view's own parts, before the board's first step, and clears the effect
// seams when the view goes; a scene that starts with one unset refuses the
// battle and names it. With the seams filled, a pierce plays its sound and
// a pop its combo sound, the floating score rises, and a closed row is
// scored through its indication's callback exactly as a window would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_area_seams.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/view/board_view/board_component.h"
#include "game/view/board_view/board_view_effects.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/goals/goal_widgets.h"
#include "game/view/hud/board_hud_effects.h"
#include "game/view/stick/stick_component.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"

namespace Vavovi::Game::Testing {
namespace {

BattlePlan SeamsThreeApples() {
  BattlePlan plan;
  plan.Traced = Tracing::Nothing;
  // Apples are no goal here: three on the stick match and pop.
  plan.WinCondition = PopPieceGoal("Bean", 3);
  plan.Pieces = {{2, 7, "Apple"}, {3, 7, "Apple"}, {4, 7, "Apple"}};
  return plan;
}

// The board's own pops and goal, with the close-area scores noted as the
// board hands them on.
class NotedPieceOps final : public IBoardPieceOps {
public:
  explicit NotedPieceOps(std::shared_ptr<IBoardPieceOps> inner) : inner_(std::move(inner)) {}
  std::vector<Int2> Scored;

  PopState PopPiece(const PiecePtr& piece, Model::PopIntent intent, PopSiblingMode siblingMode, bool collectEnergy,
                    bool queueRainbow, bool makeStack, bool skipDefend) override {
    return inner_->PopPiece(piece, intent, siblingMode, collectEnergy, queueRainbow, makeStack, skipDefend);
  }
  PopState PopLayerPiece(BoardLayer& layer, std::int32_t u, std::int32_t v, Model::PopIntent intent,
                         PopSiblingMode siblingMode) override {
    return inner_->PopLayerPiece(layer, u, v, intent, siblingMode);
  }
  bool CollectPiece(const PiecePtr& piece) override { return inner_->CollectPiece(piece); }
  void QueueDish(std::string_view fromTypeId, std::int32_t u, std::int32_t v, Infos::DishTypes dishType,
                 BlastOptions option, std::int32_t power) override {
    inner_->QueueDish(fromTypeId, u, v, dishType, option, power);
  }
  void HandleCloseAreaScore(std::int32_t u, std::int32_t v) override {
    Scored.push_back({u, v});
    inner_->HandleCloseAreaScore(u, v);
  }
  void FillEnergyByFood(Model::PlayerSides side, const PiecePtr& piece) override {
    inner_->FillEnergyByFood(side, piece);
  }
  void AddRainbowPlacer() override { inner_->AddRainbowPlacer(); }
  void AddDishPlacer(Infos::DishTypes dishType, std::string_view typeHint) override {
    inner_->AddDishPlacer(dishType, typeHint);
  }
  void AddTimerPopper(float seconds) override { inner_->AddTimerPopper(seconds); }
  void AddFoodPlacer(std::int32_t u, std::int32_t v, float duration) override { inner_->AddFoodPlacer(u, v, duration); }
  std::vector<Int2> FindPositions(std::int32_t count, const CellPredicate& condition) override {
    return inner_->FindPositions(count, condition);
  }

private:
  std::shared_ptr<IBoardPieceOps> inner_;
};

TEST(BattleSeamsTest, TheBattleSceneFillsEveryBoardSeamWithTheViewsOwnPartsBeforeTheFirstStep) {
  BattleWorld b(BattlePlan{});
  ASSERT_TRUE(b.Ready()) << b.Error();
  b.Frame();
  EXPECT_EQ(b.View().StartError(), "");
  EXPECT_EQ(MissingBoardSeams(b.Board()), std::vector<std::string>{});
  // The effect seams are the view's, not a test's stand-in.
  DudodBoard& board = b.Board();
  auto* effects = dynamic_cast<BoardViewEffects*>(board.Effects.get());
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(dynamic_cast<BoardViewEffects*>(board.AreaEffects.get()), effects);
  EXPECT_EQ(dynamic_cast<BoardViewEffects*>(board.TransformEffects.get()), effects);
  ASSERT_TRUE(b.WaitForMove()) << "the battle plays";
}

// The challenger bar of a challenge level is the scene's, its parts set
// there; a level game starts with it hidden, as the board's start asks.
TEST(BattleSeamsTest, TheBattleSceneHasItsChallengerBarAndALevelGameHidesIt) {
  BattleWorld b(BattlePlan{});
  ASSERT_TRUE(b.Ready()) << b.Error();
  Engine::SceneObject* barObject = b.View().MyBar.Get();
  ASSERT_NE(barObject, nullptr) << "the scene has no challenger bar";
  auto* bar = barObject->GetComponent<ChallengerProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->ScoreBar.Get(), nullptr);
  EXPECT_NE(bar->TitleText.Get(), nullptr);
  EXPECT_NE(bar->ScoreText.Get(), nullptr);
  EXPECT_NE(bar->NewIcon.Get(), nullptr);
  ASSERT_TRUE(b.WaitForMove());
  EXPECT_FALSE(barObject->ActiveSelf()) << "hidden by the board's start";
  EXPECT_TRUE(b.View().GoalBar.Get()->ActiveInHierarchy()) << "the goal bar beside it is shown";
}

TEST(BattleSeamsTest, TheViewTakesItsEffectSeamsWithItWhenItGoes) {
  BattleWorld b(BattlePlan{});
  ASSERT_TRUE(b.Ready()) << b.Error();
  ASSERT_TRUE(b.WaitForMove());
  // A queued call may still hold the board after the scene has gone.
  std::shared_ptr<DudodBoard> board = b.View().BoardMain();
  ASSERT_TRUE(board->Effects && board->AreaEffects && board->TransformEffects);
  Engine::World& world = b.World();
  ASSERT_TRUE(world.Scenes().AddDescription(R"({"format":1,"name":"Home","objects":[]})"));
  ASSERT_TRUE(world.LoadScene("Home"));
  b.Frames(2);
  EXPECT_EQ(board->Effects, nullptr);
  EXPECT_EQ(board->AreaEffects, nullptr);
  EXPECT_EQ(board->TransformEffects, nullptr);
}

TEST(BattleSeamsTest, AStartWithASeamUnsetRefusesTheBattleAndNamesTheSeam) {
  BattleWorld b(BattlePlan{});
  ASSERT_TRUE(b.Ready()) << b.Error();
  // Without its stick the view can hand the board neither the stick's steps
  // nor its replay host.
  b.World().Destroy(&b.Stick());
  b.Frames(30);
  const std::string& error = b.View().StartError();
  EXPECT_NE(error.find("StickStepHost"), std::string::npos) << error;
  EXPECT_NE(error.find("ReplayHost"), std::string::npos) << error;
  EXPECT_EQ(error.find("Effects"), std::string::npos) << "the view's own seams are set: " << error;
  EXPECT_FALSE(b.Board().HasLayers()) << "the board never started";
}

TEST(BattleSeamsTest, APierceThatPopsPlaysThePierceAndThePopSoundsAndFloatsItsScore) {
  BattleWorld b(SeamsThreeApples());
  ASSERT_TRUE(b.Ready()) << b.Error();
  for (int u = 2; u <= 4; ++u) ASSERT_TRUE(b.TapCell(u, 7));
  for (int i = 0; i < 240 && b.Stick().StickMain()->PieceCount() > 0; ++i) b.Frame();
  ASSERT_EQ(b.Stick().StickMain()->PieceCount(), 0) << "the three apples popped";
  const std::vector<std::string> sounds = b.Sounds();
  const auto pierce = std::find(sounds.begin(), sounds.end(), "Game_Pierce");
  ASSERT_NE(pierce, sounds.end()) << "no pierce sound";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Game_Pierce"), 3);
  const auto pop = std::find_if(pierce, sounds.end(), [](const std::string& s) { return s.rfind("Game_Pop", 0) == 0; });
  ASSERT_NE(pop, sounds.end()) << "no pop sound after the pierces";
  EXPECT_EQ(*pop, PopSoundName(b.Board().StatsRound.Combo)) << "the pop sound rises with the step's combo";
  // The pop's floating numbers stand under the board view's number space.
  Engine::SceneObject* space = b.View().PopScoreSpace.Get();
  ASSERT_NE(space, nullptr);
  std::vector<PopScoreComponent*> numbers;
  space->GetComponentsInChildren<PopScoreComponent>(numbers, true);
  EXPECT_FALSE(numbers.empty()) << "no floating score";
  // The scene's score bar took the score: the plan's one- and two-star
  // scores are below 0, its three-star score 100.
  Engine::SceneObject* barObject = b.View().GoalBar.Get();
  ASSERT_NE(barObject, nullptr) << "the scene has no goal bar";
  auto* bar = barObject->GetComponent<GoalProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(barObject->ActiveInHierarchy()) << "shown when the battle started";
  EXPECT_TRUE(bar->StarLit(1));
  EXPECT_TRUE(bar->StarLit(2));
  EXPECT_GT(b.Board().Score, 0.0f) << "the pops scored";
  EXPECT_EQ(bar->StarLit(3), b.Board().TotalScore() >= 100.0f) << "score " << b.Board().TotalScore();
}

// The close-area score is the one game rule that runs inside an
// effect's callback: on the battle scene the indication's flash calls it,
// cell by cell, as it would in the window.
TEST(BattleSeamsTest, AClosedBottomRowIsScoredThroughItsIndicationOnTheBattleScene) {
  BattlePlan plan = SeamsThreeApples();
  // Swap areas along the whole bottom row: it closes at the next step.
  for (std::int32_t u = 0; u < 8; ++u) plan.AreaPieces.emplace_back(u, 7, "SpecialSwapArea");
  BattleWorld b(plan);
  ASSERT_TRUE(b.Ready()) << b.Error();
  ASSERT_TRUE(b.WaitForMove());
  DudodBoard& board = b.Board();
  auto noted = std::make_shared<NotedPieceOps>(board.PieceOps);
  board.PieceOps = noted;
  // One piece taken, then the step ended by a tap on the action area.
  ASSERT_TRUE(b.TapCell(0, 7));
  ASSERT_TRUE(b.TapActionArea());
  ASSERT_TRUE(b.WaitForMove());
  ASSERT_EQ(board.StepUsed, 1) << "the step ended";
  b.Frames(120);
  std::vector<Int2> row;
  for (std::int32_t u = 0; u < 8; ++u) row.push_back({u, 7});
  EXPECT_EQ(noted->Scored, row) << "each closed cell scored once, as its flash appeared";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
