/*
 * Checks how a main layer gets and loses its pieces: map codes, random fills, refill steps and
 * removal at the bottom. A test lays out the board with SetRows or FillAll, runs an operation on
 * the main layer, then compares cells, the logged view calls or the number of random draws used.
 * Cells are named (column, row), with row 0 at the top. The draw counts matter because an extra
 * draw would shift the board's random sequence for what follows.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "testing/board/match_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::BoardFillOption;
using Infos::RowLogicTypes;

// A map code of 64 "E" tokens with the given (cell index, token) pairs.
std::string Code(const std::vector<std::pair<int, std::string>>& cells, int count = 64) {
  // Indexes run row by row, so on the 8-wide board index 9 is column 1, row 1. An index must be
  // below count; a count other than 64 makes a code of the wrong length on purpose.
  std::vector<std::string> tokens(static_cast<std::size_t>(count), "E");
  for (const auto& [i, t] : cells) tokens[static_cast<std::size_t>(i)] = t;
  std::string out;
  for (std::size_t i = 0; i < tokens.size(); ++i) out += (i ? "," : "") + tokens[i];
  return out;
}

class FillRecorder final : public IBoardFillRules {
public:
  std::shared_ptr<const Infos::PieceInfo> Limited;
  std::vector<Infos::SpawnLibraryType> Requests;
  std::vector<std::string> Collected;
  std::shared_ptr<const Infos::PieceInfo> RequestLimitedPiece(DudodBoard&, Infos::SpawnLibraryType lib) override {
    Requests.push_back(lib);
    // Copied out before the reset, so the piece is granted once and the next request gets null,
    // which sends the spawn to its library.
    auto l = Limited;
    Limited.reset();
    return l;
  }
  bool CollectPiece(DudodBoard& board, const PiecePtr& piece) override {
    Collected.push_back(piece->TypeId());
    board.DestroyPiece(piece);
    return true;
  }
};

using BoardFillTest = MatchBoardTest;

TEST_F(BoardFillTest, MapCodeTokens) {
  struct Case {
    const char* name;
    std::string token;
    const char* key;  // null: the cell stays empty
  } cases[] = {
      {"empty code", "E", nullptr},
      {"void code", "Void", nullptr},
      {"first default entry", "Num1", "Apple"},
      {"sixth default entry", "Num6", "Fig"},
      {"past the library", "Num7", nullptr},
      {"not a number code", "Num9", nullptr},
      {"prefixed key", "Apple", "Piece_Apple"},
      {"untrimmed token names no kind", " Apple", nullptr},
      {"empty token names the bare prefix", "", "Piece_"},
      {"case-sensitive", "apple", nullptr},
      {"void kind", "Nothing", nullptr},
  };
  for (const auto& c : cases) {
    board->LayerMain().Clear();
    // Random filling is off, so the token alone decides what lies at (1,1).
    board->LayerMain().FillMapCode(Code({{9, c.token}}), false, false, {});
    const DudodPiece* p = board->LayerMain().GetPiece(1, 1);
    if (c.key) {
      ASSERT_TRUE(p && p->TypeId() == c.key) << c.name;
    } else {
      EXPECT_EQ(p, nullptr) << c.name;
    }
  }
  board->LayerMain().Clear();
  // The last argument is a key to leave out. Apple resolves to Piece_Apple, which equals it, so
  // the cell stays empty.
  board->LayerMain().FillMapCode(Code({{0, "Apple"}}), false, false, "Piece_Apple");
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr) << "the excluded key";
}

TEST_F(BoardFillTest, WrongTokenCountIgnoresTheCodeAndItsRandomFill) {
  // One token short and one too many. The random fill is requested as well, so the zero draws show
  // that a bad length stops it too.
  for (int count : {63, 65}) {
    board->LayerMain().FillMapCode(Code({{0, "Apple"}}, count), true, false, {});
    EXPECT_EQ(board->LayerMain().FindEmptyPositions().size(), 64u) << count;
    EXPECT_TRUE(DrawnExactly(0)) << count;
  }
  board->LayerMain().FillRandom(std::string_view(), false);
  EXPECT_EQ(board->LayerMain().FindEmptyPositions().size(), 64u);
}

TEST_F(BoardFillTest, RandomFillOfACodeKeepsVoidCellsEmptyAndDrawsPerCell) {
  // Without a registered matching the fill makes one pass.
  board->LayerMain().FillMapCode(Code({{0, "Void"}, {1, "E"}, {2, "Apple"}}), true, false, {});
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
  ASSERT_NE(board->LayerMain().GetPiece(1, 0), nullptr);
  EXPECT_EQ(board->LayerMain().GetPiece(2, 0)->TypeId(), "Piece_Apple");
  EXPECT_EQ(board->LayerMain().FindEmptyPositions().size(), 1u);
  // 64 cells less the Void one and the Apple one leave 62 random pieces.
  EXPECT_TRUE(DrawnExactly(DrawsOfRandomPieces(62)));
}

TEST_F(BoardFillTest, RandomFillSkipsCellsABlockingDownPieceHolds) {
  // The two T pieces block (0,0) and (1,0) without lying on the main layer, so those cells still
  // read as empty there after the fill.
  SetRows(*board, {"TT"});
  board->LayerMain().FillRandom(false);
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
  EXPECT_EQ(board->LayerMain().GetPiece(1, 0), nullptr);
  EXPECT_EQ(board->LayerMain().FindEmptyPositions().size(), 2u);
}

TEST_F(BoardFillTest, TokenOfAnotherLayerStopsTheDecodingWithEarlierCellsInPlace) {
  try {
    // Cell 0 is placed before the token at index 1 throws, and cell 2 is not reached, so a failed
    // decode leaves the layer partly filled.
    board->LayerMain().FillMapCode(Code({{0, "Apple"}, {1, "Spawn"}, {2, "Apple"}}), true, false, {});
    FAIL() << "no exception";
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Level BoardNone: map code token \"Spawn\" at (1,0) names a piece of another layer");
  }
  EXPECT_NE(board->LayerMain().GetPiece(0, 0), nullptr);
  EXPECT_EQ(board->LayerMain().GetPiece(2, 0), nullptr);
  EXPECT_TRUE(DrawnExactly(0));
}

TEST_F(BoardFillTest, AFakeFillJittersFromTheEffectsRandomOnly) {
  // The second flag makes the fill fake: pieces also get a jittered offset. The layout is kept to
  // compare with a plain fill below.
  board->LayerMain().FillRandomAll(false, true);
  const auto fake = Main();
  EXPECT_TRUE(DrawnExactly(DrawsOfRandomPieces(64)));
  EXPECT_EQ(view->Log->Count("FakeMove("), 64u);
  for (const auto& call : view->Log->Calls) {
    if (call.rfind("FakeMove(", 0) != 0) continue;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(call.c_str(), "FakeMove(%d,%d,", &x, &y), 2) << call;
    EXPECT_TRUE(x >= -10 && x <= 9 && y >= -10 && y <= 9) << call;
    EXPECT_NE(call.find(",1," + std::to_string(static_cast<int>(Engine::Ease::OutQuad)) + ")"), std::string::npos)
        << call;
  }
  board->LayerMain().Clear();
  // Restarting from the seed gives the plain fill the same draws as the fake one. Had the jitter
  // taken from the board's random, the two layouts could differ.
  board->InitializeRandom(kSeed);
  board->LayerMain().FillRandomAll(false, false);
  EXPECT_EQ(Main(), fake);
}

TEST_F(BoardFillTest, OneSlideDownCallDropsEveryColumnOneCellAndSpawnsAtTheTop) {
  auto& main = board->LayerMain();
  main.FillOption = BoardFillOption::SlideDown;
  SetRows(*board, {"ABCDEFAB", "BCDEFABC", "CDEFABCD", "DEFABCDE", "EFABCDEF", "FABCDEFA", "ABCDEFAB"});
  const auto before = Main();
  ASSERT_TRUE(main.NeedFillRow());
  // False means the call changed something and has to be repeated; the true below comes from a
  // call that finds nothing left to do.
  EXPECT_FALSE(main.FillRow());
  const auto after = Main();
  // Row v must now hold what row v - 1 held, for example row 7 the old row 6. Row 0 is left out
  // because it holds newly spawned pieces.
  for (int v = 1; v < 8; ++v) EXPECT_EQ(after[static_cast<std::size_t>(v)], before[static_cast<std::size_t>(v - 1)]);
  EXPECT_EQ(main.FindEmptyPositions().size(), 0u);
  EXPECT_EQ(view->Log->Count("ScaleEnterEffect(0.3,0)"), 8u);
  EXPECT_FALSE(main.NeedFillRow());
  EXPECT_TRUE(main.FillRow());
}

TEST_F(BoardFillTest, FillAllDisplacesEveryCell) {
  SetRows(*board, {"AB"});
  board->LayerMain().FillAll(Infos::PieceInfoManager::Global().GetInfo("Cherry", false));
  for (const auto& row : Main()) EXPECT_EQ(row, "CCCCCCCC");
  board->LayerMain().FillAll(nullptr);
  EXPECT_EQ(Main()[0], "CCCCCCCC");
}

TEST_F(BoardFillTest, ModeNoneIsStableAtOnce) {
  // The board starts empty, yet in this mode its holes do not count as work.
  board->LayerMain().FillOption = BoardFillOption::None;
  EXPECT_FALSE(board->LayerMain().NeedFillRow());
  EXPECT_TRUE(board->LayerMain().FillRow());
  EXPECT_TRUE(DrawnExactly(0));
}

TEST_F(BoardFillTest, PushDownDropsEveryColumnOneRowAndFillsRowZero) {
  auto& main = board->LayerMain();
  main.FillOption = BoardFillOption::PushDown;
  main.FillAll(Infos::PieceInfoManager::Global().GetInfo("Apple", false));
  EXPECT_FALSE(main.NeedFillRow());
  for (std::int32_t u = 0; u < 8; ++u) main.DestroyPiece(u, 7);
  main.FillAll(nullptr);
  SetRows(*board, {"BCDEFBCD"});
  ASSERT_TRUE(main.NeedFillRow());
  view->Log->Clear();
  EXPECT_TRUE(main.FillRow());
  const auto rows = Main();
  EXPECT_EQ(rows[1], "BCDEFBCD");
  EXPECT_EQ(rows[7], "AAAAAAAA");
  EXPECT_EQ(main.FindEmptyPositions().size(), 0u);
  // Eight calls, and not one for each of the 56 pieces that dropped a row.
  EXPECT_EQ(view->Log->Count("FakeMove(0,1,0.5,"), 8u);
}

TEST_F(BoardFillTest, FillAllModeHandlesOneHolePerColumnPerCall) {
  auto& main = board->LayerMain();
  main.FillOption = BoardFillOption::FillAll;
  main.FillAll(Infos::PieceInfoManager::Global().GetInfo("Apple", false));
  SetRows(*board, {"B", "C"});
  main.DestroyPiece(0, 7);
  main.DestroyPiece(0, 5);
  // The hole at row 7 is closed first by moving rows 0 to 6 down one: Cherry goes from row 1 to 2,
  // and the hole at row 5 becomes one at row 6. That one is still open, so the result is false.
  EXPECT_FALSE(main.FillRow());
  EXPECT_EQ(main.GetPiece(0, 2)->TypeId(), "Cherry");
  EXPECT_EQ(main.GetPiece(0, 1)->TypeId(), "Bean");
  EXPECT_EQ(main.GetPiece(0, 6), nullptr) << "the upper hole moved down with the column";
  EXPECT_TRUE(main.FillRow());
  EXPECT_EQ(main.GetPiece(0, 3)->TypeId(), "Cherry");
}

TEST_F(BoardFillTest, WindRightShiftsTheRunLeftOfAHole) {
  level->Row1 = RowLogicTypes::WindRight;
  SetRows(*board, {"AB.CDEFA"});
  // A and B each move one cell right into the hole at column 2, which leaves the hole at column 0.
  EXPECT_FALSE(board->LayerMain().FillRow_Wind());
  EXPECT_EQ(Main()[0], ".ABCDEFA");
  level->Row1 = RowLogicTypes::WindLeft;
  EXPECT_FALSE(board->LayerMain().FillRow_Wind());
  EXPECT_EQ(Main()[0], "ABCDEFA.");
}

TEST_F(BoardFillTest, SlideDownStraightThenDiagonalByTheAlternatingSide) {
  level->AutoFillOnTop = false;
  auto& main = board->LayerMain();
  main.FillOption = BoardFillOption::SlideDown;
  main.FillAll(Infos::PieceInfoManager::Global().GetInfo("Egg", false));
  // Column 1's hole in row 2 has a blocked cell straight above it.
  main.DestroyPiece(1, 1);
  main.DestroyPiece(1, 2);
  SetRows(*board, {"", "BTC"});
  ASSERT_FALSE(main.SlideSideFlag());
  // The straight pass pulls nothing (the flag turns true at the hole), so
  // the diagonal pass runs in the same call and, with the flag true, takes
  // from u - 1 first.
  EXPECT_FALSE(main.FillRow());
  // Bean came from (0,1), the left neighbour one row up; Cherry at (2,1) would have been the other
  // choice.
  EXPECT_EQ(main.GetPiece(1, 2)->TypeId(), "Bean");
  EXPECT_EQ(main.GetPiece(0, 1), nullptr);
  // The slide turns the flag back, so the side tried first changes for the next hole.
  EXPECT_FALSE(main.SlideSideFlag());
  // The slid piece squeezes when it lands, not before.
  EXPECT_EQ(view->Log->Count("ScaleSqueeze"), 0u);
  view->Log->Advance(0.25f);
  EXPECT_EQ(view->Log->Count("ScaleSqueeze"), 1u);
  // The next call's straight pass fills the hole in column 0 from above.
  EXPECT_FALSE(main.FillRow());
  EXPECT_EQ(main.GetPiece(0, 1)->TypeId(), "Egg");
}

TEST_F(BoardFillTest, SlideDownFillsRowZeroOnlyWithAutoFillOnTopAndSpawnsFromTheUpLibrary) {
  auto& main = board->LayerMain();
  main.FillOption = BoardFillOption::SlideDown;
  main.FillAll(Infos::PieceInfoManager::Global().GetInfo("Bean", false));
  main.DestroyPiece(0, 0);
  level->AutoFillOnTop = false;
  // True although (0,0) is open: with the top fill off, a hole in row 0 is not work for this mode.
  EXPECT_TRUE(main.FillRow());
  EXPECT_EQ(main.GetPiece(0, 0), nullptr);
  level->AutoFillOnTop = true;
  EXPECT_FALSE(main.FillRow());
  EXPECT_NE(main.GetPiece(0, 0), nullptr);
  // A spawn point in row 4 refills from its library A (Apple only) even
  // without the top fill.
  level->AutoFillOnTop = false;
  // The dots leave the Beans in place, which the pull from (0,2) below relies on.
  SetRows(*board, {".", ".", ".", ".", "s"});
  // Row 4 is handled before row 3: the cell above it is still empty at that time, so it spawns
  // instead of pulling.
  main.DestroyPiece(0, 4);
  main.DestroyPiece(0, 3);
  EXPECT_FALSE(main.FillRow());
  EXPECT_EQ(main.GetPiece(0, 4)->TypeId(), "Apple") << "spawned: nothing above to pull";
  EXPECT_EQ(main.GetPiece(0, 3)->TypeId(), "Bean") << "pulled from above";
}

TEST_F(BoardFillTest, SlideDownLeavesSliderAndBlockedCellsToOthers) {
  auto& main = board->LayerMain();
  main.FillOption = BoardFillOption::SlideDown;
  main.FillAll(Infos::PieceInfoManager::Global().GetInfo("Bean", false));
  main.DestroyPiece(0, 7);
  main.DestroyPiece(1, 7);
  SetRows(*board, {"", "", "", "", "", "", "", "lT"});
  // The call reports a settled layer with both holes open, and the zero draws show that no piece
  // was spawned for them.
  EXPECT_TRUE(main.FillRow());
  EXPECT_EQ(main.GetPiece(0, 7), nullptr);
  EXPECT_EQ(main.GetPiece(1, 7), nullptr);
  EXPECT_TRUE(DrawnExactly(0));
}

TEST_F(BoardFillTest, SpawnPointAskForALimitedPieceFirst) {
  auto rules = std::make_shared<FillRecorder>();
  board->FillRules = rules;
  auto& main = board->LayerMain();
  main.FillOption = BoardFillOption::SlideDown;
  main.FillAll(Infos::PieceInfoManager::Global().GetInfo("Bean", false));
  SetRows(*board, {"s"});
  main.DestroyPiece(0, 0);
  rules->Limited = Infos::PieceInfoManager::Global().GetInfo("Cherry", false);
  EXPECT_FALSE(main.FillRow());
  EXPECT_EQ(main.GetPiece(0, 0)->TypeId(), "Cherry");
  EXPECT_EQ(rules->Requests, std::vector<Infos::SpawnLibraryType>{Infos::SpawnLibraryType::A});
  EXPECT_TRUE(DrawnExactly(0)) << "a limited piece draws nothing";
  // The recorder has nothing left to grant, so the second refill takes its piece from library A,
  // which holds Apple alone.
  main.DestroyPiece(0, 0);
  EXPECT_FALSE(main.FillRow());
  EXPECT_EQ(main.GetPiece(0, 0)->TypeId(), "Apple") << "library A";
  // An empty library falls back to Default.
  level->PiecesA.clear();
  main.DestroyPiece(0, 0);
  EXPECT_FALSE(main.FillRow());
  EXPECT_NE(main.GetPiece(0, 0), nullptr);
}

TEST_F(BoardFillTest, PiecesLeaveAtTheBottomCollectedOrDestroyed) {
  auto rules = std::make_shared<FillRecorder>();
  SetRows(*board, {"dg", "bb"});
  SetRows(*board, {"", "", "", "", "", "", "", "d"});
  board->LayerMain().RemoveButtomPieces();
  EXPECT_EQ(Main()[0].substr(0, 2), "..");
  EXPECT_EQ(Main()[7].substr(0, 1), ".");
  board->FillRules = rules;
  SetRows(*board, {"g"});
  board->LayerMain().RemoveButtomPieces();
  // The gem set in row 0 just now is the one entry, as the earlier pieces left before the recorder
  // was installed.
  EXPECT_EQ(rules->Collected, std::vector<std::string>{"Piece_Gem"});
  // A holding Direction piece keeps a bottom-row piece on the board.
  SetRows(*board, {"", "", "", "", "", "", "", "dh"});
  SetRows(*board, {"", "", "", "", "", "", "", ".d"});
  // Both d pieces lie in row 7. The one at column 0 goes; the one at column 1, which shares its
  // cell with h, stays.
  board->LayerMain().RemoveButtomPieces();
  EXPECT_EQ(Main()[7].substr(0, 2), ".d");
}

TEST_F(BoardFillTest, CountingHelpers) {
  auto& main = board->LayerMain();
  EXPECT_EQ(main.GetBottomEmptyRowCount(), 8);
  SetRows(*board, {"", "", "", "", "", "A"});
  EXPECT_EQ(main.GetBottomEmptyRowCount(), 2);
  EXPECT_EQ(main.GetBottomEmptyCount(0), 2);
  // The count is per column: column 0 stops at the A in row 5, while column 1 has no piece and
  // gives all 8.
  EXPECT_EQ(main.GetBottomEmptyCount(1), 8);
  SetRows(*board, {"", "", "", "", "", "", "", "h"});
  EXPECT_EQ(main.GetRowIndexOfEmpty(0, false), 7);
  // The search runs from the bottom up. The true flag passes over the cell with h at row 7, so the
  // next empty one is row 6.
  EXPECT_EQ(main.GetRowIndexOfEmpty(0, true), 6);
  main.FillAll(Infos::PieceInfoManager::Global().GetInfo("Apple", false));
  EXPECT_FALSE(main.BoardContainsEmpty(false));
  EXPECT_EQ(main.GetRowIndexOfEmpty(0, false), -1);
  SetRows(*board, {"", "", "", "", "", "", "", "d"});
  EXPECT_TRUE(main.BoardContainsEmpty(false)) << "a piece to remove at the bottom counts as empty";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
