/*
 * Tests the feature behaviours by sending events to real pieces on the sample board and reading
 * what the doubles recorded. The host double shows what reached the view, the call log shows the
 * light volleys and the board operations show the border redraws. The rotation table needs no
 * board and runs as a plain test. Where a test loops over cases it clears the recorded calls at
 * the start of each one, so the counts belong to that case alone.
 */
#include "game/pieces/logic/feature_logics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pieces/logic/behaviours_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace Vavovi::Game::PieceLogic;
using Infos::DirectionType;

class FeatureTest : public BehavioursTest {
protected:
  // Counts the error lines logged so far, not those of one step: a caller takes the number before
  // and after and compares. Without a log device it returns 0.
  std::size_t ErrorLines() const {
    std::size_t n = 0;
    if (device)
      for (const auto& e : device->Logs())
        if (e.Type == Vessa::LogMessageType::Error) ++n;
    return n;
  }
};

TEST(DirectionRotation, TheTableOfTurns) {
  using D = DirectionType;
  // The same order indexes the rows and the columns. Row 3, column 1 is a right piece facing a
  // down piece: -90. None fills the last row and column with 0.
  const D order[] = {D::Dir_Up, D::Dir_Down, D::Dir_Left, D::Dir_Right, D::None};
  // Rows: own direction; columns: the target's.
  const float table[5][5] = {
      {0, 180, 90, -90, 0},
      {180, 0, -90, 90, 0},
      {-90, 90, 0, 180, 0},
      {90, -90, 180, 0, 0},
      {0, 0, 0, 0, 0},
  };
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_EQ(PieceLogic_Direction::Rotation(order[r], order[c]), table[r][c]);
    }
  // The four named helpers are checked with one value each, enough to show that each passes its
  // own direction and not another's.
  EXPECT_EQ(PieceLogic_Direction::GetRotation_Up(D::Dir_Left), 90);
  EXPECT_EQ(PieceLogic_Direction::GetRotation_Down(D::Dir_Left), -90);
  EXPECT_EQ(PieceLogic_Direction::GetRotation_Left(D::Dir_Up), -90);
  EXPECT_EQ(PieceLogic_Direction::GetRotation_Right(D::Dir_Left), 180);
}

TEST_F(FeatureTest, ADirectionPieceTurnsTowardsItsTargetCell) {
  struct Case {
    const char* name;
    const char* own;
    Int2 cell;
    const char* neighbour;  // placed one cell right of (1, 1); nullptr: none
    std::string move;
  };
  // The third case expects no turn from an empty neighbour cell, the fourth from a target outside
  // the board; both still expect the call itself.
  const Case cases[] = {
      {"right onto down", "ArrowRight", {1, 1}, "ArrowDown", "DirectionMove(ArrowRight@1,1 to 2,1,-90,0.8)"},
      {"right onto left", "ArrowRight", {1, 1}, "ArrowLeft", "DirectionMove(ArrowRight@1,1 to 2,1,180,0.8)"},
      {"right onto nothing", "ArrowRight", {1, 1}, nullptr, "DirectionMove(ArrowRight@1,1 to 2,1,0,0.8)"},
      {"up off the board", "ArrowUp", {3, 0}, nullptr, "DirectionMove(ArrowUp@3,0 to 3,-1,0,0.8)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed because the second case leaves an arrow at (2, 1), where the third expects an empty
    // cell.
    board->LayerDirection().Clear();
    host->Calls.clear();
    const PiecePtr arrow = board->LayerDirection().CreatePiece(c.cell.x, c.cell.y, c.own, false);
    if (c.neighbour) board->LayerDirection().CreatePiece(2, 1, c.neighbour, false);
    arrow->Send_DirectionMove(*board);
    // Only the last call is compared, so anything recorded while the pieces were being placed does
    // not matter.
    EXPECT_EQ(host->Calls.back(), c.move);
  }
}

TEST_F(FeatureTest, ACrystalActivatesOnlyAtTheLastLevelOfItsStack) {
  board->LayerUp().CreatePiece(5, 5, "GemLock", false);
  const PiecePtr other = board->LayerMain().CreatePiece(0, 0, "Gem1", false);
  const PiecePtr stacked = board->LayerMain().CreatePiece(3, 3, "Gem3", false);
  // Gem3 is above the last level of its stack, so its pop must leave the lock in place even though
  // the event is sent.
  stacked->Send_OnPiecePopped(*board);
  EXPECT_EQ(KeyAt(board->LayerUp(), 5, 5), "GemLock");
  board->LayerMain().DestroyPiece(3, 3);
  const PiecePtr last = board->LayerMain().CreatePiece(3, 3, "Gem1", false);
  // Another crystal of the colour is left: the locks stay.
  board->LayerMain().DestroyPiece(3, 3);
  // The piece is taken off the board before the event, so it does not count itself among the
  // crystals left; the shared pointer keeps it alive for the call. Gem1 at (0, 0) is what holds
  // the lock.
  last->Send_OnPiecePopped(*board);
  EXPECT_EQ(KeyAt(board->LayerUp(), 5, 5), "GemLock");
  board->LayerMain().DestroyPiece(0, 0);
  // Now no crystal is left on the main layer, and the same event opens the lock.
  other->Send_OnPiecePopped(*board);
  EXPECT_EQ(KeyAt(board->LayerUp(), 5, 5), ".");
}

TEST_F(FeatureTest, ALightTowerShootsOneVolleyPerLossOfHp) {
  const PiecePtr tower = board->LayerMain().CreatePiece(2, 4, "SpecialLightTower", false);
  tower->Send_OnReduceHp(*board);
  tower->Send_OnReduceHp(*board);
  // Two losses of hp give two log entries: one call carries the whole volley, with the number of
  // lights as an argument.
  EXPECT_EQ(log->Count("CreateLightSourcePlacer"), 2u);
  EXPECT_EQ(log->Calls.front().find("CreateLightSourcePlacer"), 0u);
  EXPECT_NE(log->Calls.front().find("3"), std::string::npos);

  // A count of 65 emits 64 light sources and logs one error line; 64 emits
  // 64 and logs nothing.
  std::vector<std::string> volleys;
  std::vector<std::size_t> errors;
  for (const std::int32_t count : {PieceLogic_LightTower::MaxEmitCount, PieceLogic_LightTower::MaxEmitCount + 1}) {
    log->Clear();
    // Taken anew in each round, so the second difference does not include lines from the first.
    const std::size_t before = ErrorLines();
    Infos::GameConfigInfo::Default()->LightTowerEmitCount = count;
    tower->Send_OnReduceHp(*board);
    ASSERT_EQ(log->Count("CreateLightSourcePlacer"), 1u) << count;
    volleys.push_back(log->Calls.front());
    errors.push_back(ErrorLines() - before);
  }
  // Equal text means that 65 reached the placer as 64, with the same origin, cell and side.
  EXPECT_EQ(volleys[1], volleys[0]);
  EXPECT_NE(volleys[0].find(std::to_string(PieceLogic_LightTower::MaxEmitCount)), std::string::npos) << volleys[0];
  EXPECT_EQ(errors, (std::vector<std::size_t>{0, 1}));
}

TEST_F(FeatureTest, HotStonesAndTheBossCloseTheAttackAreaUnderThem) {
  for (const char* key : {"SpecialStoneHot", "SpecialTianGou", "SpecialMovableBomb"}) {
    SCOPED_TRACE(key);
    board->LayerMain().Clear();
    // The expected count of 1 is per key, so the calls of the previous key must go.
    ops->Calls.clear();
    const PiecePtr piece = board->LayerMain().CreatePiece(2, 2, key, false);
    piece->Send_OnPieceAction(*board);
    // The board closed the cell's area and redrew the border.
    EXPECT_EQ(ops->Count("UpdateMyBorder"), 1u);
    // Popped, its cell is -1: nothing is closed.
    board->LayerMain().DestroyPiece(2, 2);
    // The shared pointer keeps the popped piece alive, so the event still reaches its behaviour;
    // the count staying at 1 shows that the in-board check stopped it.
    piece->Send_OnPieceAction(*board);
    EXPECT_EQ(ops->Count("UpdateMyBorder"), 1u);
  }
}

TEST_F(FeatureTest, ViewOnlyEventsReachTheView) {
  const PiecePtr rainbow = board->LayerMain().CreatePiece(0, 0, "SpecialRainBow", false);
  const PiecePtr arrow = board->LayerDirection().CreatePiece(1, 0, "ArrowDown", false);
  // Cleared after the pieces are created, since the whole list is compared below, order included.
  host->Calls.clear();
  rainbow->Send_OnPieceInfo();
  arrow->Send_OnPieceInfo();
  arrow->Send_DirectionIndicate();
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"BackLightEffect(SpecialRainBow@0,0,2)",
                                                   "HideDirectionLight(ArrowDown@1,0)",
                                                   "DirectionIndicate(ArrowDown@1,0)"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
