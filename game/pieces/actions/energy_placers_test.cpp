/*
 * Starts the energy placers on small boards, lets their flights land and compares pieces,
 * counters, sounds and events with what each placer promises. Placed events go through the
 * main-thread queue, so a test has to run that queue after the frames before it can see them; Land
 * does both in that order. Most placers get explicit cells, which makes the targets certain, while
 * the counted cases test the pick itself. The configured piece keys are replaced by pieces of the
 * test set and restored after each test.
 */
#include "game/pieces/actions/energy_placers.h"

#include <gtest/gtest.h>

#include "game/pieces/actions/actions_test_support.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;
using Model::AreaModes;
using Model::PlayerSides;
using Model::SkillOpenAreaMode;

// The base fixture supplies the board, the log and the device. This one adds the configuration and
// helpers that build requests with a known Power.
class EnergyPlacersTest : public ActionsTest {
protected:
  void SetUp() override {
    ActionsTest::SetUp();
    config = Infos::GameConfigInfo::Default();
    // A full copy, taken before the keys below are changed, since `config` refers to the shared
    // object and not to a private one.
    saved = *config;
    config->BombPiece = "BombAttack";
    config->RobotPieceBlue = "Cherry";
    config->DonutPiece = "Date";
  }
  void TearDown() override {
    *config = saved;
    ActionsTest::TearDown();
  }
  std::shared_ptr<PieceActionRequest> Request(std::int32_t count = 1) {
    auto r = std::make_shared<PieceActionRequest>();
    r->OriginPosition = OriginPositionTypes::SkillFocus;
    r->Count = count;
    // A fixed value that the bomb and robot cases look for again as the Attack of the placed
    // piece.
    r->Power = 3;
    return r;
  }
  // `extra` is handed to the constructor after the request, for example the detonate flag of a
  // BombPlacer; robots and donuts take none. The caller has to start the placer.
  template <class T, class... Extra>
  std::shared_ptr<T> AtCells(const std::vector<Int2>& cells, Extra... extra) {
    auto placer = std::make_shared<T>(board.get(), Request(), extra...);
    placer->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
    placer->MultipleRequest->Positions = cells;
    return placer;
  }
  // Lands 1 s of flights, then runs the main-thread queue.
  void Land() {
    // 4 x 0.25 s reaches the 1 s flight time. The queue runs second because the landings are what
    // fill it.
    StepFrames(4, 0.25f);
    device->RunQueuedActions();
  }

  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
};

// The target stands in row 6, below the rows open to counted picks, which shows that named cells
// are not filtered. The three cases then differ in what is left in the cell and in whether an
// event fires.
TEST_F(EnergyPlacersTest, BombsAndRobotsReplaceTheirCellsAndOnlyBombsFireEvents) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<PieceAction>()> create;
    const char* placed;  // what stands on (2, 6) afterwards, "" for nothing
    const char* event;
    bool lastPlaced;
  } cases[] = {
      {"a bomb aimed at row 6 by a skill lands there",
       [this] { return AtCells<BombPlacer>({{2, 6}}, false); }, "BombAttack",
       "Vavovi.Functions.BombPlaced", true},
      {"a detonating bomb pops first; the event names the popped bomb",
       [this] { return AtCells<BombPlacer>({{2, 6}}, true); }, "", "Vavovi.Functions.BombPlaced",
       true},
      {"a robot fires nothing", [this] { return AtCells<RobotBluePlacer>({{2, 6}}); }, "Cherry",
       "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    log->Clear();
    board->LastPlacedPiece = nullptr;
    Put("Apple", 2, 6);
    auto placer = c.create();
    placer->Start();
    Land();
    DudodPiece* now = board->LayerMain().GetPiece(2, 6);
    // An empty `placed` means that the cell must be empty after the landing, as it is once a
    // detonating bomb has popped.
    if (*c.placed) {
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(now->TypeId(), c.placed);
      EXPECT_EQ(now->Attack, 3) << "Power is the new piece's attack";
    } else {
      EXPECT_EQ(now, nullptr);
    }
    EXPECT_EQ(log->Count("DoControllerEvent"), *c.event ? 1u : 0u);
    EXPECT_EQ(board->LastPlacedPiece != nullptr, c.lastPlaced);
    if (c.lastPlaced && !*c.placed) {
      // The event runs after the pop, so the piece it stored as last placed is already marked
      // Popped.
      EXPECT_TRUE(board->LastPlacedPiece->Popped);
    }
  }
}

// The configured key is looked up once for all targets; a key that names no
// row still fails the start at the first target, before any piece flies.
TEST_F(EnergyPlacersTest, AKeyWithoutARowFailsTheStartBeforeAnyTargetIsSent) {
  const char* const keys[] = {"", "NoSuchPiece"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    board->LayerMain().Clear();
    log->Clear();
    Put("Apple", 2, 6);
    Put("Apple", 3, 6);
    config->RobotPieceBlue = key;
    auto placer = AtCells<RobotBluePlacer>({{2, 6}, {3, 6}});
    // The missing row makes OnStart throw; Start must not pass that on but leave the placer
    // finished.
    placer->Start();
    EXPECT_TRUE(placer->IsFinished());
    EXPECT_EQ(log->Count("PlaySound(Game_PieceFly)"), 0u);
    Land();
    for (std::int32_t u : {2, 3}) {
      const DudodPiece* p = board->LayerMain().GetPiece(u, 6);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->TypeId(), "Apple");
      // The new piece is made before the target is handed to ReplacePiece, so a failing key leaves
      // both Apples unmarked and free for other actions.
      EXPECT_FALSE(p->IsOperating);
    }
  }
}

// Counts take-off sounds to learn how many targets were accepted. The sources are tried in three
// ways: named cells, a tutorial cell that takes precedence over them, and a pick by count.
TEST_F(EnergyPlacersTest, TargetsOfTheSkillsAndOfTheCount) {
  struct Case {
    const char* name;
    std::vector<Int2> cells;  // empty: counted
    std::optional<Int2> tutorial;
    std::size_t flights;
  } cases[] = {
      {"a cell that became empty starts no flight", {{0, 0}, {1, 0}, {5, 5}}, std::nullopt, 2},
      {"the tutorial cell overrides the skill's cells", {{0, 0}, {1, 0}}, Int2{3, 3}, 1},
      {"counted targets only in the upper four rows, never one operated on", {}, std::nullopt, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    log->Clear();
    // Row 0 is the first text line. A counted pick sees rows 0 to 3 with three pieces, (0, 0), (1,
    // 0) and (3, 3); the four in row 6 are out of reach. Since (0, 0) is marked as operated on
    // below, 2 flights remain although 9 were asked for. Column 5 does not occur in the layout, so
    // (5, 5) is an empty cell.
    Layout(
        "A A . .\n"
        ". . . .\n"
        ". . . .\n"
        ". . . A\n"
        ". . . .\n"
        ". . . .\n"
        "A A A A\n");
    board->TutorialLockedDishPosition = c.tutorial;
    std::shared_ptr<BombPlacer> placer;
    if (c.cells.empty()) {
      placer = std::make_shared<BombPlacer>(board.get(), Request(9), false);
    } else {
      placer = AtCells<BombPlacer>(c.cells, false);
    }
    // Has to be set before Start, because the targets are picked there and only once.
    if (c.cells.empty()) board->LayerMain().GetPiece(0, 0)->IsOperating = true;
    placer->Start();
    EXPECT_EQ(log->Count("PlaySound(Game_FlyBy)"), c.flights);
    Land();
  }
  board->TutorialLockedDishPosition.reset();
}

// Two rainbows are wanted and one of the two cells is locked by the chain, so both the free and
// the locked cell must be used.
TEST_F(EnergyPlacersTest, RainbowsCountAtTheStartAndPreferUnlockedCells) {
  Layout("A B\n");
  Put("Chain1", 1, 0);
  auto placer = std::make_shared<RainbowPlacer>(board.get(), Request(2));
  placer->Request().Intent = Model::MakeIntent::Skill;
  // A different key on purpose: the placer has to replace it by its own, which the projectile
  // names confirm after the landing.
  placer->Request().EffectActorKey = std::string("EffectActor.Other");
  placer->Start();
  // Checked before Land, when no rainbow has arrived yet.
  EXPECT_EQ(board->StatsRound.RainbowMade, 2) << "counted when the flights start";
  EXPECT_EQ(log->Count("DoControllerAction(Vavovi.Functions.RainbowMadeInSkill"), 2u);
  Land();
  EXPECT_EQ(At(0, 0)->TypeId(), "SpecialRainBow");
  EXPECT_EQ(At(1, 0)->TypeId(), "SpecialRainBow") << "the second goes to the locked cell";
  EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.RainbowPlaced"), 2u);
  for (const auto& p : actionView->Projectiles) EXPECT_EQ(p->Name, "EffectActor.DishBonusRainbow");

  // After the game has a result the rainbows still land, uncounted.
  board->SetGameResult(GameResults::Win);
  log->Clear();
  Put("Cherry", 3, 3);
  auto late = AtCells<RainbowPlacer>({{3, 3}});
  late->Start();
  Land();
  EXPECT_EQ(board->StatsRound.RainbowMade, 2);
  EXPECT_EQ(log->Count("DoControllerAction"), 0u);
  EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.RainbowPlaced"), 1u);
}

// Two donuts take off and one target is destroyed on the way, so 2 are counted as made but only 1
// is placed. The second half lets a power piece choose between an obstacle and a food.
TEST_F(EnergyPlacersTest, DonutsAndPowerPieces) {
  PiecePtr floating = Put("Apple", 1, 1);
  floating->StartFloating();
  Put("Bean", 2, 2);
  auto donuts = AtCells<DonutPlacer>({{1, 1}, {2, 2}});
  donuts->Start();
  EXPECT_EQ(board->StatsRound.DonutMade, 2);
  // The flight to (2, 2) is already under way. It must count towards finishing the placer without
  // putting a donut into the empty cell.
  board->DestroyPiece(At(2, 2));
  Land();
  EXPECT_TRUE(donuts->IsFinished()) << "the gone target's flight counts too";
  ASSERT_NE(At(1, 1), nullptr);
  EXPECT_EQ(At(1, 1)->TypeId(), "Date");
  EXPECT_TRUE(At(1, 1)->IsFloating()) << "a donut on a floating piece floats";
  EXPECT_EQ(At(2, 2), nullptr);
  EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.DonutPlaced"), 1u);

  log->Clear();
  board->LastPlacedPiece = nullptr;
  board->LayerMain().Clear();
  Put("Rock1", 4, 4);
  Put("Level2Food", 5, 5);
  auto power = PlacerExtensions::CreatePlacerPowerPiece(*board, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                        AreaModes::All, SkillOpenAreaMode::One, NullableKey());
  // The factory only queues the placer; this update starts it and with it the pick of the target.
  board->UpdatePlacers();
  Land();
  EXPECT_TRUE(power->IsFinished());
  // The target is a food, so it becomes a power piece in its own cell and is not replaced.
  // PowerPlacer queues no placed event, hence the null LastPlacedPiece.
  EXPECT_TRUE(At(5, 5)->IsPowerPiece()) << "the replacement level wins over the obstacle";
  EXPECT_EQ(board->LastPlacedPiece, nullptr) << "no event";
  EXPECT_EQ(log->Count("DoControllerEvent"), 0u);
}

// The origin sets the intent of a rainbow request: a stick gives MatchInStick and a skill gives
// Any, for which no made event exists.
TEST_F(EnergyPlacersTest, TheRainbowAndBombRows) {
  auto fromStick = PlacerExtensions::CreatePlacerRainbow(*board, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                         AreaModes::All, 2, NullableKey());
  EXPECT_EQ(fromStick->Request().Intent, Model::MakeIntent::MatchInStick);
  EXPECT_EQ(fromStick->Request().OpenAreaMode, SkillOpenAreaMode::Sibling4);
  EXPECT_EQ(fromStick->Request().Count, 2);
  auto fromSkill = PlacerExtensions::CreatePlacerRainbow(*board, OriginPositionTypes::SkillFocus, PlayerSides::MySide,
                                                         AreaModes::All, 1, NullableKey());
  EXPECT_EQ(fromSkill->Request().Intent, Model::MakeIntent::Any);
  board->Config.DisableMakeDish = true;
  EXPECT_EQ(PlacerExtensions::CreatePlacerBomb(*board, OriginPositionTypes::Stick, PlayerSides::MySide,
                                               AreaModes::All, SkillOpenAreaMode::One, 1, NullableKey()),
            nullptr);
  EXPECT_EQ(PlacerExtensions::CreatePlacerBombGarbage(*board, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                      AreaModes::All, SkillOpenAreaMode::One, 1, 2, true,
                                                      NullableKey()),
            nullptr);
  // Only the two rainbow placers are in the queue, neither of them started; the refused bombs
  // added nothing.
  EXPECT_EQ(board->PlacerCount(), 2u);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
