/*
 * Checks the flying actions on a board view whose flights move only when the test steps them, so
 * the board can be examined both before and after a landing. The fixture shares the view and a
 * call log with the board: the view records flights, effects and damage numbers, and the effects
 * object writes its sounds to the log. The pattern is to put pieces, start an action directly or
 * through AddPopper, step the flight to its end and check what is left. The last case uses the
 * plain pieces fixture, where the landing happens inside the start.
 */
#include "game/pieces/actions/position_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/pieces/actions/action_helper.h"

#include "game/pieces/tiles_test_support.h"
#include "testing/board/actions_doubles.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;

// A board whose flights land on the test's frames.
class PositionActionsTest : public PiecesTest {
protected:
  void SetUp() override {
    PiecesTest::SetUp();
    flights = std::make_shared<FlightBoardView>();
    // This replaces the base fixture's board, so layers, random seed, level and effects have to be
    // set up again on the new one.
    board = std::make_unique<DudodBoard>(flights);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    log = std::make_shared<CallLog>();
    board->Effects = std::make_shared<FakeEffects>(log);
  }
  // The fixed key and origin make the text the view records for a flight predictable.
  std::shared_ptr<PieceActionRequest> Request(std::int32_t power = 1, float duration = 1.0f) {
    auto r = std::make_shared<PieceActionRequest>();
    r->Power = power;
    r->Duration = duration;
    r->EffectActorKey = "EffectActor.Bolt";
    r->OriginPosition = OriginPositionTypes::Step;
    return r;
  }
  // Counts all error lines logged so far, so a case compares the count before and after its
  // landing.
  std::size_t ErrorLines() const {
    std::size_t n = 0;
    for (const auto& e : device->Logs())
      if (e.Type == Vessa::LogMessageType::Error) ++n;
    return n;
  }

  // The fixture's own pointer keeps the view alive after board.reset(), so a pending flight can
  // still be stepped.
  std::shared_ptr<FlightBoardView> flights;
  std::shared_ptr<CallLog> log;
};

TEST_F(PositionActionsTest, PositionPopperLandsOnTheFrameReachingItsDurationAndFinishesBeforeItsPops) {
  Put("Apple", 2, 3);
  auto popper = std::make_shared<PositionPopper>(board.get(), Request(0, 0.5f), 2, 3);
  EXPECT_EQ(popper->Request().Power, 1) << "a power below 1 is raised";
  // With true as its second argument, AddPopper starts the action before it returns, so the flight
  // can be checked without an update.
  board->AddPopper(popper, true);
  ASSERT_EQ(flights->Started, std::vector<std::string>{"EffectActor.Bolt@" +
                                                       std::to_string(static_cast<int>(OriginPositionTypes::Step)) +
                                                       "->2,3"});
  // Two frames of 0.2 reach 0.4, short of the 0.5 duration; the next one reaches 0.6 and lands.
  flights->StepFrames(2, 0.2f);
  EXPECT_FALSE(popper->IsFinished());
  EXPECT_NE(board->LayerMain().GetPiece(2, 3), nullptr);
  flights->Step(0.2f);
  EXPECT_TRUE(popper->IsFinished());
  EXPECT_EQ(board->LayerMain().GetPiece(2, 3), nullptr);
  ASSERT_EQ(flights->Effects.size(), 1u);
  EXPECT_EQ(flights->Effects[0]->Messages, std::vector<std::string>{"Impact"});
  EXPECT_EQ(flights->Effects[0]->DestroyedAfter, 2.0f);
  EXPECT_EQ(log->Count("PlaySound_Compo"), 1u);
  EXPECT_TRUE(flights->Inner().DamageNumbers.empty()) << "one success shows no number";
}

TEST_F(PositionActionsTest, PositionPopperShowsNoNumberForASingleSuccess) {
  // In the first case one of three pops succeeds, and a number needs more than one success. In the
  // second a single pop can never reach two.
  struct Case {
    const char* name;
    const char* key;
    std::int32_t power;
    std::size_t numbers;
  } cases[] = {
      {"a food pops once; the other pops fail", "Apple", 3, 0},
      {"power 1 never shows a number", "Tower1", 1, 0},
  };
  for (const auto& c : cases) {
    // The cases share one board and one view, so the previous case's piece and numbers are cleared
    // first.
    board->LayerMain().Clear();
    flights->Inner().DamageNumbers.clear();
    Put(c.key, 1, 1);
    auto popper = std::make_shared<PositionPopper>(board.get(), Request(c.power, 0.1f), 1, 1);
    board->AddPopper(popper, true);
    flights->Step(0.1f);
    EXPECT_TRUE(popper->IsFinished()) << c.name;
    EXPECT_EQ(flights->Inner().DamageNumbers.size(), c.numbers) << c.name;
  }
}

// A power of more than 64 pops 64 times and logs one error line.
TEST_F(PositionActionsTest, PositionPopperPopsAtMostSixtyFourTimes) {
  // The cap itself logs nothing and one above it logs once. The largest 32-bit value shows that
  // the loop runs for the capped power and not for the raw one.
  struct Case {
    std::int32_t power;
    std::size_t errors;
  } cases[] = {{PositionPopper::MaxPower, 0}, {PositionPopper::MaxPower + 1, 1}, {2147483647, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    board->LayerMain().Clear();
    Put("Apple", 0, 0);
    auto popper = std::make_shared<PositionPopper>(board.get(), Request(c.power, 0.1f), 0, 0);
    // Taken before the landing, because the power is capped there and not in the constructor.
    const std::size_t before = ErrorLines();
    board->AddPopper(popper, true);
    flights->Step(0.1f);
    EXPECT_TRUE(popper->IsFinished());
    EXPECT_EQ(ErrorLines(), before + c.errors);
    EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr) << "the cell is popped";
  }
}

TEST_F(PositionActionsTest, PiecePopperFollowsItsPieceAndTakesTheGoneBranch) {
  // The test's pointer keeps the apple alive after it leaves the board, so the popper's target
  // stays a different object from the piece put there later.
  PiecePtr apple = Put("Apple", 4, 4);
  auto popper = std::make_shared<PiecePopper>(board.get(), Request(), apple);
  EXPECT_TRUE(apple->IsOperating);
  board->AddPopper(popper, true);
  EXPECT_EQ(flights->Started.back(), "EffectActor.Bolt@" +
                                          std::to_string(static_cast<int>(OriginPositionTypes::Step)) + "->Apple");
  // The target goes while the projectile is in the air.
  board->PopPiece(apple, Model::PopIntent::Normal, PopSiblingMode::None, false, false, true, false);
  ASSERT_EQ(board->LayerMain().GetPiece(4, 4), nullptr);
  // The new piece takes the same cell on purpose: a pop made by cell would remove it, while a pop
  // made by piece does not.
  Put("Bean", 4, 4);
  flights->Step(0.75f);
  EXPECT_TRUE(popper->IsFinished());
  EXPECT_NE(board->LayerMain().GetPiece(4, 4), nullptr) << "the piece now on the cell is not the target";
}

// A landing holds its action: with nothing else owning it (its queue let
// it go after a Kill) it still lands; once the board is gone it does
// nothing.
TEST_F(PositionActionsTest, ALandingHoldsItsActionUntilItLandsButNotItsBoard) {
  Put("Apple", 3, 3);
  std::weak_ptr<PieceAction> weak;
  {
    // Started directly and never queued, so once the block ends the flight's callback is the only
    // owner.
    auto popper = std::make_shared<PositionPopper>(board.get(), Request(1, 0.1f), 3, 3);
    weak = popper;
    popper->Start();
  }
  EXPECT_FALSE(weak.expired()) << "the flight holds it";
  flights->Step(0.1f);
  EXPECT_EQ(board->LayerMain().GetPiece(3, 3), nullptr);
  EXPECT_EQ(log->Count("PlaySound_Compo"), 1u);
  EXPECT_TRUE(weak.expired()) << "and lets it go once landed";

  Put("Apple", 4, 4);
  {
    auto popper = std::make_shared<PositionPopper>(board.get(), Request(1, 0.1f), 4, 4);
    weak = popper;
    board->AddPopper(popper, true);
  }
  // The queue goes with the board, but the flight survives in the view. Its callback finds the
  // life token expired and returns before the pop and the sound, so the count stays at 1.
  board.reset();
  flights->Step(0.1f);
  EXPECT_EQ(log->Count("PlaySound_Compo"), 1u) << "no landing on a board that is gone";
  EXPECT_TRUE(weak.expired());
}

// Kill cancels no scheduled landing: each one-target action, killed in
// the air and dropped by its queue, still acts where it lands.
TEST_F(PositionActionsTest, AKilledActionStillLands) {
  // The position action's callback writes here and its check reads it, both by reference, so it
  // must outlive the cases.
  std::vector<Int2> cells;
  // make is a function and not a ready action, so its pieces are put after the loop has cleared
  // the layers; flight is the exact time needed to land.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<PieceAction>()> make;
    float flight;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"position popper",
       [this] {
         Put("Apple", 2, 2);
         return std::make_shared<PositionPopper>(board.get(), Request(1, 0.5f), 2, 2);
       },
       0.5f, [this] { EXPECT_EQ(board->LayerMain().GetPiece(2, 2), nullptr); }},
      {"piece popper", [this] { return std::make_shared<PiecePopper>(board.get(), Request(), Put("Apple", 2, 2)); },
       0.75f, [this] { EXPECT_EQ(board->LayerMain().GetPiece(2, 2), nullptr); }},
      {"upgrader",
       [this] {
         // The lock sits in the Up layer, which the upgrader searches first; the loop therefore
         // clears that layer as well as Main.
         Put("IronLock", 2, 2);
         return std::make_shared<PositionUpgrader>(board.get(), Request(), 2, 2);
       },
       1.0f,
       [this] {
         ASSERT_NE(board->LayerUp().GetPiece(2, 2), nullptr);
         EXPECT_FALSE(board->LayerUp().GetPiece(2, 2)->IsOperating) << "its mark is cleared at the landing";
         EXPECT_EQ(log->Count("PlaySound(Game_Garbage)"), 1u);
       }},
      {"position action",
       [this, &cells] {
         return std::make_shared<PositionAction>(board.get(), Request(), 2, 2,
                                                 [&cells](Int2 cell) { cells.push_back(cell); });
       },
       0.4f, [&cells] { EXPECT_EQ(cells, (std::vector<Int2>{Int2{2, 2}})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    log->Calls.clear();
    cells.clear();
    std::weak_ptr<PieceAction> weak;
    {
      std::shared_ptr<PieceAction> action = c.make();
      weak = action;
      board->AddPopper(action, true);
      // AddPopper has already started the action, so the kill comes with the flight under way. The
      // end of the block then drops the test's own pointer, leaving the queue and the flight as
      // owners.
      action->Kill();
    }
    // The update makes the queue let go, so only the flight still holds the action when the weak
    // pointer is checked next.
    board->UpdatePoppers();
    EXPECT_EQ(board->PopperCount(), 0u) << "the queue drops the killed action";
    EXPECT_FALSE(weak.expired());
    flights->Step(c.flight);
    c.check();
    EXPECT_TRUE(weak.expired());
  }
}

// A popper killed before it flew, and dropped unstarted, gives up the mark
// it set on its piece, which every finder would refuse for ever; one that
// a queue starts anyway marks the piece again and pops it.
TEST_F(PositionActionsTest, APopperKilledBeforeItsStartGivesUpItsPiece) {
  PiecePtr apple = Put("Apple", 1, 1);
  {
    auto popper = std::make_shared<PiecePopper>(board.get(), Request(), apple);
    ASSERT_TRUE(apple->IsOperating);
    // Nothing has started this popper, so OnKill clears the mark that the constructor set.
    popper->Kill();
  }
  EXPECT_FALSE(apple->IsOperating);
  EXPECT_TRUE(PieceActionHelper::PieceFindFilter(*board, {1, 1}, Model::PieceFindOptions::None,
                                                 PieceFindAdditonalFlags::None));

  // The mark changes three times here: the constructor sets it, the kill clears it, and OnStart
  // sets it again when the queue starts the killed popper.
  auto queued = std::make_shared<PiecePopper>(board.get(), Request(), apple);
  queued->Kill();
  // With false the popper waits unstarted until UpdatePoppers.
  board->AddPopper(queued, false);
  board->UpdatePoppers();
  EXPECT_TRUE(apple->IsOperating) << "started by the queue, it flies at its piece";
  flights->Step(0.75f);
  EXPECT_EQ(board->LayerMain().GetPiece(1, 1), nullptr);
}

TEST_F(PositionActionsTest, PositionUpgraderRaisesTheTopmostPiece) {
  // Both pieces share the cell in different layers, so the case shows which one the upgrader
  // picks.
  Put("Apple", 2, 2);
  PiecePtr lock = Put("IronLock", 2, 2);
  auto upgrader = std::make_shared<PositionUpgrader>(board.get(), Request(2), 2, 2);
  // Kept from before the flight, as the upgrade changes it at the landing.
  const std::int32_t hp = lock->Hp();
  board->AddPopper(upgrader, true);
  EXPECT_TRUE(lock->IsOperating);
  flights->Step(1.0f);
  EXPECT_TRUE(upgrader->IsFinished());
  EXPECT_FALSE(lock->IsOperating);
  EXPECT_EQ(log->Count("PlaySound(Game_Garbage)"), 1u);
  // The power is added to an hp of at least 1, so 1 becomes 3 with power 2; a lower hp is expected
  // to stay as it was.
  EXPECT_EQ(lock->Hp(), hp >= 1 ? hp + 2 : hp);
  EXPECT_FALSE(board->LayerMain().GetPiece(2, 2)->IsOperating) << "the food under the lock is left alone";

  auto nothing = std::make_shared<PositionUpgrader>(board.get(), Request(), 6, 6);
  // The first upgrader has left an effect in the view, so the count is compared with this value
  // and not with zero.
  const std::size_t effects = flights->Effects.size();
  board->AddPopper(nothing, true);
  EXPECT_TRUE(nothing->IsFinished()) << "an empty cell finishes at once";
  EXPECT_EQ(flights->Effects.size(), effects) << "and makes no effect";
}

TEST_F(PositionActionsTest, PositionActionHandsItsCellOverAfterTheImageFlight) {
  std::vector<Int2> cells;
  auto action = std::make_shared<PositionAction>(board.get(), Request(), 5, 1,
                                                 [&cells](Int2 cell) { cells.push_back(cell); });
  board->AddPopper(action, true);
  // The steps 0.375 and 0.03125 add up to 0.40625, just past the 0.4 flight, and both are exact in
  // binary, so rounding cannot move the landing.
  flights->Step(0.375f);
  EXPECT_TRUE(cells.empty());
  flights->Step(0.03125f);
  EXPECT_EQ(cells, (std::vector<Int2>{Int2{5, 1}}));
  EXPECT_TRUE(action->IsFinished());
  ASSERT_EQ(flights->Effects.size(), 1u);
  // Searching backwards from position 0 makes this a prefix test; the text after the @ is not
  // checked.
  EXPECT_EQ(flights->Effects[0]->Name.rfind("image2@", 0), 0u);
  EXPECT_TRUE(flights->Effects[0]->Messages.empty()) << "no impact";
  EXPECT_EQ(flights->Effects[0]->DestroyedAfter, 0.0f);

  // The landing tests the function before calling it, so a null one still lets the action finish.
  auto silent = std::make_shared<PositionAction>(board.get(), Request(), 0, 0, nullptr);
  board->AddPopper(silent, true);
  flights->Step(0.4f);
  EXPECT_TRUE(silent->IsFinished());
}

TEST_F(PositionActionsTest, PositionFloaterOnAPieceThatCannotFloatShowsOnlyTheEffect) {
  Put("Apple", 1, 2);
  auto floater = std::make_shared<PositionFloater>(board.get(), Request(), 1, 2);
  board->AddPopper(floater, true);
  flights->Step(1.0f);
  // The action ends even though nothing floats, so a queue is not held up by an unsuitable target.
  EXPECT_TRUE(floater->IsFinished());
  EXPECT_FALSE(board->LayerMain().GetPiece(1, 2)->IsFloating());
  EXPECT_EQ(flights->Effects[0]->Messages, std::vector<std::string>{"Impact"});
}

// A board view that cannot fly lands at once, so a headless board's
// actions still end.
TEST_F(PiecesTest, WithoutFlightsAnActionLandsInsideItsStart) {
  Put("Apple", 0, 0);
  // A default request is enough, as no flight has to be timed: the landing has already run when
  // AddPopper returns, and no step is needed.
  auto popper = std::make_shared<PositionPopper>(board.get(), std::make_shared<PieceActionRequest>(), 0, 0);
  board->AddPopper(popper, true);
  EXPECT_TRUE(popper->IsFinished());
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
