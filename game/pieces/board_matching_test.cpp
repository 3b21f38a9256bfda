#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/pieces/board_matching.h"
#include "testing/board/match_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

std::string Describe(const PieceMatch& m) {
  std::string s = m.Direction == MatchDirection::Horizontal ? "H " : "V ";
  s += std::to_string(m.U1) + "," + std::to_string(m.V1) + "-" + std::to_string(m.U2) + "," + std::to_string(m.V2);
  s += " " + (m.TypeId ? *m.TypeId : std::string("null"));
  return s;
}

std::vector<std::string> Runs(const PieceMatchCollection& c) {
  std::vector<std::string> out;
  for (const auto& m : c.GetMatches()) out.push_back(Describe(*m));
  return out;
}

class BoardMatchingTest : public MatchBoardTest {
protected:
  void SetUp() override {
    MatchBoardTest::SetUp();
    PieceMatchCollection::RegisterWithBoard();
  }
  void TearDown() override {
    BoardMatching::Clear();
    MatchBoardTest::TearDown();
  }
};

TEST_F(BoardMatchingTest, RunsFoundRowsFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> runs;
  } cases[] = {
      {"two equal pieces", {"AA"}, {}},
      {"three equal pieces", {"AAA"}, {"H 0,0-2,0 Apple"}},
      {"a whole row is one run", {"AAAAAAAA"}, {"H 0,0-7,0 Apple"}},
      {"an empty cell ends a run", {"AA.A"}, {}},
      {"a piece that cannot match ends a run", {"AAXA"}, {}},
      {"a rainbow head takes the next type", {"ARBB"}, {"H 1,0-3,0 Bean"}},
      {"a rainbow between equal pieces", {"ARA"}, {"H 0,0-2,0 Apple"}},
      {"rainbow keys only keep no type", {"RRR"}, {"H 0,0-2,0 null"}},
      {"a match-all head keeps its own key as type", {"mAA"}, {"H 0,0-2,0 Piece_All"}},
      {"a column", {"A", "A", "A", "B"}, {"V 0,0-0,2 Apple"}},
      {"a plus: the column is met first", {".A.", "AAA", ".A."}, {"V 1,0-1,2 Apple", "H 0,1-2,1 Apple"}},
      {"a piece in a row run neither starts nor extends another", {"AAAA", "BBBA"},
       {"H 0,0-3,0 Apple", "H 0,1-2,1 Bean"}},
  };
  for (const auto& c : cases) {
    board->LayerMain().Clear();
    SetRows(*board, c.rows);
    auto matches = board->LayerMain().CalculateMatches();
    ASSERT_NE(matches, nullptr);
    const auto& collection = static_cast<const PieceMatchCollection&>(*matches);
    EXPECT_EQ(Runs(collection), c.runs) << c.name;
    EXPECT_EQ(collection.MatchCount(), static_cast<std::int32_t>(c.runs.size())) << c.name;
    EXPECT_EQ(collection.HasPop(), !c.runs.empty()) << c.name;
  }
}

TEST_F(BoardMatchingTest, RunReferencesAndContains) {
  SetRows(*board, {".A.", "AAA", ".A.", "BBC"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  const DudodPiece& middle = *board->LayerMain().GetPiece(1, 1);
  ASSERT_EQ(matches.MatchCount(), 2);
  EXPECT_EQ(matches.VMatch(middle), matches.GetMatches()[0].get());
  EXPECT_EQ(matches.UMatch(middle), matches.GetMatches()[1].get());
  EXPECT_TRUE(matches.Contains(middle));
  EXPECT_FALSE(matches.Contains(*board->LayerMain().GetPiece(0, 3)));
  EXPECT_EQ(matches.UMatch(*board->LayerMain().GetPiece(0, 3)), nullptr);
  // A new calculation replaces the result and the references.
  board->LayerMain().DestroyPiece(1, 0);
  matches.Calculate(board->LayerMain());
  EXPECT_EQ(Runs(matches), std::vector<std::string>{"H 0,1-2,1 Apple"});
  EXPECT_EQ(matches.VMatch(middle), nullptr);
}

TEST_F(BoardMatchingTest, EnergyPiecePosition) {
  struct Case {
    const char* name;
    std::vector<std::string> after;  // the cells once the run has popped
    std::optional<Int2> horizontal;
  } cases[] = {
      {"the middle truncates toward the lower index", {"...."}, Int2{1, 0}},
      {"an energy piece in the middle pushes along the run", {".O.."}, Int2{0, 0}},
      {"the first free cell from the run's start", {"OO.."}, Int2{2, 0}},
      {"every cell holds one: none", {"OOOO"}, std::nullopt},
  };
  for (const auto& c : cases) {
    board->LayerMain().Clear();
    SetRows(*board, {"AAAA"});
    PieceMatchCollection matches;
    matches.Calculate(board->LayerMain());
    ASSERT_EQ(matches.MatchCount(), 1);
    board->LayerMain().Clear();
    SetRows(*board, c.after);
    auto pos = matches.GetMatches()[0]->GetEnergyPiecePosition(*board);
    EXPECT_EQ(pos.has_value(), c.horizontal.has_value()) << c.name;
    if (pos && c.horizontal) {
      EXPECT_EQ(*pos, *c.horizontal) << c.name;
    }
  }
  board->LayerMain().Clear();
  SetRows(*board, {"A", "A", "A"});
  PieceMatchCollection column;
  column.Calculate(board->LayerMain());
  board->LayerMain().Clear();
  SetRows(*board, {".", "O"});
  ASSERT_EQ(column.MatchCount(), 1);
  EXPECT_EQ(column.GetMatches()[0]->GetEnergyPiecePosition(*board), (Int2{0, 0}));
}

TEST_F(BoardMatchingTest, DestroyAndReGenReplacesASharedPieceOnce) {
  SetRows(*board, {".A.", "AAA", ".A."});
  std::vector<DudodPiece*> before;
  for (Int2 c : {Int2{1, 0}, Int2{0, 1}, Int2{1, 1}, Int2{2, 1}, Int2{1, 2}})
    before.push_back(board->LayerMain().GetPiece(c.x, c.y));
  auto matches = board->LayerMain().CalculateMatches();
  matches->DestroyAndReGen(*board, false);
  std::size_t i = 0;
  for (Int2 c : {Int2{1, 0}, Int2{0, 1}, Int2{1, 1}, Int2{2, 1}, Int2{1, 2}}) {
    const DudodPiece* now = board->LayerMain().GetPiece(c.x, c.y);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, before[i++]);
    EXPECT_TRUE(before[i - 1]->Popped);
  }
  EXPECT_TRUE(DrawnExactly(DrawsOfRandomPieces(5)));
}

TEST_F(BoardMatchingTest, RandomFillReplacesRunsForAtMostTenPasses) {
  // One kind only: every pass leaves every row a run, so the fill replaces
  // all 64 pieces ten times and stops with the runs in place.
  auto apples = std::make_shared<Infos::LevelInfo>();
  apples->Key = "OnlyApples";
  apples->Pieces = {level->Pieces[0]};
  level = apples;
  board->SetPlayingLevel(level);
  board->LayerMain().FillRandom(false);
  EXPECT_TRUE(DrawnExactly(DrawsOfRandomPieces(64 + 10 * 64)));
  EXPECT_TRUE(board->LayerMain().CalculateMatches()->HasPop());
}

TEST_F(BoardMatchingTest, RandomFillIsTheSameForTheSameSeed) {
  board->LayerMain().FillRandom(false);
  const auto first = Main();
  EXPECT_FALSE(board->LayerMain().CalculateMatches()->HasPop());
  board->LayerMain().Clear();
  board->InitializeRandom(kSeed);
  board->LayerMain().FillRandom(false);
  EXPECT_EQ(Main(), first);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
