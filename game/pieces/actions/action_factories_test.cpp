/*
 * Builds poppers and placers through the factories on a small board and checks which cells they
 * choose, what they draw from the random generator and when they run. A recording view stands
 * between the factories and the board: launches appear in Started, and landings wait until a test
 * advances the frames. Poppers launch inside the factory call, whereas most single placers are
 * queued unstarted and need a placer pass or a direct Start. Advancing frames and running a pass
 * over a queue are separate steps, and many expectations depend on their order. Draw counts are
 * taken from a freshly seeded board generator, so they describe one call.
 */
#include "game/pieces/actions/action_factories.h"

#include <gtest/gtest.h>

#include "game/pieces/actions/actions_test_support.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;

// The donut test splices this row into the sample's piece table. Its Key has to equal the value
// that test assigns to DonutPiece, otherwise the placers find no row to make.
constexpr std::string_view kDonutRow =
    "<PieceInfo><Key>Donut</Key><Name>Donut</Name><Layer>Main</Layer><CanPop>True</CanPop></PieceInfo>\n";

// The factories over a board whose projectiles wait for the test's frames.
class FactoriesTest : public ActionsTest {
protected:
  // Replaces the base fixture's board with one that reports to the recording view. The new board
  // starts bare, so it is given layers, a seed and a level here, and the old board's effects and
  // actions are handed over to it.
  void SetUp() override {
    ActionsTest::SetUp();
    flights = std::make_shared<FlightBoardView>();
    // Both are read out before the assignment to board below, because that assignment destroys the
    // board they are read from.
    auto effects = board->Effects;
    auto actions = board->PieceActions;
    board = std::make_unique<DudodBoard>(flights);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->Effects = effects;
    board->PieceActions = actions;
    // The configuration is a shared object that the factories read too, so an edit made through
    // config changes what they do. The copy by value in saved keeps the original fields for
    // TearDown.
    config = Infos::GameConfigInfo::Default();
    saved = *config;
  }
  // Writes the fields back through the same pointer, so a piece key set by one test does not carry
  // over into the next.
  void TearDown() override {
    *config = saved;
    ActionsTest::TearDown();
  }
  // Spells a launch the way the recording view does: key, "@", the origin as its integer, "->" and
  // the cell. Cell {4, 5} therefore ends in "->4,5", and a launch without a key begins directly
  // with "@".
  static std::string To(OriginPositionTypes origin, Int2 cell, std::string_view key = "EffectActor.Bolt") {
    return std::string(key) + "@" + std::to_string(static_cast<int>(origin)) + "->" + std::to_string(cell.x) + "," +
           std::to_string(cell.y);
  }
  static PiecePredicate AnyFood() {
    return [](const DudodPiece& p) { return p.IsFood(); };
  }
  // Entry u of the result is column u of row v on the Main layer, with "." for an empty cell, so
  // MainKeys(2)[2] is the piece at (2, 2). The result has eight entries even when a layout fills
  // fewer columns.
  std::vector<std::string> MainKeys(std::int32_t v) const {
    std::vector<std::string> out;
    for (std::int32_t u = 0; u < 8; ++u) {
      const DudodPiece* p = board->LayerMain().GetPiece(u, v);
      out.push_back(p ? p->TypeId() : ".");
    }
    return out;
  }

  // Shared with the board, which reports its launches here. Tests clear Started between cases
  // because it accumulates across calls.
  std::shared_ptr<FlightBoardView> flights;
  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
};

// ---- poppers ----

TEST_F(FactoriesTest, CellPoppersTakeTheFirstCountCellsOrAllOfThem) {
  // For an explicit cell list a count below 1 means the whole list: 0 and -1 both give three
  // poppers, 2 gives the first two, and 5 is capped at the three cells present. The condition and
  // target factories read 0 differently.
  const std::vector<Int2> cells{{1, 1}, {2, 2}, {3, 3}};
  struct Case {
    std::int32_t count;
    std::size_t popped;
  } cases[] = {{2, 2}, {0, 3}, {-1, 3}, {3, 3}, {5, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    flights->Started.clear();
    flights->Pending.clear();
    PopperExtension::CreatePopper(*board, OriginPositionTypes::Tower, Model::PlayerSides::MySide,
                                  Model::AreaModes::All, cells, c.count, 2, PopSiblingMode::ByPiece, true, false,
                                  NullableKey("EffectActor.Bolt"));
    ASSERT_EQ(flights->Started.size(), c.popped);
    for (std::size_t i = 0; i < c.popped; ++i) {
      // The order is checked as well as the number, since the factory has to keep the caller's
      // order when it cuts the list.
      EXPECT_EQ(flights->Started[i], To(OriginPositionTypes::Tower, cells[i]));
      EXPECT_EQ(flights->Pending[i].Duration, 0.5f);
    }
  }
  // The cells are already chosen, so nothing is shuffled. A draw here would shift every later
  // result taken from the same seed.
  EXPECT_EQ(Draws(), 0);
  // An empty list with count 0 asks for all of nothing. The call only has to return normally.
  PopperExtension::CreatePopper(*board, OriginPositionTypes::Tower, Model::PlayerSides::MySide,
                                Model::AreaModes::All, std::vector<Int2>{}, 0, 1, PopSiblingMode::ByPiece, true, false,
                                NullableKey());
}

// With a predicate the board is searched, and here count 0 means none, unlike the cell list above.
// In the layout the apple and the bean match and the obstacle does not, so a count of 3 yields two
// poppers at the cost of one draw for each candidate.
TEST_F(FactoriesTest, ConditionPoppersAskTheFinderOnce) {
  struct Case {
    const char* name;
    std::int32_t count;
    std::size_t popped;
    std::int32_t draws;
  } cases[] = {
      {"count 0: no popper and no draw", 0, 0, 0},
      {"count 3 with two foods: two poppers", 3, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // Seeding again restarts the draw count, so each case is measured alone.
    board->InitializeRandom(kSeed);
    flights->Started.clear();
    Layout(
        "A R .\n"
        ". . B\n");
    PopperExtension::CreatePopper(*board, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                  Model::AreaModes::All, AnyFood(), c.count, 1, PopSiblingMode::ByPiece, true, false,
                                  NullableKey("EffectActor.Bolt"));
    EXPECT_EQ(flights->Started.size(), c.popped);
    EXPECT_EQ(Draws(), c.draws);
  }
}

// The launch is already recorded when the factory returns, before a popper pass has run, and the
// popper then stays in the queue until its flight is over.
TEST_F(FactoriesTest, APositionPopperStartsBeforeItIsQueuedAndPopsItsCell) {
  Put("Apple", 4, 5);
  PopperExtension::CreatePopperPosition(*board, OriginPositionTypes::Skill1, Model::PlayerSides::MySide, {4, 5}, 1,
                                        PopSiblingMode::ByPiece, true, false, NullableKey("EffectActor.Bolt"));
  EXPECT_EQ(flights->Started, std::vector<std::string>{To(OriginPositionTypes::Skill1, {4, 5})});
  EXPECT_EQ(board->PopperCount(), 1u);
  // Half a second is the whole flight. Landing alone does not shorten the queue; the pass that
  // follows removes the finished popper.
  flights->Step(0.5f);
  board->UpdatePoppers();
  EXPECT_EQ(board->PopperCount(), 0u);
  EXPECT_EQ(board->LayerMain().GetPiece(4, 5), nullptr);
}

// The layout holds five targets, so 9 is capped at five and 0 takes none. Flights are not stepped
// between the cases, so the towers remain, and a target that already has a popper on its way can
// be chosen again: the last case still finds all five.
TEST_F(FactoriesTest, TargetPoppersTakeTheFirstCountCellsOfTheWholeBoard) {
  Layout(
      "T . T\n"
      ". T .\n"
      "T . T\n");
  struct Case {
    std::int32_t count;
    std::size_t popped;
  } cases[] = {{2, 2}, {0, 0}, {9, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    flights->Started.clear();
    board->InitializeRandom(kSeed);
    // The area mode does not narrow the search.
    PopperExtension::CreatePopperTarget(*board, OriginPositionTypes::Tower, Model::PlayerSides::DefenderSide,
                                        Model::AreaModes::Attack, true, c.count, 1, PopSiblingMode::ByPiece, true,
                                        false, NullableKey("EffectActor.Bolt"));
    EXPECT_EQ(flights->Started.size(), c.popped);
    if (c.count < 1) {
      EXPECT_EQ(Draws(), 0) << "asked for none, the search never runs";
    }
  }
}

// Four foods, one obstacle and one energy piece make the candidates easy to count. The draws
// follow the number of candidates, not the number taken: two floaters out of four foods still cost
// four draws. Shuffling only as far as the count would change every later draw from the same seed.
TEST_F(FactoriesTest, FullSearchesShuffleEveryCandidateThenCut) {
  Layout(
      "A B R\n"
      "C P D\n");
  struct Case {
    const char* name;
    std::function<void()> create;
    // Launches expected. A count of 0 means every candidate for the floaters and the upgrader, so
    // the first case gives four.
    std::size_t actions;
    std::int32_t draws;
  } cases[] = {
      {"floaters fly to every food but the energy piece",
       [this] {
         PopperExtension::CreatePopperFoodFloat(*board, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                                Model::AreaModes::All, 0, NullableKey("EffectActor.Bolt"));
       },
       4, 4},
      {"two floaters of four candidates",
       [this] {
         PopperExtension::CreatePopperFoodFloat(*board, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                                Model::AreaModes::All, 2, NullableKey("EffectActor.Bolt"));
       },
       2, 4},
      {"one upgrader for the one obstacle",
       [this] {
         PopperExtension::CreatePopperUpgradeAnyObstacle(*board, OriginPositionTypes::Stick,
                                                         Model::PlayerSides::MySide, Model::AreaModes::All, 0,
                                                         NullableKey("EffectActor.Bolt"));
       },
       1, 1},
      {"piece actions on the foods",
       [this] {
         PopperExtension::CreatePopperPieceAction(*board, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                                  Model::AreaModes::All, AnyFood(), 3, nullptr);
       },
       3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flights->Started.clear();
    board->InitializeRandom(kSeed);
    c.create();
    EXPECT_EQ(flights->Started.size(), c.actions);
    EXPECT_EQ(Draws(), c.draws);
  }
  // With the board empty, a count of 0 still means every candidate, but there is none, so neither
  // a launch nor a draw may happen.
  board->LayerMain().Clear();
  flights->Started.clear();
  board->InitializeRandom(kSeed);
  PopperExtension::CreatePopperUpgradeAnyObstacle(*board, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                                  Model::AreaModes::All, 0, NullableKey());
  EXPECT_TRUE(flights->Started.empty());
  EXPECT_EQ(Draws(), 0) << "no candidate, no draw";
}

TEST_F(FactoriesTest, FoodPopsChooseOnlyFoodsBesideSomethingToHit) {
  // The apple stands beside the tower; the bean beside nothing.
  Layout(
      "A T . . B\n");
  // Five are asked for and only one is launched: the apple at (0, 0) touches the tower at (1, 0),
  // while the bean at (4, 0) has empty neighbours. The count is an upper limit and unsuitable
  // foods do not fill it up.
  PopperExtension::CreatePopperFood(*board, OriginPositionTypes::Skill2, Model::PlayerSides::MySide,
                                    Model::AreaModes::All, 5, 1, PopSiblingMode::ByPiece, true,
                                    NullableKey("EffectActor.Bolt"));
  EXPECT_EQ(flights->Started, std::vector<std::string>{To(OriginPositionTypes::Skill2, {0, 0})});
  // The overload that is given its food directly refuses null with an exception instead of quietly
  // creating nothing.
  EXPECT_THROW(PopperExtension::CreatePopperFood(*board, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                                 Model::AreaModes::All, nullptr, PopSiblingMode::ByPiece, true),
               Vessa::ArgumentNullException);
}

// Even a delay of 0 does not run the callback inside the factory call, so a caller can finish its
// own work before the callback runs. The first popper pass fires it and drops the timer from the
// queue.
TEST_F(FactoriesTest, TimersFireInALaterPassOfTheirQueue) {
  std::int32_t fired = 0;
  PopperExtension::CreatePopperTimer(*board, OriginPositionTypes::None, Model::PlayerSides::MySide, 0,
                                     [&] { ++fired; });
  EXPECT_EQ(fired, 0) << "never inside the call";
  board->UpdatePoppers();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(board->PopperCount(), 0u);

  // A placer timer counts only the frames of the passes that tick it.
  auto timer = PlacerExtensions::CreatePlacerTimer(*board, OriginPositionTypes::None, Model::PlayerSides::MySide, 0.5f,
                                                   [&] { ++fired; });
  EXPECT_FALSE(timer->IsStarted()) << "queued unstarted";
  // A whole second goes by without a pass and adds nothing. The pass after it contributes one
  // frame of 0.25, and the next pass brings the total to the 0.5 the timer waits for.
  StepFrames(4, 0.25f);
  board->UpdatePlacers();
  EXPECT_EQ(fired, 1) << "the frames without a pass did not count";
  Step(0.25f);
  board->UpdatePlacers();
  EXPECT_EQ(fired, 2);
}

// ---- placers ----

TEST_F(FactoriesTest, APiecePlacerWaitsForThePlacerPass) {
  // A fixed position needs no search, so the piece has to land at (2, 2) whatever the rest of the
  // board holds.
  auto r = std::make_shared<PieceActionRequest>();
  r->FindOption = Model::PieceFindOptions::FixedPosition;
  r->FixedPosition = {2, 2};
  r->TypeHint = "Apple";
  r->Duration = 0.25f;
  auto placer = PlacerExtensions::CreatePiecePlacer(*board, r);
  // Comparing addresses shows that the placer works on the very request it was given and not on a
  // copy.
  EXPECT_EQ(&placer->Request(), r.get()) << "the caller's request";
  EXPECT_FALSE(placer->IsStarted());
  // The first pass only starts the placer. Its 0.25 seconds must then elapse, and a second pass
  // takes the finished placer out of the queue.
  board->UpdatePlacers();
  EXPECT_TRUE(placer->IsStarted());
  Step(0.25f);
  board->UpdatePlacers();
  EXPECT_EQ(board->PlacerCount(), 0u);
  EXPECT_EQ(MainKeys(2)[2], "Apple");
}

TEST_F(FactoriesTest, AFoodPlacerDrawsItsFoodFromTheLevel) {
  // The food is drawn from this separate generator, which is why the board's own draw count must
  // still be 0 at the end.
  Vessa::Helpers::SeededRandom rnd(7);
  auto placer = PlacerExtensions::CreateFoodPlacer(*board, 3, 3, rnd, OriginPositionTypes::Stick,
                                                   Model::PlayerSides::MySide, 0.25f);
  ASSERT_NE(placer, nullptr);
  placer->Start();
  Step(0.25f);
  ASSERT_NE(board->LayerMain().GetPiece(3, 3), nullptr);
  EXPECT_TRUE(board->LayerMain().GetPiece(3, 3)->IsFood());
  EXPECT_EQ(Draws(), 0) << "the caller's generator, not the board's";

  // Without a level there is no food to draw from, and the factory answers with null, so callers
  // have to test the result before starting it.
  board->SetPlayingLevel(nullptr);
  EXPECT_EQ(PlacerExtensions::CreateFoodPlacer(*board, 3, 3, rnd, OriginPositionTypes::Stick,
                                               Model::PlayerSides::MySide, 0.25f),
            nullptr);
}

TEST_F(FactoriesTest, FoodPlacersPreferUnlockedFoodsOfOtherTypes) {
  // Two unlocked beans, five locked ones, apples already of the key, and an
  // energy piece.
  Layout(
      "B B A P A\n"
      "B B B B B\n");
  // The chains lock the beans of the second row, leaving the two beans at (0, 0) and (1, 0) as the
  // only unlocked foods of another type.
  for (std::int32_t u = 0; u < 5; ++u) Put("Chain1", u, 1);
  Vessa::Helpers::SeededRandom rnd(kSeed);
  PlacerExtensions::CreateFoodPlacers(*board, "Apple", 3, rnd, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                      0.25f);
  // Three placers are two unlocked beans plus one locked bean to reach the count. The apples are
  // passed over because they already have the wanted key.
  EXPECT_EQ(board->PlacerCount(), 3u);
  // No placer pass is run here, yet the pieces land: this factory starts its placers itself,
  // unlike CreatePiecePlacer.
  Step(0.25f);
  const auto top = MainKeys(0), second = MainKeys(1);
  EXPECT_EQ(top[0], "Apple");
  EXPECT_EQ(top[1], "Apple");
  EXPECT_EQ(top[3], "SpecialPower");
  EXPECT_EQ(std::count(second.begin(), second.end(), "Apple"), 1) << "one locked food fills the count";

  // Two generators with the same seed give the same next number only if neither has been used, so
  // equality shows that the call drew nothing from the first.
  Vessa::Helpers::SeededRandom untouched(kSeed), twin(kSeed);
  PlacerExtensions::CreateFoodPlacers(*board, "NoSuchPiece", 3, untouched, OriginPositionTypes::Stick,
                                      Model::PlayerSides::MySide, 0.25f);
  EXPECT_EQ(untouched.NextInt(), twin.NextInt()) << "an unknown key draws nothing";
}

TEST_F(FactoriesTest, DonutsGoOnObstaclesFirstThenTheUpperHalf) {
  std::ifstream in(DUDOD_BOARD_SAMPLE);
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  const std::string rows = std::string(kReplacementRows) + std::string(kDonutRow);
  // The search finds the line that closes the piece table, and adding 1 steps past its newline, so
  // the new rows become the last ones inside the table. The sample has to contain that line with
  // exactly this indentation.
  doc.insert(doc.find("\n  </Piece>") + 1, rows);
  Infos::LoadRuleTables(doc);
  // Level and configuration are fetched again after the tables are reloaded, and saved is renewed
  // with them, so that TearDown restores the configuration now in use.
  board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
  config = Infos::GameConfigInfo::Default();
  saved = *config;
  config->DonutPiece = "Donut";
  Layout(
      "A A A A A A A A\n"
      ". . . . . . . .\n"
      ". . . . . . . .\n"
      ". . . . . . . .\n"
      ". . . . . Q . .\n");
  // The factory takes a generator but makes its choice with the board's, as the draw check below
  // shows.
  Vessa::Helpers::SeededRandom unused(1);
  PlacerExtensions::CreateDonutPlacers(*board, 2, unused, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                       0.25f);
  // Stepping is enough, since these placers are started by the factory. Of the two donuts, one
  // takes the obstacle at (5, 4) and the other replaces one of the eight apples in row 0.
  Step(0.25f);
  EXPECT_EQ(MainKeys(4)[5], "Donut") << "the obstacle first";
  const auto top = MainKeys(0);
  EXPECT_EQ(std::count(top.begin(), top.end(), "Donut"), 1) << "then one piece of the upper half";
  EXPECT_GT(Draws(), 0) << "drawn from the board's random";

  config->DonutPiece = "";
  // The count is compared with its value at this point and not with 0, because no placer pass has
  // run to clear the earlier donuts.
  const std::size_t before = board->PlacerCount();
  PlacerExtensions::CreateDonutPlacers(*board, 2, unused, OriginPositionTypes::Stick, Model::PlayerSides::MySide,
                                       0.25f);
  EXPECT_EQ(board->PlacerCount(), before) << "no donut configured, nothing";
}

// This placer has no duration of its own. Three passes leave it running, and HasPieceActions stays
// true until someone ends it, so whoever creates one has to keep the pointer and call Finish or
// Kill.
TEST_F(FactoriesTest, AnEmptyPlacerKeepsTheBoardBusyUntilToldToEnd) {
  struct Case {
    const char* name;
    std::function<void(EmptyPlacer&)> end;
  } cases[] = {
      {"Finish", [](EmptyPlacer& p) { p.Finish(); }},
      {"Kill", [](EmptyPlacer& p) { p.Kill(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto placer = PlacerExtensions::CreatePlacerEmpty(*board, OriginPositionTypes::None, Model::PlayerSides::MySide);
    for (int i = 0; i < 3; ++i) {
      Step(0.25f);
      board->UpdatePlacers();
    }
    EXPECT_TRUE(placer->IsStarted());
    EXPECT_TRUE(board->HasPieceActions());
    c.end(*placer);
    // Ending the placer is followed by a pass that removes it from the queue, which also leaves
    // the board idle for the next case.
    board->UpdatePlacers();
    EXPECT_FALSE(board->HasPieceActions());
  }
}

// Board code reaches the factories through this interface, which takes plain strings for keys. The
// recorded launch begins with "@", so the empty string arrives as an absent key.
TEST_F(FactoriesTest, TheBoardsSeamReachesTheFactories) {
  Put("Apple", 1, 2);
  board->PieceActions->CreatePopperPosition(*board, OriginPositionTypes::Step, Model::PlayerSides::MySide, {1, 2}, 1,
                                            PopSiblingMode::ByPiece, true, false, "");
  EXPECT_EQ(flights->Started, std::vector<std::string>{"@" + std::to_string(static_cast<int>(OriginPositionTypes::Step)) +
                                                       "->1,2"})
      << "an empty key is no key";
  board->PieceActions->CreatePopperTimer(*board, OriginPositionTypes::None, Model::PlayerSides::MySide, 0.25f);
  // The timer joins the position popper, whose flight has not been stepped and which is therefore
  // still queued.
  EXPECT_EQ(board->PopperCount(), 2u);
  EXPECT_EQ(PieceActionViewOf(*board), actionView.get());
}

}  // namespace
}  // namespace Vavovi::Game::Testing

namespace Vavovi::Game::Testing {
namespace {

// Each placer row: the request fields it sets, queued unstarted.
TEST_F(FactoriesTest, PlacerRowsFillTheirRequests) {
  using Model::PieceFindOptions;
  using Model::SkillOpenAreaMode;
  // One set of values is passed to nearly all rows, so that a factory which drops or swaps an
  // argument shows up in the comparison.
  const auto from = OriginPositionTypes::Buff3;
  const auto side = Model::PlayerSides::DefenderSide;
  const auto area = Model::AreaModes::Defend;
  const auto open = SkillOpenAreaMode::Sibling8;
  const auto option = PieceFindOptions::FoodUp4;
  // The fields that differ from row to row. A factory without a power argument, such as bubble or
  // egg, is expected to fill in 1, and empty keys mean that it sets no effect or sound.
  struct Expected {
    Model::AreaModes area;
    SkillOpenAreaMode open;
    PieceFindOptions option;
    std::int32_t power;
    float delay;
    NullableKey effect;
    NullableKey sound;
  };
  const NullableKey garbage("EffectActor.DishGarbage"), boss("EffectActor.DishBoss"), sound("Game_Garbage");
  struct Case {
    const char* name;
    // Creation is deferred to the loop, so the queue length can be read just before it and the
    // increase of exactly one can be checked.
    std::function<PlacerExtensions::Placer()> create;
    Expected want;
  } cases[] = {
      {"garbage", [&] { return PlacerExtensions::CreatePlacerGarbage(*board, from, side, area, open, option, 2, 0.5f); },
       {area, open, option, 2, 0.5f, garbage, sound}},
      {"stone", [&] { return PlacerExtensions::CreatePlacerStone(*board, from, side, area, open, option, 3, 0.25f); },
       {area, open, option, 3, 0.25f, garbage, sound}},
      {"ice", [&] { return PlacerExtensions::CreatePlacerIce(*board, from, side, area, open, option, 2, 0.5f); },
       {area, open, option, 2, 0.5f, {}, sound}},
      {"freeze", [&] { return PlacerExtensions::CreateFreezeFood(*board, from, side, area, open, option, 2, 0.5f); },
       {area, open, option, 2, 0.5f, {}, sound}},
      {"stove", [&] { return PlacerExtensions::CreatePlacerStove(*board, from, side, area, open, option, 4, 0.5f); },
       {area, open, option, 4, 0.5f, boss, sound}},
      {"boss", [&] { return PlacerExtensions::CreatePlacerBossTianGou(*board, from, side, area, open, option, 9, 0); },
       {area, open, option, 9, 0, boss, sound}},
      {"bubble", [&] { return PlacerExtensions::CreatePlacerBubble(*board, from, side, area, open, option, 0.5f); },
       {area, open, option, 1, 0.5f, {}, sound}},
      {"vine", [&] { return PlacerExtensions::CreatePlacerVine(*board, from, side, area, open, option, 2, 0.5f); },
       {area, open, option, 2, 0.5f, {}, sound}},
      {"egg", [&] { return PlacerExtensions::CreatePlacerEgg(*board, from, side, area, open, option, true, 0.5f); },
       {area, open, option, 1, 0.5f, {}, {}}},
      {"lock", [&] { return PlacerExtensions::CreatePlacerLock(*board, from, side, area, open, option, 2, 0.5f); },
       {area, open, option, 2, 0.5f, {}, {}}},
      {"piece remove",
       [&] { return PlacerExtensions::CreatePlacerPieceRemove(*board, from, side, area, open, 1, 1, true); },
       {area, open, PieceFindOptions::None, 1, 0, {}, {}}},
      {"dish downgrade",
       [&] { return PlacerExtensions::CreatePlacerDishDownGrade(*board, from, side, area, open, 1, 1); },
       {area, open, PieceFindOptions::None, 1, 0, {}, {}}},
      {"garbage bomb: the area stays All",
       [&] {
         // Of the two numbers, the second one, 5, ends up as the request's Power. The area passed
         // in is Defend, but the request keeps All.
         return PlacerExtensions::CreatePlacerBombGarbage(*board, from, side, area, open, 2, 5, true, NullableKey());
       },
       {Model::AreaModes::All, open, PieceFindOptions::None, 5, 0, garbage, sound}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = board->PlacerCount();
    auto placer = c.create();
    ASSERT_NE(placer, nullptr);
    EXPECT_FALSE(placer->IsStarted());
    EXPECT_EQ(board->PlacerCount(), before + 1);
    const PieceActionRequest& r = placer->Request();
    EXPECT_EQ(r.OriginPosition, from);
    EXPECT_EQ(r.Side, side);
    EXPECT_EQ(r.AreaMode, c.want.area);
    EXPECT_EQ(r.OpenAreaMode, c.want.open);
    EXPECT_EQ(r.FindOption, c.want.option);
    EXPECT_EQ(r.Power, c.want.power);
    EXPECT_EQ(r.Delay, c.want.delay);
    EXPECT_EQ(r.EffectActorKey, c.want.effect);
    EXPECT_EQ(r.Sound, c.want.sound);
    EXPECT_EQ(r.Duration, 1.0f) << "left at its default";
  }
  // These two factories take their piece from the configuration when they are called, so values
  // assigned here reach the request as its TypeHint.
  config->StoneHotPiece = "Tower1";
  config->MushroomPiece = "Rock1";
  EXPECT_EQ(PlacerExtensions::CreatePlacerStoneHot(*board, from, side, area, open, option, 2, 0)->Request().TypeHint,
            NullableKey("Tower1"));
  EXPECT_EQ(PlacerExtensions::CreatePlacerMushroom(*board, from, side, area, open, option, 2, 0)->Request().TypeHint,
            NullableKey("Rock1"));
  // No find option is passed: the factory itself picks FoodAll. With the stick as origin the
  // intent is MatchInStick, and the score of 7 is stored as a float.
  auto light = PlacerExtensions::CreatePlacerLightSource(*board, OriginPositionTypes::Stick, side, area, open,
                                                         NullableKey("Apple"), 7);
  EXPECT_EQ(light->Request().FindOption, PieceFindOptions::FoodAll);
  EXPECT_EQ(light->Request().Intent, Model::MakeIntent::MatchInStick);
  EXPECT_EQ(light->Request().ScoreAdd, 7.0f);
}

}  // namespace
}  // namespace Vavovi::Game::Testing

namespace Vavovi::Game::Testing {
namespace {

// Waits, delayed calls, flights and queued steps of every kind are pending
// when the board goes: none of them may reach it afterwards.
TEST_F(FactoriesTest, EveryPendingFlightOutlivesItsBoard) {
  using Model::PieceFindOptions;
  using Model::SkillOpenAreaMode;
  // Gives the donut, light source and ice placers pieces to make, so that they really start and
  // have something pending when the board goes.
  config->DonutPiece = "Date";
  config->LightSourcePiece = "Fig";
  config->IcePieces = "RockGroup";
  Layout(
      "A B C D A B C D\n"
      "B C D A B C D A\n"
      "C D A B C D A B\n"
      "D A B C D A B C\n");
  // These two cells become dishes because the downgrade is aimed at (7, 3) and the removal at (6,
  // 3) further down.
  At(7, 3)->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  At(6, 3)->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  const auto from = OriginPositionTypes::Tower;
  const auto side = Model::PlayerSides::DefenderSide;
  const auto all = Model::AreaModes::All;
  const auto one = SkillOpenAreaMode::One;
  // The vector shares ownership of the actions, so they can still be asked for their state after
  // the board and its queues are gone.
  std::vector<std::shared_ptr<PieceAction>> started{
      PlacerExtensions::CreatePlacerDish(*board, from, Model::PlayerSides::MySide, all, Infos::DishTypes::Line,
                                         NullableKey(), NullableKey(), 1),
      PlacerExtensions::CreatePlacerDonut(*board, from, side, all, one, 2, NullableKey()),
      PlacerExtensions::CreatePlacerPowerPiece(*board, from, side, all, one, NullableKey()),
      PlacerExtensions::CreatePlacerLightSource(*board, from, side, all, one, NullableKey(), 0),
      PlacerExtensions::CreatePlacerLock(*board, from, side, all, one, PieceFindOptions::FoodAll, 1, 0.5f),
      PlacerExtensions::CreateFreezeFood(*board, from, side, all, one, PieceFindOptions::FoodAll, 1, 0.5f),
      PlacerExtensions::CreatePlacerBubble(*board, from, side, all, one, PieceFindOptions::FoodAll, 0.5f),
      PlacerExtensions::CreatePlacerRainbow(*board, from, side, all, 2, NullableKey()),
      PlacerExtensions::CreatePlacerDishDownGrade(*board, from, side, all, one, 7, 3),
      PlacerExtensions::CreatePlacerPieceRemove(*board, from, side, all, one, 6, 3, true),
  };
  for (const auto& action : started) {
    ASSERT_NE(action, nullptr);
    // Started by hand, since no placer pass runs in this test.
    action->Start();
  }
  // These two are left to the board's queues alone, so its destruction also covers a popper and an
  // unstarted placer that nobody else holds.
  PopperExtension::CreatePopperDishContentChange(*board, from, side, all, nullptr, 1, NullableKey("Bean"),
                                                 NullableKey());
  PlacerExtensions::CreatePlacerEmpty(*board, from, side);
  // Half a second is too short for any of the started actions to finish, which makes sure the
  // board is destroyed in mid-flight.
  StepFrames(2, 0.25f);
  for (const auto& action : started) EXPECT_FALSE(action->IsFinished()) << "still in the air";
  board.reset();
  // Two more seconds outlast a delay of 0.5 plus the default duration of 1, so pending callbacks
  // come due without a board. Running the device's queued actions afterwards covers steps that
  // were put off until then.
  StepFrames(8, 0.25f);
  device->RunQueuedActions();
  for (const auto& action : started) EXPECT_FALSE(action->IsFinished()) << "no landing ran";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
