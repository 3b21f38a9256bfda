/*
 * Runs the stick automation against fake hosts and checks what ends up on the stick, on the board
 * and in the call log. The tests queue taps, clicks, hints or pop commands, then either call
 * Update by hand to look at single frames or let RunOut drive the work to its end. The fakes steer
 * a run through their fields, such as the frame time, the idle flags, the blocked cells and the
 * touch answers. Both fakes write to one shared log, so the order of their calls can be compared.
 */
#include "game/board/stick_automation.h"

#include "framework/foundation/errors.h"
#include "game/board/dudod_tile.h"
#include "model/pets/skill_records.h"
#include "testing/board/sides_fixture.h"
#include "testing/board/steps_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

// The automation works on raw pointers to the steps and the host, so this fixture owns both and
// has to keep them alive as long as the automation.
class StickAutomationTest : public SidesTest {
protected:
  void SetUp() override {
    // The base fixture comes first, because the board and the log are used right below.
    SidesTest::SetUp();
    stepHost = std::make_shared<FakeStepHost>(log);
    board->StickStepHost = stepHost;
    Stick().Initialize();
    // Seven places are more than any run here fills; the full-stick test lowers the size itself.
    Stick().StickSize = 7;
    steps = std::make_unique<StickSteps>(Stick());
    host = std::make_unique<FakeAutomationHost>(board.get(), log);
    automation = std::make_unique<StickAutomation>(steps.get(), host.get());
  }
  // The automation goes before the steps it points to, and both go before the base fixture takes
  // down the stick that the steps refer to.
  void TearDown() override {
    automation.reset();
    steps.reset();
    SidesTest::TearDown();
  }
  // Frames until the automation has nothing more to do; the number of frames.
  std::int32_t RunOut() {
    // The cap of 10000 keeps an automation that never finishes from hanging the test. The call
    // that answers false is not counted.
    std::int32_t frames = 0;
    while (automation->UpdateStickAutomation() && frames < 10000) ++frames;
    return frames;
  }
  // Gives the ids in the stick's own order, which puts the piece pierced last at the front.
  std::vector<std::string> Types() {
    std::vector<std::string> out;
    for (const auto& p : Stick().Pieces()) out.push_back(p->TypeId());
    return out;
  }

  std::shared_ptr<FakeStepHost> stepHost;
  std::unique_ptr<StickSteps> steps;
  std::unique_ptr<FakeAutomationHost> host;
  std::unique_ptr<StickAutomation> automation;
};

TEST_F(StickAutomationTest, ARunPiercesEveryCellOnItsWayWhateverTheFrameTime) {
  for (float frame : {1.0f / 60.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(frame);
    // Date stays on the board and three pieces stay on the stick after a pass, so both are emptied
    // before the next frame time.
    board->LayerMain().Clear();
    Stick().ClearStick();
    log->Clear();
    host->Frame = frame;
    host->Y = host->InitialY;
    Put("Apple", 2, 7);
    Put("Bean", 2, 6);
    Put("Cherry", 2, 5);
    Put("Date", 2, 4);
    // The stick comes from below and v falls on the way up, so the run meets row 7, then 6, then
    // the target row 5. Date in row 4 lies beyond it.
    automation->AddAutomationTarget(2, 5);
    RunOut();
    EXPECT_EQ(Types(), (std::vector<std::string>{"Cherry", "Bean", "Apple"}));
    EXPECT_NE(board->LayerMain().GetPiece(2, 4), nullptr) << "nothing above the target is taken";
    // The step is recorded before the first touch. Only the target cell is touched with
    // exactPosition true; the cells passed on the way get false.
    EXPECT_EQ(CallsOf({"RecordStep", "StickTouch("}),
              (std::vector<std::string>{"RecordStep(0,2,5)", "StickTouch(2,7,false,false)", "StickTouch(2,6,false,false)",
                                        "StickTouch(2,5,true,false)"}));
    EXPECT_EQ(automation->State(), AutomationState::None);
    EXPECT_FLOAT_EQ(host->Y, host->InitialY);
    // One pierce event covers the whole run, although three pieces were taken.
    EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.StickPierce"), 1u);
    EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.AutoStickFinished"), 1u);
  }
}

TEST_F(StickAutomationTest, ABlockedCellEndsTheRunWithItsShake) {
  Put("Apple", 2, 7);
  Put("Bean", 2, 5);
  // The block lies between the two pieces: Apple in row 7 is taken before it, Bean in row 5 is
  // never reached.
  host->Blocked.insert({2, 6});
  automation->AddAutomationTarget(2, 4);
  RunOut();
  EXPECT_EQ(Types(), (std::vector<std::string>{"Apple"}));
  EXPECT_NE(board->LayerMain().GetPiece(2, 5), nullptr);
  EXPECT_EQ(CallsOf({"Blocked"}), (std::vector<std::string>{"Blocked(2,6,true)"}));
  // Y grows upwards while v grows downwards, so the bound for row 6 is -6, with a small allowance
  // for rounding.
  EXPECT_LT(host->Y, -6.0f + 0.001f) << "the stick stays below the blocking cell";
}

TEST_F(StickAutomationTest, ATouchEndsTheRun) {
  Put("Apple", 2, 7);
  Put("Bean", 2, 5);
  // Cell (2,6) holds no piece, but its touch answers TouchOnly, which is enough to end the run one
  // cell short of Bean.
  stepHost->Touches[{2, 6}] = StickTouchState::TouchOnly;
  automation->AddAutomationTarget(2, 5);
  RunOut();
  EXPECT_EQ(Types(), (std::vector<std::string>{"Apple"}));
  // Two actions are listed although only one piece was taken.
  EXPECT_EQ(steps->ActionList().size(), 2u);
}

TEST_F(StickAutomationTest, AFullStickEmptiesTheQueueUnlessAPopIsNext) {
  for (bool popNext : {false, true}) {
    SCOPED_TRACE(popNext);
    board->LayerMain().Clear();
    Stick().ClearStick();
    steps->DropStep();
    // Room for Apple and Bean only, so the stick is full when the run gets to Cherry, its target.
    Stick().StickSize = 2;
    Put("Apple", 2, 7);
    Put("Bean", 2, 6);
    Put("Cherry", 2, 5);
    Put("Date", 3, 7);
    automation->AddAutomationTarget(2, 5);
    // Queued between the run and the later taps, so that the pop is the next item when the stick
    // fills up.
    if (popNext) automation->AddPopCommand();
    automation->AddAutomationTarget(3, 7);
    automation->AddAutomationTarget(3, 7);
    // Cleared after queueing, so the log holds only what the run itself causes.
    log->Clear();
    RunOut();
    EXPECT_NE(board->LayerMain().GetPiece(2, 5), nullptr) << "the full stick stops";
    EXPECT_NE(board->LayerMain().GetPiece(3, 7), nullptr) << "no later tap is worked";
    // The full stick ends the step at once. The pop command then presses the
    // button in a step that took nothing: no step, as a replay would refuse
    // a Fire there (it once recorded one, and the replay broke at it).
    EXPECT_EQ(CallsOf({"RecordStep"}), (std::vector<std::string>{"RecordStep(0,2,5)", "RecordStep(24,0,0)"}));
  }
}

TEST_F(StickAutomationTest, HintRunsAreSlowerOutsideReplays) {
  struct Case {
    bool hint;
    float speed;
  };
  for (const Case c : {Case{false, StickAutomation::UpSpeed}, Case{true, StickAutomation::UpSpeedHint}}) {
    SCOPED_TRACE(c.hint);
    // Each pass starts from the bottom with an empty queue; otherwise the height left by the first
    // speed would enter the second measurement.
    host->Y = host->InitialY;
    automation->Stop();
    // Row 0 is far from the start, which leaves room to measure a full frame of movement before
    // the target is reached.
    automation->AddTarget(2, 0, c.hint);
    automation->Update();  // takes the item
    automation->Update();  // one frame up
    EXPECT_NEAR(host->Y, host->InitialY + host->Frame * c.speed, 1e-4f);
    // On up to the top, then the first frame down.
    while (automation->State() == AutomationState::Up) automation->Update();
    const float before = host->Y;
    automation->Update();
    // The same speed is expected on the way down, and the descent stops at the starting height
    // instead of passing it.
    EXPECT_NEAR(host->Y, std::max(before - host->Frame * c.speed, host->InitialY), 1e-4f);
  }
  // The replay speed is compared only as a constant; no replay runs in this test.
  EXPECT_FLOAT_EQ(StickAutomation::UpSpeedReplay, 30.0f);
  EXPECT_FLOAT_EQ(StickAutomation::DownSpeedHint, 18.0f);
}

TEST_F(StickAutomationTest, TheQueueAndItsGates) {
  EXPECT_THROW(StickAutomation(nullptr, host.get()), Vessa::ArgumentNullException);
  EXPECT_THROW(StickAutomation(steps.get(), nullptr), Vessa::ArgumentNullException);

  // A hint item is at the head of the queue from here on, which is why the pop command is refused
  // and hint mode is on.
  automation->AddTarget(1, 1, true);
  automation->AddPopCommand();
  EXPECT_EQ(automation->Queue().size(), 1u) << "no pop command behind a hint";
  EXPECT_TRUE(automation->IsInHintMode());

  host->SkillIdle = false;
  log->Clear();
  automation->Update();
  EXPECT_TRUE(log->Calls.empty()) << "nothing while the pets animate";

  host->SkillIdle = true;
  // The pets are idle again but the board is busy. An item that comes due then is not kept for
  // later: the queue is emptied and no step is recorded.
  host->Idle = false;
  automation->AddTarget(2, 2, false);
  automation->Update();
  EXPECT_TRUE(automation->Queue().empty()) << "an item due on a busy board drops the whole queue";
  EXPECT_EQ(automation->State(), AutomationState::None);
  EXPECT_TRUE(CallsOf({"RecordStep"}).empty());

  // The board is still busy, so both kinds of tap are turned away when they are added, not when
  // they would run.
  automation->AddAutomationTarget(1, 1);
  automation->AddAutomationClick(1, 1);
  EXPECT_TRUE(automation->Queue().empty()) << "taps only on an idle board";
  host->Idle = true;
  Stick().StickEnabled = false;
  automation->AddAutomationTarget(1, 1);
  EXPECT_TRUE(automation->Queue().empty()) << "taps only with the stick";
  Stick().StickEnabled = true;
  // With the board idle and the stick enabled a click is accepted, and it does not count as a
  // hint.
  automation->AddAutomationClick(4, 3);
  EXPECT_FALSE(automation->IsInHintMode());
  log->Clear();
  RunOut();
  EXPECT_EQ(CallsOf({"DoClickInteraction"}), (std::vector<std::string>{"DoClickInteraction(4,3)"}));
  EXPECT_FALSE(automation->IsWorking());
}

TEST_F(StickAutomationTest, AHintQueuesItsTapsInOrder) {
  // The third value chooses the action: true becomes a click, false a hint pierce.
  const std::vector<HintPosition> hint{{1, 7, true}, {2, 5, false}, {3, 6, false}};
  // A null hint is allowed and queues nothing.
  automation->StartHintAutomation(nullptr);
  EXPECT_TRUE(automation->Queue().empty());
  automation->StartHintAutomation(&hint);
  ASSERT_EQ(automation->Queue().size(), 3u);
  EXPECT_EQ(automation->Queue()[0].Action, QueueActions::Click);
  EXPECT_EQ(automation->Queue()[1].Action, QueueActions::HintPierce);
  EXPECT_EQ(automation->Queue()[2].Position, (Int2{3, 6}));
  EXPECT_EQ(CallsOf({"HideSkillPanel", "DoControllerEvent"}),
            (std::vector<std::string>{"HideSkillPanel()", "DoControllerEvent(Vavovi.Functions.StickHintClicked)"}));
  EXPECT_FALSE(automation->IsInHintMode()) << "a click comes first";

  Put("Apple", 0, 7);
  automation->Stop();
  automation->AddAutomationTarget(0, 7);
  // Updates only until the first piece is counted, at most ten times, so that the stop below finds
  // a step with one piece in it.
  for (std::int32_t i = 0; i < 10 && Stick().PieceCountStep() == 0; ++i) automation->Update();
  ASSERT_EQ(Stick().PieceCountStep(), 1);
  automation->StopAutomation();
  EXPECT_FALSE(automation->IsWorking());
  // Stopping forgets the step's count and leaves nothing to undo, yet the piece itself remains on
  // the stick.
  EXPECT_EQ(Stick().PieceCountStep(), 0);
  EXPECT_EQ(steps->UndoStickActions(), 0);
  EXPECT_EQ(Types(), (std::vector<std::string>{"Apple"})) << "stopping keeps the entries on the stick";
}

TEST_F(StickAutomationTest, AnEmptyRunTouchesTheDownLayerWhenTheStickCan) {
  for (bool canAttackDown : {false, true}) {
    SCOPED_TRACE(canAttackDown);
    auto info = std::make_shared<Model::StickInfo>();
    if (canAttackDown) {
      auto a = std::make_shared<Model::AttackAbilityInfo>();
      a->Ability = Model::AttackAbilities::StickCanAttackLayerDown;
      info->AttackAbilities.push_back(a);
    }
    Stick().StickInfo = info;
    // Jelly may still lie in the Down layer from the pass before.
    board->LayerDown().Clear();
    Put("Jelly", 4, 3);
    log->Clear();
    automation->AddAutomationTarget(4, 3);
    RunOut();
    // Both flags are true: the touch is exact and may attack the Down layer. It happens once with
    // the ability and not at all without it.
    EXPECT_EQ(CallsOf({"StickTouch(4,3,true,true)"}).size(), canAttackDown ? 1u : 0u);
  }
  // The stick still has the ability from the last pass, so only the pierced Apple can explain the
  // missing touch.
  Put("Apple", 5, 7);
  Put("Jelly", 5, 6);
  log->Clear();
  automation->AddAutomationTarget(5, 6);
  RunOut();
  EXPECT_TRUE(CallsOf({"StickTouch(5,6,true,true)"}).empty()) << "a run that pierced touches nothing below";
}

TEST_F(StickAutomationTest, ReachingTheTopPopsTheMatchAndItsNeighbours) {
  Put("Apple", 6, 7);
  Put("Apple", 6, 6);
  Put("Apple", 6, 5);
  Put("Bean", 7, 5);
  automation->AddAutomationTarget(6, 5);
  // The second tap on the same cell is there to be dropped: one recorded step in the end shows
  // that it never ran.
  automation->AddAutomationTarget(6, 5);
  log->Clear();
  RunOut();
  // No pop command was queued, so an empty stick means the three Apples popped by themselves at
  // the end of the run.
  EXPECT_TRUE(Stick().Pieces().empty());
  EXPECT_EQ(CallsOf({"RecordStep"}), (std::vector<std::string>{"RecordStep(0,6,5)"}))
      << "the popped match empties the queue";
  EXPECT_EQ(CallsOf({"ShowSiblingPopEffect"}).size(), 0u) << "a start-up stick without the ability pushes nothing";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
