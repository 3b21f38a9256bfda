/*
 * Drives piece actions through a board's popper and placer queues and checks what comes out as
 * journal entries, error lines, queue counts and random draws. A probe action writes its hooks
 * into one journal shared by all probes of a test, so the order between actions is visible as well
 * as the order within one. The cell filter is checked by tables of cells, options and flags over
 * boards drawn as text, and the target finders by changing one request step by step. The timer
 * tests advance a headless world by fixed frames and run one queue pass per frame. Draw counts are
 * cumulative within a test, so reordering calls changes the expected numbers.
 */
#include "game/pieces/actions/action.h"

#include <stdexcept>

#include "framework/foundation/errors.h"
#include "game/pieces/actions/action_helper.h"
#include "game/pieces/actions/timer_action.h"
#include "game/pieces/tiles_test_support.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;
using Model::PieceFindOptions;
using Flags = PieceFindAdditonalFlags;

// Records its hooks into a shared journal; OnStart may throw or finish.
class ProbeAction final : public PieceAction {
public:
  // The probe makes its own default request, so a null board is the one bad argument it can pass
  // to the base class.
  ProbeAction(DudodBoard* board, std::string name, std::vector<std::string>* journal)
      : PieceAction(board, std::make_shared<PieceActionRequest>()), Name(std::move(name)), Journal(journal) {}
  std::string Name;
  // Borrowed from the fixture and shared by its probes; a private journal per probe could not show
  // which action ran first.
  std::vector<std::string>* Journal;
  bool Throw = false;
  bool FinishOnUpdate = false;
  // Taken inside the hook, since after Start returns the flag could no longer tell whether it was
  // set before or after OnStart ran.
  bool StartedInsideOnStart = false;
  // Runs after the journal entry and before FinishOnUpdate takes effect, so a hook can change the
  // queue while this action is still being ticked.
  std::function<void()> OnUpdateHook;

  using PieceAction::FindPieceByRequest;
  using PieceAction::FindPiecesToReplaceEnergy;
  using PieceAction::FindPiecesToReplaceEnergyDefend;
  using PieceAction::FindPositionByRequest;
  using PieceAction::FindPositionsByRequest;

protected:
  void OnStart() override {
    StartedInsideOnStart = IsStarted();
    // Written before the throw below, so a failed start still leaves one entry and a retry would
    // show up as a second one.
    Journal->push_back(Name + ".OnStart");
    if (Throw) throw std::runtime_error("start failed");
  }
  void OnUpdate() override {
    Journal->push_back(Name + ".OnUpdate");
    if (OnUpdateHook) OnUpdateHook();
    if (FinishOnUpdate) SetFinished(true);
  }
  void OnKill() override { Journal->push_back(Name + ".OnKill"); }
};

class ActionTest : public PiecesTest {
protected:
  // Returns shared ownership because the test and the board's queue both hold the action: flags
  // can still be read after the queue has dropped it.
  std::shared_ptr<ProbeAction> Probe(std::string name) {
    return std::make_shared<ProbeAction>(board.get(), std::move(name), &journal);
  }
  // Counts over the device's whole log, so a caller takes the number before the step under test
  // and compares the difference.
  std::size_t ErrorLines() const {
    std::size_t n = 0;
    for (const auto& e : device->Logs())
      if (e.Type == Vessa::LogMessageType::Error) ++n;
    return n;
  }
  std::vector<std::string> journal;
};

// Each half spoils one argument and leaves the other good, and the parameter name in the exception
// tells which check fired.
TEST_F(ActionTest, ConstructorTestsTheBoardBeforeTheRequest) {
  try {
    ProbeAction a(nullptr, "x", &journal);
    (void)a;
    // Reached when the constructor does not throw; without it a missing check would let the test
    // pass.
    FAIL();
  } catch (const Vessa::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "board");
  }
  // Inherits the base constructors unchanged, which makes it possible to hand over a null request;
  // ProbeAction builds its own and could not.
  struct Bare final : PieceAction {
    using PieceAction::PieceAction;
  };
  try {
    Bare b(board.get(), nullptr);
    FAIL();
  } catch (const Vessa::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "request");
  }
}

// Covers three ways through the life cycle: a normal start, a start that throws, and a kill before
// any start.
TEST_F(ActionTest, LifeCycleStartsOnceAndAFailedStartFinishes) {
  auto a = Probe("A");
  a->Start();
  // The second call must leave no trace: the journal below still holds a single OnStart.
  a->Start();
  EXPECT_TRUE(a->StartedInsideOnStart);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.OnStart"}));

  auto bad = Probe("B");
  bad->Throw = true;
  const std::size_t before = ErrorLines();
  board->AddPopper(bad, true);  // the error does not reach the caller
  EXPECT_TRUE(bad->IsStarted());
  EXPECT_TRUE(bad->IsFinished());
  // Exactly one more line: the exception caught during the start is reported once, not again on
  // the following pass.
  EXPECT_EQ(ErrorLines(), before + 1);
  // A finished action stays in the queue until a pass removes it, so the count is still 1 here.
  EXPECT_EQ(board->PopperCount(), 1u);
  board->UpdatePoppers();  // never retried; ticked once, then dropped
  EXPECT_EQ(board->PopperCount(), 0u);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.OnStart"), 1);

  // Kill ends the action, and the queue drops it on its next pass only.
  auto k = Probe("K");
  board->AddPlacer(k, false);
  k->Kill();
  EXPECT_TRUE(k->IsFinished());
  // Finished without ever being started: a kill does not run the start on its way.
  EXPECT_FALSE(k->IsStarted());
  EXPECT_EQ(board->PlacerCount(), 1u);
  // The pass answers true when it leaves the queue empty; the popper pass in the next test answers
  // false because actions remain.
  EXPECT_TRUE(board->UpdatePlacers());
  EXPECT_EQ(board->PlacerCount(), 0u);
}

// With A, B and C queued in that order, a pass runs from the newest entry to the oldest, and an
// entry added on the way waits for the next pass.
TEST_F(ActionTest, QueuePassesTickNewestFirstAndSkipActionsAddedDuringThem) {
  auto a = Probe("A"), b = Probe("B"), c = Probe("C");
  EXPECT_THROW(board->AddPopper(nullptr, true), Vessa::ArgumentNullException);
  board->AddPopper(a, false);
  board->AddPopper(b, false);
  board->AddPopper(a, true);  // already queued: ignored, not started
  EXPECT_FALSE(a->IsStarted());
  // B, ticked first, queues C during the pass.
  b->OnUpdateHook = [&] {
    // In the second pass the queue holds B and C, so the count is 2 again and the hook offers C
    // once more; being queued already, C is ignored.
    if (board->PopperCount() == 2) board->AddPopper(c, false);
  };
  a->FinishOnUpdate = true;
  EXPECT_FALSE(board->UpdatePoppers());  // A dropped, the queue not empty
  // An action queued unstarted is started by the pass and ticked right after, so each OnStart is
  // followed by its own OnUpdate. C is missing although B queued it during this pass.
  EXPECT_EQ(journal, (std::vector<std::string>{"B.OnStart", "B.OnUpdate", "A.OnStart", "A.OnUpdate"}));
  journal.clear();
  board->UpdatePoppers();
  // C is now the newest and goes first, start and tick together; B was started a pass earlier and
  // is just ticked.
  EXPECT_EQ(journal, (std::vector<std::string>{"C.OnStart", "C.OnUpdate", "B.OnUpdate"}));
  EXPECT_TRUE(board->HasPieceActions());

  // A placer queued unstarted waits for the first placer pass.
  auto p = Probe("P");
  board->AddPlacer(p, false);
  // Poppers and placers are separate queues: this pass must leave P untouched.
  board->UpdatePoppers();
  EXPECT_FALSE(p->IsStarted());
  board->UpdatePlacers();
  EXPECT_TRUE(p->IsStarted());

  // A pass started from inside a pass of the same queue does nothing.
  journal.clear();
  // C is ticked first and calls the pass again from within. If the inner call ran, it would tick C
  // again and recurse without end; the journal shows one tick for each action instead.
  c->OnUpdateHook = [&] { board->UpdatePoppers(); };
  board->UpdatePoppers();
  EXPECT_EQ(journal, (std::vector<std::string>{"C.OnUpdate", "B.OnUpdate"}));
}

TEST_F(ActionTest, CellFilterOverTheOptionsAndFlags) {
  // Row 0: Apple, a horizontal dish, a cross dish, a bomb, a tower, Rock.
  // Column 7 holds foods in rows 6 and 7; (6, 3) a food over a closed cell.
  Layout("A A A M T R . .\n");
  // A dot leaves the cell as earlier layouts made it, so row 0 keeps its pieces while these rows
  // are added.
  Layout(". . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . A .\n. . . . . . . .\n"
         ". . . . . . . .\n. . . . . . . A\n. . . . . . . A\n");
  // Closes (6, 4), the cell right below the food at (6, 3). That is what makes this food count for
  // FoodBottom although it stands in row 3.
  Layout(". . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . X .\n");
  At(1, 0)->MakeCompondDish_Hori();
  At(2, 0)->MakeCompondDish_Cross();
  // (0, 2) an Up-layer lock over an empty cell.
  Layout(".\n.\nL\n");
  struct Case {
    const char* Name;
    Int2 Cell;
    PieceFindOptions Option;
    Flags Flag;
    bool Expected;
  };
  // The row limits are exclusive: FoodUp7 takes the food in row 6 and refuses the one in row 7,
  // while FoodUp5 already refuses row 6. Flags narrow what the option has accepted: the dish at
  // (1, 0) passes Dish but fails once NotEnergy is added.
  const Case cases[] = {
      {"None passes an empty cell", {5, 5}, PieceFindOptions::None, Flags::None, true},
      {"FoodAll on a food", {0, 0}, PieceFindOptions::FoodAll, Flags::None, true},
      {"FoodAll on an empty cell", {5, 5}, PieceFindOptions::FoodAll, Flags::None, false},
      {"FoodUp7 in row 7", {7, 7}, PieceFindOptions::FoodUp7, Flags::None, false},
      {"FoodUp7 in row 6", {7, 6}, PieceFindOptions::FoodUp7, Flags::None, true},
      {"FoodUp5 in row 6", {7, 6}, PieceFindOptions::FoodUp5, Flags::None, false},
      {"FoodUp4 in row 3", {6, 3}, PieceFindOptions::FoodUp4, Flags::None, true},
      {"FoodBottom in row 7", {7, 7}, PieceFindOptions::FoodBottom, Flags::None, true},
      {"FoodBottom over a closed cell", {6, 3}, PieceFindOptions::FoodBottom, Flags::None, true},
      {"FoodBottom over an open cell", {7, 6}, PieceFindOptions::FoodBottom, Flags::None, false},
      {"FoodOnAttackAreaBoundary in the top row", {0, 0}, PieceFindOptions::FoodOnAttackAreaBoundary, Flags::None,
       true},
      {"FoodOnAttackAreaBoundary below the top row", {7, 6}, PieceFindOptions::FoodOnAttackAreaBoundary,
       Flags::None, false},
      {"FoodOnDefendAreaBoundary without an area", {0, 0}, PieceFindOptions::FoodOnDefendAreaBoundary, Flags::None,
       false},
      {"Target on a tower", {4, 0}, PieceFindOptions::Target, Flags::None, true},
      {"TargetUp7 on a tower in row 0", {4, 0}, PieceFindOptions::TargetUp7, Flags::None, true},
      {"TargetNotLocked on a tower", {4, 0}, PieceFindOptions::TargetNotLocked, Flags::None, true},
      {"Target on a food", {0, 0}, PieceFindOptions::Target, Flags::None, false},
      {"BesideTarget beside a tower", {3, 0}, PieceFindOptions::BesideTarget, Flags::None, true},
      {"BesideTarget on the tower itself", {4, 0}, PieceFindOptions::BesideTarget, Flags::None, false},
      {"EnergyPiece on a bomb", {3, 0}, PieceFindOptions::EnergyPiece, Flags::None, true},
      {"EnergyPiece on a food", {0, 0}, PieceFindOptions::EnergyPiece, Flags::None, false},
      {"Dish on a cross dish", {2, 0}, PieceFindOptions::Dish, Flags::None, true},
      {"LineDish on a horizontal dish", {1, 0}, PieceFindOptions::LineDish, Flags::None, true},
      {"LineDish on a cross dish", {2, 0}, PieceFindOptions::LineDish, Flags::None, false},
      {"CrossDish on a cross dish", {2, 0}, PieceFindOptions::CrossDish, Flags::None, true},
      {"Defender never", {0, 0}, PieceFindOptions::Defender, Flags::None, false},
      {"FixedPosition never", {0, 0}, PieceFindOptions::FixedPosition, Flags::None, false},
      {"an unknown option never", {0, 0}, static_cast<PieceFindOptions>(99), Flags::None, false},
      {"LayerUpEmpty under a lock", {0, 2}, PieceFindOptions::None, Flags::LayerUpEmpty, false},
      {"LayerUpEmpty on an open empty cell", {5, 5}, PieceFindOptions::None, Flags::LayerUpEmpty, true},
      {"every flag passes an empty cell", {5, 5}, PieceFindOptions::None,
       Flags::LayerUpEmpty | Flags::NotEnergy | Flags::Floating | Flags::Small, true},
      {"NotEnergy on a dish", {1, 0}, PieceFindOptions::Dish, Flags::NotEnergy, false},
      {"Floating on a grounded food", {0, 0}, PieceFindOptions::FoodAll, Flags::Floating, false},
      {"Small on a full-size food", {0, 0}, PieceFindOptions::FoodAll, Flags::Small, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PieceActionHelper::PieceFindFilter(*board, c.Cell, c.Option, c.Flag), c.Expected);
  }
  // A piece being operated on fails every option, None included.
  At(0, 0)->IsOperating = true;
  // Walks the options by number, 0 to 17, and prints the number on failure, since these cases have
  // no name.
  for (int o = 0; o <= 17; ++o)
    EXPECT_FALSE(PieceActionHelper::PieceFindFilter(*board, {0, 0}, static_cast<PieceFindOptions>(o), Flags::None))
        << o;
  // The filter must not touch the board's random source; a draw here would shift every later
  // random pick on the board.
  EXPECT_EQ(Draws(), 0);
}

// Uses a board with an attack area in one corner, because the boundary options depend on which
// area a cell's neighbours belong to.
TEST_F(ActionTest, CellFilterOnAreaEdgesLocksAndTheBottomRow) {
  // The attack area is rows 5 to 7 of columns 0 and 1.
  Layout(". .\n. .\n. .\n. .\n. .\nW W\nW W\nW W\n");
  // Pieces are laid over the areas set above, so (0, 5) becomes a food inside the attack area and
  // (0, 4) a food just outside it.
  Layout("A . T\n. . .\n. . .\n. . .\nA A .\nA A .\nA A .\nT A T\n");
  Layout(". . L\n");
  struct Case {
    const char* Name;
    Int2 Cell;
    PieceFindOptions Option;
    bool Expected;
  };
  // The food at (0, 6) has (0, 5), (1, 6) and (0, 7) as neighbours, all in the area, so it is on
  // no edge. The food at (1, 6) has (2, 6) beside it, outside the area, and passes.
  const Case cases[] = {
      {"a defend-area food beside the attack area", {0, 4}, PieceFindOptions::FoodOnDefendAreaBoundary, true},
      {"an attack-area food is not on the defend edge", {0, 5}, PieceFindOptions::FoodOnDefendAreaBoundary, false},
      {"an attack-area food beside a defend cell", {1, 6}, PieceFindOptions::FoodOnAttackAreaBoundary, true},
      {"an attack-area food inside the area", {0, 6}, PieceFindOptions::FoodOnAttackAreaBoundary, false},
      {"an attack-area food beside the open row", {0, 5}, PieceFindOptions::FoodOnAttackAreaBoundary, true},
      {"a top-row food outside the area", {0, 0}, PieceFindOptions::FoodOnAttackAreaBoundary, true},
      {"a top-row tower is no food", {2, 0}, PieceFindOptions::FoodOnAttackAreaBoundary, false},
      {"TargetUp7 in row 7", {2, 7}, PieceFindOptions::TargetUp7, false},
      {"Target in row 7", {2, 7}, PieceFindOptions::Target, true},
      {"TargetNotLocked under a lock", {2, 0}, PieceFindOptions::TargetNotLocked, false},
      {"Target under a poppable lock", {2, 0}, PieceFindOptions::Target, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PieceActionHelper::PieceFindFilter(*board, c.Cell, c.Option, Flags::None), c.Expected);
  }
}

// Sets several kinds of target at once and removes them one by one, which shows the order:
// tutorial cell, fixed cell, listed cells, then the counted search.
TEST_F(ActionTest, TargetHelpersFollowTheirPrecedence) {
  Layout("A B C\nD . E\n");
  At(2, 1)->MakeCompondDish_Cross();
  auto a = Probe("A");
  // A reference to the action's own request, so each change below is seen by the next finder call
  // without building a new action.
  PieceActionRequest& r = a->Request();

  // A fixed empty cell: no piece, no replacement target, yet its cell.
  r.FindOption = PieceFindOptions::FixedPosition;
  r.FixedPosition = {1, 1};
  EXPECT_EQ(a->FindPieceByRequest(), nullptr);
  EXPECT_TRUE(a->FindPiecesToReplaceEnergy(board->Random(), false).empty());
  EXPECT_EQ(a->FindPositionsByRequest(), (std::vector<Int2>{{1, 1}}));
  EXPECT_EQ(a->FindPositionByRequest(), (std::optional<Int2>{Int2{1, 1}}));

  // The tutorial's dish cell comes before the fixed cell and the list.
  board->TutorialLockedDishPosition = Int2{0, 1};
  a->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
  a->MultipleRequest->Positions = std::vector<Int2>{{0, 0}, {1, 1}, {2, 0}};
  // The last argument admits the tutorial cell. It answers alone, although a fixed cell and a list
  // are set too.
  auto tutorial = a->FindPiecesToReplaceEnergy(board->Random(), true);
  ASSERT_EQ(tutorial.size(), 1u);
  EXPECT_EQ(tutorial[0], At(0, 1));
  // Without tutorialPos the fixed cell still wins over the list.
  EXPECT_TRUE(a->FindPiecesToReplaceEnergyDefend(board->Random(), false).empty());

  // The list: its cells as they are; its pieces with empty cells dropped.
  r.FindOption = PieceFindOptions::FoodAll;
  EXPECT_EQ(a->FindPositionsByRequest(), (std::vector<Int2>{{0, 0}, {1, 1}, {2, 0}}));
  // The predicate refuses every piece, yet the listed pieces come back: it applies to the search
  // and not to a fixed list.
  const auto listed = a->FindPiecesToReplaceEnergy(board->Random(), [](const DudodPiece&) { return false; }, false);
  EXPECT_EQ(listed, (std::vector<PiecePtr>{At(0, 0), At(2, 0)}));
  // Every answer so far came from a fixed target, and none of them may cost a draw.
  EXPECT_EQ(Draws(), 0);

  // Count below 1 with no fixed target: nothing and no draw.
  a->MultipleRequest.reset();
  r.Count = 0;
  EXPECT_TRUE(a->FindPositionsByRequest().empty());
  EXPECT_TRUE(a->FindPiecesToReplaceEnergy(board->Random(), false).empty());
  EXPECT_EQ(Draws(), 0);

  // The counted finders draw: one cell, then the pick of the dish only.
  r.Count = 2;
  // The cost follows the candidates, not the answer: five foods pass, so five draws are made to
  // return two cells.
  EXPECT_EQ(a->FindPositionsByRequest().size(), 2u);
  EXPECT_EQ(Draws(), 5);  // five foods pass FoodAll
  EXPECT_EQ(a->FindPieceByRequest(), At(2, 1));
  EXPECT_EQ(Draws(), 6);
  // One more draw for a single cell, taking the running total from 6 to 7.
  EXPECT_TRUE(a->FindPositionByRequest().has_value());
  EXPECT_EQ(Draws(), 7);
}

TEST_F(ActionTest, TimerFiresOnScaledTimeInsideAPass) {
  Engine::World world;
  // At half speed a frame of 0.1 s adds 0.05 s of scaled time, so a delay of 0.2 is reached after
  // 4 passes and one of 0.1 after 2.
  world.GetTime().SetTimeScale(0.5f);
  struct Case {
    const char* Name;
    float Delay;
    bool NullCallback;
    std::int32_t PassesBeforeFiring;  // passes of 0.1 s unscaled frames
  };
  const Case cases[] = {
      {"delay 0 fires at the first pass", 0, false, 1},
      {"delay 0.2 at half speed needs 0.4 s", 0.2f, false, 4},
      {"a null callback finishes silently", 0.1f, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto request = std::make_shared<PieceActionRequest>();
    request->Delay = c.Delay;
    int fired = 0;
    std::function<void()> call;
    // Left empty for the null case; the timer then has to finish and leave the queue without
    // calling anything.
    if (!c.NullCallback) call = [&] { ++fired; };
    auto timer = std::make_shared<TimerAction>(board.get(), request, call);
    board->AddPopper(timer, true);
    EXPECT_EQ(fired, 0);  // never inside the call that queued it
    std::int32_t passes = 0;
    // The limit of 20 passes turns a timer that never finishes into a failed count instead of a
    // hanging test.
    while (board->PopperCount() > 0 && passes < 20) {
      // Time moves before the queue is ticked, so the first pass already sees one frame elapsed.
      world.Step(0.1);
      board->UpdatePoppers();
      ++passes;
    }
    EXPECT_EQ(passes, c.PassesBeforeFiring);
    EXPECT_TRUE(timer->IsFinished());
    EXPECT_EQ(fired, c.NullCallback ? 0 : 1);
  }
}

TEST_F(ActionTest, AKilledTimerNeverFires) {
  Engine::World world;
  struct Case {
    const char* Name;
    float Delay;
    std::int32_t PassesBeforeKill;  // passes of 0.1 s frames
    bool Placer;
  };
  // With a delay of 0.3, two frames bring the timer to 0.2; the next pass is the one that would
  // fire it.
  const Case cases[] = {
      {"killed before its first pass", 0, 0, false},
      {"killed one frame from its time", 0.3f, 2, false},
      {"killed in the placer queue", 0.3f, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto request = std::make_shared<PieceActionRequest>();
    request->Delay = c.Delay;
    int fired = 0;
    auto timer = std::make_shared<TimerAction>(board.get(), request, [&] { ++fired; });
    // Advances time and ticks just the queue that holds the timer, so both queues go through the
    // same steps.
    const auto pass = [&] {
      world.Step(0.1);
      if (c.Placer) {
        board->UpdatePlacers();
      } else {
        board->UpdatePoppers();
      }
    };
    if (c.Placer) {
      board->AddPlacer(timer, true);
    } else {
      board->AddPopper(timer, true);
    }
    for (std::int32_t i = 0; i < c.PassesBeforeKill; ++i) pass();
    EXPECT_EQ(fired, 0);
    timer->Kill();
    // This frame would bring the 0.3 timers to their time. The pass must drop the killed timer
    // without calling back.
    pass();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(c.Placer ? board->PlacerCount() : board->PopperCount(), 0u);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
