#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "game/board/direction_group.h"
#include "testing/board/transforms_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

std::vector<std::string> Texts(const std::vector<DirectionList>& lists) {
  std::vector<std::string> out;
  for (const DirectionList& l : lists) out.push_back(l.ToString());
  return out;
}

TEST(DirectionLists, CellsInOrderAndSafeReads) {
  DirectionList list;
  list.AppendPosition(1, 0);
  list.AppendPosition(2, 0);
  list.PreppendPosition(0, 0);
  EXPECT_EQ(list.ToString(), "(0,0),(1,0),(2,0)");
  EXPECT_EQ(list[2], (Int2{2, 0}));
  EXPECT_EQ(list.GetItemSafe(0), (Int2{0, 0}));
  EXPECT_EQ(list.GetItemSafe(-1), std::nullopt);
  EXPECT_EQ(list.GetItemSafe(list.Count()), std::nullopt);
  EXPECT_THROW(list.GetPosition(3), Vessa::ArgumentOutOfRangeException);
  EXPECT_EQ(DirectionList().ToString(), "");
}

using DirectionGroupTest = TransformBoardTest;

TEST_F(DirectionGroupTest, ChainsAreCollectedInRowOrderAndMarkTheCellsTheyFeed) {
  Rows({
      ">>v.....",
      "<<v...>>",
      ".^......",
  });
  board->CollectDirections();
  // (0,0) starts a chain that turns down; (0,1) points off the board; (1,1)
  // points into it and starts its own; (1,2) points into a collected chain.
  EXPECT_EQ(Texts(board->Directions.GetChains()),
            (std::vector<std::string>{"(0,0),(1,0),(2,0),(2,1)", "(0,1)", "(1,1)", "(6,1),(7,1)", "(1,2)"}));
  EXPECT_EQ(board->Directions.ChainCount(), 5);
  BoardLayer& arrows = board->LayerDirection();
  struct Case {
    Int2 cell;
    std::optional<Int2> source;
  } cases[] = {
      {{0, 0}, std::nullopt}, {{1, 0}, Int2{0, 0}}, {{2, 0}, Int2{1, 0}}, {{2, 1}, Int2{2, 0}},
      // Marked by the later chains, which point into the cells.
      {{0, 1}, Int2{1, 1}}, {{1, 1}, Int2{1, 2}}, {{6, 1}, std::nullopt}, {{7, 1}, Int2{6, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(arrows.GetPiece(c.cell.x, c.cell.y)->SourceDirection, c.source) << c.cell.ToString();
  EXPECT_EQ(board->Directions.GetSliders().size(), 0u);
  EXPECT_THROW(board->Directions.GetChain(5), Vessa::ArgumentOutOfRangeException);

  board->Directions.Clear();
  EXPECT_EQ(board->Directions.ChainCount(), 0);
}

TEST_F(DirectionGroupTest, SlidersRunFromHeadToTailWhereverTheScanMeetsThem) {
  Rows({
      "b.......",
      "b.......",
      "b...a...",
      "....a...",
      "....a...",
      "...}}...",
  });
  board->CollectDirections();
  // The up slider is met at its tail and followed backwards to its head,
  // through the right arrows that feed it.
  EXPECT_EQ(Texts(board->Directions.GetSliders()),
            (std::vector<std::string>{"(0,0),(0,1),(0,2)", "(3,5),(4,5),(4,4),(4,3),(4,2)"}));
  EXPECT_EQ(board->Directions.ChainCount(), 0);
}

TEST_F(DirectionGroupTest, NoSliders) {
  Rows({">>>"});
  board->CollectDirections();
  EXPECT_TRUE(board->DirectionSlide());
  EXPECT_FALSE(board->DirectionNeedFill());
  EXPECT_TRUE(DrawnExactly(0));
}

TEST_F(DirectionGroupTest, OneSlideClosesTheGapAndOnePieceEntersAtTheHead) {
  Rows({"b", "b", "b", "b"});
  Rows({"A", ".", "C", "D"});
  board->CollectDirections();
  PiecePtr head = At(0, 0);
  EXPECT_TRUE(board->DirectionNeedFill());
  EXPECT_FALSE(board->DirectionSlide());
  EXPECT_EQ(At(0, 1), head);
  ASSERT_NE(At(0, 0), nullptr);
  EXPECT_NE(At(0, 0), head);
  EXPECT_EQ(view->Log->Count("ScaleEnterEffect("), 1u);
  EXPECT_TRUE(DrawnExactly(DrawsOfRandomPieces(1)));
  EXPECT_FALSE(board->DirectionNeedFill());
  EXPECT_TRUE(board->DirectionSlide());

  // A gap at the tail is closed in one call too.
  board->LayerMain().DestroyPiece(0, 3);
  PiecePtr third = At(0, 2);
  EXPECT_FALSE(board->DirectionSlide());
  EXPECT_EQ(At(0, 3), third);
  EXPECT_EQ(At(0, 1)->U(), 0);
  EXPECT_FALSE(board->DirectionNeedFill());
}

TEST_F(DirectionGroupTest, HeldBlockedAndClosedCellsNeitherTakeNorPass) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // the second cell is always empty
    std::vector<std::string> after;
  } cases[] = {
      // The tail takes its piece; the held cell neither takes nor passes.
      {"a blocking Down piece", {"}}}}", "A.C.", ".T.."}, {"A..C"}},
      {"a holding Down piece", {"}}}}", "A.C.", ".H.."}, {"A..C"}},
      // Read on the Area layer, where the closed kind never stands.
      {"the closed kind on the Down layer blocks nothing", {"}}}}", "A.C.", ".K.."}, {"?A.C"}},
      {"nothing held: one gap closes per call", {"}}}}", "A.C.", "...."}, {"?A.C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Arrows on the first row; Main on the second, moved up to the first.
    Rows({c.rows[0]});
    Rows({c.rows[1]});
    Rows({c.rows[2]});
    board->CollectDirections();
    board->DirectionSlide();
    const std::string row = RowsOf(board->LayerMain())[0].substr(0, 4);
    for (std::size_t u = 0; u < 4; ++u) {
      const char want = c.after[0][u];
      if (want == '?')
        EXPECT_NE(row[u], '.') << u;
      else
        EXPECT_EQ(row[u], want) << u;
    }
  }
}

TEST_F(DirectionGroupTest, TheHeadTakesTheLimitedPieceOrTheSpawnLibrary) {
  level->LimitedPiece = "Fig";
  level->LimitedPieceCount = 1;
  board->SetPlayingLevel(level);
  Rows({"b", "b"});
  Rows({".", "A"});
  board->CollectDirections();
  EXPECT_FALSE(board->DirectionSlide());
  EXPECT_EQ(At(0, 0)->TypeId(), "Fig");
  EXPECT_TRUE(DrawnExactly(0)) << "a limited piece draws nothing";

  // The limited piece is spent; an Up spawn point names the library (the
  // sample's library A holds only apples).
  board->LayerMain().DestroyPiece(0, 0);
  Rows({"s"});
  EXPECT_FALSE(board->DirectionSlide());
  ASSERT_NE(At(0, 0), nullptr);
  EXPECT_EQ(At(0, 0)->TypeId(), "Apple");
}

TEST_F(DirectionGroupTest, AHeadThatGetsNoPieceCountsAsNoMove) {
  level->Pieces.clear();
  board->SetPlayingLevel(level);
  Rows({"b", "b"});
  Rows({".", "A"});
  board->CollectDirections();
  EXPECT_TRUE(board->DirectionSlide()) << "else the move-down state would slide for ever";
  EXPECT_EQ(At(0, 0), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
