/*
 * Checks StickSteps against a board built by SidesTest, with a fake host that logs each call it
 * gets. A typical test pierces cells, or inserts pieces straight onto the stick to stand for an
 * earlier step, then clears the log, runs one operation and compares the logged calls, the stick's
 * entries and the board's cells. Pieces put on through StickSteps are in the action list and can
 * be undone; pieces put on with InternalInsert are not, and many cases rest on that difference.
 * The log, the host and the stick are shared within a test, so the order of clearing and acting
 * matters.
 */
#include "game/board/stick_actions.h"

#include "game/board/dudod_tile.h"
#include "testing/board/sides_fixture.h"
#include "testing/board/steps_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::ReplayActionType;

// Keeps the step operations under test beside the fake host they report to. The host and the
// fixture share one log, which lets a test compare the order of calls made through both.
class StickStepsTest : public SidesTest {
protected:
  // The host is put on the board before the stick is initialized and the steps are made. The size
  // of 7 leaves room in tests that pierce two or three pieces, so none of them meets the
  // full-stick path by accident; tests about a full stick lower it.
  void SetUp() override {
    SidesTest::SetUp();
    host = std::make_shared<FakeStepHost>(log);
    board->StickStepHost = host;
    Stick().Initialize();
    Stick().StickSize = 7;
    steps = std::make_unique<StickSteps>(Stick());
  }
  // StickSteps holds a plain reference to the stick, so it goes before the base fixture tears down
  // what the stick belongs to.
  void TearDown() override {
    steps.reset();
    SidesTest::TearDown();
  }
  // Lists the type ids in the order in which the stick holds its entries.
  std::vector<std::string> Types() {
    std::vector<std::string> out;
    for (const auto& p : Stick().Pieces()) out.push_back(p->TypeId());
    return out;
  }
  // The delays of the pieces' moves back, in call order.
  std::vector<std::string> MoveDelays() {
    std::vector<std::string> out;
    // The delay is the text between the last comma and the closing bracket. In "MoveLocal(x,0.1)",
    // 16 characters with the comma at 11, the length is 16 - 11 - 2 = 3, which gives "0.1".
    for (const auto& c : view->Log->Calls)
      if (c.rfind("MoveLocal(", 0) == 0) out.push_back(c.substr(c.rfind(',') + 1, c.size() - c.rfind(',') - 2));
    return out;
  }

  std::shared_ptr<FakeStepHost> host;
  std::unique_ptr<StickSteps> steps;
};

TEST_F(StickStepsTest, APierceTakesOnlyWhatMayGoOnTheStick) {
  struct Case {
    const char* name;
    const char* key;  // null: an empty cell
    bool floating;
    bool includeFloating;
    bool enabled;
    std::int32_t size;
    ActionState expected;
  };
  // Each row changes as little as it can from "a food", so a failure points to one condition. The
  // full stick is made with size 0, which needs no entries to be there first.
  const Case cases[] = {
      {"empty cell", nullptr, false, false, true, 7, ActionState::None},
      {"a food", "Apple", false, false, true, 7, ActionState::Pierce},
      {"a floating food", "Apple", true, false, true, 7, ActionState::None},
      {"a floating food, floating taken", "Apple", true, true, true, 7, ActionState::Pierce},
      {"a piece that cannot go on", "Rock1", false, false, true, 7, ActionState::None},
      {"a universal piece, no food", "SpecialRainBow", false, false, true, 7, ActionState::Pierce},
      {"a disabled stick", "Apple", false, false, false, 7, ActionState::None},
      {"a full stick", "Apple", false, false, true, 0, ActionState::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one board and one stick, so pieces, actions and the host's last cell are
    // reset before each of them.
    board->LayerMain().Clear();
    steps->DropStep();
    // Zero marks a cell that was not set. Cell (3,5) reads as 3 * 10 + 5 = 35 in the check below,
    // so one number covers both coordinates.
    host->LastCellU = host->LastCellV = 0;
    PiecePtr p = c.key ? Put(c.key, 3, 5) : nullptr;
    if (p && c.floating) p->StartFloating();
    Stick().StickEnabled = c.enabled;
    Stick().StickSize = c.size;
    EXPECT_EQ(steps->DoStickPierceAction(3, 5, true, c.includeFloating), c.expected);
    const bool taken = c.expected == ActionState::Pierce;
    EXPECT_EQ(steps->ActionList().size(), taken ? 1u : 0u);
    EXPECT_EQ(Stick().PieceCountStep(), taken ? 1 : 0);
    // The cell ends empty either when its piece was taken or when no piece was put there; a
    // refused piece has to stay where it was.
    EXPECT_EQ(board->LayerMain().GetPiece(3, 5) == nullptr, taken || !c.key);
    EXPECT_EQ(host->LastCellU * 10 + host->LastCellV, c.enabled && c.size > 0 ? 35 : 0)
        << "the view's last cell is set unless the stick refuses at once";
    // DropStep at the top of the loop forgets the actions but leaves the entries on the stick, so
    // they are cleared here, or the next row would start with a piece on it.
    Stick().ClearStick();
  }
}

TEST_F(StickStepsTest, APierceShowsUndoOutsideReplaysAndTutorialsAndTheFullStick) {
  Put("Apple", 0, 7);
  Put("Bean", 1, 7);
  // With room for two, the first pierce leaves a free place and the second fills the stick, so the
  // full notice may come only after the second.
  Stick().StickSize = 2;
  Stick().StickInfo = setup->DefaultStick;
  log->Clear();
  ASSERT_EQ(steps->DoStickPierceAction(0, 7, true, false), ActionState::Pierce);
  EXPECT_EQ(CallsOf({"StickTouch", "ShowUndoButton", "ShowStickFull"}),
            (std::vector<std::string>{"StickTouch(0,7,true,false)", "ShowUndoButton()"}));
  // ShowUndoButton stays in the filter below although it is not expected: its absence is what
  // shows that the flag works.
  board->Config.UndoDisabled = true;
  log->Clear();
  ASSERT_EQ(steps->DoStickPierceAction(1, 7, true, false), ActionState::Pierce);
  EXPECT_EQ(CallsOf({"ShowUndoButton", "ShowStickFull", "ShakeStick"}),
            (std::vector<std::string>{"ShowStickFull(false,true)", "ShakeStick()"}));
}

// Follows one step through two pierces, a touch that lets it go on and a touch that ends it.
TEST_F(StickStepsTest, ATouchEndingTheStepMakesTheStepsAreasAndPops) {
  config->CreateAttackAreaStick = true;
  std::vector<std::string> areas;
  // Records each cell for which an area is asked, in call order, and answers true as if the area
  // had been made.
  board->CreateAttackAreaHook = [&](std::int32_t u, std::int32_t v) {
    areas.push_back(std::to_string(u) + "," + std::to_string(v));
    return true;
  };
  Put("Apple", 0, 7);
  Put("Apple", 1, 7);
  ASSERT_EQ(steps->DoStickPierceAction(0, 7, true, false), ActionState::Pierce);
  ASSERT_EQ(steps->DoStickPierceAction(1, 7, true, false), ActionState::Pierce);
  // The fake answers a touch of these cells with the given state; the two pierced cells have no
  // such answer and so fall through to taking the food.
  host->Touches[{2, 6}] = StickTouchState::TouchOnly;
  host->Touches[{2, 7}] = StickTouchState::TouchFinishStep;
  EXPECT_EQ(steps->DoStickPierceAction(2, 6, false, false), ActionState::TouchOnly);
  EXPECT_EQ(steps->ActionList().size(), 3u) << "a touch that goes on is listed";
  EXPECT_TRUE(areas.empty());
  EXPECT_EQ(steps->DoStickPierceAction(2, 7, true, false), ActionState::TouchFinishStep);
  // Areas follow the order of the actions, and the touched cells count as well as the pierced
  // ones, the finishing touch included.
  EXPECT_EQ(areas, (std::vector<std::string>{"0,7", "1,7", "2,6", "2,7"}));
  EXPECT_TRUE(steps->ActionList().empty());
  EXPECT_EQ(Stick().PieceCountStep(), 0);
  EXPECT_EQ(steps->UndoStickActions(), 0) << "the pierces stay on the stick and can no longer go back";
  EXPECT_EQ(Types(), (std::vector<std::string>{"Apple", "Apple"}));
  EXPECT_EQ(board->LayerMain().GetPiece(0, 7), nullptr);
}

TEST_F(StickStepsTest, UndoReturnsThePiecesNewestFirstAndKeepsEarlierOnes) {
  // Goes on the stick without an action, as an entry from an earlier step would, so the undo has
  // to leave it there.
  Stick().InternalInsert(board->CreatePiece("Cherry"), false);
  PiecePtr a = Put("Apple", 0, 7);
  PiecePtr b = Put("Bean", 1, 7);
  PiecePtr c = Put("Date", 2, 7);
  for (std::int32_t u = 0; u < 3; ++u) ASSERT_EQ(steps->DoStickPierceAction(u, 7, true, false), ActionState::Pierce);
  // Copies the shared pointers, because the undo empties the list and the Step values are read
  // afterwards.
  const auto actions = steps->ActionList();
  // A piece fell into the first hole meanwhile.
  Put("Egg", 0, 7);
  log->Clear();
  view->Log->Clear();
  EXPECT_EQ(steps->UndoStickActions(), 3);
  EXPECT_EQ(Types(), (std::vector<std::string>{"Cherry"}));
  // Compares addresses: the same piece object has to come back, not a new one of its type, and in
  // cell (0,7) it has to take the place of the Egg.
  EXPECT_EQ(board->LayerMain().GetPiece(0, 7), a.get());
  EXPECT_EQ(board->LayerMain().GetPiece(1, 7), b.get());
  EXPECT_EQ(board->LayerMain().GetPiece(2, 7), c.get());
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[2]->Step, 0);
  EXPECT_EQ(actions[1]->Step, 1);
  EXPECT_EQ(actions[0]->Step, 2);
  // The delay grows by 0.1 with each Step: the newest action, Step 0, moves at once, the middle
  // one after 0.1 and the oldest after 0.2.
  EXPECT_EQ(MoveDelays(), (std::vector<std::string>{"0", "0.1", "0.2"}));
  EXPECT_TRUE(steps->ActionList().empty());
  EXPECT_EQ(Stick().PieceCountStep(), 0);
  // ShowClickToMoveDown is asked for but not expected, since an undo that gives pieces back does
  // not prompt the move down.
  EXPECT_EQ(CallsOf({"SetInitialPosition", "HideUndoButton", "HideStickIndicators", "ShowClickToMoveDown",
                     "HideMatchCount", "RecordCancel", "UpdatePetStates", "HideFocus"}),
            (std::vector<std::string>{"SetInitialPosition()", "HideUndoButton()", "HideStickIndicators()",
                                      "HideMatchCount()", "RecordCancel()", "UpdatePetStates()", "HideFocus()"}));
}

TEST_F(StickStepsTest, APiercedPiecePoppedOffTheStickDoesNotComeBack) {
  Put("Apple", 0, 7);
  Put("Bean", 1, 7);
  ASSERT_EQ(steps->DoStickPierceAction(0, 7, true, false), ActionState::Pierce);
  ASSERT_EQ(steps->DoStickPierceAction(1, 7, true, false), ActionState::Pierce);
  // Takes the entry off the stick while its action stays in the list, so the undo meets an action
  // whose piece is gone and has to pass over it.
  Stick().PopPieceByTypeId("Apple");
  steps->UndoStickActions();
  EXPECT_EQ(board->LayerMain().GetPiece(0, 7), nullptr);
  ASSERT_NE(board->LayerMain().GetPiece(1, 7), nullptr);
  EXPECT_EQ(board->LayerMain().GetPiece(1, 7)->TypeId(), "Bean");
  EXPECT_TRUE(Stick().Pieces().empty());
}

// Goes through three undos that return 0: an empty stick, a stick holding only an earlier entry,
// and a disabled stick. Only the second makes calls.
TEST_F(StickStepsTest, UndoWithoutThisStepsActionsStillResetsTheLooks) {
  log->Clear();
  EXPECT_EQ(steps->UndoStickActions(), 0);
  EXPECT_TRUE(log->Calls.empty()) << "nothing on the stick and nothing done: nothing happens";

  Stick().InternalInsert(board->CreatePiece("Cherry"), false);
  board->StatsRound.StickPopTimes = 1;
  log->Clear();
  EXPECT_EQ(steps->UndoStickActions(), 0);
  EXPECT_EQ(Types(), (std::vector<std::string>{"Cherry"}));
  EXPECT_EQ(CallsOf({"SetInitialPosition", "StopPieceEffects", "HideMatchNotice", "ShowClickToMoveDown",
                     "HideStickIndicators", "RecordCancel"}),
            (std::vector<std::string>{"SetInitialPosition()", "HideMatchNotice(Cherry)", "StopPieceEffects(Cherry)",
                                      "ShowClickToMoveDown()", "RecordCancel()"}));

  // The Cherry is still on the stick, so the silence comes from the disabled stick and not from an
  // empty one.
  Stick().StickEnabled = false;
  log->Clear();
  EXPECT_EQ(steps->UndoStickActions(), 0);
  EXPECT_TRUE(log->Calls.empty());
}

// Once a match has popped, its pierces are final: the list is empty, the undo returns 0 and the
// cells stay empty.
TEST_F(StickStepsTest, AnAutomaticPopEndsTheUndo) {
  for (std::int32_t u = 0; u < 3; ++u) {
    Put("Apple", u, 7);
    ASSERT_EQ(steps->DoStickPierceAction(u, 7, true, false), ActionState::Pierce);
  }
  EXPECT_TRUE(steps->HandleAutoMatchPop());
  EXPECT_TRUE(Stick().Pieces().empty());
  EXPECT_TRUE(steps->ActionList().empty());
  EXPECT_EQ(steps->UndoStickActions(), 0);
  for (std::int32_t u = 0; u < 3; ++u) EXPECT_EQ(board->LayerMain().GetPiece(u, 7), nullptr);

  // Three equal pieces would pop as the Apples did; only the flag differs.
  Stick().AutoMatchPop = false;
  Stick().InternalInsert(board->CreatePiece("Bean"), false);
  Stick().InternalInsert(board->CreatePiece("Bean"), false);
  Stick().InternalInsert(board->CreatePiece("Bean"), false);
  EXPECT_FALSE(steps->HandleAutoMatchPop());
  EXPECT_EQ(Stick().PieceCount(), 3) << "without the automatic pop nothing pops";
}

// Two different pieces fill a stick of size 2 without a match. The answer is false both times, so
// it tells only that nothing popped, not whether the step ended.
TEST_F(StickStepsTest, AFullStickWithoutAMatchEndsTheStepUnlessItShowsTheFullNotice) {
  Stick().StickSize = 2;
  Stick().InternalInsert(board->CreatePiece("Bean"), false);
  Stick().InternalInsert(board->CreatePiece("Apple"), false);
  log->Clear();
  EXPECT_FALSE(steps->HandleAutoMatchPop());
  EXPECT_EQ(CallsOf({"RecordStep", "FinishStep"}),
            (std::vector<std::string>{"RecordStep(24,0,0)", "FinishStep()"}));
  // With the full notice on, the same stick records nothing and leaves the step open.
  config->StickFullIndicator = true;
  log->Clear();
  EXPECT_FALSE(steps->HandleAutoMatchPop());
  EXPECT_TRUE(CallsOf({"RecordStep", "FinishStep"}).empty());
}

TEST_F(StickStepsTest, ThePopButtonRecordsAndFinishesByItsRules) {
  struct Case {
    const char* name;
    bool force;
    bool finishDisabled;
    bool autoFinish;
    bool stepEntry;  // one pierce this step
    bool popDisabled;
    bool answer;
    std::vector<std::string> calls;
  };
  // The first number in RecordStep tells the two records apart: 24 where a forced press ends the
  // step, 1 in the other rows that record. With finishing disabled a forced press falls back to 1,
  // and FinishStep then comes only if the stick finishes by itself and has an entry from this
  // step.
  const Case cases[] = {
      // A replay refuses a fire in a step that took nothing, so the press
      // leaves no step and changes nothing.
      {"nothing taken in this step", false, false, true, false, false, false, {}},
      {"nothing matched", false, false, false, true, false, false,
       {"RecordStep(1,0,0)", "ShowClickToMoveDown()", "HideUndoButton()"}},
      {"forced", true, false, false, false, false, false, {"RecordStep(24,0,0)", "FinishStep()"}},
      {"forced but finishing disabled", true, true, false, false, false, false, {"RecordStep(1,0,0)"}},
      {"finishing disabled, finishing by itself without entries", true, true, true, false, false, false,
       {"RecordStep(1,0,0)"}},
      {"finishing disabled, finishing by itself with entries", true, true, true, true, false, false,
       {"RecordStep(1,0,0)", "FinishStep()"}},
      {"finishing by itself with entries", false, false, true, true, false, false,
       {"RecordStep(1,0,0)", "FinishStep()"}},
      {"the button disabled", true, false, false, true, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    Stick().ClearStick();
    steps->DropStep();
    board->Config.FinishStepDisabled = c.finishDisabled;
    board->Config.PopButtonDisabled = c.popDisabled;
    Stick().AutoFinishStep = c.autoFinish;
    if (c.stepEntry) {
      Put("Apple", 4, 7);
      ASSERT_EQ(steps->DoStickPierceAction(4, 7, true, false), ActionState::Pierce);
    }
    // The setup pierce logs calls of its own, so the log is cleared after it.
    log->Clear();
    EXPECT_EQ(steps->MatchPop(c.force), c.answer);
    EXPECT_EQ(CallsOf({"RecordStep", "FinishStep", "ShowClickToMoveDown", "HideUndoButton"}), c.calls);
    // A working button leaves no actions behind, whatever it recorded. Only a disabled button
    // keeps the list, which is then non-empty if the row made a pierce.
    EXPECT_EQ(steps->ActionList().empty(), !c.popDisabled || !c.stepEntry);
  }
}

// With a tutorial focus, a press without a match is recorded but neither finishes the step nor
// prompts the move down, and the pierce can still be undone.
TEST_F(StickStepsTest, ThePopButtonPopsAndWaitsForATutorialFocus) {
  host->TutorialFocus = true;
  Put("Apple", 4, 7);
  ASSERT_EQ(steps->DoStickPierceAction(4, 7, true, false), ActionState::Pierce);
  log->Clear();
  EXPECT_FALSE(steps->MatchPop(false));
  EXPECT_EQ(CallsOf({"RecordStep", "FinishStep", "ShowClickToMoveDown"}),
            (std::vector<std::string>{"RecordStep(1,0,0)"}));
  EXPECT_EQ(steps->ActionList().size(), 1u) << "the step goes on as it was";

  // With the pierced Apple these make three. The automatic pop is off, so it is the button that
  // pops them, and the focus, still set, does not hold back a real match.
  Stick().AutoMatchPop = false;
  Stick().InternalInsert(board->CreatePiece("Apple"), false);
  Stick().InternalInsert(board->CreatePiece("Apple"), false);
  EXPECT_TRUE(steps->MatchPop(false));
  EXPECT_TRUE(Stick().Pieces().empty());
  EXPECT_TRUE(steps->ActionList().empty());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
