/*
 * Lays out small boards from rows of letters, runs the hint calculation and checks which moves are
 * listed, which one is chosen and what is shown. Most tests look at the list straight after
 * Calculate; the last two also go through GetBestHint and ShowHints. Lists can be compared as
 * text, so a mismatch in cells, direction, partners or kind shows up readably. Tests that need an
 * ability or a replay set up a game of their own, because both are read from game state outside
 * the collection.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/game_play_ability.h"
#include "game/pieces/move_hints.h"
#include "model/battle/replay_records.h"
#include "testing/board/match_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DirectionType;

// Writes a hint as start->end, the direction's number after d, the partner cells in brackets and
// the kind. Every field of the hint is included, so equal texts mean equal hints.
std::string Describe(const PieceMoveHint& h) {
  std::string s = std::to_string(h.FromU) + "," + std::to_string(h.FromV) + "->" + std::to_string(h.ToU) + "," +
                  std::to_string(h.ToV) + " d" + std::to_string(static_cast<int>(h.MoveDirection)) + " [";
  for (Int2 c : h.Matchings) s += std::to_string(c.x) + "," + std::to_string(c.y) + ";";
  return s + "] " + h.MatchKey;
}

// Keeps the order of the list, so comparing the result also checks the order in which moves were
// found.
std::vector<std::string> Hints(const PieceMoveHintCollection& c) {
  std::vector<std::string> out;
  for (const auto& h : c.Hints) out.push_back(Describe(*h));
  return out;
}

class MoveHintsTest : public MatchBoardTest {
protected:
  // Three pieces of `key`: the scanned one at (3, 3), its partner and the
  // mover, the rest of the board empty.
  void Put(const std::string& key, Int2 cell) {
    PiecePtr p = board->CreatePiece(key);
    // Sets the piece without a tween and with a duration of 0, so it is in place before the next
    // calculation.
    board->LayerMain().SetPiece(cell.x, cell.y, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  }
  PieceMoveHintCollection hints;
};

TEST_F(MoveHintsTest, EachOfTheSixteenChecks) {
  // The cells are absolute, worked out from a scanned piece at (3, 3). In case 1 the mover offset
  // (-2, 0) becomes (1, 3) and the target offset (-1, 0) becomes (2, 3).
  struct Case {
    int no;
    Int2 partner, mover, to;
    DirectionType dir;
  } cases[] = {
      {1, {4, 3}, {1, 3}, {2, 3}, DirectionType::Dir_Right}, {2, {4, 3}, {2, 2}, {2, 3}, DirectionType::Dir_Down},
      {3, {4, 3}, {2, 4}, {2, 3}, DirectionType::Dir_Up},    {4, {4, 3}, {6, 3}, {5, 3}, DirectionType::Dir_Left},
      {5, {4, 3}, {5, 2}, {5, 3}, DirectionType::Dir_Down},  {6, {4, 3}, {5, 4}, {5, 3}, DirectionType::Dir_Up},
      {7, {5, 3}, {4, 2}, {4, 3}, DirectionType::Dir_Down},  {8, {5, 3}, {4, 4}, {4, 3}, DirectionType::Dir_Up},
      {9, {3, 4}, {3, 1}, {3, 2}, DirectionType::Dir_Down},  {10, {3, 4}, {2, 2}, {3, 2}, DirectionType::Dir_Right},
      {11, {3, 4}, {4, 2}, {3, 2}, DirectionType::Dir_Left}, {12, {3, 4}, {3, 6}, {3, 5}, DirectionType::Dir_Up},
      {13, {3, 4}, {2, 5}, {3, 5}, DirectionType::Dir_Right}, {14, {3, 4}, {4, 5}, {3, 5}, DirectionType::Dir_Left},
      {15, {3, 5}, {2, 4}, {3, 4}, DirectionType::Dir_Right}, {16, {3, 5}, {4, 4}, {3, 4}, DirectionType::Dir_Left},
  };
  for (const auto& c : cases) {
    board->LayerMain().Clear();
    Put("Apple", {3, 3});
    Put("Apple", c.partner);
    Put("Bean", c.mover);
    // A Bean mover makes nothing; an Apple one makes exactly this hint.
    hints.Calculate(*board, false, true);
    EXPECT_TRUE(hints.Hints.empty()) << c.no;
    // The Bean has to leave the mover's cell before an Apple can take its place.
    board->LayerMain().DestroyPiece(c.mover.x, c.mover.y);
    Put("Apple", c.mover);
    hints.Calculate(*board, false, true);
    PieceMoveHint expected;
    // The scanned piece comes first and its partner second, the order in which AddHint stores
    // them.
    expected.Matchings = {{3, 3}, c.partner};
    expected.FromU = c.mover.x;
    expected.FromV = c.mover.y;
    expected.ToU = c.to.x;
    expected.ToV = c.to.y;
    expected.MoveDirection = c.dir;
    expected.MatchKey = "Apple";
    // Comparing the whole list also proves that no other check, from this cell or from another
    // scanned one, finds a move in the same three pieces.
    EXPECT_EQ(Hints(hints), std::vector<std::string>{Describe(expected)}) << "check " << c.no;
  }
}

TEST_F(MoveHintsTest, TheLastRowAndColumnAreNeverScanned) {
  SetRows(*board, {"", "", "", "", "", "", "..B", "AA"});
  hints.Calculate(*board, false, true);
  EXPECT_TRUE(hints.Hints.empty());
  board->LayerMain().Clear();
  // The pair stands at (7, 0) and (7, 1), and the Apple at (6, 2) could move right to finish the
  // line at (7, 2). The scanned piece of that pair would be in the last column, so nothing is
  // listed.
  SetRows(*board, {".......A", ".......A", "......A."});
  hints.Calculate(*board, false, true);
  EXPECT_TRUE(hints.Hints.empty());
}

TEST_F(MoveHintsTest, TheSameMoveFromSeveralPairsIsKeptEachTime) {
  // Apples stand at columns 0, 1, 3 and 4 of row 0 with a gap at (2, 0), and one more waits below
  // the gap at (2, 1).
  SetRows(*board, {"AA.AA", "..A"});
  hints.Calculate(*board, false, true);
  std::size_t same = 0;
  // Counts the entries for the single move from (2, 1) up to (2, 0), whichever pair it completes.
  for (const auto& h : hints.Hints) same += h->FromU == 2 && h->FromV == 1 && h->ToU == 2 && h->ToV == 0;
  // From the pair on the left (check 5), the gap between (1,0) and (3,0)
  // (check 8) and the pair on the right (check 3).
  EXPECT_EQ(same, 3u);
  // And the two moves of the outer Apples into the gap.
  EXPECT_EQ(hints.Hints.size(), 5u);
}

TEST_F(MoveHintsTest, WhatAMoveNeeds) {
  // Row 0 on Main; the overlay puts pieces of other layers on the same row:
  // the target is (2, 0), the mover (3, 0).
  struct Case {
    const char* name;
    std::string main, overlay;
    bool mustBeMyArea;
    bool swapAnywhere;
    std::size_t count;
    const char* key;
  } cases[] = {
      {"a plain move", "AA.A", "", false, false, 1, "Apple"},
      {"a rainbow mover takes the pair's type", "BB.R", "", false, false, 1, "Bean"},
      {"a lock on the target refuses", "AA.A", "..L", false, false, 0, nullptr},
      {"a blocking Down piece on the mover refuses", "AA.A", "...T", false, false, 0, nullptr},
      {"both cells in swap areas", "AA.A", "..WW", true, false, 1, "Apple"},
      {"one cell without a swap area", "AA.A", "..W", true, false, 0, nullptr},
      {"swapping anywhere needs no area", "AA.A", "", true, true, 1, "Apple"},
      {"an obstacle mover", "AA.X", "", false, false, 0, nullptr},
  };
  for (const auto& c : cases) {
    // The overlays put pieces on layers other than Main, so all four are emptied, or a lock from
    // one case would refuse the move in the next.
    for (auto id : {Infos::LayerId::Main, Infos::LayerId::Down, Infos::LayerId::Up, Infos::LayerId::Area})
      board->GetLayer(id)->Clear();
    auto setup = std::make_shared<TestGameSetup>();
    setup->Level = level;
    // Each case gets a newly set up game. The ability is changed only after that, since it belongs
    // to the game just set up.
    GamePlays::SetupLevel(setup);
    GamePlays::Ability()->Attack_SwapPieceAllArea = c.swapAnywhere;
    SetRows(*board, {c.main});
    SetRows(*board, {c.overlay});
    // Passing true for skipReplay makes no difference here, because this setup carries no replay
    // record.
    hints.Calculate(*board, c.mustBeMyArea, true);
    EXPECT_EQ(hints.Hints.size(), c.count) << c.name;
    // Cases that expect no hint carry a null key, which must not reach the comparison.
    if (c.key && !hints.Hints.empty()) {
      EXPECT_EQ(hints.Hints[0]->MatchKey, c.key) << c.name;
    }
    // The game state is shared by the whole process, so it is put back before the next case or
    // test can see this ability.
    GamePlays::ResetForTests();
  }
}

TEST_F(MoveHintsTest, IceWrappedPiecesAreNeverPartOfAHint) {
  SetRows(*board, {"AA.A"});
  // The wrapped piece is the one at the scanned cell; the pieces and cells are otherwise those of
  // the plain move, which does give a hint.
  board->LayerMain().GetPiece(0, 0)->SetWrap(Infos::PieceWrapType::Ice, false);
  hints.Calculate(*board, false, true);
  EXPECT_TRUE(hints.Hints.empty());
}

TEST_F(MoveHintsTest, ReplaysSkipTheCalculationUnlessAsked) {
  auto setup = std::make_shared<TestGameSetup>();
  setup->Level = level;
  // A replay record in the setup is what makes the board count as replaying once it is
  // initialized.
  setup->ReplayRecord = std::make_shared<Model::ReplayInfo>();
  GamePlays::SetupLevel(setup);
  board->InitializeBoard();
  // Without this check the empty list below could come from a board that is not replaying at all.
  ASSERT_TRUE(board->IsReplaying());
  SetRows(*board, {"AA.A"});
  hints.Calculate(*board, false, true);
  EXPECT_TRUE(hints.Hints.empty());
  // The same board with skipReplay off: the move was there all along, and only the flag held it
  // back.
  hints.Calculate(*board, false, false);
  EXPECT_EQ(hints.Hints.size(), 1u);
}

TEST_F(MoveHintsTest, BestHintPrefersTargetsThenFavouritesAndPicksByTheLastRandomValue) {
  auto host = std::make_shared<StartHostRecorder>();
  board->StartHost = host;
  // Rows 0, 2, 4: one Apple, one Bean and one Cherry hint each; row 6 a
  // second Bean hint.
  SetRows(*board, {"AA.A", "", "BB.B", "", "CC.C", "", "BB.B"});
  // The scan goes down the rows, so the list holds Apple, Bean, Cherry, Bean at indexes 0 to 3,
  // starting from rows 0, 2, 4 and 6.
  hints.Calculate(*board, false, true);
  ASSERT_EQ(hints.Hints.size(), 4u);
  // The index counts within the hints the deciding filter kept. 5 mod 4 is 1, the Bean of row 2.
  // With Bean as the goal two hints remain and 3 mod 2 is 1, the Bean of row 6, although Cherry is
  // a favourite. With Apple shared by both sides, only Cherry passes the second filter. In the
  // last case that filter keeps nothing, the third keeps one Apple, and 1 mod 1 is 0.
  struct Case {
    const char* name;
    std::string goal;
    std::vector<std::string> mine, theirs;
    std::int32_t lastRandom;
    std::int32_t fromV;
  } cases[] = {
      {"no filter keeps all: 5 mod 4", "", {}, {}, 5, 2},
      {"target type first: 3 mod 2", "Bean", {"Cherry"}, {}, 3, 6},
      {"my favourite not theirs", "", {"Cherry", "Apple"}, {"Apple"}, 0, 4},
      {"my favourite when theirs too", "", {"Apple"}, {"Apple"}, 1, 0},
  };
  for (const auto& c : cases) {
    board->LevelGoal = c.goal.empty() ? nullptr : std::make_shared<TypeGoal>(c.goal);
    host->MyFavourites = c.mine;
    host->DefenderFavourites = c.theirs;
    board->LastRandomValue = c.lastRandom;
    PieceMoveHint* best = hints.GetBestHint(*board);
    ASSERT_NE(best, nullptr) << c.name;
    EXPECT_EQ(best->FromV, c.fromV) << c.name;
  }
  // None of the four choices may take a number from the board's random sequence, or showing hints
  // would alter the game that follows.
  EXPECT_TRUE(DrawnExactly(0));
}

TEST_F(MoveHintsTest, ShowingAHint) {
  auto host = std::make_shared<StartHostRecorder>();
  board->StartHost = host;
  SetRows(*board, {"AA.A"});
  hints.Calculate(*board, false, true);
  // A hint exists at this point, so the refusal can only come from the open skill panel.
  host->SkillPanelOpen = true;
  EXPECT_FALSE(hints.ShowHints(*board));
  host->SkillPanelOpen = false;
  // Drops whatever building the board has logged, so the list below holds this call's effects
  // alone.
  view->Log->Clear();
  EXPECT_TRUE(hints.ShowHints(*board));
  // The mover points left and is focused; the partners point right.
  EXPECT_EQ(view->Log->Calls, (std::vector<std::string>{"HintEffect(3,true)", "HintEffect(4,false)",
                                                        "HintEffect(4,false)"}));
  // A mover that left its cell: the hint is off the board and none shows.
  board->LayerMain().DestroyPiece(3, 0);
  view->Log->Clear();
  // The hint is still in the list, but its starting cell is empty, so every filter passes it over.
  EXPECT_FALSE(hints.ShowHints(*board));
  hints.Clear();
  // With the list empty, GetBestHint returns before it looks at the board.
  EXPECT_EQ(hints.GetBestHint(*board), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
