/*
 * Runs the arm gate and the cell blast on a board and checks their return values, counters,
 * remaining pieces and logged effect calls. The fixture builds a ref to a dish with a chosen
 * content; the tests place targets with Put, set ability flags, and then call CheckBlastTarget or
 * DoBlast. The cases of a table share one board, ability and log, so each clears the layers it
 * uses and sets the flags it varies before it places its piece. The last test covers the two
 * handlers that report a finished blast to the sides.
 */
#include "game/board/dudod_tile.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

class BlastCellTest : public SidesTest {
protected:
  // A dish of `content` queued at (0, 7), as a ref the cell operations read.
  PieceRef DishRef(const std::string& content, BlastOptions option = BlastOptions::None, std::int32_t power = 1) {
    // The content goes into the piece as well as the ref, because DoBlast reads it from the
    // piece's PickedDishContentId.
    PiecePtr dish = board->CreatePiece("DishH");
    dish->PickedDishContentId = content;
    PieceRef ref(dish, Infos::DishTypes::None, Infos::LayerId::Main, 0, 7, power, content);
    ref.BlastOption = option;
    return ref;
  }
  // Gives "-" for a cell without a Main piece, so a table can state an empty cell as plain text.
  std::string MainAt(std::int32_t u, std::int32_t v) {
    const std::string* k = board->LayerMain().GetPieceTypeId(u, v);
    return k ? *k : std::string("-");
  }
  // Takes the power from the ref and uses bgIndex 0. e and pops are passed on by reference, so a
  // test can preset them and read them afterwards.
  bool Check(const PieceRef& ref, std::int32_t u, std::int32_t v, std::int32_t& e, std::int32_t& pops,
             bool doPop = true) {
    return board->CheckBlastTarget(ref, u, v, ref.Power, doPop, 0, e, pops, false);
  }
};

TEST_F(BlastCellTest, TheArmGate) {
  struct Case {
    const char* name;
    const char* main;
    const char* down;
    BlastOptions option;
    std::int32_t through;
    // Stands for the After cells the arm has already met. With through 1, a value of 0 lets the
    // arm go on, while 1 becomes 2 and ends it.
    std::int32_t eBefore;
    bool goesOn;
    bool blasted;
  };
  const Case cases[] = {
      {"plain food", "Apple", nullptr, BlastOptions::None, 0, 0, true, true},
      {"an empty cell shows the effect", nullptr, nullptr, BlastOptions::None, 0, 0, true, true},
      {"full block below ends the arm unblasted", "Apple", "WallFull", BlastOptions::None, 0, 0, false, false},
      {"penetration passes a full block", "Apple", "WallFull", BlastOptions::Skill_Penetration, 0, 0, true, true},
      {"after block, through 0: blasted, arm ends", "Crate", nullptr, BlastOptions::None, 0, 0, false, true},
      {"after block, through 1: goes on", "Crate", nullptr, BlastOptions::None, 1, 0, true, true},
      {"after block, through 1, second one: ends", "Crate", nullptr, BlastOptions::None, 1, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    ability->Attack_DishBlastThough = c.through;
    if (c.main) Put(c.main, 3, 3);
    if (c.down) Put(c.down, 3, 3);
    const PieceRef ref = DishRef("Apple", c.option);
    std::int32_t e = c.eBefore, pops = 0;
    // Cleared after the set-up, so the count below covers the calls made by Check alone.
    log->Clear();
    EXPECT_EQ(Check(ref, 3, 3, e, pops), c.goesOn);
    // The pop effect is the sign that DoBlast ran, as it is shown even where nothing pops. The
    // empty cell relies on this: one effect, but no pop counted.
    EXPECT_EQ(log->Count("MakeDishPopEffectUV(3,3"), c.blasted ? 1u : 0u);
    EXPECT_EQ(pops, c.blasted && c.main ? 1 : 0);
  }
  const PieceRef ref = DishRef("Apple");
  std::int32_t e = 0, pops = 0;
  log->Clear();
  // One cell beyond each edge, at -1 and at 8. The log stays empty because the gate returns before
  // it reaches any effect.
  for (auto [u, v] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 8}}) EXPECT_FALSE(Check(ref, u, v, e, pops));
  EXPECT_TRUE(log->Calls.empty()) << "off the grid: no call";
}

TEST_F(BlastCellTest, ProtectedStackedIceIsNeverBlasted) {
  struct Case {
    const char* key;
    bool guarded;
    // False in all four cases, for two reasons: a protected piece stops the arm before the blast,
    // while an unprotected one is blasted, counts as an After block and exceeds the default limit.
    bool goesOn;
    std::int32_t pops;
  };
  // Ice3's next level (Ice2) is not its primary one (Ice1); Ice2's is; Ice1
  // has no next level, which differs from its primary one too.
  for (const Case& c : {Case{"Ice3", true, false, 0}, Case{"Ice2", true, false, 1}, Case{"Ice1", true, false, 0},
                        Case{"Ice3", false, false, 1}}) {
    SCOPED_TRACE(std::string(c.key) + (c.guarded ? " guarded" : ""));
    board->LayerMain().Clear();
    ability->Defend_CannotPop2StackIce = c.guarded;
    Put(c.key, 3, 3);
    // Ice2 shows the difference: the ability is on, yet the cell is not blocked, because its next
    // level is its primary one. Mode After alone does not block.
    EXPECT_EQ(board->CheckBlastingBlocked(3, 3), c.guarded && c.pops == 0);
    std::int32_t e = 0, pops = 0;
    EXPECT_EQ(Check(DishRef("Apple"), 3, 3, e, pops), c.goesOn);
    EXPECT_EQ(pops, c.pops);
  }
}

TEST_F(BlastCellTest, PopCountByContentAndOption) {
  struct Case {
    const char* name;
    const char* content;
    BlastOptions option;
    std::int32_t power;
    // The Main key left of an Ice3 stack. Three pops clear it, two leave Ice1 and one leaves Ice2,
    // so the key shows how many pops ran.
    const char* left;
  };
  const Case cases[] = {
      {"food content pops power times", "Apple", BlastOptions::None, 3, "-"},
      {"power 2 leaves the last level", "Apple", BlastOptions::None, 2, "Ice1"},
      {"obstacle content pops once", "Rock1", BlastOptions::None, 3, "Ice2"},
      {"boss content pops once", "SpecialTianGou", BlastOptions::None, 3, "Ice2"},
      {"power 0 still pops once", "Apple", BlastOptions::None, 0, "Ice2"},
      {"the bubble options pop once and leave no bubble on a held cell", "Apple", BlastOptions::Skill_OneAndBubble, 3,
       "Ice2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    Put("Ice3", 2, 2);
    // True even where ice remains, since one popped level is enough.
    EXPECT_TRUE(board->DoBlast(DishRef(c.content, c.option), 2, 2, c.power, true, PopSiblingMode::None, 0, false));
    EXPECT_EQ(MainAt(2, 2), c.left);
  }
  board->LayerMain().Clear();
  Put("Apple", 2, 2);
  Put("Jelly", 2, 2);
  // Power 5 allows five attempts, but the loop ends at the first one that finds nothing to pop.
  // The result stays true because an earlier attempt succeeded.
  EXPECT_TRUE(board->DoBlast(DishRef("Apple"), 2, 2, 5, true, PopSiblingMode::None, 0, false));
  EXPECT_EQ(board->LayerDown().GetPiece(2, 2), nullptr) << "the food took the Down piece with it";
  EXPECT_FALSE(board->DoBlast(DishRef("Apple"), 2, 2, 1, true, PopSiblingMode::None, 0, false)) << "nothing popped";
}

TEST_F(BlastCellTest, WhatTheBlastLeavesBehind) {
  config->GarbagePieces = "ChainGroup";
  struct Case {
    const char* name;
    const char* content;
    BlastOptions option;
    // Both flags are set in two cases: one shows that stone wins over bubble, the other that
    // bgIndex 3 switches off both.
    bool toStone, toBubble;
    std::int32_t bgIndex;
    const char* left;
  };
  const Case cases[] = {
      {"nothing for food", "Apple", BlastOptions::None, false, false, 0, "-"},
      {"a bubble for the bubble options", "Apple", BlastOptions::Skill_FullBubble, true, false, 0, "SpecialBubble"},
      {"the stone content", "Rock1", BlastOptions::None, false, false, 0, "Rock1"},
      {"the defender's stone", "Apple", BlastOptions::None, true, true, 1, "Rock1"},
      {"the defender's bubble", "Apple", BlastOptions::None, false, true, 0, "SpecialBubble"},
      {"no defender conversion for a rainbow's cell", "Apple", BlastOptions::None, true, true, 3, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    ability->Defend_DishBlastingToStone = c.toStone;
    ability->Defend_DishBlastingToBubble = c.toBubble;
    Put("Apple", 4, 4);
    // The return value is left aside, as a successful pop says nothing about the replacement
    // piece.
    board->DoBlast(DishRef(c.content, c.option), 4, 4, 1, true, PopSiblingMode::None, c.bgIndex, false);
    EXPECT_EQ(MainAt(4, 4), c.left);
  }
  board->LayerMain().Clear();
  ability->Defend_DishBlastingToStone = true;
  // The conversion to stone is on and would leave Rock1 on a free cell, as in the table above. An
  // empty Main cell here shows that the creation respects the piece already standing there.
  Put("Tile", 5, 5);
  board->DoBlast(DishRef("Apple"), 5, 5, 1, true, PopSiblingMode::None, 0, false);
  EXPECT_EQ(MainAt(5, 5), "-") << "never over a block piece";
}

TEST_F(BlastCellTest, TheIndicatePhaseOnlyShows) {
  PiecePtr a = Put("Apple", 1, 1);
  const PieceRef ref = DishRef("Apple");
  log->Clear();
  // doPop is false in both calls. DoBlast returns false, yet the gate still answers true for an
  // unblocked cell, so an arm can be previewed along its full length without a pop being counted.
  EXPECT_FALSE(board->DoBlast(ref, 1, 1, 1, false, PopSiblingMode::None, 1, false));
  std::int32_t e = 0, pops = 0;
  EXPECT_TRUE(board->CheckBlastTarget(ref, 1, 1, 1, false, 1, e, pops, false));
  EXPECT_EQ(pops, 0);
  // Comparing pointers proves that the very same piece is still there, not an equal one created
  // anew.
  EXPECT_EQ(board->LayerMain().GetPiece(1, 1), a.get());
  EXPECT_EQ(log->Calls, (std::vector<std::string>{"MakeBlastingBG(1,1,1,true)", "MakeBlastingBG(1,1,1,true)"}));
}

TEST_F(BlastCellTest, EachBlastedHandlerTakesTheExtraDishPowersHp) {
  // Pointers to member functions let one loop hold both handlers to the same expected call.
  const std::pair<const char*, void (DudodBoard::*)()> handlers[] = {
      {"dish", &DudodBoard::HandleDishBlasted},
      {"rainbow", &DudodBoard::HandleRainbowBlasted},
  };
  for (const auto& [name, handler] : handlers) {
    SCOPED_TRACE(name);
    log->Clear();
    (board.get()->*handler)();
    EXPECT_EQ(CallsOf({"HandleReduceBuffHp"}),
              (std::vector<std::string>{"HandleReduceBuffHp(" +
                                        std::to_string(static_cast<int>(Model::AttackAbilities::AdditionalDishPowerByHp)) +
                                        ")"}));
  }
  // Both handlers must accept a board without Sides; getting through these calls is the whole
  // check.
  board->Sides = nullptr;
  board->HandleDishBlasted();
  board->HandleRainbowBlasted();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
