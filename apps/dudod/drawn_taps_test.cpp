// A tap takes the piece the player sees. The battle is drawn by the SDL2
// backend offscreen, and each tap lands on screen pixels worked out from
// where the piece's picture is drawn (its shape's world position through
// the main camera), never from the board's own cell conversion, which is
// what is under test. The scene's layers once left their pointer offset at
// 0 while the pieces are drawn half a cell right of and below their corner:
// every tap then landed a row below the drawn piece (a tap on the bottom
// row pierced nothing, one on row 6 took the row-7 piece).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "apps/dudod/draw_dump.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/dudod_tile.h"
#include "game/view/tile_view/tile_view.h"
#include "platform/engine/canvas.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"

namespace Vavovi::Game::Testing {
namespace {

// Where on the drawn piece a tap lands: its centre, or just inside its
// upper or lower edge (a twentieth of a cell, about one and a half pixels
// at this size).
enum class Spot { Centre, UpperEdge, LowerEdge };

struct Tap {
  std::int32_t U, V;
  Spot At;
};

BattlePlan WindowedPlan(std::vector<std::tuple<std::int32_t, std::int32_t, std::string>> pieces) {
  BattlePlan plan;
  plan.Windowed = true;
  plan.ScreenWidth = 360;
  plan.ScreenHeight = 640;
  plan.Traced = Tracing::Nothing;
  plan.Pieces = std::move(pieces);
  return plan;
}

// The screen point of a spot of the piece as drawn.
Engine::Vector2 DrawnPoint(BattleWorld& battle, const DudodPiece& piece, Spot at) {
  const PieceComponent* view = PieceComponent::Of(piece);
  EXPECT_NE(view, nullptr);
  if (!view) return {-1, -1};
  const Engine::SceneObject* shape = view->Shape();
  Engine::Vector3 centre = shape ? shape->GetTransform().Position()
                                 : view->GetTransform().Position() + PieceComponent::ShapeOffset;
  const float half = 0.5f * battle.Board().LayerMain().CellHeight;
  const float inside = 0.05f * battle.Board().LayerMain().CellHeight;
  if (at == Spot::UpperEdge) centre.y += half - inside;
  if (at == Spot::LowerEdge) centre.y -= half - inside;
  const Engine::Vector3 screen = battle.World().MainCamera()->WorldToScreenPoint(centre);
  return {screen.x, screen.y};
}

// Taps each piece where it is drawn and checks the stick took the column's
// pieces from the bottom up to it, with it on the tip, and left the piece
// above it on the board.
void ExpectEachTapTakesTheDrawnPiece(BattleWorld& battle, const std::vector<Tap>& taps) {
  for (const Tap& tap : taps) {
    SCOPED_TRACE("cell " + std::to_string(tap.U) + "," + std::to_string(tap.V) + " spot " +
                 std::to_string(static_cast<int>(tap.At)));
    ASSERT_TRUE(battle.WaitForMove());
    BoardLayer& main = battle.Board().LayerMain();
    const auto stick = battle.Board().StickMain();
    ASSERT_NE(stick, nullptr);
    const PiecePtr target = main.GetPieceShared(tap.U, tap.V);
    ASSERT_NE(target, nullptr);
    const PiecePtr above = main.GetPieceShared(tap.U, tap.V - 1);
    std::int32_t below = 0;
    for (std::int32_t v = tap.V + 1; v < main.SizeV(); ++v) below += main.GetPiece(tap.U, v) != nullptr;
    const std::int32_t before = stick->PieceCount();

    battle.Tap(DrawnPoint(battle, *target, tap.At));
    ASSERT_TRUE(battle.WaitForMove());

    EXPECT_EQ(stick->PieceCount(), before + below + 1);
    ASSERT_GT(stick->PieceCount(), 0);
    EXPECT_EQ(stick->GetPieceAt(0), target) << "the tip holds the tapped piece";
    EXPECT_EQ(main.GetPiece(tap.U, tap.V), nullptr);
    if (above) {
      EXPECT_EQ(main.GetPiece(tap.U, tap.V - 1), above.get()) << "the piece above stays";
    }
  }
}

// Distinct kinds in each tapped column, so the stick never holds a run it
// would pop by itself in the middle of the test.
TEST(DrawnTapsTest, ATapOnTheCentreOfADrawnPieceTakesThatPieceInEachRow) {
  BattleWorld battle(WindowedPlan({{1, 7, "Apple"},
                                   {3, 7, "Bean"},
                                   {3, 6, "Cherry"},
                                   {5, 7, "Date"},
                                   {5, 6, "Egg"},
                                   {5, 5, "Fig"}}));
  ASSERT_TRUE(battle.Ready()) << battle.Error();
  ExpectEachTapTakesTheDrawnPiece(battle, {{1, 7, Spot::Centre}, {3, 6, Spot::Centre}, {5, 5, Spot::Centre}});
}

TEST(DrawnTapsTest, ATapJustInsideTheUpperOrLowerEdgeOfADrawnPieceTakesThatPiece) {
  BattleWorld battle(WindowedPlan({{2, 7, "Apple"},
                                   {4, 7, "Bean"},
                                   {4, 6, "Cherry"},
                                   {6, 7, "Date"},
                                   {6, 6, "Egg"},
                                   {6, 5, "Fig"}}));
  ASSERT_TRUE(battle.Ready()) << battle.Error();
  ExpectEachTapTakesTheDrawnPiece(battle,
                                  {{2, 7, Spot::UpperEdge}, {4, 6, Spot::LowerEdge}, {6, 5, Spot::UpperEdge}});
}

}  // namespace
}  // namespace Vavovi::Game::Testing
