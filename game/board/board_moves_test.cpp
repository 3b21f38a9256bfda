/*
 * Plays finger steps on small boards written as rows of letters and checks the pieces, the pending
 * swap, drag or line record, the drag counts and the calls the host received. In these rows S, G
 * and N behave as swap, drag and line areas, Y as an area piece that is no move area, and a dot as
 * an empty cell. One call of Rows usually lays the areas and a later one the pieces over them,
 * which MainRow reads back. Coordinates are given as u, then v, where v is the row. Tests of
 * several cases build a new board for each.
 */
#include <array>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/board_interactions.h"
#include "testing/board/moves_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::SpecialPieceType;
using Infos::UVMode;
using Strings = std::vector<std::string>;

class PieceMoveTest : public MovesBoardTest {};

TEST_F(PieceMoveTest, NoMoveStartsOutsideIdleWhileDisabledOrOverALock) {
  struct Case {
    const char* name;
    Strings extra;
    bool idle;
    bool disabled;
  };
  // Each case breaks a single condition on a board where the swap area would otherwise allow the
  // step, so a refusal can be put down to that condition.
  const std::vector<Case> cases = {
      {"not idle", {}, false, false},
      {"moves disabled", {}, true, true},
      {"lock on the first cell", {"L"}, true, false},
      {"lock on the second cell", {".L"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // googletest has already run SetUp before the body and runs TearDown once more after it, so
    // the fixture must bear being set up and torn down repeatedly within one test.
    SetUp();
    Rows({"SS", "ab"});
    Rows({"ba"});
    Rows(c.extra);
    host->Idle = c.idle;
    board->Config.PieceMoveDisabled = c.disabled;
    EXPECT_FALSE(board->DoPieceMove(0, 0, 1, 0));
    EXPECT_FALSE(board->IsAreaPieceMoving());
    EXPECT_TRUE(host->Calls.empty());
    EXPECT_EQ(Dragged(), 0);
    TearDown();
  }
}

TEST_F(PieceMoveTest, OutsideMoveAreasOnlyAnAbilityOrSwitchStartsASwap) {
  // Without any ability two plain foods do not swap; this is the refusal that the cases below lift
  // one at a time.
  Rows({"ab"});
  EXPECT_FALSE(board->DoPieceMove(0, 0, 1, 0));
  EXPECT_FALSE(board->AreaSwap());
  struct Case {
    const char* name;
    bool allArea, freeByHp, moveDish, floating;
  };
  const std::vector<Case> cases = {
      {"swap anywhere", true, false, false, false},
      {"free swap", false, true, false, false},
      {"moving dishes", false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The first piece is r, an energy piece, because moving dishes would not let a plain food
    // through DoAreaSwap.
    Rows({"rb"});
    Ability().Attack_SwapPieceAllArea = c.allArea;
    Ability().Attack_SwapPieceFreeByHp = c.freeByHp;
    Ability().Attack_MoveDish = c.moveDish;
    ASSERT_TRUE(board->DoPieceMove(0, 0, 1, 0));
    ASSERT_TRUE(board->AreaSwap());
    EXPECT_EQ(board->AreaSwap()->UTo, 1);
    EXPECT_EQ(host->Calls, Strings{"EnterSwapBegin"});
    EXPECT_TRUE(board->IsAreaPieceMoving());
    // One accepted step counts once for the round and once for the level.
    EXPECT_EQ(Dragged(), 1);
    EXPECT_EQ(host->Level.PieceDragged, 1);
    // A pending swap refuses another.
    EXPECT_FALSE(board->DoAreaSwap(1, 0, 0, 0));
    TearDown();
  }
}

TEST_F(PieceMoveTest, SwapsAllowedByThePiece) {
  struct Case {
    const char* name;
    char piece;
    bool moveDish;
    bool floating;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"moving dishes takes an energy piece", 'r', true, false, true},
      {"moving dishes leaves a plain food", 'a', true, false, false},
      {"a floating piece swaps by itself", 'a', false, true, true},
      {"a plain food in no area does not", 'a', false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Rows({std::string(1, c.piece) + "b"});
    Ability().Attack_MoveDish = c.moveDish;
    if (c.floating) board->LayerMain().GetPiece(0, 0)->StartFloating();
    // Called directly, past the gate in DoPieceMove, which would also ask the configuration
    // whether floating pieces may move. Only the piece's own conditions are tested here.
    EXPECT_EQ(board->DoAreaSwap(0, 0, 1, 0), c.expected);
    EXPECT_EQ(board->AreaSwap().has_value(), c.expected);
    TearDown();
  }
}

TEST_F(PieceMoveTest, ASwapAreaSwapsWithANeighbourInsideTheAreas) {
  Rows({"SS.", "Y..", "ab.", "cd."});
  Rows({"ab", "cd"});
  ASSERT_TRUE(board->DoPieceMove(0, 0, 1, 0));
  EXPECT_EQ(board->CurrentAreaMove(), SpecialPieceType::SwapArea);
  // Without a move area at the target an area source allows nothing.
  board->ClearAreaInfos();
  // The records had to be cleared first: the pending swap would refuse this one by itself and hide
  // the reason under test.
  EXPECT_FALSE(board->DoAreaSwap(0, 0, 0, 1));
}

TEST_F(PieceMoveTest, SwapRefusals) {
  struct Case {
    const char* name;
    Strings rows;
    Strings extra;
    std::int32_t uTo, vTo;
  };
  // The target at -1 is one cell from the source, so the neighbour check lets it pass and the
  // board bounds have to stop it.
  const std::vector<Case> cases = {
      {"not neighbours", {"a.b"}, {}, 2, 0},
      {"the same cell", {"ab"}, {}, 0, 0},
      {"empty source", {".b"}, {}, 1, 0},
      {"undraggable source", {"Ab"}, {}, 1, 0},
      {"target under a blocking down piece", {"ab"}, {".w"}, 1, 0},
      {"target under a stick-blocking up piece", {"ab"}, {".q"}, 1, 0},
      {"target off the board", {"ab"}, {}, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Allows swapping everywhere, so each refusal comes from the cells or their pieces and not
    // from a missing permission.
    Ability().Attack_SwapPieceAllArea = true;
    Rows(c.rows);
    Rows(c.extra);
    EXPECT_FALSE(board->DoPieceMove(0, 0, c.uTo, c.vTo));
    EXPECT_FALSE(board->AreaSwap());
    EXPECT_EQ(Dragged(), 0);
    TearDown();
  }
}

// Recorded moves come from other players' replays.
TEST_F(PieceMoveTest, CellsFarOffTheBoardMoveNothing) {
  // The extremes would overflow 32-bit distances: from the minimum to the maximum it is
  // 4294967295.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Some of these are steps of a single cell, such as (7,7) to (8,7) or (0,0) to (0,-1), which a
  // check of the length alone would let through.
  const std::vector<std::array<std::int32_t, 4>> moves = {
      {kMin, 0, 0, 0}, {0, 0, kMin, 0}, {kMax, kMax, kMin, kMin}, {0, 0, 0, -1}, {7, 7, 8, 7},
      {255, 255, 254, 255}, {0, kMax, 0, kMin}, {-1, -1, 0, 0},
  };
  // A single N is too short to slide. NN is a real line, so the far step from (0,0) finds it and
  // is stopped only by its length.
  for (const char* area : {"S", "G", "N", "NN"}) {
    SetUp();
    Ability().Attack_SwapPieceAllArea = true;
    Rows({area});
    Rows({"ab"});
    for (const auto& m : moves) {
      SCOPED_TRACE(std::string(area) + " " + std::to_string(m[0]) + "," + std::to_string(m[1]) + " -> " +
                   std::to_string(m[2]) + "," + std::to_string(m[3]));
      // The result is not looked at; what counts is that the pieces and the swap record are
      // untouched, also after the finger is lifted.
      board->DoPieceMove(m[0], m[1], m[2], m[3]);
      board->FinishPieceMove();
      EXPECT_EQ(MainRow(0).substr(0, 2), "ab");
      EXPECT_FALSE(board->AreaSwap());
    }
    TearDown();
  }
}

class AreaDragTest : public MovesBoardTest {
protected:
  void SetUp() override {
    MovesBoardTest::SetUp();
    // All drag area but for the corner (2,2), whose Y is no move area.
    Rows({"GGG", "GGG", "GGY"});
    Rows({"abc", "dab", "cda"});
  }
};

TEST_F(AreaDragTest, ThePieceFollowsTheFingerExchangingPlaces) {
  ASSERT_TRUE(board->DoPieceMove(0, 0, 1, 0));
  EXPECT_EQ(MainRow(0).substr(0, 3), "bac");
  ASSERT_TRUE(board->DoPieceMove(1, 0, 2, 0));
  EXPECT_EQ(MainRow(0).substr(0, 3), "bca");
  EXPECT_EQ(board->CurrentAreaMove(), SpecialPieceType::DragArea);
  EXPECT_EQ(board->AreaDrag()->DraggingU, 2);
  EXPECT_EQ(Dragged(), 2);
  // Only from where the piece now is, and only into the drag area.
  EXPECT_FALSE(board->DoPieceMove(0, 0, 0, 1));
  EXPECT_FALSE(board->DoPieceMove(2, 1, 2, 2));
  board->FinishPieceMove();
  // The two drag steps told the host nothing; the single call comes from the lift.
  EXPECT_EQ(host->Calls, Strings{"FinishStep"});
}

TEST_F(AreaDragTest, ADiagonalStepMovesVerticallyThenHorizontally) {
  ASSERT_TRUE(board->DoPieceMove(0, 0, 1, 1));
  // (0,0) -> (0,1) -> (1,1)
  EXPECT_EQ(MainRow(0).substr(0, 3), "dbc");
  EXPECT_EQ(MainRow(1).substr(0, 3), "aab");
  EXPECT_EQ(board->LayerMain().GetPiece(1, 1)->TypeId(), "Move_A");
  // The second part exchanges two a pieces, so the row looks the same before and after it. The
  // count of 2 and the recorded cell (1,1) show that it took place.
  EXPECT_EQ(Dragged(), 2);
  EXPECT_EQ(board->AreaDrag()->DraggingU, 1);
  EXPECT_EQ(board->AreaDrag()->DraggingV, 1);
}

TEST_F(AreaDragTest, TheRecordStaysWhenTheFirstStepIsRefused) {
  // With the target empty the step passes the area checks and fails on the missing piece, which is
  // after the drag was recorded.
  board->LayerMain().DestroyPiece(1, 0);
  EXPECT_FALSE(board->DoPieceMove(0, 0, 1, 0));
  ASSERT_TRUE(board->AreaDrag());
  EXPECT_EQ(board->AreaDrag()->DraggingU, 0);
  EXPECT_FALSE(board->IsAreaPieceMoving());
  // The next step must start from the recorded cell.
  EXPECT_FALSE(board->DoPieceMove(1, 1, 1, 0));
  EXPECT_TRUE(board->DoPieceMove(0, 0, 0, 1));
}

class AreaLineTest : public MovesBoardTest {};

TEST_F(AreaLineTest, SpansWalkTheMoveAreasThroughTheFirstCell) {
  Rows({"YNSGN.N", "N", "N"});
  struct Case {
    UVMode mode;
    std::int32_t u, v;
    bool found;
    AreaLineSpan span;
  };
  // From u 2 the walk stops at Y on the left and at the gap in u 5 on the right, giving 1 to 4
  // across all three kinds of move area. The N at u 6 stands alone and makes no line.
  const std::vector<Case> cases = {
      {UVMode::U, 2, 0, true, {1, 0, 4, 0, UVMode::U}},
      // The first cell belongs whatever its own area piece is.
      {UVMode::U, 0, 0, true, {0, 0, 4, 0, UVMode::U}},
      {UVMode::U, 6, 0, false, {}},
      {UVMode::V, 0, 1, true, {0, 1, 0, 2, UVMode::V}},
      {UVMode::V, 0, 0, true, {0, 0, 0, 2, UVMode::V}},
      {UVMode::None, 2, 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.u) + "," + std::to_string(c.v));
    auto span = board->LineArea_GetPieceLines(c.mode, c.u, c.v);
    ASSERT_EQ(span.has_value(), c.found);
    if (!span) continue;
    EXPECT_EQ(span->UFrom, c.span.UFrom);
    EXPECT_EQ(span->VFrom, c.span.VFrom);
    EXPECT_EQ(span->UTo, c.span.UTo);
    EXPECT_EQ(span->VTo, c.span.VTo);
    EXPECT_EQ(span->Direction, c.span.Direction);
  }
}

TEST_F(AreaLineTest, SlidRightTwoAndLeftOneThenReleasedSlidesBack) {
  Rows({"NNNN"});
  Rows({"abcd"});
  ASSERT_TRUE(board->DoPieceMove(0, 0, 1, 0));
  EXPECT_EQ(MainRow(0).substr(0, 4), "dabc");
  // The kind is fixed: the finger's cells need not start a line.
  ASSERT_TRUE(board->DoPieceMove(1, 0, 2, 0));
  EXPECT_EQ(MainRow(0).substr(0, 4), "cdab");
  ASSERT_TRUE(board->DoPieceMove(2, 0, 1, 0));
  EXPECT_EQ(MainRow(0).substr(0, 4), "dabc");
  EXPECT_EQ(board->AreaLine()->Offset, 1);
  EXPECT_EQ(Dragged(), 3);
  // The net offset is 1 and the row has no match, so the lift slides it once to the left, from
  // "dabc" back to "abcd".
  board->FinishPieceMove();
  EXPECT_EQ(MainRow(0).substr(0, 4), "abcd");
  EXPECT_FALSE(board->IsAreaPieceMoving());
  EXPECT_FALSE(board->AreaLine());
  // A slide that is taken back is no finished step, so the host hears nothing.
  EXPECT_TRUE(host->Calls.empty());
}

TEST_F(AreaLineTest, ASlideThatMatchesStaysAndEndsTheStep) {
  Rows({"NNNN"});
  Rows({"aaba"});
  // The last a goes round to the front, which puts three in a row.
  ASSERT_TRUE(board->DoPieceMove(0, 0, 1, 0));
  EXPECT_EQ(MainRow(0).substr(0, 4), "aaab");
  board->FinishPieceMove();
  EXPECT_EQ(MainRow(0).substr(0, 4), "aaab");
  EXPECT_EQ(host->Calls, Strings{"FinishStep"});
  // The records stay until the next step clears them.
  EXPECT_TRUE(board->AreaLine());
  EXPECT_TRUE(board->IsAreaPieceMoving());
}

TEST_F(AreaLineTest, AHoleMovesWithThePieces) {
  Rows({"NNN"});
  Rows({"a.b"});
  // Sliding left sends the a at the front round to the end, and the hole takes its place.
  ASSERT_TRUE(board->DoPieceMove(2, 0, 1, 0));
  EXPECT_EQ(MainRow(0).substr(0, 3), ".ba");
  ASSERT_TRUE(board->DoPieceMove(1, 0, 0, 0));
  EXPECT_EQ(MainRow(0).substr(0, 3), "ba.");
}

TEST_F(AreaLineTest, ALineWithABlockingPieceCannotStart) {
  Rows({"NNN"});
  Rows({"axb"});
  EXPECT_FALSE(board->DoPieceMove(0, 0, 1, 0));
  // Refused before the line is recorded, unlike a step of the wrong length.
  EXPECT_FALSE(board->AreaLine());
  EXPECT_EQ(MainRow(0).substr(0, 3), "axb");
}

TEST_F(AreaLineTest, ADiagonalStepSlidesOnceAndRefusesTheCrossingPart) {
  Rows({"NN", "NN"});
  Rows({"ab", "cd"});
  // The first part slides column 0 from a, c to c, a. The second runs along u while the recorded
  // line runs along v, so the call returns false with one slide done and counted.
  EXPECT_FALSE(board->DoPieceMove(0, 0, 1, 1));
  // The vertical part slid column 0.
  EXPECT_EQ(MainRow(0).substr(0, 2), "cb");
  EXPECT_EQ(MainRow(1).substr(0, 2), "ad");
  EXPECT_EQ(board->AreaLine()->Span.Direction, UVMode::V);
  EXPECT_EQ(Dragged(), 1);
  EXPECT_TRUE(board->IsAreaPieceMoving());
}

TEST_F(AreaLineTest, OnlySingleCellStepsSlide) {
  Rows({"NNNN"});
  Rows({"abcd"});
  EXPECT_FALSE(board->DoPieceMove(0, 0, 2, 0));
  EXPECT_EQ(MainRow(0).substr(0, 4), "abcd");
  ASSERT_TRUE(board->AreaLine());
  EXPECT_EQ(board->AreaLine()->Offset, 0);
  // Called directly because no step succeeded: the kind of move is still None, for which
  // FinishPieceMove does nothing. With Offset 0 the line is dropped without looking for matches.
  board->FinishAreaLine();
  EXPECT_FALSE(board->AreaLine());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
