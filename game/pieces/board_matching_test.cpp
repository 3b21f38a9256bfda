/*
 * Checks the finding, replacing and popping of runs on a board drawn as rows of letters, with '.'
 * for an empty cell. BoardMatchingTest registers the collection with the board and compares the
 * found runs as short strings. MatchPopTest adds recorded effects and a current game, so one pop
 * step can be judged by the special pieces left, the statistics and the logged calls. Most pop
 * tests go the same way: SetRows, Calculate, PopOneStep, then the checks. The last two tests cover
 * the layer's random fill, which uses the collection to get rid of runs.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/pieces/board_matching.h"
#include "testing/board/match_fixture.h"
#include "testing/board/sides_doubles.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

// Gives direction, first cell, last cell and type, each cell as u,v: a column of three Apples at
// the left edge is "V 0,0-0,2 Apple".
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
  // Registration is what makes the layer's CalculateMatches return a PieceMatchCollection;
  // TearDown undoes it before the base fixture goes down.
  void SetUp() override {
    MatchBoardTest::SetUp();
    PieceMatchCollection::RegisterWithBoard();
  }
  void TearDown() override {
    BoardMatching::Clear();
    MatchBoardTest::TearDown();
  }
};

// Covers what starts, extends and ends a run, and the order of discovery. In "ARBB" the Apple head
// gets only as far as the rainbow, a count of 2, so the run found starts at the rainbow and has
// the type Bean.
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
    // The cast holds because SetUp registered this very class as the one the layer makes.
    const auto& collection = static_cast<const PieceMatchCollection&>(*matches);
    EXPECT_EQ(Runs(collection), c.runs) << c.name;
    EXPECT_EQ(collection.MatchCount(), static_cast<std::int32_t>(c.runs.size())) << c.name;
    EXPECT_EQ(collection.HasPop(), !c.runs.empty()) << c.name;
  }
}

// The top of the plus, (1,0), is scanned before the row below it, so the column is run 0 and the
// row run 1. The middle piece belongs to both, while the "BBC" row forms no run.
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
  // With (1,0) gone only two Apples are left in the column, so just the row is found. The middle
  // piece must lose its vertical link, which shows that links are rebuilt and not added to.
  matches.Calculate(board->LayerMain());
  EXPECT_EQ(Runs(matches), std::vector<std::string>{"H 0,1-2,1 Apple"});
  EXPECT_EQ(matches.VMatch(middle), nullptr);
}

// Finds a run, then redraws the layer beneath it: the answer comes from the run's recorded ends
// and from what the cells hold now. For U 0 to 3 the middle is 1. With 'O' at 1 the search goes
// back to 0; with 'O' at 0 and 1 it ends at 2.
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

// The two runs of the plus list six pieces between them, but the middle one is in both. Five cells
// are replaced, so exactly five random pieces may be drawn.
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
    // The old pieces are still alive here because the runs in matches hold them. That keeps an old
    // address from being reused by a new piece and lets the next check read Popped.
    EXPECT_NE(now, before[i++]);
    EXPECT_TRUE(before[i - 1]->Popped);
  }
  EXPECT_TRUE(DrawnExactly(DrawsOfRandomPieces(5)));
}

// The pop step over the board's own pops, with the view's effects recorded
// and a current game for the abilities.
class MatchPopTest : public BoardMatchingTest {
protected:
  // The game must be set up before Ability() is read. The tests change abilities through this
  // pointer, and the collection reads them from the same place. Effects and Sides write to one
  // shared log, so a count covers both.
  void SetUp() override {
    BoardMatchingTest::SetUp();
    auto setup = std::make_shared<SidesSetupStub>();
    GamePlays::SetupLevel(setup);
    ability = GamePlays::Ability().get();
    log = std::make_shared<CallLog>();
    board->Effects = std::make_shared<FakeEffects>(log);
    board->Sides = std::make_shared<FakeSides>(log);
  }
  // The calls of the log that start with one of `prefixes`, in order.
  std::vector<std::string> CallsOf(std::initializer_list<const char*> prefixes) const {
    std::vector<std::string> out;
    for (const auto& c : log->Calls)
      for (const char* p : prefixes)
        if (c.rfind(p, 0) == 0) {
          out.push_back(c);
          break;
        }
    return out;
  }
  // The special pieces left on the Main layer: 'R' a rainbow, '+' a cross
  // dish, '.' anything else or nothing.
  std::vector<std::string> Specials() const {
    // Trailing dots and empty rows at the end are cut, so a lone dish at (1,0) reads ".+" whatever
    // the board's size. The dish is tested after the rainbow: a cross dish with the rainbow key
    // shows as '+'.
    std::vector<std::string> out;
    const BoardLayer& layer = board->LayerMain();
    for (std::int32_t v = 0; v < layer.SizeV(); ++v) {
      std::string row;
      for (std::int32_t u = 0; u < layer.SizeU(); ++u) {
        const DudodPiece* p = layer.GetPiece(u, v);
        char c = '.';
        if (p && p->TypeId() == "SpecialRainBow") c = 'R';
        if (p && p->CompondDishType() == Infos::DishTypes::Cross) c = '+';
        row += c;
      }
      while (!row.empty() && row.back() == '.') row.pop_back();
      out.push_back(row);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }

  GamePlayAbility* ability = nullptr;
  std::shared_ptr<CallLog> log;
};

// Each case pops once and checks the counts and the reward. For the plus, the column starts with 3
// and the row adds 3 - 1, giving popNum 5 and lineNum 2; 5 - 2 + 1 = 4 earns a cross dish, at the
// middle of the column. Three crossing four gives 6 - 2 + 1 = 5, a rainbow.
TEST_F(MatchPopTest, OnePopStepMakesWhatTheMergedSizeEarns) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> specials;
    std::int32_t popNum, lineNum;
  } cases[] = {
      {"a run of three makes nothing", {"AAA"}, {}, 3, 1},
      {"a run of four makes a cross dish at the lower middle", {"AAAA"}, {".+"}, 4, 1},
      {"a run of five makes a rainbow", {"AAAAA"}, {"..R"}, 5, 1},
      {"two crossing runs of three: one cross dish at the middle of the run found first",
       {".A.", "AAA", ".A."}, {"", ".+"}, 5, 2},
      {"a run of three crossing a run of four makes a rainbow", {".A..", "AAAA", ".A.."}, {"", ".R"}, 6, 2},
      {"runs crossing at their first piece: the row is found first", {"AAA", "A..", "A.."}, {".+"}, 5, 2},
  };
  for (const auto& c : cases) {
    board->LayerMain().Clear();
    log->Clear();
    board->StatsRound = {};
    board->StatsLevel = {};
    SetRows(*board, c.rows);
    PieceMatchCollection matches;
    matches.Calculate(board->LayerMain());
    PieceMatch* popped = matches.PopOneStep(*board);
    ASSERT_NE(popped, nullptr) << c.name;
    EXPECT_EQ(popped, matches.GetMatches()[0].get()) << c.name;
    EXPECT_EQ(popped->PopNum, c.popNum) << c.name;
    EXPECT_EQ(popped->MatchLineNum, c.lineNum) << c.name;
    EXPECT_EQ(Specials(), c.specials) << c.name;
    EXPECT_FALSE(matches.HasPop()) << c.name << ": the crossing run is popped with it";
    EXPECT_EQ(board->StatsRound.BoardMatchPopTimes, 1) << c.name;
    EXPECT_EQ(board->StatsLevel.BoardMatchPopTimes, 1) << c.name;
    const bool makes = !c.specials.empty();
    EXPECT_EQ(log->Count("PlaySound(Game_DishMake2)"), makes ? 1u : 0u) << c.name;
    // The first step moved the cursor past the crossing run too, so this call finds nothing and
    // must not count as a pop.
    EXPECT_EQ(matches.PopOneStep(*board), nullptr) << c.name << ": an exhausted collection";
    EXPECT_EQ(board->StatsRound.BoardMatchPopTimes, 1) << c.name;
  }
}

// Runs that share no piece are not merged: the Beans stay in place until the second step.
TEST_F(MatchPopTest, SeparateRunsPopOneAStep) {
  SetRows(*board, {"AAA", "...", "BBB"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  ASSERT_EQ(matches.MatchCount(), 2);
  EXPECT_EQ(matches.PopOneStep(*board), matches.GetMatches()[0].get());
  EXPECT_TRUE(matches.HasPop());
  EXPECT_EQ(Main()[2], "BBB.....");
  EXPECT_EQ(matches.PopOneStep(*board), matches.GetMatches()[1].get());
  EXPECT_EQ(board->StatsRound.BoardMatchPopTimes, 2);
  EXPECT_EQ(Main()[2], "........");
}

// The first step takes the five Apples and makes a rainbow, the second takes the four Beans and
// makes a cross dish. Each must count once in both statistics and report its own event; the view
// effects belong to the rainbow alone.
TEST_F(MatchPopTest, StatisticsAndEventsOfTheSpecialPieces) {
  SetRows(*board, {"AAAAA", "BBBB."});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  matches.PopOneStep(*board);
  matches.PopOneStep(*board);
  EXPECT_EQ(board->StatsRound.RainbowMade, 1);
  EXPECT_EQ(board->StatsLevel.RainbowMade, 1);
  EXPECT_EQ(board->StatsRound.CrossDishMade, 1);
  EXPECT_EQ(board->StatsLevel.CrossDishMade, 1);
  EXPECT_EQ(CallsOf({"DoControllerAction(Vavovi.Functions.RainbowMade", "DoControllerAction(Vavovi.Functions.DishMade"}),
            (std::vector<std::string>{"DoControllerAction(Vavovi.Functions.RainbowMadeInBoard,SpecialRainBow)",
                                      "DoControllerAction(Vavovi.Functions.DishMadeInBoard,Bean)"}));
  EXPECT_EQ(view->Log->Count("ScaleUpDownEffect(2,0.3,2,0)"), 1u);
  EXPECT_EQ(view->Log->Count("StartEffectActor(EffectActor.CombineRainbow)"), 1u);
}

// A result set before the pop stops the count and the controller event, but the rainbow still
// appears and its sound still plays.
TEST_F(MatchPopTest, AFinishedGameCountsNoSpecialPiece) {
  board->SetGameResult(GameResults::Win);
  SetRows(*board, {"AAAAA"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  matches.PopOneStep(*board);
  EXPECT_EQ(Specials(), (std::vector<std::string>{"..R"}));
  EXPECT_EQ(board->StatsRound.RainbowMade, 0);
  EXPECT_EQ(log->Count("DoControllerAction(Vavovi.Functions.RainbowMade"), 0u);
  EXPECT_EQ(log->Count("PlaySound(Game_DishMake2)"), 1u);
}

// Six in a row would otherwise earn a rainbow. Both runs still pop and count as two steps.
TEST_F(MatchPopTest, DisabledDishesMakeNothingWhateverTheSize) {
  board->Config.DisableMakeDish = true;
  SetRows(*board, {"AAAAAA", "B", "B", "B"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  while (matches.HasPop()) matches.PopOneStep(*board);
  EXPECT_EQ(Specials(), std::vector<std::string>{});
  EXPECT_EQ(log->Count("PlaySound(Game_DishMake2)"), 0u);
  EXPECT_EQ(board->StatsRound.BoardMatchPopTimes, 2);
}

// The normal dish takes the middle, cell 1. The two extra ones then search from the start and take
// 0 and 2, so three sounds and three counted dishes go with a single highlight.
TEST_F(MatchPopTest, AdditionalDishesGoAlongTheRunWithOneHighlight) {
  ability->Attack_CreateAdditionalDish = 2;
  SetRows(*board, {"AAAA"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  matches.PopOneStep(*board);
  EXPECT_EQ(Specials(), (std::vector<std::string>{"+++"}));
  EXPECT_EQ(log->Count("FindBuffPosition("), 1u);
  EXPECT_EQ(log->Count("PlaySound(Game_DishMake2)"), 3u);
  EXPECT_EQ(board->StatsRound.CrossDishMade, 3);
}

// Nine dishes are asked for, one normal and eight extra, but the run has four cells. The other
// five attempts find no cell and return before the sound.
TEST_F(MatchPopTest, NoFreeCellAlongTheRunMakesNoDishAndNoSound) {
  ability->Attack_CreateAdditionalDish = 8;
  SetRows(*board, {"AAAA"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  matches.PopOneStep(*board);
  EXPECT_EQ(Specials(), (std::vector<std::string>{"++++"}));
  EXPECT_EQ(log->Count("PlaySound(Game_DishMake2)"), 4u);
}

// Three pieces earn no special piece, so the 'R' still at cell 1 is the run's own rainbow, waiting
// in the board's queue while both Apples are gone.
TEST_F(MatchPopTest, RainbowsOfARunAreQueuedToBlastTheRunsType) {
  SetRows(*board, {"ARA"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  matches.PopOneStep(*board);
  EXPECT_EQ(Main()[0], ".R......") << "the rainbow is queued, not popped";
  ASSERT_EQ(board->BlastingRainbowPieces().size(), 1u);
}

// The board's turn asks the collection through its seam and reads the run's
// type from the answer: a run of rainbow keys hands back no type, even when
// the caller's value still holds the previous run's.
TEST_F(MatchPopTest, TheSeamsPopStepHandsBackEachRunsType) {
  SetRows(*board, {"AAA", "...", "RRR"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  ASSERT_EQ(matches.MatchCount(), 2);
  const std::optional<std::string> firstType = matches.GetMatches()[0]->TypeId;
  ASSERT_TRUE(firstType.has_value());
  IPieceMatchCollection& seam = matches;
  // One variable serves all three calls on purpose: after the first it holds Apple, which the
  // rainbow run has to clear.
  Vessa::NullableString typeId;
  EXPECT_TRUE(seam.PopOneStep(*board, typeId));
  EXPECT_EQ(typeId, firstType);
  EXPECT_TRUE(seam.PopOneStep(*board, typeId));
  EXPECT_FALSE(typeId.has_value());
  typeId = "kept";
  EXPECT_FALSE(seam.PopOneStep(*board, typeId));
  EXPECT_EQ(typeId, "kept") << "an exhausted collection changes nothing";
  EXPECT_EQ(board->StatsRound.BoardMatchPopTimes, 2);
}

// Calls MakeCrossDish directly on a cleared layer, since popping this run would queue its rainbows
// and leave them in their cells. The run's ends, 0 and 3, still place the dish at cell 1.
TEST_F(MatchPopTest, ACrossDishOfRainbowKeysTakesTheRainbowKey) {
  SetRows(*board, {"RRRR"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  ASSERT_EQ(matches.MatchCount(), 1);
  const PieceMatch& run = *matches.GetMatches()[0];
  EXPECT_FALSE(run.TypeId.has_value());
  board->LayerMain().Clear();
  matches.MakeCrossDish(run, *board);
  const DudodPiece* dish = board->LayerMain().GetPiece(1, 0);
  ASSERT_NE(dish, nullptr);
  EXPECT_EQ(dish->TypeId(), "SpecialRainBow");
  EXPECT_EQ(dish->CompondDishType(), Infos::DishTypes::Cross);
}

// The ability replaces the Apple type with the primary stone key. The dish still goes to the
// middle cell with its sound, but is left out of the dish count.
TEST_F(MatchPopTest, DishFoodToStoneMakesAStoneDish) {
  ability->Defend_DishFoodToStone = true;
  SetRows(*board, {"AAAA"});
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  matches.PopOneStep(*board);
  const DudodPiece* dish = board->LayerMain().GetPiece(1, 0);
  ASSERT_NE(dish, nullptr);
  EXPECT_EQ(dish->TypeId(), Infos::GameConfigInfo::Default()->PrimaryStoneKey());
  EXPECT_EQ(board->StatsRound.CrossDishMade, 0) << "a stone is no food";
  EXPECT_EQ(log->Count("PlaySound(Game_DishMake2)"), 1u);
}

// Only (2,1), the last cell of the Bean run, lies on the area, yet the hook must get all three
// cells from left to right. The Apple run above touches no area cell and opens none.
TEST_F(MatchPopTest, ARunOnTheAttackAreaOpensEveryCellOfIt) {
  std::vector<Int2> opened;
  board->CreateAttackAreaHook = [&opened](std::int32_t u, std::int32_t v) {
    opened.push_back({u, v});
    return true;
  };
  SetRows(*board, {"AAA", "BBB"});
  PiecePtr area = board->CreatePiece(Infos::GameConfigInfo::Default()->AttackAreaPiece);
  ASSERT_NE(area, nullptr);
  board->LayerArea().SetPiece(2, 1, area, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  PieceMatchCollection matches;
  matches.Calculate(board->LayerMain());
  matches.PopOneStep(*board);
  EXPECT_TRUE(opened.empty()) << "the first run is off the area";
  matches.PopOneStep(*board);
  EXPECT_EQ(opened, (std::vector<Int2>{{0, 1}, {1, 1}, {2, 1}}));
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
  // Every piece lies in a row run and in a column run, yet each pass draws it only once: 64 for
  // the first fill and 10 * 64 for the passes, 704 in all.
  EXPECT_TRUE(DrawnExactly(DrawsOfRandomPieces(64 + 10 * 64)));
  EXPECT_TRUE(board->LayerMain().CalculateMatches()->HasPop());
}

// The board is seeded again before the second fill; otherwise its draws would carry on from where
// the first fill stopped. The check in between shows that this fill, unlike the one with a single
// kind, ends without runs.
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
