#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/game_play_ability.h"
#include "game/pieces/board_shuffler.h"
#include "model/battle/replay_records.h"
#include "testing/board/match_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

class BoardShufflerTest : public MatchBoardTest {
protected:
  // The cell of every Main piece, in row order.
  std::vector<std::pair<DudodPiece*, Int2>> Cells() const {
    std::vector<std::pair<DudodPiece*, Int2>> out;
    for (std::int32_t v = 0; v < 8; ++v)
      for (std::int32_t u = 0; u < 8; ++u)
        if (DudodPiece* p = board->LayerMain().GetPiece(u, v)) out.push_back({p, {u, v}});
    return out;
  }
  SmartPieceShuffler shuffler;
};

TEST_F(BoardShufflerTest, AFirstShuffleWithAHintDrawsOnlyTheShuffle) {
  // Three equal pieces in "AA.A" with swap areas on the move: every order
  // is the same board, without a run and with one hint.
  SetRows(*board, {"AA.AX"});
  SetRows(*board, {"..WW"});
  const auto before = Cells();
  EXPECT_TRUE(shuffler.Shuffle(*board));
  EXPECT_TRUE(DrawnExactly(3));
  for (const auto& [piece, cell] : before) {
    const auto& from = MatchBoardView::ViewOf(*piece).FakeMovedFrom;
    if (piece->TypeId() == "Rock1") {
      EXPECT_FALSE(from.has_value()) << "not shuffled, not animated";
      EXPECT_EQ(piece->U(), 4);
      continue;
    }
    ASSERT_TRUE(from.has_value());
    EXPECT_EQ(*from, cell) << "animated from its cell before the shuffle";
  }
}

TEST_F(BoardShufflerTest, AfterFailedTriesPiecesAnimateFromTheirFirstCells) {
  // Rows 0 and 2 hold cells 0, 1 and 3: no order makes a run, and only a
  // row of one kind offers a move (its right piece into the gap).
  SetRows(*board, {"AB.A", "", "BA.B"});
  SetRows(*board, {"..WW", "", "..WW"});
  const std::int32_t seed = 1;
  board->InitializeRandom(seed);
  const auto before = Cells();
  ASSERT_TRUE(shuffler.Shuffle(*board));
  std::int32_t tries = 0;
  for (std::int32_t k = 1; k <= SmartPieceShuffler::ShuffleTryCount && tries == 0; ++k) {
    Vessa::Helpers::SeededRandom twin(seed);
    for (std::int32_t i = 0; i < 6 * k; ++i) twin.NextInt();
    Vessa::Helpers::SeededRandom mine = board->Random();
    if (twin.NextInt() == mine.NextInt() && twin.NextInt() == mine.NextInt()) tries = k;
  }
  EXPECT_GT(tries, 1) << "six draws a try, no repair";
  for (const auto& [piece, cell] : before) {
    const auto& from = MatchBoardView::ViewOf(*piece).FakeMovedFrom;
    ASSERT_TRUE(from.has_value());
    EXPECT_EQ(*from, cell);
  }
  const auto rows = Main();
  EXPECT_TRUE(rows[0].substr(0, 4) == "AA.A" || rows[0].substr(0, 4) == "BB.B") << rows[0];
}

TEST_F(BoardShufflerTest, ABoardThatAlwaysMatchesUsesEveryTryAndRepairPass) {
  // Any order of three Apples on one row is a run: each of the 20 tries
  // shuffles (3 draws) and makes 20 repair passes of one draw per piece.
  SetRows(*board, {"AAA"});
  EXPECT_FALSE(shuffler.Shuffle(*board));
  EXPECT_TRUE(DrawnExactly(20 * (3 + 20 * 3)));
  EXPECT_EQ(view->Log->Count("FakeMoveFrom"), 0u);
  EXPECT_EQ(Main()[0].substr(0, 3), "AAA");
}

TEST_F(BoardShufflerTest, WhileReplayingTheHintTestFindsNothing) {
  auto setup = std::make_shared<TestGameSetup>();
  setup->Level = level;
  setup->FixedSeed = kSeed;
  setup->Scene = 1;
  setup->ReplayRecord = std::make_shared<Model::ReplayInfo>();
  GamePlays::SetupLevel(setup);
  board->InitializeBoard();
  SetRows(*board, {"AA.A"});
  SetRows(*board, {"..WW"});
  EXPECT_FALSE(shuffler.Shuffle(*board));
  // Three draws of the game start, then 20 shuffles of three pieces.
  EXPECT_TRUE(DrawnExactly(3 + 20 * 3));
  EXPECT_EQ(view->Log->Count("FakeMoveFrom"), 0u);
}

TEST_F(BoardShufflerTest, ShuffledBoardsHaveNoRunAndKeepTheirPieces) {
  // Moves anywhere count for the hint test.
  auto setup = std::make_shared<TestGameSetup>();
  setup->Level = level;
  GamePlays::SetupLevel(setup);
  GamePlays::Ability()->Attack_SwapPieceAllArea = true;
  board->LayerMain().FillRandom(false);
  // Make a run so the first shuffle has something to change.
  SetRows(*board, {"AAA"});
  std::map<std::string, int> kinds;
  for (const auto& [p, cell] : Cells()) ++kinds[p->TypeId()];
  PieceMatchCollection::RegisterWithBoard();
  const bool shuffled = shuffler.Shuffle(*board);
  BoardMatching::Clear();
  std::map<std::string, int> after;
  for (const auto& [p, cell] : Cells()) ++after[p->TypeId()];
  EXPECT_EQ(after, kinds);
  EXPECT_TRUE(shuffled);
  if (shuffled) {
    PieceMatchCollection matches;
    matches.Calculate(board->LayerMain());
    EXPECT_EQ(matches.MatchCount(), 0);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
