/*
 * Puts pieces on a test board, runs the dish placers, the content replacer and the Cross dish
 * actions on them, and checks the cells, statistics, sounds and projectiles that result. Some
 * tests start an action directly, others let the board's queue start it; time then moves in
 * quarter-second frames, so a 1 s flight lands on the fourth frame and a 0.75 s flight on the
 * third. The fixture edits the shared game configuration and puts it back afterwards. Tests that
 * place pieces for a table of cases reuse one board and clear its main layer before each case.
 */
#include "game/pieces/actions/dish_placers.h"

#include <gtest/gtest.h>

#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/actions/actions_test_support.h"
#include "game/rules/game_config_info.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;
using Infos::DishTypes;
using Model::AreaModes;
using Model::PlayerSides;
using Model::SkillOpenAreaMode;

// Tests change settings through `config` and `ability`, which refer to objects living outside the
// fixture. Only the configuration has a saved copy here, so a test that sets an ability flag in a
// loop has to write it for every case.
class DishPlacersTest : public ActionsTest {
protected:
  void SetUp() override {
    ActionsTest::SetUp();
    config = Infos::GameConfigInfo::Default();
    // Copied by value, because `config` points at the object Default() hands out and not at a
    // private one. Without the copy, an edit such as EggClosedPiece = "Tower1" could not be
    // undone.
    saved = *config;
    GamePlays::SetupLevel(std::make_shared<SidesSetupStub>());
    // Fetched after the level has been set up. The raw pointer does not own the ability object or
    // keep it alive.
    ability = GamePlays::Ability().get();
  }
  // Writes the old values into the same object instead of swapping the pointer, so other code
  // holding that object sees them restored too.
  void TearDown() override {
    *config = saved;
    ActionsTest::TearDown();
  }
  std::shared_ptr<PieceActionRequest> Request(PlayerSides side) {
    auto r = std::make_shared<PieceActionRequest>();
    r->OriginPosition = OriginPositionTypes::SkillFocus;
    r->Side = side;
    return r;
  }
  // Names the target cells outright, which keeps the choice of targets out of the random pick. The
  // placer is not put in the board's queue, so the test must call Start itself. With `change` left
  // out, the target's own type is kept where the landing rules allow it.
  std::shared_ptr<DishPlacer> AtCells(const std::vector<Int2>& cells, PlayerSides side, NullableKey change = {}) {
    auto placer = std::make_shared<DishPlacer>(board.get(), Request(side), std::move(change));
    placer->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
    placer->MultipleRequest->Positions = cells;
    return placer;
  }
  // Keeps the order of the view's list, so one comparison checks the number, the kind and the
  // order of the projectiles.
  std::vector<std::string> Projectiles() const {
    std::vector<std::string> out;
    for (const auto& p : actionView->Projectiles) out.push_back(p->Name);
    return out;
  }

  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
  GamePlayAbility* ability = nullptr;
};

// Three cells share one start but take their dish types by index from the request's list. Skill as
// the intent selects the DishMadeInSkill event, expected once per landed dish.
TEST_F(DishPlacersTest, EachCellGetsItsOwnDishTypeAndTheMadeEventsFollowTheIntent) {
  Layout("A B C\n");
  auto placer = AtCells({{0, 0}, {1, 0}, {2, 0}}, PlayerSides::MySide);
  placer->Request().Intent = Model::MakeIntent::Skill;
  // Two types for three cells: index 0 is Horizontal, index 1 is Cross, and index 2 has no entry.
  // The third piece shows what happens when the list is too short.
  placer->MultipleRequest->DishTypes = std::vector<DishTypes>{DishTypes::Horizontal, DishTypes::Cross};
  placer->Start();
  // The target is marked as operated on from the start of the flight, and the landing clears the
  // mark again, as checked further down.
  EXPECT_TRUE(At(0, 0)->IsOperating);
  // 3 x 0.25 s = 0.75 s, still short of the 1 s flight, so the placer must not have finished yet.
  StepFrames(3, 0.25f);
  EXPECT_FALSE(placer->IsFinished());
  Step(0.25f);
  EXPECT_TRUE(placer->IsFinished()) << "all three land on the frame reaching 1 s";
  EXPECT_EQ(At(0, 0)->CompondDishType(), DishTypes::Horizontal);
  EXPECT_EQ(At(1, 0)->CompondDishType(), DishTypes::Cross);
  EXPECT_EQ(At(2, 0)->CompondDishType(), DishTypes::None) << "past the list's end: None";
  EXPECT_FALSE(At(0, 0)->IsOperating);
  // The cell with type None flies the same projectile as a line dish; only Cross has its own here.
  EXPECT_EQ(Projectiles(), (std::vector<std::string>{"EffectActor.DishBonusLine", "EffectActor.DishBonusCross",
                                                     "EffectActor.DishBonusLine"}));
  EXPECT_EQ(log->Count("PlaySound(Game_PieceFly)"), 3u);
  EXPECT_EQ(log->Count("PlaySound(Game_PieceReplace)"), 3u);
  EXPECT_EQ(log->Count("DoControllerAction(Vavovi.Functions.DishMadeInSkill"), 3u);
  // Horizontal and None both count as line dishes, which gives 2, and the Cross dish is counted
  // apart.
  EXPECT_EQ(board->StatsRound.LineDishMade, 2);
  EXPECT_EQ(board->StatsRound.CrossDishMade, 1);
  EXPECT_EQ(board->StatsLevel.CrossDishMade, 1);
  EXPECT_EQ(board->LastPlacedPiece, nullptr) << "no placed-piece event";
}

// Each case sends one flight to (3, 3) and looks at what stands there after the landing. The cases
// differ in the target, the change type and the stone ability, which together decide whether the
// target is kept or replaced.
TEST_F(DishPlacersTest, TheLandingCases) {
  // The closed egg is no food here, so its case is reached.
  config->EggClosedPiece = "Tower1";
  config->EggOpenedPiece = "Fig";
  struct Case {
    const char* name;
    const char* target;
    NullableKey change;
    bool toStone;
    std::string result;  // "food" for any drawn food
    bool dish;
    // Serves two checks: the number of made events and the line dishes counted. They agree because
    // each case asks for a single Vertical dish, so 1 event goes with 1 counted line and the stone
    // dish gives 0 for both.
    std::size_t events;
  } cases[] = {
      {"a food becomes a dish itself", "Apple", {}, false, "Apple", true, 1},
      {"a change type replaces the target", "Apple", NullableKey("Bean"), false, "Bean", true, 1},
      {"a closed egg opens", "Tower1", {}, false, "Fig", true, 1},
      {"another piece gives way to a drawn food", "Rock1", {}, false, "food", true, 1},
      {"the stone ability makes a stone dish and no event", "Apple", {}, true, config->GetStoneKey(1), true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    log->Clear();
    // The counters and the log add up over a run, so without clearing them the second case would
    // see 2 where it expects 1.
    board->StatsRound = {};
    ability->Defend_DishFoodToStone = c.toStone;
    PiecePtr target = Put(c.target, 3, 3);
    auto placer = AtCells({{3, 3}}, PlayerSides::MySide, c.change);
    placer->Request().Intent = Model::MakeIntent::MatchInBoard;
    // No DishTypes list is given here, so the request's single DishType applies to the target.
    placer->Request().DishType = DishTypes::Vertical;
    placer->Start();
    StepFrames(4, 0.25f);
    DudodPiece* now = board->LayerMain().GetPiece(3, 3);
    ASSERT_NE(now, nullptr);
    // The drawn food is random, so the check is only that it is a food and not which one.
    if (c.result == "food") {
      EXPECT_TRUE(now->IsFood());
    } else {
      EXPECT_EQ(now->TypeId(), c.result);
    }
    EXPECT_EQ(now->IsCompondDish(), c.dish);
    EXPECT_EQ(log->Count("DoControllerAction(Vavovi.Functions.DishMadeInBoard"), c.events);
    EXPECT_EQ(board->StatsRound.LineDishMade, static_cast<std::int32_t>(c.events));
  }
}

// Both flights are started while their targets are still there, then one target is destroyed. Its
// flight must still be counted as landed, or the placer would never finish, but it must not put a
// Bean into the empty cell.
TEST_F(DishPlacersTest, TheDefenderFliesGarbageAndATargetGoneGetsNothing) {
  Layout("A B\n");
  auto placer = AtCells({{0, 0}, {1, 0}}, PlayerSides::DefenderSide, NullableKey("Bean"));
  placer->Start();
  // Destroyed after Start on purpose: before it, the cell would already be empty when the targets
  // are collected.
  board->DestroyPiece(At(1, 0));
  StepFrames(4, 0.25f);
  EXPECT_TRUE(placer->IsFinished()) << "finished by its last landing, the gone one included";
  EXPECT_EQ(log->Count("PlaySound(Game_Garbage)"), 2u);
  // The defender's landing is silent, even for the cell that did receive its Bean.
  EXPECT_EQ(log->Count("PlaySound(Game_PieceReplace)"), 0u);
  EXPECT_EQ(Projectiles(), (std::vector<std::string>{"EffectActor.DishGarbage", "EffectActor.DishGarbage"}));
  EXPECT_EQ(At(0, 0)->TypeId(), "Bean");
  EXPECT_EQ(At(1, 0), nullptr);
}

// Covers how CreatePlacerDish turns its arguments into a request. With the cross ability on, the
// player's Line and Vertical become Cross, while Around and the defender's Line pass through
// unchanged.
TEST_F(DishPlacersTest, CreatePlacerDishTypes) {
  struct Case {
    const char* name;
    PlayerSides side;
    DishTypes asked, made;
  } cases[] = {
      {"the player's line becomes a cross", PlayerSides::MySide, DishTypes::Line, DishTypes::Cross},
      {"the player's vertical too", PlayerSides::MySide, DishTypes::Vertical, DishTypes::Cross},
      {"around stays", PlayerSides::MySide, DishTypes::Around, DishTypes::Around},
      {"the defender's line stays", PlayerSides::DefenderSide, DishTypes::Line, DishTypes::Line},
  };
  ability->Attack_CreateCrossDish = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto placer = PlacerExtensions::CreatePlacerDish(*board, OriginPositionTypes::Stick, c.side, AreaModes::All,
                                                     c.asked, NullableKey("Apple"), NullableKey(), 5);
    ASSERT_NE(placer, nullptr);
    EXPECT_EQ(placer->Request().DishType, c.made);
    EXPECT_EQ(placer->Request().Intent, Model::MakeIntent::MatchInStick);
    EXPECT_EQ(placer->Request().OpenAreaMode, SkillOpenAreaMode::One);
    // The returned placer has only been queued; it starts when the board updates its placers.
    EXPECT_FALSE(placer->IsStarted());
  }
  // With dish making disabled the factory answers null, and the unchanged queue length shows that
  // nothing was left behind in it.
  board->Config.DisableMakeDish = true;
  const std::size_t queued = board->PlacerCount();
  EXPECT_EQ(PlacerExtensions::CreatePlacerDish(*board, OriginPositionTypes::SkillFocus, PlayerSides::MySide,
                                               AreaModes::All, DishTypes::Line, NullableKey(), NullableKey(), 0),
            nullptr);
  EXPECT_EQ(board->PlacerCount(), queued);
}

// When the area holds no dish whose content could change, the call may queue a dish placer
// instead. That needs the ensure switch, no dish of the wanted type elsewhere and dishes being
// allowed; the result is the number of actions really made.
TEST_F(DishPlacersTest, DishContentChangeAnswersTheActionsMade) {
  struct Case {
    const char* name;
    bool ensure;
    bool dishOfTypeElsewhere;
    bool disableDish;
    std::int32_t result;
    std::size_t placers;
  } cases[] = {
      {"no dish: a dish placer instead", true, false, false, 1, 1},
      {"a dish of the type elsewhere: nothing", true, true, false, 0, 0},
      {"the switch off: nothing", false, false, false, 0, 0},
      {"dishes forbidden: nothing made, nothing answered", true, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // The first case leaves a placer queued, which would spoil the next case's count. One update
    // starts it, a second of frames covers its flight and the next update lets the queue drop it.
    // The layer is already empty by then, so it finds no target.
    while (board->PlacerCount()) {
      board->UpdatePlacers();
      StepFrames(4, 0.25f);
      board->UpdatePlacers();
    }
    config->EnsureOnDishAbility = c.ensure;
    board->Config.DisableMakeDish = c.disableDish;
    Put("Apple", 0, 0);
    if (c.dishOfTypeElsewhere) Put("Bean", 7, 7)->MakeCompondDish(*board, DishTypes::Cross, false);
    // The area search excludes the dish at (7, 7).
    const std::int32_t made = PopperExtension::CreatePopperDishContentChange(
        *board, OriginPositionTypes::SkillFocus, PlayerSides::MySide, AreaModes::All,
        [](const DudodPiece& p) { return p.U() < 7; }, 0, NullableKey("Bean"), NullableKey());
    EXPECT_EQ(made, c.result);
    EXPECT_EQ(board->PlacerCount(), c.placers);
    EXPECT_EQ(board->PopperCount(), 0u);
  }
}

// Only the Apple at (1, 1) is a dish, so the call answers 1 and leaves Rock1 alone. The action
// goes to the popper queue, and the new Bean takes over the Cross type of the dish it replaces.
TEST_F(DishPlacersTest, DishContentChangeKeepsEachDishType) {
  Put("Apple", 1, 1)->MakeCompondDish(*board, DishTypes::Cross, false);
  Put("Rock1", 2, 1);
  const std::int32_t made = PopperExtension::CreatePopperDishContentChange(
      *board, OriginPositionTypes::SkillFocus, PlayerSides::MySide, AreaModes::All, nullptr, 0, NullableKey("Bean"),
      NullableKey("Game_Swap"));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(board->PopperCount(), 1u);
  EXPECT_EQ(log->Count("PlaySound(Game_Swap)"), 1u);
  StepFrames(4, 0.25f);
  EXPECT_EQ(At(1, 1)->TypeId(), "Bean");
  EXPECT_EQ(At(1, 1)->CompondDishType(), DishTypes::Cross);
  EXPECT_EQ(log->Count("GravityPop(Apple"), 1u) << "the food dish falls away";

  auto replacer = std::make_shared<DishReplacer>(board.get(), Request(PlayerSides::MySide));
  // Points the replacer straight at the cell of Rock1, which is no dish. It must then finish
  // within Start instead of waiting for a flight that never begins.
  replacer->Request().FindOption = Model::PieceFindOptions::FixedPosition;
  replacer->Request().FixedPosition = {2, 1};
  replacer->Request().TypeHint = "Bean";
  replacer->Start();
  EXPECT_TRUE(replacer->IsFinished()) << "no dish at the cell";
  EXPECT_EQ(At(2, 1)->TypeId(), "Rock1");
}

// Each case puts an Apple dish at (4, 4), queues an action for that cell and looks at the cell
// after the flight. Both the kind of dish at the start and its removal during the flight can turn
// the action into a no-op, but the placer must finish in each case.
TEST_F(DishPlacersTest, CrossDishActionsAndTheDishThatLeftDuringTheFlight) {
  struct Case {
    const char* name;
    std::function<PlacerExtensions::Placer(DudodBoard&)> create;
    DishTypes before;
    bool popMeanwhile;
    std::function<void(DudodPiece*)> check;
  } cases[] = {
      {"a cross dish is downgraded to a line dish",
       [](DudodBoard& b) {
         return PlacerExtensions::CreatePlacerDishDownGrade(b, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                            AreaModes::All, SkillOpenAreaMode::One, 4, 4);
       },
       DishTypes::Cross, false,
       [](DudodPiece* p) {
         ASSERT_NE(p, nullptr);
         // The direction of the new line dish is drawn at random, so either one is accepted.
         EXPECT_TRUE(p->CompondDishType() == DishTypes::Horizontal || p->CompondDishType() == DishTypes::Vertical);
         EXPECT_FALSE(p->IsOperating);
       }},
      {"a line dish is not downgraded",
       [](DudodBoard& b) {
         return PlacerExtensions::CreatePlacerDishDownGrade(b, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                            AreaModes::All, SkillOpenAreaMode::One, 4, 4);
       },
       DishTypes::Horizontal, false,
       [](DudodPiece* p) { EXPECT_EQ(p->CompondDishType(), DishTypes::Horizontal); }},
      {"a removal lifts the dish off",
       [](DudodBoard& b) {
         return PlacerExtensions::CreatePlacerPieceRemove(b, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                          AreaModes::All, SkillOpenAreaMode::One, 4, 4, false);
       },
       DishTypes::Cross, false, [](DudodPiece* p) { EXPECT_EQ(p, nullptr); }},
      {"a downgrade of a dish popped meanwhile does nothing",
       [](DudodBoard& b) {
         return PlacerExtensions::CreatePlacerDishDownGrade(b, OriginPositionTypes::Tower, PlayerSides::DefenderSide,
                                                            AreaModes::All, SkillOpenAreaMode::One, 4, 4);
       },
       DishTypes::Cross, true, [](DudodPiece* p) { EXPECT_EQ(p, nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    PiecePtr dish = Put("Apple", 4, 4);
    dish->MakeCompondDish(*board, c.before, false);
    auto placer = c.create(*board);
    // Starts the queued placer. The dish may only be destroyed after this, so that it leaves
    // during the flight and not before it.
    board->UpdatePlacers();
    if (c.popMeanwhile) board->DestroyPiece(dish);
    // Taken after the start, so that only draws made during the flight and on arrival count in the
    // comparison.
    const std::int32_t drawsBefore = Draws();
    StepFrames(3, 0.25f);
    EXPECT_TRUE(placer->IsFinished());
    if (c.popMeanwhile) {
      EXPECT_EQ(Draws(), drawsBefore) << "no line dish drawn for a dish that left";
      // `dish` still holds the destroyed piece, so its type can be read: it must have stayed
      // Cross.
      EXPECT_EQ(dish->CompondDishType(), DishTypes::Cross);
    }
    c.check(board->LayerMain().GetPiece(4, 4));
    // Lets the queue drop the finished placer before the next case adds its own.
    board->UpdatePlacers();
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
