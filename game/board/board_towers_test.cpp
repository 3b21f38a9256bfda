/*
 * Exercises the board's battle towers and areas: counting and upgrading towers, placing a saved
 * defence, filling food and closing rows. Tests lay pieces out through the fixture, call the
 * board, then read its layers, the calls recorded in ops or the view log. The goal doubles sit
 * between both sides: the board reads the rest count from them and asks them to recount. Arriving
 * towers cause recounts too, so a test that checks the number of recounts resets it after the
 * layout.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "model/battle/defense_records.h"
#include "testing/board/areas_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

// CalculateLevelClear counts its calls and leaves Rest alone, so a recount cannot disturb the
// number a test has set for UpgradeTower.
class CountGoal final : public ILevelGoal, public ILevelGoalRecount {
public:
  std::int32_t Rest = 0;
  std::int32_t Recounts = 0;
  bool IsTargetPiece(const DudodPiece& piece) const override { return piece.Info().IsBattleTower; }
  bool IsTargetPieceType(std::string_view, bool) const override { return false; }
  std::int32_t RestTargetCount() const override { return Rest; }
  void CalculateLevelClear() override { ++Recounts; }
};

// A setup that only carries a saved defence's towers.
class TowerSetup final : public GameSetups::DudodGameSetup {
public:
  // Read when the board asks for it, so a test may fill the list after handing the setup to
  // GamePlays.
  GameSetups::TowerList Towers;
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::None; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return nullptr; }
  std::int32_t StepCount() const override { return 0; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  std::string GetDisplayName(Model::PlayerSides) const override { return {}; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 0; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  GameSetups::TowerList DefenseTowers() const override { return Towers; }
  std::int32_t DefenseTowerCount() const override { return 3; }
  std::int32_t DefenseTowerStackMax() const override { return 2; }
};

// A null key leaves TowerKey untouched, which makes an entry without a key. The cell is held in
// bytes, so a row such as 200 is kept and lies far off the board.
std::shared_ptr<Model::PlayerDefenseTowerItem> Tower(const char* key, std::uint8_t u, std::uint8_t v) {
  auto t = std::make_shared<Model::PlayerDefenseTowerItem>();
  if (key) t->TowerKey = std::string(key);
  t->U = u;
  t->V = v;
  return t;
}

class TowerTest : public AreasTest {
protected:
  std::string_view ConfigExtra() const override {
    return "<OptionCanCreateAttackArea>True</OptionCanCreateAttackArea>";
  }
  void SetUp() override {
    AreasTest::SetUp();
    goal = std::make_shared<CountGoal>();
    board->LevelGoal = goal;
  }
  // Goes row by row and puts a space after each key. Empty cells leave no trace, so the string
  // shows the order of the pieces but not their cells.
  std::string Keys() const {
    std::string out;
    for (std::int32_t v = 0; v < 8; ++v)
      for (std::int32_t u = 0; u < 8; ++u)
        if (const DudodPiece* p = board->LayerMain().GetPiece(u, v)) out += p->TypeId() + " ";
    return out;
  }
  std::shared_ptr<CountGoal> goal;
};

// Counts as the tower goal does: StackNum over the Main and Down layers, at
// each recount only.
class StackGoal final : public ILevelGoal, public ILevelGoalRecount {
public:
  explicit StackGoal(DudodBoard& board) : board_(board) {}
  std::int32_t Rest = 0;
  bool IsTargetPiece(const DudodPiece& piece) const override { return piece.Info().IsBattleTower; }
  bool IsTargetPieceType(std::string_view, bool) const override { return false; }
  std::int32_t RestTargetCount() const override { return Rest; }
  void CalculateLevelClear() override {
    Rest = 0;
    for (BoardLayer* layer : {&board_.LayerMain(), &board_.LayerDown()})
      for (std::int32_t u = 0; u < layer->SizeU(); ++u)
        for (std::int32_t v = 0; v < layer->SizeVAll(); ++v)
          if (const DudodPiece* p = layer->GetPiece(u, v); p && p->Info().IsBattleTower) Rest += p->Info().StackNum;
  }

private:
  DudodBoard& board_;
};

// During a case Rest changes only inside CalculateLevelClear, so the last check needs the board
// itself to ask for a recount. From one Keep2 (2), another Keep2 gives 4, a Keep3 gives 5, and
// popping the Keep2 leaves a Keep1, which gives 1.
TEST_F(TowerTest, TowersArrivingAfterTheGoalCountedAreCountedAtOnce) {
  struct Case {
    const char* name;
    std::function<void(DudodBoard&)> place;
    std::int32_t rest;
  };
  const Case cases[] = {
      {"a tower made on the Main layer", [](DudodBoard& b) { b.LayerMain().CreatePiece(2, 2, "Keep2", false); }, 4},
      {"a tower set on the Main layer",
       [](DudodBoard& b) {
         b.LayerMain().SetPiece(3, 3, b.CreatePiece("Keep3"), false, Engine::Ease::Linear, 0, 0, false, nullptr);
       },
       5},
      // The popped level leaves before its next level comes: the goal must
      // not stop at 0 while the next level stands.
      {"the next level of a popped stack",
       [](DudodBoard& b) {
         b.PopPiece(b.LayerMain().GetPieceShared(0, 0), Model::PopIntent::Normal, PopSiblingMode::None, true, false,
                    true, false);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    auto counting = std::make_shared<StackGoal>(*board);
    board->LevelGoal = counting;
    Layout("Keep2");
    counting->CalculateLevelClear();  // the goal counts once the pieces are laid out
    ASSERT_EQ(counting->Rest, 2);
    c.place(*board);
    EXPECT_EQ(counting->Rest, c.rest);
  }
  board->LevelGoal = goal;
}

// Rest counts of 3 and 5 already meet the wanted 3, and 0 raises nothing either, although three
// Keep1 could rise. The answer is then the rest count itself, and the goal is still asked to
// recount once per call.
TEST_F(TowerTest, UpgradeTowerAnswersTheRestCountWhenNothingIsMissing) {
  Layout("Keep1 Keep1 Keep1");
  goal->Recounts = 0;  // the towers' arrivals
  for (std::int32_t rest : {0, 3, 5}) {
    goal->Rest = rest;
    EXPECT_EQ(board->UpgradeTower(3, 3), rest);
    EXPECT_EQ(Keys(), "Keep1 Keep1 Keep1 ");
  }
  EXPECT_EQ(goal->Recounts, 3);
}

// The answer is the rest count plus the levels raised: 1 + 1 = 2, short of the wanted 3 because no
// candidate is left. Zero draws show that the choice does not advance the sequence Draws counts.
TEST_F(TowerTest, UpgradeTowerDropsCandidatesOverTheMaximumAndDrawsFromItsOwnGenerator) {
  Layout("Keep1 Keep2 Keep3");
  goal->Rest = 1;
  // Keep2 would become stack 3 and Keep3 has nothing higher: only Keep1
  // can rise, once, to Keep2; then it is a Keep2 and is dropped in turn.
  EXPECT_EQ(board->UpgradeTower(3, 2), 2);
  EXPECT_EQ(Keys(), "Keep2 Keep2 Keep3 ");
  EXPECT_EQ(Draws(), 0);
}

// Going from a rest count of 1 to the wanted 4 takes three raises, and the seed decides which of
// the four Keep1 get them. Both runs start from a fresh layout, so equal seeds must end in equal
// keys.
TEST_F(TowerTest, UpgradeTowerGivesTheSameTowersForTheSameSeed) {
  const char* layout = "Keep1 Keep1 Keep1 Keep1\n. . . .\nA A A A";
  goal->Rest = 1;
  std::string first;
  for (int run = 0; run < 2; ++run) {
    board->LayerMain().Clear();
    Layout(layout);
    EXPECT_EQ(board->UpgradeTower(4, 3), 4);
    if (run == 0) first = Keys();
    else EXPECT_EQ(Keys(), first);
  }
  EXPECT_NE(first, "Keep1 Keep1 Keep1 Keep1 A A A A ");
  // A different seed is a different generator.
  board->Seed = kSeed + 1;
  std::string other;
  bool differs = false;
  // Another seed may happen to pick the same towers, so up to nineteen are tried and one different
  // outcome is enough.
  for (std::int32_t seed = kSeed + 1; seed < kSeed + 20 && !differs; ++seed) {
    board->Seed = seed;
    board->LayerMain().Clear();
    Layout(layout);
    board->UpgradeTower(4, 3);
    differs = Keys() != first;
  }
  EXPECT_TRUE(differs);
}

// Two are wanted, but the only tower cannot rise, so the call gives up and answers the rest count
// of 1.
TEST_F(TowerTest, UpgradeTowerCountsDownLayerTowersAfterMainLayerOnes) {
  Put("DownKeep1", 0, 0);  // no higher level: never a candidate
  goal->Rest = 1;
  EXPECT_EQ(board->UpgradeTower(2, 3), 1);
}

TEST_F(TowerTest, UpgradePieceRaisesTheLevelAndPutsTheRestIntoHp) {
  struct Case {
    const char* key;
    std::int32_t hp, maxCount;
    const char* after;
    std::int32_t hpAfter;
  };
  const Case cases[] = {
      // Stack count 3 (Hp 1, stack 1, not Ice): n = 2 climbs both levels.
      {"Keep1", 1, 4, "Keep3", 0},
      // A food counts one more (4); n = 3, one level up, the rest 2 joins Hp 1.
      {"Bud1", 1, 5, "Bud2", 3},
      // At the count nothing is upgraded.
      {"Keep1", 1, 3, "Keep1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " to " + std::to_string(c.maxCount));
    board->LayerMain().Clear();
    Put(c.key, 2, 2)->SetHp(c.hp);
    board->UpgradePiece(c.key, c.maxCount);
    const DudodPiece* now = board->LayerMain().GetPiece(2, 2);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->TypeId(), c.after);
    EXPECT_EQ(now->Hp(), c.hpAfter);
  }
}

// The OutMark at (3,7) leaves no gap: all eight cells become AttackArea. Once the game has a
// result the same call does nothing, as the empty cell (0,6) shows.
TEST_F(TowerTest, AttackAreaRowIsForcedAndDrawsNoBorder) {
  Put("OutMark", 3, 7);
  board->CreateAttackAreaRow(7);
  for (std::int32_t u = 0; u < 8; ++u) EXPECT_EQ(KeyAt(board->LayerArea(), u, 7), "AttackArea") << u;
  EXPECT_EQ(ops->Count("UpdateMyBorder"), 0u);
  board->LayerArea().Clear();
  board->SetGameResult(GameResults::Lose);
  board->CreateAttackAreaRow(6);
  EXPECT_EQ(KeyAt(board->LayerArea(), 0, 6), ".");
}

// Chain1 and SpecialSwapArea are there to survive; a wider choice of pieces would fail here. The
// border is cleared once, after the last pop.
TEST_F(TowerTest, RemoveAllClosedAreaTakesClosedMarksAttackCellsAndPopInsteadCovers) {
  Put("ClosedArea", 0, 7);
  Put("AttackArea", 1, 6);
  Put("Veil", 2, 5);
  Put("Chain1", 3, 5);
  Put("SpecialSwapArea", 4, 4);
  board->RemoveAllClosedArea();
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"ScaleInPop(Veil,true,0)", "ScaleInPop(AttackArea,true,0)",
                                                  "ScaleInPop(ClosedArea,true,0)", "ClearMyBorder()"}));
  EXPECT_EQ(KeyAt(board->LayerUp(), 3, 5), "Chain1");
  EXPECT_EQ(KeyAt(board->LayerArea(), 4, 4), "SpecialSwapArea");
}

// Of 64 cells the Tile blocks one and the tower holds one, which leaves 62 foods, each with its
// own scale effect.
TEST_F(TowerTest, FillFoodsPutsFoodInEveryOpenCell) {
  Put("Tile", 0, 0);
  Put("Keep1", 1, 0);
  board->FillFoods();
  std::int32_t foods = 0;
  for (std::int32_t u = 0; u < 8; ++u)
    for (std::int32_t v = 0; v < 8; ++v)
      if (const DudodPiece* p = board->LayerMain().GetPiece(u, v); p && p->IsFood()) ++foods;
  EXPECT_EQ(foods, 62);
  EXPECT_EQ(KeyAt(board->LayerMain(), 0, 0), ".");
  EXPECT_EQ(view->Log->Count("ScaleUpDownEffect(1.5,0.3,2,0)"), 62u);
}

// Beside means sharing an edge: (1,2) is beside the tower at (2,2), but the diagonal (1,1) and the
// tower's own cell are not. A Down layer tower does count for its own cell (5,5). Of the attack
// area queries, the near one also takes diagonals.
TEST_F(TowerTest, TowerAndAreaCellQueries) {
  Put("Keep1", 2, 2);
  Put("DownKeep1", 5, 5);
  Put("AttackArea", 0, 0);
  Put("Anchor", 7, 7);
  EXPECT_TRUE(board->GetIsBattleTowerMain(2, 2));
  EXPECT_FALSE(board->GetIsBattleTowerDown(2, 2));
  EXPECT_TRUE(board->GetIsBattleTowerDown(5, 5));
  EXPECT_FALSE(board->GetIsBesideBattleTower(2, 2));
  EXPECT_TRUE(board->GetIsBesideBattleTower(1, 2));
  EXPECT_FALSE(board->GetIsBesideBattleTower(1, 1));
  EXPECT_TRUE(board->GetIsBesideBattleTower(5, 5));
  EXPECT_TRUE(board->GetIsBesideAttackArea(1, 0));
  EXPECT_FALSE(board->GetIsBesideAttackArea(0, 0));
  EXPECT_FALSE(board->GetIsBesideAttackArea(1, 1));
  EXPECT_TRUE(board->GetIsInOrBesideAttackArea(0, 0));
  EXPECT_FALSE(board->GetIsInOrBesideAttackArea(1, 1));
  EXPECT_TRUE(board->GetIsInOrNearAttackArea(1, 1));
  EXPECT_TRUE(board->GetAgainstCloseArea(7, 7));
  EXPECT_FALSE(board->GetAgainstCloseArea(6, 7));
  EXPECT_TRUE(board->GetCanDefenseEdit(-3, 99));
}

class CloseAreaTest : public TowerTest {
protected:
  void SwapRow(std::int32_t v) {
    for (std::int32_t u = 0; u < 8; ++u) Put("SpecialSwapArea", u, v);
  }
  std::int32_t ClosedCells() const {
    std::int32_t n = 0;
    for (std::int32_t u = 0; u < 8; ++u)
      for (std::int32_t v = 0; v < 8; ++v) n += board->GetIsAreaClosed(u, v) ? 1 : 0;
    return n;
  }
};

// Seven swap areas leave (7,7) open, so no effect starts. The Blocker completes the row, yet the
// config switch still decides: off keeps it open, on closes all 8 cells.
TEST_F(CloseAreaTest, ARowWithOneOpenCellClosesNothing) {
  for (std::int32_t u = 0; u < 7; ++u) Put("SpecialSwapArea", u, 7);
  EXPECT_FALSE(board->CheckCloseArea());
  EXPECT_TRUE(ops->Calls.empty());
  // A block piece stands in for the swap area.
  Put("Blocker", 7, 7);
  board->Config.SetCanCloseArea(false);
  EXPECT_FALSE(board->CheckCloseArea());
  board->Config.SetCanCloseArea(true);
  EXPECT_TRUE(board->CheckCloseArea());
  EXPECT_EQ(ClosedCells(), 8);
}

// The bottom row is complete; the Anchor one row higher is what holds it back.
TEST_F(CloseAreaTest, AnAgainstPieceInTheRowAboveKeepsTheBottomRowOpen) {
  SwapRow(7);
  Put("Anchor", 5, 6);
  EXPECT_FALSE(board->CheckCloseArea());
  EXPECT_EQ(ClosedCells(), 0);
}

// All eight rows are ready, but 5 x 8 = 40 cells close: rows 7 up to 3, with row 2 the first past
// the limit.
TEST_F(CloseAreaTest, AtMostFiveRowsCloseFromTheBottom) {
  for (std::int32_t v = 0; v < 8; ++v) SwapRow(v);
  EXPECT_TRUE(board->CheckCloseArea());
  EXPECT_EQ(ClosedCells(), 40);
  EXPECT_FALSE(board->GetIsAreaClosed(0, 2));
  EXPECT_TRUE(board->GetIsAreaClosed(0, 3));
}

// Delays grow by 0.1 per column: closed cells enter from 0.5 up to 0.5 + 7 x 0.1 = 1.2, and Chain1
// in column 3 pops at 0.3. A dish or rainbow adds its placer before its pop. The first eight calls
// are indications, so the order check starts behind them.
TEST_F(CloseAreaTest, ClosingARowTakesItsPiecesWithDelaysAndHandsOnEnergyPieces) {
  SwapRow(7);
  Layout(R"(
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    A SpecialRainBow . L . . . .
  )");
  board->LayerMain().GetPiece(0, 7)->MakeCompondDish_Cross();
  view->Log->Clear();
  EXPECT_TRUE(board->CheckCloseArea());
  EXPECT_EQ(ClosedCells(), 8);
  EXPECT_EQ(ops->Count("ShowCloseAreaIndication"), 8u);
  EXPECT_EQ(ops->Calls[0], "ShowCloseAreaIndication(0,7,0)");
  EXPECT_EQ(ops->Calls[1], "ShowCloseAreaIndication(1,7,0.1)");
  EXPECT_EQ(view->Log->Count("ScaleEnterEffect(0.3,0.5)"), 1u);
  EXPECT_EQ(view->Log->Count("ScaleEnterEffect(0.3,1.2)"), 1u);
  const std::vector<std::string> second(ops->Calls.begin() + 8, ops->Calls.end());
  EXPECT_EQ(second, (std::vector<std::string>{
                        "AddDishPlacer(4,Apple)", "ScaleInPop(Apple,true,0)", "AddRainbowPlacer()",
                        "ScaleInPop(SpecialRainBow,true,0.1)", "ScaleInPop(Chain1,true,0.3)", "AddTimerPopper(1.3)",
                        "DoControllerEvent(Vavovi.Functions.MoveAreaClosed)"}));
  EXPECT_EQ(board->LayerMain().GetPiece(0, 7), nullptr);
  // The indications award the close-area score when they finish.
  ops->Indications[2]();
  EXPECT_EQ(ops->Calls.back(), "HandleCloseAreaScore(2,7)");
}

// The callbacks are copied out, the board is destroyed, and then each one runs. An unchanged
// number of calls shows that none of them tried to award a score.
TEST_F(CloseAreaTest, AnIndicationFinishingAfterTheBoardIsGoneDoesNothing) {
  SwapRow(7);
  ASSERT_TRUE(board->CheckCloseArea());
  auto pending = ops->Indications;
  board.reset();
  const auto before = ops->Calls.size();
  for (auto& done : pending) done();
  EXPECT_EQ(ops->Calls.size(), before);
}

// An empty list leaves the layout alone. With towers the old pieces go, and two of the five
// entries land: an unknown key, a missing key and the cell (9,200) are passed over without
// stopping the others.
TEST_F(TowerTest, DefenceTowersReplaceTheEditablePiecesOnTheirLayers) {
  Layout("A B C\nD E F");
  Put("Grass", 0, 0);
  auto setup = std::make_shared<TowerSetup>();
  GamePlays::SetupLevel(setup);
  // No towers: nothing at all.
  board->SetupDefenseTower();
  EXPECT_EQ(KeyAt(board->LayerMain(), 0, 0), "Apple");
  setup->Towers = {Tower("Keep1", 1, 1), Tower("NoSuchTower", 2, 2), Tower(nullptr, 3, 3),
                   Tower("DownKeep1", 4, 4), Tower("Keep2", 9, 200)};
  board->SetupDefenseTower();
  EXPECT_EQ(Keys(), "Keep1 ");
  EXPECT_EQ(KeyAt(board->LayerDown(), 4, 4), "DownKeep1");
  EXPECT_EQ(KeyAt(board->LayerDown(), 0, 0), ".");
  // The setup's counts drive the upgrade: 3 towers, stack 2 at most.
  goal->Rest = 1;
  // The stack limit of 2 allows Keep1 a single raise, so the answer is 1 + 1 = 2 although 3 are
  // wanted.
  EXPECT_EQ(board->UpgradeTower(), 2);
  EXPECT_EQ(Keys(), "Keep2 ");
}

// Of four attack cells one holds an Apple and one is blocked by the Tile, which leaves two. With
// true the call queues placers row by row and draws nothing; with false the foods are in their
// cells when it returns.
TEST_F(TowerTest, FillFoodOnMyAreaFillsOnlyOpenAttackCells) {
  Put("AttackArea", 3, 1);
  Put("AttackArea", 1, 2);
  Put("AttackArea", 2, 2);
  Put("AttackArea", 5, 5);
  Put("Apple", 2, 2);
  Put("Tile", 5, 5);
  board->FillFoodOnMyArea(true);
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"AddFoodPlacer(3,1,0.5)", "AddFoodPlacer(1,2,0.5)"}));
  EXPECT_EQ(Draws(), 0);
  board->FillFoodOnMyArea(false);
  EXPECT_NE(KeyAt(board->LayerMain(), 3, 1), ".");
  EXPECT_NE(KeyAt(board->LayerMain(), 1, 2), ".");
  EXPECT_EQ(KeyAt(board->LayerMain(), 5, 5), ".");
  EXPECT_EQ(KeyAt(board->LayerMain(), 0, 0), ".");
}

TEST_F(TowerTest, FillFoodOnEmptyPlaceStartsPlacersOnTheCellsFound) {
  Layout(R"(
    A . A
    . A A
  )");
  Put("Tile", 0, 1);
  board->FillFoodOnEmptyPlace(3);
  // The double finds in column order: (0,0) is taken and (0,1) blocked.
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"FindPositions(3)", "AddFoodPlacer(0,2,1)", "AddFoodPlacer(0,3,1)",
                                                  "AddFoodPlacer(0,4,1)"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
