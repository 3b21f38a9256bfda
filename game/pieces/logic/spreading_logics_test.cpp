/*
 * Checks the per-step board behaviours by laying out small boards, sending pieces their step
 * events and comparing the result. What a behaviour did is read from three places: the keys left
 * on the board's layers, the operation strings recorded in ops->Calls, and the number of draws
 * taken from the seeded random. Draw counts are checked as strictly as cells, because one draw too
 * many or too few shifts all later random choices of a replay. Where a result is random, a second
 * generator with the same seed predicts it before the event is sent.
 */
#include "game/pieces/logic/spreading_logics.h"

#include <gtest/gtest.h>

#include "testing/board/areas_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace Vavovi::Game::PieceLogic;

// Adds to the board fixture what these behaviours need: their factories, a way to predict the
// board's random, and filters and passes for step events.
class SpreadingTest : public AreasTest {
protected:
  // The base sets up first, then the factories are registered, and both must be done before a test
  // places pieces whose behaviours it wants to find. One test below calls TearDown and SetUp by
  // hand, so this can run more than once within a test.
  void SetUp() override {
    AreasTest::SetUp();
    RegisterSpreadingLogics();
  }
  // The board random's twin, advanced as far as the board's.
  Vessa::Helpers::SeededRandom Twin() {
    // The twin starts from the board's seed and skips one NextInt per draw already taken, so its
    // next value is the board's next value. It has to be made before the event under test, and
    // drawing from it leaves the board's own random and Draws() alone.
    Vessa::Helpers::SeededRandom twin(kSeed);
    for (std::int32_t i = Draws(); i > 0; --i) twin.NextInt();
    return twin;
  }
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind with start position 0 can match only at the beginning, so this is a starts-with test.
    // Order is kept, which lets callers check the sequence of operations.
    for (const auto& c : ops->Calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // One per-step pass as the board sends it: Main, Down, Up, each from a
  // snapshot in column order.
  void NewStep() {
    // Pieces come from a snapshot, so one that an earlier handler removed is still visited; the
    // IsInBoard check keeps it from acting. Main before Down matters too: plants on Main clear
    // IncreasedRound before the waters on Down look at them.
    board->DoMainDownUpLayerAction([&](DudodPiece& p) {
      if (p.IsInBoard()) p.Send_OnNewStep(*board);
    });
  }
  void PieceAction() {
    board->DoMainDownUpLayerAction([&](DudodPiece& p) {
      if (p.IsInBoard()) p.Send_OnPieceAction(*board);
    });
  }
};

// A goal whose target kind is the one type id in Key. Tests keep their own pointer to it and can
// change Key after handing it to the board.
class TargetGoal final : public ILevelGoal {
public:
  std::string Key;
  bool IsTargetPiece(const DudodPiece& piece) const override { return piece.TypeId() == Key; }
  bool IsTargetPieceType(std::string_view typeId, bool) const override { return typeId == Key; }
  std::int32_t RestTargetCount() const override { return 1; }
};

TEST_F(SpreadingTest, OneNeighbourClonePicksAmongThePassingCellsWithOneDraw) {
  // Above is a rock (not a food), below already a vine: right and left pass.
  Layout(R"(
    . . . . . . . .
    . . . . . . . .
    . . . R . . . .
    . . . Vine . . . .
    . . . Vine . . . .
  )");
  auto twin = Twin();
  // The draw is an index into the passing cells, right before left: 0 means (4,3) and 1 means
  // (2,3). It runs over the two passing cells, not over all four neighbours.
  const std::int32_t pick = twin.Range(0, 2);
  At(3, 3)->Send_OnPieceAction(*board);
  EXPECT_EQ(Draws(), 1);
  const Int2 cell = pick == 0 ? Int2{4, 3} : Int2{2, 3};
  const Int2 other = pick == 0 ? Int2{2, 3} : Int2{4, 3};
  EXPECT_EQ(KeyAt(board->LayerMain(), cell.x, cell.y), "Vine");
  EXPECT_EQ(KeyAt(board->LayerMain(), other.x, other.y), ".");
  // The whole string is compared, so it also pins that the clone starts from the cloner's cell
  // (3,3) and that only one clone was made.
  EXPECT_EQ(Calls("FakeMove"), (std::vector<std::string>{"FakeMove(Vine@" + std::to_string(cell.x) + ",3 from 3,3,0.5)"}));
}

TEST_F(SpreadingTest, OneNeighbourCloneWithoutAPassingCellDrawsNothing) {
  Layout(R"(
    . R .
    R Vine R
    . Vine .
  )");
  At(1, 1)->Send_OnPieceAction(*board);
  // Three rocks and a vine leave no candidate, and the random must then stay untouched. A draw
  // over an empty list would change no cell here but would shift everything drawn later.
  EXPECT_EQ(Draws(), 0);
  EXPECT_TRUE(ops->Calls.empty());
}

TEST_F(SpreadingTest, CellTests) {
  struct Case {
    const char* name;
    const char* layout;  // the cloner at (1, 1)
    // Given as column, then row: {1, 0} is the cell right above the cloner and {-1, 1} lies just
    // past the left edge.
    Int2 cell;
    bool std, food;
  };
  const Case cases[] = {
      {"empty cell", ". . .\n. VineAll .\n. . .", {1, 0}, true, true},
      {"a food in the cell", ". A .\n. VineAll .\n. . .", {1, 0}, true, true},
      {"a rock in the cell", ". R .\n. VineAll .\n. . .", {1, 0}, false, false},
      {"the target kind already there", ". VineAll .\n. VineAll .\n. . .", {1, 0}, false, false},
      {"off the board", ". . .\n. VineAll .\n. . .", {-1, 1}, false, false},
      {"a dish piece is no food", ". SpecialDish .\n. VineAll .\n. . .", {1, 0}, false, false},
      {"attack area refused for a defend-area cloner", ". W .\n. VineDefend .\n. . .", {1, 0}, false, false},
      {"defend area accepted for a defend-area cloner", ". . .\n. VineDefend .\n. . .", {1, 0}, true, true},
      {"with a source, only over the source kind", ". . .\n. OnGrass .\n. . .", {1, 0}, false, false},
      {"with a source over grass", ". G .\n. OnGrass .\n. . .", {1, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows run on the same board, so pieces of the previous layout are removed first; a
    // leftover source or area could change the next answer.
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    board->LayerArea().Clear();
    Layout(c.layout);
    const DudodPiece& me = *At(1, 1);
    EXPECT_EQ(PieceLogic_Clone::CanClone_Std(*board, me, c.cell.x, c.cell.y), c.std);
    EXPECT_EQ(PieceLogic_Clone::CanClone_Food(*board, me, c.cell.x, c.cell.y), c.food);
  }
}

TEST_F(SpreadingTest, FoodCloneTestAcceptsPlainFoodWhatTheStandardTestRefuses) {
  // With a source the standard test refuses a cell without it; the food
  // test takes a plain food first.
  Layout(R"(
    . A .
    . OnGrass .
  )");
  // The cell holds an apple but no grass, so the two tests disagree on the same cell; a cloner's
  // result therefore depends on which of them its mode uses.
  EXPECT_FALSE(PieceLogic_Clone::CanClone_Std(*board, *At(1, 1), 1, 0));
  EXPECT_TRUE(PieceLogic_Clone::CanClone_Food(*board, *At(1, 1), 1, 0));
}

TEST_F(SpreadingTest, ACloneWithoutATargetCopiesItsOwnKindOnlyOverPlainFood) {
  // The standard test needs a target, so only the food cell passes, and
  // the clone made there is of the cloner's own kind.
  Layout(R"(
    . A .
    . VineSelf .
    . . .
  )");
  At(1, 1)->Send_OnPieceAction(*board);
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 0), "VineSelf");
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), ".");
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 2), ".");
  EXPECT_EQ(ops->Count("FakeMove"), 1u);
}

TEST_F(SpreadingTest, FloodFillsTheConnectedRegionDepthFirstInOneAction) {
  Layout(R"(
    Flood4 . . . . R R R
    . . . . . R R R
    . R R R R R R R
    R R R R R R R R
    R R R R R R R R
    R R R R R R R R
    R R R R R R R R
    R R R R R R R R
  )");
  At(0, 0)->Send_OnPieceAction(*board);
  // Neighbours are tried up, right, down, left, and each clone acts before its maker goes on to
  // the next neighbour. So the row runs right to (4,0), drops to (4,1), comes back left to (0,1)
  // and ends at (0,2). Breadth first would have filled (0,1) second.
  const std::vector<std::string> order = {"1,0", "2,0", "3,0", "4,0", "4,1", "3,1", "2,1", "1,1", "0,1", "0,2"};
  std::vector<std::string> expected;
  for (const auto& c : order) expected.push_back("FakeMove(Flood4@" + c + " from ");
  const auto moves = Calls("FakeMove");
  // The loop below indexes expected by the number of moves, so a different count has to end the
  // test here.
  ASSERT_EQ(moves.size(), expected.size());
  // Only the text up to "from " is compared: the kind, the target cell and the order are checked,
  // the origin cell is not.
  for (std::size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(moves[i].rfind(expected[i], 0), 0u) << moves[i];
  EXPECT_EQ(Draws(), 0);
}

TEST_F(SpreadingTest, EightNeighbourFloodReachesDiagonalCells) {
  Layout(R"(
    Flood8 R . R
    R . R R
    R R R R
  )");
  At(0, 0)->Send_OnPieceAction(*board);
  // (1,1) from the cloner's diagonal, then (2,0) from the clone's diagonal.
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 1), "Flood8");
  // (2,0) does not touch the first cloner at (0,0), so it can be filled only by the clone at (1,1)
  // acting in turn.
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 0), "Flood8");
}

TEST_F(SpreadingTest, CloneSourceGivesWayByDestroyOrPopAndATargetStopsIt) {
  Layout(R"(
    . G . .
    G OnGrass . OnGrassPop
    . . . G
  )");
  auto goal = std::make_shared<TargetGoal>();
  board->LevelGoal = goal;
  At(1, 1)->Send_OnPieceAction(*board);
  // Above and left stood on grass: the grass is destroyed, not popped.
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 0), "OnGrass");
  EXPECT_EQ(KeyAt(board->LayerMain(), 0, 1), "OnGrass");
  // The right neighbour is empty but has no grass under it, so a cloner with a source passes it
  // over.
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), ".");
  EXPECT_EQ(KeyAt(board->LayerDown(), 1, 0), ".");
  EXPECT_EQ(ops->Count("PopPiece"), 0u);
  // The clone pop kind is popped through the board's pop.
  At(3, 1)->Send_OnPieceAction(*board);
  // The grass at (3,2) is the only source next to this cloner. Unlike the destroyed grass above,
  // its removal must show up as a PopPiece operation.
  EXPECT_EQ(KeyAt(board->LayerMain(), 3, 2), "OnGrassPop");
  EXPECT_EQ(Calls("PopPiece"), (std::vector<std::string>{"PopPiece(Grass@3,2,1,0)"}));
  // A level target on the source's layer stops the clone.
  board->LayerMain().Clear();
  board->LayerDown().Clear();
  Layout("OnGrassPop G");
  // The board holds the same goal object, so changing Key here makes grass a target at once. The
  // refusal must leave both layers as they were: no clone on Main and the grass still on Down.
  goal->Key = "Grass";
  At(0, 0)->Send_OnPieceAction(*board);
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 0), ".");
  EXPECT_EQ(KeyAt(board->LayerDown(), 1, 0), "Grass");
}

TEST_F(SpreadingTest, RandomCloneWaitsAroundStepsAndSkipsTheExcludedColumnAndRow) {
  Layout(R"(
    A A A A A A A A
    A A A A A A A A
    A A A CloneBoss A A A A
  )");
  PiecePtr boss = At(3, 2);
  auto* clone = boss->GetLogic<PieceLogic_Clone>();
  ASSERT_NE(clone, nullptr);
  // The first two actions only raise nowRanPieceAround to 2. The third clones and sets it back to
  // 0, which starts the wait again.
  boss->Send_OnPieceAction(*board);
  boss->Send_OnPieceAction(*board);
  EXPECT_EQ(clone->nowRanPieceAround, 2);
  EXPECT_EQ(Draws(), 0);
  // The third action clones: column 2 (U - 1) and row 2 are excluded, and
  // empty cells are drawn again, two draws per try, column first.
  auto twin = Twin();
  // Repeats the behaviour's own search on the twin. The layout fills rows 0 to 2 only, so cv > 2
  // stands for an empty cell, and a hit needs a row of 0 or 1 and a column other than 2.
  std::int32_t tries = 0, cu = 0, cv = 0;
  do {
    cu = twin.Range(0, 8);
    cv = twin.Range(0, 8);
    ++tries;
  } while (cu == 2 || cv == 2 || cv > 2);
  boss->Send_OnPieceAction(*board);
  // Rejected pairs count as well: a hit on the third try means six draws.
  EXPECT_EQ(Draws(), 2 * tries);
  EXPECT_EQ(KeyAt(board->LayerMain(), cu, cv), "Rock1");
  EXPECT_EQ(clone->nowRanPieceAround, 0);
  EXPECT_EQ(ops->Count("BossTianGouSkill"), 1u);
}

TEST_F(SpreadingTest, RandomCloneWithNoPieceOutsideTheExcludedLinesDrawsNothingAndEnds) {
  // Only column 2 and row 2 hold pieces.
  Layout(R"(
    . . A . . . . .
    . . A . . . . .
    A A A CloneBoss A A A A
  )");
  auto* clone = At(3, 2)->GetLogic<PieceLogic_Clone>();
  // Presets the counter so that the next action is the one that clones, without two waiting
  // actions first.
  clone->nowRanPieceAround = 2;
  At(3, 2)->Send_OnPieceAction(*board);
  // Drawing again until a cell fits would never end on this board, so the lack of a candidate has
  // to be noticed before the first draw. The counter still returns to 0, so the turn counts as
  // used.
  EXPECT_EQ(Draws(), 0);
  EXPECT_EQ(clone->nowRanPieceAround, 0);
}

TEST_F(SpreadingTest, ClonesThatCloneEachOtherStopAfterAChainsLastClone) {
  Layout("PingFood");
  At(0, 0)->Send_OnPieceAction(*board);
  // The pair replace each other without end; the chain is cut and the
  // board holds nothing else.
  for (std::int32_t u = 0; u < 8; ++u)
    for (std::int32_t v = 0; v < 8; ++v) {
      const auto key = KeyAt(board->LayerMain(), u, v);
      EXPECT_TRUE(key == "PingFood" || key == "PongFood" || key == ".") << u << "," << v;
    }
  // Each neighbour of the first cloner starts a chain of its own.
  EXPECT_LE(ops->Count("FakeMove"), static_cast<std::size_t>(4 * PieceLogic_Clone::MaxClonesPerChain));
}

// The chain's counters are the board's: a chain under way on another
// board, even one that has made its 256 clones, neither stops nor counts
// this board's.
TEST_F(SpreadingTest, TwoBoardsNeverShareTheirCloneChains) {
  Layout(R"(
    Flood4 . . . . R R R
    . . . . . R R R
    . R R R R R R R
    R R R R R R R R
    R R R R R R R R
    R R R R R R R R
    R R R R R R R R
    R R R R R R R R
  )");
  DudodBoard other(view);
  // The fields are Depth, Clones and Refused. The other board is left in the middle of a chain
  // that has used up its clones, the state most likely to stop this board if the counters were
  // shared.
  other.CloneChain = {1, PieceLogic_Clone::MaxClonesPerChain, true};
  At(0, 0)->Send_OnPieceAction(*board);
  EXPECT_EQ(Calls("FakeMove").size(), 10u) << "every clone of this board's chain is made";
  EXPECT_EQ(board->CloneChain.Depth, 0);
  // Depth is back at 0 once the flood has unwound, while Clones keeps the finished chain's total,
  // one for each of the ten open cells.
  EXPECT_EQ(board->CloneChain.Clones, 10);
  EXPECT_EQ(other.CloneChain.Depth, 1);
  EXPECT_EQ(other.CloneChain.Clones, PieceLogic_Clone::MaxClonesPerChain);

  // And this board's own chain, once it has made its 256, refuses the next
  // clone.
  board->LayerMain().Clear();
  ops->Calls.clear();
  Layout("Flood4");
  // With Depth at 1 the action counts as part of a chain already under way, so its first clone
  // would be number 257.
  board->CloneChain = {1, PieceLogic_Clone::MaxClonesPerChain, false};
  At(0, 0)->Send_OnPieceAction(*board);
  EXPECT_EQ(Calls("FakeMove").size(), 0u);
  EXPECT_TRUE(board->CloneChain.Refused);
}

// A CloneAutoNum of more than 64 clones 64 times and logs one error line.
TEST_F(SpreadingTest, ARandomCloneCountOfMoreThanSixtyFourMakesSixtyFourClones) {
  // What one run leaves behind, kept so that the run at the limit and the run one above it can be
  // compared.
  struct Played {
    std::int32_t draws;
    std::string board;
    std::size_t errors;
  };
  std::vector<Played> played;
  for (const std::int32_t count : {PieceLogic_Clone::MaxCloneAutoNum, PieceLogic_Clone::MaxCloneAutoNum + 1}) {
    SCOPED_TRACE(count);
    // Each run starts again from a new fixture, so both use the same seed from its beginning;
    // otherwise their draws and boards could not be compared.
    TearDown();
    SetUp();
    std::string rows;
    for (int v = 0; v < 8; ++v) rows += v == 2 ? "A A A CloneBoss A A A A\n" : "A A A A A A A A\n";
    Layout(rows);
    const auto info = Infos::PieceInfoManager::Global().GetInfo("CloneBoss", true);
    ASSERT_NE(info, nullptr);
    // The info comes from the global manager and not from this board, so the changed count is put
    // back after the run.
    const std::int32_t saved = info->CloneAutoNum;
    info->CloneAutoNum = count;
    auto* clone = At(3, 2)->GetLogic<PieceLogic_Clone>();
    ASSERT_NE(clone, nullptr);
    clone->nowRanPieceAround = 2;
    // Errors are counted before and after the action, so only lines logged by the action itself
    // enter the result.
    std::size_t before = 0;
    if (device)
      for (const auto& e : device->Logs()) before += e.Type == Vessa::LogMessageType::Error ? 1 : 0;
    At(3, 2)->Send_OnPieceAction(*board);
    std::size_t after = 0;
    if (device)
      for (const auto& e : device->Logs()) after += e.Type == Vessa::LogMessageType::Error ? 1 : 0;
    info->CloneAutoNum = saved;
    std::string text;
    for (std::int32_t v = 0; v < 8; ++v)
      for (std::int32_t u = 0; u < 8; ++u) text += KeyAt(board->LayerMain(), u, v) + " ";
    played.push_back({Draws(), text, after - before});
  }
  ASSERT_EQ(played.size(), 2u);
  EXPECT_GT(played[0].draws, 0);
  // A count of 65 must play exactly like 64, with the same draws and the same cells. The one
  // difference is a single error line.
  EXPECT_EQ(played[1].draws, played[0].draws);
  EXPECT_EQ(played[1].board, played[0].board);
  EXPECT_EQ(played[0].errors, 0u);
  EXPECT_EQ(played[1].errors, 1u);
}

TEST_F(SpreadingTest, SpawnPointFillsAnEmptyUnblockedCell) {
  PiecePtr spawner = Put("Spawner", 2, 2);
  spawner->Send_OnPieceAction(*board);
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 2), "Apple");  // library A holds Apple only
  EXPECT_EQ(view->Log->Count("ScaleEnterEffect"), 1u);
  // Taken after the first fill as a baseline. The exact number is left open; what matters is that
  // the refused attempts below add nothing to it.
  const std::int32_t drawn = Draws();
  EXPECT_GT(drawn, 0);
  // Occupied, or blocked by a Down piece: nothing, no draws.
  spawner->Send_OnPieceAction(*board);
  PiecePtr other = Put("Spawner", 3, 2);
  Put("Tile", 3, 2);
  other->Send_OnPieceAction(*board);
  EXPECT_EQ(Draws(), drawn);
  EXPECT_EQ(KeyAt(board->LayerMain(), 3, 2), ".");
}

TEST_F(SpreadingTest, DelivererFillsItsEmptyNeighboursInEightNeighbourOrder) {
  Layout(R"(
    R . R
    . Deliverer R
    R . R
  )");
  Put("Tile", 1, 2);  // blocks the cell below
  At(1, 1)->Send_OnPieceAction(*board);
  const auto moves = Calls("FakeMove");
  ASSERT_EQ(moves.size(), 2u);
  // Cutting at '@' drops the kind of the delivered piece and keeps the target, the origin and the
  // time. The cell above comes before the one on the left.
  EXPECT_EQ(moves[0].substr(moves[0].find('@')), "@1,0 from 1,1,0.2)");
  EXPECT_EQ(moves[1].substr(moves[1].find('@')), "@0,1 from 1,1,0.2)");
}

TEST_F(SpreadingTest, SwapperTradesWithOneDrawAndNeverWithAnotherSwapper) {
  Layout(R"(
    . K .
    Y Y A
    . L .
  )");
  // (1,1): above blocks, below is locked, left swaps itself: only right.
  At(1, 1)->Send_OnPieceAction(*board);
  // One draw is taken even though only one neighbour qualifies; skipping it for a single candidate
  // would change replays.
  EXPECT_EQ(Draws(), 1);
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), "Swapper");
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 1), "Apple");
  // Every neighbour blocked or locked: nothing, and no draw.
  board->LayerMain().Clear();
  board->LayerUp().Clear();
  Layout(R"(
    K K K
    K Y K
    K L K
  )");
  At(1, 1)->Send_OnPieceAction(*board);
  // Draws() counts from the start of the test, so 1 means that this second action drew nothing.
  EXPECT_EQ(Draws(), 1);
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 1), "Swapper");
}

TEST_F(SpreadingTest, SwapperIntoAnEmptyCellLeavesItsOldCellEmpty) {
  Layout(R"(
    K . K
    K Y K
    K K K
  )");
  At(1, 1)->Send_OnPieceAction(*board);
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 0), "Swapper");
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 1), ".");
}

TEST_F(SpreadingTest, SeedlingOnWaterIsCollectedAndTheWaterPops) {
  // The water goes in first because placing the seedling already runs its check through the
  // position update; no action is sent here.
  Put("DownWater", 2, 3);
  PiecePtr seedling = Put("SpecialSeedling", 2, 3);
  // The order is part of the check: the seedling is collected before its water pops.
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"CollectPiece(SpecialSeedling@2,3)", "PopPiece(DownWater@2,3,1,1)"}));
  EXPECT_TRUE(seedling->Popped);
  EXPECT_EQ(KeyAt(board->LayerDown(), 2, 3), ".");
  // Without water nothing happens, on a move or an action.
  ops->Calls.clear();
  PiecePtr dry = Put("SpecialSeedling", 4, 4);
  dry->Send_OnPieceAction(*board);
  EXPECT_TRUE(ops->Calls.empty());
}

TEST_F(SpreadingTest, WaterShakesThenGrowsItsPlantsEverySecondStep) {
  Put("DownWater", 1, 1);
  Put("Sprout1", 2, 1);
  NewStep();
  EXPECT_EQ(Calls("StartShakeEffect"), (std::vector<std::string>{"StartShakeEffect(DownWater@1,1,0.01,5,0.09)"}));
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), "Sprout1");
  // Water works in pairs of steps. The first only shakes and makes it ready, the second stops the
  // shaking and grows the plants, and the third starts a new pair.
  NewStep();
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), "Sprout2");
  EXPECT_EQ(ops->Count("StopShakeEffect"), 1u);
  NewStep();
  EXPECT_EQ(ops->Count("StartShakeEffect"), 2u);
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), "Sprout2");
}

TEST_F(SpreadingTest, TwoWatersReadyInTheSameStepGrowAPlantOnce) {
  Put("DownWater", 1, 1);
  Put("DownWater", 3, 1);
  Put("Sprout1", 2, 1);
  NewStep();
  NewStep();
  // Both waters touch (2,1) and are ready in this step. The first raises the plant to Sprout2, and
  // the second must not take it on to Sprout3.
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), "Sprout2");
  NewStep();
  NewStep();
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), "Sprout3");
  // The top level has nothing higher: it stays.
  NewStep();
  NewStep();
  EXPECT_EQ(KeyAt(board->LayerMain(), 2, 1), "Sprout3");
}

TEST_F(SpreadingTest, StepLifeCountsDownAndLeavesTurnsOrBlasts) {
  struct Case {
    const char* key;
    bool dish;
    const char* after;  // the cell's key after the third hand-over
    std::size_t pops, dishes;
  };
  // The three ways a life can end: a plain piece pops, one with a next kind turns into it, and one
  // carrying a dish queues the dish and is still in its cell right after the hand-over.
  const Case cases[] = {
      {"Candle", false, ".", 1, 0},
      {"Bud2", false, "Bud1", 0, 0},
      {"Candle", true, "Candle", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.dish ? " with a dish" : ""));
    board->LayerMain().Clear();
    ops->Calls.clear();
    view->Log->Clear();
    PiecePtr piece = Put(c.key, 2, 2);
    if (c.dish) piece->MakeCompondDish_Cross();
    auto* life = piece->GetLogic<PieceLogic_StepLife>();
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->Life(), 3);
    piece->Send_OnNextStep(*board);
    EXPECT_EQ(life->Life(), 2);
    EXPECT_FALSE(piece->IsSmall());
    piece->Send_OnNextStep(*board);
    // With a life of 3, two hand-overs leave 1, and the piece shows as small for its last step.
    EXPECT_TRUE(piece->IsSmall());
    piece->Send_OnNextStep(*board);
    EXPECT_EQ(KeyAt(board->LayerMain(), 2, 2), c.after);
    EXPECT_EQ(view->Log->Count("DoPop"), c.pops);
    EXPECT_EQ(ops->Count("QueueDish"), c.dishes);
  }
  // ops->Calls is cleared at the start of each case, so this is the last case's record alone: the
  // dish is queued and nothing else is recorded.
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"QueueDish(Candle,2,2,4,0,1)"}));
}

TEST_F(SpreadingTest, SetStepLifeAddsTheBehaviourAndIgnoresValuesBelowOne) {
  PiecePtr apple = Put("Apple", 0, 0);
  apple->SetStepLife(0);
  auto* life = apple->GetLogic<PieceLogic_StepLife>();
  ASSERT_NE(life, nullptr);
  // A value of 0 still attaches the behaviour but leaves the count at 0. The later call with 1
  // sets the life, and one hand-over uses it up and empties the cell.
  EXPECT_EQ(life->Life(), 0);
  apple->SetStepLife(1);
  EXPECT_EQ(life->Life(), 1);
  apple->Send_OnNextStep(*board);
  EXPECT_EQ(KeyAt(board->LayerMain(), 0, 0), ".");
}

// Each kind gets a cell of its own; the seedling in particular stands beside the water and not on
// it, so it is not collected.
TEST_F(SpreadingTest, SpreadingKindsAttachTheirBehaviours) {
  EXPECT_NE(Put("Vine", 0, 0)->GetLogic<PieceLogic_Clone>(), nullptr);
  EXPECT_NE(Put("Spawner", 1, 0)->GetLogic<PieceLogic_Spawn>(), nullptr);
  EXPECT_NE(Put("Deliverer", 2, 0)->GetLogic<PieceLogic_Deliver>(), nullptr);
  EXPECT_NE(Put("Swapper", 3, 0)->GetLogic<PieceLogic_Swap>(), nullptr);
  EXPECT_NE(Put("Sprout1", 4, 0)->GetLogic<PieceLogic_Plant>(), nullptr);
  EXPECT_NE(Put("DownWater", 5, 0)->GetLogic<PieceLogic_Water>(), nullptr);
  EXPECT_NE(Put("SpecialSeedling", 6, 0)->GetLogic<PieceLogic_Seedling>(), nullptr);
  EXPECT_NE(Put("Candle", 7, 0)->GetLogic<PieceLogic_StepLife>(), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
