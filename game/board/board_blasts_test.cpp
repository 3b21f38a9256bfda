/*
 * Checks how the board blasts queued rainbows and dishes. The usual path is to place pieces, queue
 * an entry, call HighLightBlastings for the indication and PopBlastings for the blast, then read
 * the main layer, the call log and the statistics. Expected logs keep their order, because the
 * order of cells and of effects is part of what is checked. Queueing and placing may log calls
 * too, so most tests clear the log just before the step they measure.
 */
#include "framework/foundation/errors.h"
#include "game/board/dudod_tile.h"
#include "game/rules/level_records.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DishTypes;

// Adds to SidesTest a recorder for the attack area hooks and short text views of the main layer,
// so a whole row can be compared as one string.
class BlastTest : public SidesTest {
protected:
  void SetUp() override {
    SidesTest::SetUp();
    // Both hooks append to the same list, which keeps the order between opened and removed cells.
    // They capture this, so the fixture has to outlive their use by the board.
    board->CreateAttackAreaHook = [this](std::int32_t u, std::int32_t v) {
      areaCalls.push_back("open " + std::to_string(u) + "," + std::to_string(v));
      return true;
    };
    board->RemoveAttackAreaHook = [this](std::int32_t u, std::int32_t v) {
      areaCalls.push_back("remove " + std::to_string(u) + "," + std::to_string(v));
      return true;
    };
  }
  void Row(std::int32_t v, const char* key) {
    for (std::int32_t u = 0; u < 8; ++u) Put(key, u, v);
  }
  // An empty cell reads "-". The null test comes first because a std::string must not be built
  // from a missing key.
  std::string MainAt(std::int32_t u, std::int32_t v) {
    const std::string* k = board->LayerMain().GetPieceTypeId(u, v);
    return k ? *k : std::string("-");
  }
  // One character for each of the eight columns: a dot for an empty cell, otherwise the first
  // letter of the key. "...AAAAA" means columns 0 to 2 are empty and 3 to 7 hold Apples. Keys with
  // the same first letter look alike here.
  std::string RowText(std::int32_t v) {
    std::string out;
    for (std::int32_t u = 0; u < 8; ++u) out += MainAt(u, v) == "-" ? '.' : MainAt(u, v)[0];
    return out;
  }
  // Blasts the only queued entry (indicated first, as the turn machine does).
  void BlastAll() {
    board->HighLightBlastings();
    board->PopBlastings();
  }
  std::vector<std::string> areaCalls;
};

// A queued rainbow takes a pass for itself: the first indicate and pop leave both dishes queued,
// and the second pair handles the two dishes together. The indication time follows what is next,
// 1.5 for the rainbow, 0.2 for the dishes and 0 once nothing is queued.
TEST_F(BlastTest, ARainbowIsIndicatedAndBlastedAloneBeforeTheDishes) {
  Row(7, "Apple");
  PiecePtr rainbow = Put("SpecialRainBow", 0, 0);
  board->QueueRainbow(rainbow, std::string("Apple"), BlastOptions::None);
  board->QueueDish("Bean", 2, 2, DishTypes::Horizontal, BlastOptions::None, 1);
  board->QueueDish("Bean", 5, 5, DishTypes::Vertical, BlastOptions::None, 1);
  EXPECT_FLOAT_EQ(board->GetBlastIndicateDuration(), 1.5f);
  log->Clear();
  board->HighLightBlastings();
  EXPECT_EQ(log->Count("PlaySound(Game_RainbowIndicate)"), 1u);
  EXPECT_EQ(log->Count("PlaySound(Game_DishIndicate)"), 0u);
  EXPECT_EQ(RowText(7), "AAAAAAAA") << "indication pops nothing";
  board->PopBlastings();
  EXPECT_EQ(RowText(7), "........");
  EXPECT_TRUE(rainbow->Popped);
  EXPECT_EQ(log->Count("PlaySound(Game_DishPop)"), 0u);
  // Both dishes must still be waiting here, since the pass that blasted the rainbow may not touch
  // them.
  EXPECT_EQ(board->BlastingDishPieces().size(), 2u);
  EXPECT_EQ(board->StatsLevel.RainbowBlast, 1);

  EXPECT_FLOAT_EQ(board->GetBlastIndicateDuration(), 0.2f);
  log->Clear();
  board->HighLightBlastings();
  EXPECT_EQ(log->Count("PlaySound(Game_DishIndicate)"), 2u) << "the dishes together";
  board->PopBlastings();
  EXPECT_EQ(log->Count("PlaySound(Game_DishPop)"), 2u);
  EXPECT_FALSE(board->HasBlasting());
  EXPECT_FLOAT_EQ(board->GetBlastIndicateDuration(), 0);
}

// Each case fills row 3 with Apples, changes some cells, blasts one horizontal dish and compares
// what is left. In the last case the dish is at column 4: the left arm clears 3 and 2, blasts the
// Crate at 1 and ends, and the right arm clears 5 and stops before the full block at 6, which
// gives "A.....AA".
TEST_F(BlastTest, ALineStopsAtTheEdgeAtFullBlocksAndAfterTheAfterBlocks) {
  struct Case {
    const char* name;
    std::int32_t dishU;
    std::vector<std::pair<std::int32_t, const char*>> mains;
    std::vector<std::int32_t> fullBelow;
    // How many after blocks an arm may pass. With 1 and Crates at columns 2 and 4, the arm goes
    // through the first, blasts the second and ends there, so columns 5 to 7 survive.
    std::int32_t through;
    BlastOptions option;
    std::string after;
  };
  const Case cases[] = {
      {"at the left edge only to the right", 0, {}, {}, 0, BlastOptions::None, "........"},
      {"a full block under the own cell stops it all", 0, {}, {0}, 0, BlastOptions::None, ".AAAAAAA"},
      {"a full block ends the arm before it", 0, {}, {3}, 0, BlastOptions::None, "...AAAAA"},
      {"an after block at distance 2 is blasted and ends the arm", 0, {{2, "Crate"}}, {}, 0, BlastOptions::None,
       "...AAAAA"},
      {"through 1 passes one after block", 0, {{2, "Crate"}, {4, "Crate"}}, {}, 1, BlastOptions::None, ".....AAA"},
      {"penetration passes full blocks to the edge", 0, {}, {3, 5}, 0, BlastOptions::Skill_Penetration, "........"},
      {"both arms from the middle", 4, {{1, "Crate"}}, {6}, 0, BlastOptions::None, "A.....AA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one board. Without clearing both layers, a wall or Crate of an earlier case
    // would still stop the arms of a later one.
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    ability->Attack_DishBlastThough = c.through;
    Row(3, "Apple");
    for (auto [u, key] : c.mains) {
      // The Apple that Row placed is taken away first, so the case's own piece goes onto an empty
      // cell.
      board->LayerMain().DestroyPiece(u, 3);
      Put(key, u, 3);
    }
    for (std::int32_t u : c.fullBelow) Put("WallFull", u, 3);
    board->LayerMain().DestroyPiece(c.dishU, 3);
    // An assertion rather than an expectation, since a refused dish would make the rest of the
    // case meaningless.
    ASSERT_NE(board->QueueDish("Apple", c.dishU, 3, DishTypes::Horizontal, c.option, 1), nullptr);
    log->Clear();
    BlastAll();
    EXPECT_EQ(RowText(3), c.after);
    // True only for the case whose wall lies under the dish itself; there neither the pop sound
    // nor a score may appear. The emptiness test guards the read of element 0.
    const bool blocked = !c.fullBelow.empty() && c.fullBelow[0] == c.dishU;
    EXPECT_EQ(log->Count("PlaySound(Game_DishPop)"), blocked ? 0u : 1u);
    EXPECT_EQ(log->Count("CreatePopScore("), blocked ? 0u : 1u);
  }
}

// Pins the cell order of the two shapes through the background calls. v grows downwards, so the
// cell above (3,3) is (3,2).
TEST_F(BlastTest, CrossArmsGoLeftRightUpDownAndAroundGoesClockwise) {
  // One cell for each arm keeps the expected list to the centre and its four neighbours.
  ability->Attack_DishLength = 1;
  board->QueueDish("Apple", 3, 3, DishTypes::Cross, BlastOptions::None, 1);
  log->Clear();
  board->HighLightBlastings();
  EXPECT_EQ(CallsOf({"MakeBlastingBG"}),
            (std::vector<std::string>{"MakeBlastingBG(3,3,1,true)", "MakeBlastingBG(2,3,1,true)",
                                      "MakeBlastingBG(4,3,1,true)", "MakeBlastingBG(3,2,1,true)",
                                      "MakeBlastingBG(3,4,1,true)"}));
  board->PopBlastings();
  board->QueueDish("Apple", 3, 3, DishTypes::Around, BlastOptions::None, 1);
  log->Clear();
  board->HighLightBlastings();
  // Around starts at the cell directly above, runs clockwise through the eight neighbours and
  // leaves out the centre.
  EXPECT_EQ(CallsOf({"MakeBlastingBG"}),
            (std::vector<std::string>{"MakeBlastingBG(3,2,0,true)", "MakeBlastingBG(4,2,0,true)",
                                      "MakeBlastingBG(4,3,0,true)", "MakeBlastingBG(4,4,0,true)",
                                      "MakeBlastingBG(3,4,0,true)", "MakeBlastingBG(2,4,0,true)",
                                      "MakeBlastingBG(2,3,0,true)", "MakeBlastingBG(2,2,0,true)"}));
}

// A Rock1 dish removes attack area on its cells, while an Apple dish opens it with
// CreateAttackAreaDish set. Both go from the own cell outwards: left then right for a horizontal
// dish, up then down for a vertical one.
TEST_F(BlastTest, TheDefendersDishClosesTheAttackAreaAndThePlayersMayOpenIt) {
  // Both sides get length 1, so each of the two dishes covers exactly three cells.
  ability->Attack_DishLength = 1;
  ability->Defend_DishLength = 1;
  config->CreateAttackAreaDish = true;
  board->QueueDish("Rock1", 3, 3, DishTypes::Horizontal, BlastOptions::None, 1);
  BlastAll();
  EXPECT_EQ(areaCalls, (std::vector<std::string>{"remove 3,3", "remove 2,3", "remove 4,3"}));
  // The list grows across blasts, so it is emptied before the second dish; otherwise the three
  // removals would stand in front of the openings.
  areaCalls.clear();
  EXPECT_EQ(MainAt(2, 3), "Rock1") << "a stone dish leaves stones";
  ASSERT_NE(board->QueueDish("Apple", 5, 5, DishTypes::Vertical, BlastOptions::None, 1), nullptr);
  BlastAll();
  EXPECT_EQ(areaCalls, (std::vector<std::string>{"open 5,5", "open 5,4", "open 5,6"}));
}

// Fixes the order of the effects after a blast: combo, score, sound, controller action, then the
// buff damage. PopBlastings is called without an indication before it, which the blast does not
// need.
TEST_F(BlastTest, AfterTheBlastTheComboScoreStatisticsAndBuff) {
  board->QueueDish("Apple", 0, 0, DishTypes::Cross, BlastOptions::None, 1);
  log->Clear();
  board->PopBlastings();
  EXPECT_EQ(board->StatsRound.Combo, 1);
  EXPECT_EQ(board->StatsLevel.CrossDishBlast, 1);
  EXPECT_EQ(CallsOf({"ShowCombo", "CreatePopScore", "PlaySound", "DoControllerAction(Vavovi.Functions.DishBlast", "HandleReduceBuffHp"}),
            (std::vector<std::string>{"ShowCombo(1)", "CreatePopScore(0,0,20)", "PlaySound(Game_DishPop)",
                                      "DoControllerAction(Vavovi.Functions.DishBlast,DishC)", "HandleReduceBuffHp(48)"}));
  board->SetGameResult(GameResults::Win);
  // This blast differs from the first in two ways: the Skill option is what leaves the combo at 1,
  // and the Win result set above is what leaves the line statistics at 0.
  board->QueueDish("Apple", 0, 0, DishTypes::Horizontal, BlastOptions::Skill, 1);
  board->PopBlastings();
  EXPECT_EQ(board->StatsRound.Combo, 1) << "only option None counts a combo";
  EXPECT_EQ(board->StatsLevel.LineDishBlast, 0) << "no statistics after the result";
}

// A horizontal dish at column 0 runs over a Bean at column 3 that carries a vertical dish. That
// dish is queued and stands as DishV after the pass, but it is not blasted until the next call, so
// a chain advances by one link per pass.
TEST_F(BlastTest, DishesQueuedDuringAPassWaitForTheNext) {
  Row(0, "Bean");
  board->LayerMain().DestroyPiece(0, 0);
  board->LayerMain().GetPiece(3, 0)->MakeCompondDish(*board, DishTypes::Vertical, false);
  board->QueueDish("Bean", 0, 0, DishTypes::Horizontal, BlastOptions::None, 1);
  board->PopBlastings();
  // Has to hold before element 0 is read below.
  ASSERT_EQ(board->BlastingDishPieces().size(), 1u);
  EXPECT_EQ(board->BlastingDishPieces()[0]->U, 3);
  EXPECT_EQ(MainAt(3, 0), "DishV");
  board->PopBlastings();
  EXPECT_FALSE(board->HasBlasting());
}

// With no Apple on the board the rainbow looks for another kind by drawing from the level, and
// gives up after six draws. The blast still counts as a combo, plays its sound and scores 20.
TEST_F(BlastTest, ARainbowWithNothingToClearSearchesSixTimesAndStillScores) {
  PiecePtr rainbow = Put("SpecialRainBow", 0, 0);
  board->QueueRainbow(rainbow, std::string("Apple"), BlastOptions::None);
  // Takes the rainbow itself off the main layer after it was queued, so the board has nothing left
  // to clear; the local pointer keeps the piece alive.
  board->LayerMain().PickPiece(0, 0);
  // The generator's state after six draws of a key from the level.
  Vessa::Helpers::SeededRandom expected = board->Random();
  for (int i = 0; i < 6; ++i) board->PlayingLevel()->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, expected);
  log->Clear();
  board->PopBlastings();
  EXPECT_EQ(board->Random().NextInt(), expected.NextInt());
  EXPECT_EQ(board->StatsRound.Combo, 1);
  EXPECT_EQ(log->Count("PlaySound(Game_RainbowBlast)"), 1u);
  EXPECT_FLOAT_EQ(board->Score, 20);
}

// The override kind is cleared from both places: the Apple at (1,1) and the Apple on the stick go,
// and only the Bean stays on the stick.
TEST_F(BlastTest, ARainbowClearsItsKindFromTheStickToo) {
  Put("Apple", 1, 1);
  Stick().InternalInsert(board->CreatePiece("Apple"), false);
  Stick().InternalInsert(board->CreatePiece("Bean"), false);
  PiecePtr rainbow = Put("SpecialRainBow", 0, 0);
  board->QueueRainbow(rainbow, std::string("Apple"), BlastOptions::None);
  board->PopBlastings();
  EXPECT_EQ(MainAt(1, 1), "-");
  ASSERT_EQ(Stick().PieceCount(), 1);
  EXPECT_EQ(Stick().GetPieceTypeIdAt(0), std::optional<std::string>("Bean"));
}

// Goes through the inputs that queueing turns down. Only a piece that is not a rainbow throws; a
// popped rainbow is ignored and a refused dish returns null.
TEST_F(BlastTest, QueueingRefusals) {
  PiecePtr apple = Put("Apple", 0, 0);
  EXPECT_THROW(board->QueueRainbow(apple, std::nullopt, BlastOptions::None), Vessa::InvalidOperationException);
  PiecePtr rainbow = Put("SpecialRainBow", 1, 0);
  rainbow->Popped = true;
  board->QueueRainbow(rainbow, std::string("Apple"), BlastOptions::None);
  EXPECT_TRUE(board->BlastingRainbowPieces().empty()) << "a popped rainbow is ignored";
  // Makes the same piece acceptable again for the next check.
  rainbow->Popped = false;
  const std::int32_t before = Draws();
  board->QueueRainbow(rainbow, std::string("SpecialRainBow"), BlastOptions::None);
  EXPECT_GT(Draws(), before) << "a kind that matches everything is drawn again";
  EXPECT_NE(board->BlastingRainbowPieces().back()->OverrideTypeId, "SpecialRainBow");
  EXPECT_TRUE(rainbow->IsOperating);

  Put("Rock1", 2, 0);
  EXPECT_EQ(board->QueueDish("Apple", 2, 0, DishTypes::Cross, BlastOptions::None, 1), nullptr) << "not food";
  EXPECT_EQ(board->QueueDish("Apple", 3, 0, DishTypes::Line, BlastOptions::None, 1), nullptr) << "no dish piece";
  EXPECT_EQ(board->QueueDish("Apple", -1, 0, DishTypes::Cross, BlastOptions::None, 1), nullptr) << "off the board";
  config->DishAround = "NoSuchKind";
  EXPECT_EQ(board->QueueDish("Apple", 3, 0, DishTypes::Around, BlastOptions::None, 1), nullptr);
  EXPECT_TRUE(board->BlastingDishPieces().empty());
  // Cell (0,0) still holds the Apple from the start. Unlike the Rock1 above it is food, so the
  // dish may take its place.
  EXPECT_NE(board->QueueDish("Apple", 0, 0, DishTypes::Cross, BlastOptions::None, 1), nullptr) << "food is replaced";
  EXPECT_TRUE(apple->Popped || !apple->IsInBoard());
}

// QueueEnergyPiece takes a piece that carries a dish or is a rainbow and returns false for a plain
// Bean or an empty cell. Queueing turns the Apple with a horizontal dish into a DishH piece.
TEST_F(BlastTest, EnergyPiecesAndPoppedEntries) {
  PiecePtr a = Put("Apple", 0, 0);
  a->MakeCompondDish(*board, DishTypes::Horizontal, false);
  EXPECT_TRUE(board->QueueEnergyPiece(0, 0, std::nullopt));
  EXPECT_EQ(MainAt(0, 0), "DishH");
  PiecePtr r = Put("SpecialRainBow", 1, 0);
  EXPECT_TRUE(board->QueueEnergyPiece(1, 0, std::string("Bean")));
  EXPECT_EQ(board->BlastingRainbowPieces().back()->OverrideTypeId, "Bean");
  Put("Bean", 2, 0);
  EXPECT_FALSE(board->QueueEnergyPiece(2, 0, std::nullopt));
  EXPECT_FALSE(board->QueueEnergyPiece(3, 0, std::nullopt));

  // Entries whose pieces went away are dropped, never read as live.
  board->LayerMain().DestroyPiece(0, 0);
  board->LayerMain().DestroyPiece(1, 0);
  board->CleanPoppedBlasting();
  EXPECT_FALSE(board->HasBlasting());
}

// The walk goes column by column, and top down within a column: Bean (0,3), rainbow (1,5), bomb
// (2,1), Cherry (5,0). Row by row, Cherry would come first. The plain Apple at (0,0) gets no tip.
TEST_F(BlastTest, DishTipsPlayOnEveryEnergyPieceInColumnOrder) {
  Put("Apple", 0, 0);
  Put("BombAttack", 2, 1);
  Put("SpecialRainBow", 1, 5);
  Put("Bean", 0, 3)->MakePowerPiece();
  Put("Cherry", 5, 0)->MakeCompondDish(*board, DishTypes::Vertical, false);
  log->Clear();
  board->IndicateDish();
  EXPECT_EQ(log->Calls, (std::vector<std::string>{"PlayDishTips(Bean)", "PlayDishTips(SpecialRainBow)",
                                                  "PlayDishTips(BombAttack)", "PlayDishTips(Cherry)"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
