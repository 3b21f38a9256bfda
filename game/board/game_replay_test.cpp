// The recorder, the replayer's reading, pacing and validation, and the
// board's side of both, over the sides fixture's board and main stick.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_recorder.h"
#include "game/board/game_replayer.h"
#include "model/battle/replay_records.h"
#include "platform/engine/log.h"
#include "testing/board/replay_doubles.h"
#include "testing/board/sides_fixture.h"
#include "testing/board/steps_doubles.h"
#include "testing/board/turn_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::ReplayActionType;
using A = ReplayActionType;

// One recorded step in short form. The action is a plain integer so that a row can hold a value
// without an enumerator, such as 200, and the defaults let {N(A::End)} stand for a whole step.
struct StepRow {
  std::int32_t action;
  std::uint8_t u = 0;
  std::uint8_t v = 0;
  // Check points as (name, value); "init" first when the record carries them.
  std::vector<std::pair<std::string, std::int32_t>> infos = {};
};

// Builds a record from rows. The flag and the points are independent: a row's points are stored
// even when exInfo is false, which lets a test check that they are then not compared. Only name
// and value are filled in, so a test that needs a point's cell or text sets them afterwards.
std::shared_ptr<Model::ReplayInfo> MakeRecord(const std::vector<StepRow>& steps, bool exInfo = false) {
  auto record = std::make_shared<Model::ReplayInfo>();
  record->Level = "BoardNone";
  record->ExInfoEnabled = exInfo;
  for (const auto& s : steps) {
    auto step = std::make_shared<Model::ReplayStep>();
    // Only the low byte is kept, so a row's action must lie in 0 to 255 to be read back unchanged.
    step->Action = static_cast<std::uint8_t>(s.action);
    step->U = s.u;
    step->V = s.v;
    for (const auto& [name, value] : s.infos) {
      auto info = std::make_shared<Model::ReplayExInfo>();
      info->Name = name;
      info->Value = value;
      step->ExInfos.push_back(info);
    }
    record->Steps.push_back(step);
  }
  return record;
}

// Turns an enumerator into the integer that StepRow expects.
constexpr std::int32_t N(A a) { return static_cast<std::int32_t>(a); }

TEST(GameRecorderTest, StepsKeepActionAndCellAsBytesAndCheckPointsOnlyWhenSwitchedOn) {
  EXPECT_THROW(GameRecorder(std::shared_ptr<Model::ReplayInfo>()), Vessa::ArgumentNullException);
  // The same calls run with check points off and on; the steps must come out alike and only the
  // ExInfos lists may differ.
  for (bool exInfo : {false, true}) {
    SCOPED_TRACE(exInfo);
    auto info = std::make_shared<Model::ReplayInfo>();
    info->ExInfoEnabled = exInfo;
    GameRecorder recorder(info);
    EXPECT_EQ(recorder.Info(), info);
    recorder.AddExInfo("PopPiece", 1, 1, 1, std::nullopt);  // no step yet: nothing
    // 300 does not fit in a byte, so V is expected as 300 - 256 = 44.
    recorder.AddStep(A::StickPierce, 3, 300, 77);
    recorder.AddExInfo("PopPiece", 2, 4, 5, std::string("Apple"));
    recorder.Apply();
    recorder.Cancel();
    recorder.AddStep(A::Undo, 0, 0, 78);
    // Four calls besides AddStep were made, yet there are two steps: check points, Apply and
    // Cancel add none.
    ASSERT_EQ(info->Steps.size(), 2u);
    EXPECT_EQ(info->Steps[0]->Action, 0);
    EXPECT_EQ(info->Steps[0]->U, 3);
    EXPECT_EQ(info->Steps[0]->V, 300 % 256);
    EXPECT_EQ(info->Steps[1]->Action, 19) << "an undo follows the undone actions, which stay";
    if (!exInfo) {
      EXPECT_TRUE(info->Steps[0]->ExInfos.empty());
    } else {
      // The two points are the "init" that AddStep wrote and the "PopPiece" reported after it; the
      // report made before the first step has left nothing.
      ASSERT_EQ(info->Steps[0]->ExInfos.size(), 2u);
      EXPECT_EQ(info->Steps[0]->ExInfos[0]->Name, std::optional<std::string>("init"));
      EXPECT_EQ(info->Steps[0]->ExInfos[0]->Value, 77);
      EXPECT_EQ(info->Steps[0]->ExInfos[1]->Message, std::optional<std::string>("Apple"));
      EXPECT_EQ(info->Steps[0]->ExInfos[1]->U, 2);
      // Only its own "init" is here, as no event was reported after the undo.
      EXPECT_EQ(info->Steps[1]->ExInfos.size(), 1u);
    }
    recorder.Clear();
    EXPECT_TRUE(info->Steps.empty());
  }
  GameRecorder fresh;
  ASSERT_NE(fresh.Info(), nullptr);
  EXPECT_FALSE(fresh.Info()->ExInfoEnabled);
}

TEST(GameRecorderTest, LogsStepsByNameWhenAsked) {
  std::vector<std::string> lines;
  const auto id = Engine::AddLogListener([&](const Engine::LogMessage& m) { lines.emplace_back(m.Text); });
  GameRecorder recorder;
  // Added while the flag is still off, so this step must leave no line in the list.
  recorder.AddStep(A::Fire, 0, 0, 1);
  GameRecorder::LogRecord = true;
  recorder.AddStep(A::FireAndFinishStep, 0, 0, 1);
  // The flag is static and outlives this recorder, so it is put back before other tests add steps.
  GameRecorder::LogRecord = false;
  Engine::RemoveLogListener(id);
  EXPECT_EQ(lines, std::vector<std::string>{"Record : FireAndFinishStep"});
}

TEST(GameReplayerTest, ReadsStepsAndCheckPointsInOrder) {
  EXPECT_THROW(GameReplayer(std::shared_ptr<Model::ReplayInfo>()), Vessa::ArgumentNullException);
  // Three steps cover the cases: one with two check points, one whose action has no name, and one
  // with neither cell nor points given.
  GameReplayer r(MakeRecord({{N(A::Click), 1, 2, {{"init", 5}, {"PopPiece", 6}}}, {200, 9, 9}, {N(A::End)}}));
  EXPECT_EQ(r.CurrentStep(), nullptr);
  EXPECT_EQ(r.PeekExInfo(), nullptr);
  EXPECT_EQ(r.ReadExInfo(), nullptr);
  EXPECT_EQ(r.GetCurrentActionName(), "");
  EXPECT_EQ(r.PreviousStep(), nullptr);
  // Before the first read NextStep already shows step 0, while there is no current and no previous
  // step.
  EXPECT_EQ(r.NextStep(), r.Record()->Steps[0]);

  EXPECT_EQ(r.ReadStep(), r.Record()->Steps[0]);
  // Index counts the steps read, so it is one ahead of the current step's position.
  EXPECT_EQ(r.Index(), 1u);
  EXPECT_EQ(r.GetCurrentActionName(), "Click");
  EXPECT_EQ(r.PreviousStep(), nullptr);
  EXPECT_EQ(r.NextStep(), r.Record()->Steps[1]);
  // Peeking does not advance: the read that follows returns the same "init", and only the one
  // after it reaches "PopPiece".
  EXPECT_EQ(r.PeekExInfo()->Name, std::optional<std::string>("init"));
  EXPECT_EQ(r.ReadExInfo()->Name, std::optional<std::string>("init"));
  EXPECT_EQ(r.ReadExInfo()->Name, std::optional<std::string>("PopPiece"));
  EXPECT_EQ(r.ReadExInfo(), nullptr) << "past the end";

  r.ReadStep();
  EXPECT_EQ(r.GetCurrentActionName(), "200") << "a value without a name reads as its number";
  EXPECT_EQ(r.PreviousStep(), r.Record()->Steps[0]);
  EXPECT_EQ(r.PeekExInfo(), nullptr) << "a step without check points";
  r.ReadStep();
  EXPECT_EQ(r.NextStep(), nullptr);
  // Reading past the end drops the current step but leaves Index at 3, however often it is
  // repeated.
  EXPECT_EQ(r.ReadStep(), nullptr);
  EXPECT_EQ(r.CurrentStep(), nullptr);
  EXPECT_EQ(r.Index(), 3u);
  EXPECT_EQ(r.ReadStep(), nullptr);
}

// Puts a fake replay host on the sides fixture's board. Host and board write to the same log,
// which is where the tests look for what a replayed step has driven.
class GameReplayTest : public SidesTest {
protected:
  void SetUp() override {
    // The base goes first because the lines below use its log and board.
    SidesTest::SetUp();
    host = std::make_shared<FakeReplayHost>(log);
    board->ReplayHost = host;
  }
  void TearDown() override {
    // Ends the replay or recording while the fixture's board is still there.
    board->StopRecording();
    SidesTest::TearDown();
  }
  // Starts a playback and returns the board's own replayer. The record must not be null, since
  // that would start a recording instead, and the reference should not be used once the board
  // starts or stops recording again.
  GameReplayer& Replay(std::shared_ptr<Model::ReplayInfo> record) {
    board->StartRecording(std::move(record));
    return *board->Replayer();
  }
  std::shared_ptr<FakeReplayHost> host;
  OkDialogCatcher dialogs;
};

// Each row performs one recorded step on a board that makes the step work
// or not, and checks what was driven, the wait and the message.
TEST_F(GameReplayTest, EachActionIsPerformedAsItsRowSays) {
  // The wait is the one left after a single call, and the message is compared in full: it holds
  // the step number counted from 1 and the action's name.
  struct Case {
    const char* name;
    StepRow step;
    std::function<void()> prepare;
    std::vector<std::string> driven;
    float wait;
    std::string message;  // empty: the replay goes on
  };
  const auto none = [] {};
  // Gives the stick one piece, which is what makes the difference between the two Fire rows: with
  // an empty stick the pop is refused and the replay breaks.
  const auto takeOne = [this] { Stick().InternalInsert(Put("Apple", 0, 0), true); };
  const auto working = [this] { host->Working = true; };
  // Pierce, fire, click, drag and item rows leave a wait of 0.1 even when refused; the others
  // leave none. Numbered skills are named from 1, as in PetSkill4.
  const Case cases[] = {
      {"pierce", {N(A::StickPierce), 3, 4}, none, {"AddAutomationTarget(3,4)"}, 0.1f, ""},
      {"pierce off the board", {N(A::StickPierce), 255, 200}, none, {"AddAutomationTarget(255,200)"}, 0.1f, ""},
      {"fire with nothing taken", {N(A::Fire)}, none, {}, 0.1f, "回放损坏 1步 Fire动作 无法触发消除"},
      {"fire", {N(A::Fire)}, takeOne, {"MatchPop(false)"}, 0.1f, ""},
      {"fire and finish", {N(A::FireAndFinishStep)}, none, {"MatchPop(true)"}, 0.1f, ""},
      {"click on nothing", {N(A::Click), 2, 2}, none, {}, 0.1f, "回放损坏 1步 Click动作 无法触发点击"},
      {"click off the board", {N(A::Click), 250, 250}, none, {}, 0.1f, "回放损坏 1步 Click动作 无法触发点击"},
      {"drag start", {N(A::DragStart), 1, 1}, none, {}, 0.1f, ""},
      {"refused drag", {N(A::DragMove), 1, 2}, none, {}, 0.1f, "回放损坏 1步 DragMove动作 无法触发拖动"},
      {"drag finish", {N(A::DragFinish)}, none, {}, 0.1f, ""},
      {"magic item", {N(A::UseMagicItem3)}, none, {}, 0.1f, ""},
      {"overflow", {N(A::Overflow)}, none, {}, 0, ""},
      {"end", {N(A::End)}, none, {}, 0, ""},
      {"unknown action", {200, 9, 9}, none, {}, 0, "回放损坏 1步 200动作 未知动作"},
      {"stick skill", {N(A::StickSkill)}, none, {}, 0, "回放损坏 1步 StickSkill动作 无法使用竹签技能"},
      {"undo while the stick is busy", {N(A::Undo)}, working, {}, 0, "回放损坏 1步 Undo动作 无法回退，竹签繁忙"},
      {"undo", {N(A::Undo)}, none, {}, 0, ""},
      {"automatic cast while busy", {N(A::AutoPetSkill2)}, working, {}, 0,
       "回放损坏 1步 AutoPetSkill2动作 宠物技能施放状态非法"},
      {"automatic cast", {N(A::AutoPetSkill3)}, none, {}, 0, ""},
      {"pet skill without a caster", {N(A::PetSkill4)}, none, {}, 0, "回放损坏 1步 PetSkill4动作 无法使用宠物技能4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one board, so stick, step pieces, main layer, busy flag and dialogs are all
    // reset before the next row.
    Stick().ClearStick();
    Stick().ClearStepPieces();
    board->LayerMain().Clear();
    host->Working = false;
    dialogs->Messages.clear();
    dialogs->WithOk.clear();
    auto& r = Replay(MakeRecord({c.step}));
    c.prepare();
    // Cleared after the preparation, so that calls made while setting the row up are not taken for
    // the replay's.
    log->Clear();
    board->ReplayNextStep();
    std::vector<std::string> driven;
    // Keeps just the calls a step can drive the stick with; other entries in the shared log would
    // make the comparison depend on unrelated details.
    for (const auto& call : log->Calls)
      if (call.rfind("AddAutomationTarget", 0) == 0 || call.rfind("MatchPop(", 0) == 0 ||
          call.rfind("UndoStickActions", 0) == 0)
        driven.push_back(call);
    EXPECT_EQ(driven, c.driven);
    EXPECT_FLOAT_EQ(r.Wait(), c.wait);
    // An empty message and an unbroken replay must go together, so one column of the table covers
    // both.
    EXPECT_EQ(r.IsBroken(), !c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(dialogs->Messages.empty());
    } else {
      EXPECT_EQ(dialogs->Messages, std::vector<std::string>{c.message});
      EXPECT_EQ(dialogs->WithOk, std::vector<bool>{true});
    }
  }
}

// The replayer re-drives the turn machine's pet cast on a started game
// resting in Idle; a cast that does not count breaks the replay.
class ReplayTurnTest : public TurnBoardTest {
protected:
  void SetUp() override {
    TurnBoardTest::SetUp();
    // The board must rest in Idle, since pet casts are refused in the MoveDown state that the test
    // below tries.
    board->GotoState(BoardActionStates::Idle, 0);
  }
  void TearDown() override {
    if (board) board->StopRecording();
    TurnBoardTest::TearDown();
  }
  OkDialogCatcher dialogs;
};

TEST_F(ReplayTurnTest, PetCastsGoThroughTheTurnMachine) {
  // The answer is what the fake host returns for the cast, and the call is the one it must have
  // received. NoTarget still counts as a cast, whereas BuffIsFull breaks the replay although the
  // host was asked.
  struct Case {
    StepRow step;
    Model::SkillStatusCode answer;
    std::string call;
    std::string message;
  } cases[] = {
      {{N(A::PetSkill1)}, Model::SkillStatusCode::Success, "ShowAndCastSkill(0)", ""},
      {{N(A::PetSkill3)}, Model::SkillStatusCode::NoTarget, "ShowAndCastSkill(2)", ""},
      {{N(A::PetSkill2)}, Model::SkillStatusCode::BuffIsFull, "ShowAndCastSkill(1)",
       "回放损坏 1步 PetSkill2动作 无法使用宠物技能2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // Each row starts from Idle again, whatever state the previous cast led to.
    board->GotoState(BoardActionStates::Idle, 0);
    host->Calls.clear();
    host->MyCast.clear();
    dialogs->Messages.clear();
    // The host numbers its slots from 0: PetSkill3 lies two after PetSkill1 and gives slot 2. This
    // relies on the pet skill enumerators being consecutive.
    const std::int32_t index = c.step.action - N(A::PetSkill1);
    host->MyCast[index] = c.answer;
    board->StartRecording(MakeRecord({c.step}));
    board->ReplayNextStep();
    EXPECT_EQ(host->Count(c.call), 1u);
    EXPECT_EQ(board->Replayer()->IsBroken(), !c.message.empty());
    if (!c.message.empty()) { EXPECT_EQ(dialogs->Messages, std::vector<std::string>{c.message}); }
  }

  // Outside Idle nothing is cast and the replay breaks.
  host->Calls.clear();
  dialogs->Messages.clear();
  // The host's record of calls is emptied first, so the count of 0 below speaks for this step
  // alone.
  board->GotoState(BoardActionStates::MoveDown, 0);
  board->StartRecording(MakeRecord({{N(A::PetSkill4)}}));
  board->ReplayNextStep();
  EXPECT_EQ(host->Count("ShowAndCastSkill"), 0u);
  EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"回放损坏 1步 PetSkill4动作 无法使用宠物技能4"});
}

// A cast that resets the board must not free the replayer under its own call.
TEST_F(ReplayTurnTest, ACastThatEndsTheGameDoesNotFreeTheReplayerUnderItself) {
  // Resets the board from inside the cast, while the replayer is still waiting for the result.
  host->OnCall = [&](const std::string& call) {
    if (call.rfind("ShowAndCastSkill", 0) == 0) board->BoardReset();
  };
  board->StartRecording(MakeRecord({{N(A::PetSkill1)}}));
  board->ReplayNextStep();
  // Removed before the checks and the tear-down, so that no later call can trigger another reset.
  host->OnCall = nullptr;
  EXPECT_FALSE(board->IsReplaying());
  // The replayer still reports the failed cast after the board has let go of it, so it must stay
  // alive until its call returns.
  EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"回放损坏 1步 PetSkill1动作 无法使用宠物技能1"});
}

TEST_F(GameReplayTest, OneStepPerIdleMomentWithAWaitAfterMost) {
  // Two pierces show the wait between steps; the skill at the end cannot be used and so breaks the
  // replay at a known place.
  auto& r = Replay(MakeRecord({{N(A::StickPierce), 1, 7}, {N(A::StickPierce), 2, 7}, {N(A::StickSkill)}}));
  board->ReplayNextStep();
  EXPECT_EQ(log->Count("AddAutomationTarget"), 1u);
  // 0.1 s of frames of 1/60 s pass before the next step.
  std::int32_t moments = 0;
  // The cap on moments turns a replay that hangs into a failed check instead of an endless loop.
  while (log->Count("AddAutomationTarget") < 2 && moments < 100) {
    board->ReplayNextStep();
    ++moments;
  }
  // 0.1 s at 1/60 s a frame takes 6 calls and the 7th performs the step; an 8th is allowed because
  // repeated float subtraction may leave a small rest.
  EXPECT_GE(moments, 7) << "six frames of waiting, then the step";
  EXPECT_LE(moments, 8);
  EXPECT_EQ(r.Index(), 2u);
  while (!r.IsBroken() && moments < 200) {
    board->ReplayNextStep();
    ++moments;
  }
  EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"回放损坏 3步 StickSkill动作 无法使用竹签技能"})
      << "step numbers count from 1";
  // Broken is final.
  board->ReplayNextStep();
  // Once broken, neither another moment nor a reported action that does not match may open a
  // second dialog.
  board->RecordStep(A::Fire, 0, 0);
  EXPECT_EQ(dialogs->Messages.size(), 1u);
}

TEST_F(GameReplayTest, AnEmptyRecordEndsAtOnceAndAFrameTimeOfZeroHoldsNothing) {
  auto& empty = Replay(MakeRecord({}));
  // With no steps the first call finds nothing to read, which is a normal end and not a damaged
  // record.
  board->ReplayNextStep();
  EXPECT_EQ(empty.CurrentStep(), nullptr);
  EXPECT_FALSE(empty.IsBroken());

  // Counting 0.1 down by 0 would never finish. Three calls are enough for both pierces here, so
  // the wait must not hold the replay when frames take no time.
  host->Frame = 0;
  auto& r = Replay(MakeRecord({{N(A::StickPierce), 1, 1}, {N(A::StickPierce), 2, 2}}));
  for (int i = 0; i < 3; ++i) board->ReplayNextStep();
  EXPECT_EQ(r.Index(), 2u);
}

TEST_F(GameReplayTest, ReportedActionsAreAcceptedIgnoredOrConsumed) {
  // The overflow sits between two pierces, so the test can see whether it is consumed by the
  // board's report or read by a later moment.
  auto& r = Replay(MakeRecord({{N(A::StickPierce), 2, 3}, {N(A::Overflow)}, {N(A::StickPierce), 1, 1}}));
  board->ReplayNextStep();
  board->RecordStep(A::StickPierce, 2, 3);  // the current step
  EXPECT_EQ(r.Index(), 1u);
  board->RecordStep(A::Fire, 0, 0);  // neither current nor next: ignored
  EXPECT_EQ(r.Index(), 1u);
  board->RecordStep(A::Overflow, 0, 0);  // the next one: consumed
  EXPECT_EQ(r.Index(), 2u);
  while (r.Index() < 3 && log->Count("AddAutomationTarget") < 5) board->ReplayNextStep();
  // The loop above stops as soon as the third step is read; its second condition ends it should
  // targets pile up without the index moving.
  EXPECT_EQ(r.CurrentStep(), r.Record()->Steps[2]);
  // Only the two pierces drove the stick; the overflow was taken by validation and performed
  // nothing.
  EXPECT_EQ(log->Count("AddAutomationTarget"), 2u);
  EXPECT_FALSE(r.IsBroken());
  // The last step stays current after it was performed, so a report of it is still accepted.
  board->RecordStep(A::StickPierce, 1, 1);
  EXPECT_FALSE(r.IsBroken());
  board->RecordStep(A::Fire, 0, 0);  // past the last step
  // The same Fire was ignored earlier, when a next step existed to fall back on; with none left it
  // breaks the replay.
  EXPECT_TRUE(r.IsBroken());
  EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"缺少下一步动作。"});
  // Unlike the messages about a damaged step, this one is shown without the OK flag.
  EXPECT_EQ(dialogs->WithOk, std::vector<bool>{false});
}

TEST_F(GameReplayTest, AnUnconsumedConsequenceIsReadLaterAndDoesNothing) {
  auto& r = Replay(MakeRecord({{N(A::StickPierce), 2, 3}, {N(A::Overflow)}, {N(A::StickPierce), 1, 1}}));
  // Nobody reports the overflow here, so the replay has to get past it alone. Each pierce costs
  // about 7 calls with its wait, so 40 leave ample room for all three steps.
  for (int i = 0; i < 40; ++i) board->ReplayNextStep();
  EXPECT_EQ(r.Index(), 3u);
  EXPECT_EQ(log->Count("AddAutomationTarget"), 2u);
  EXPECT_FALSE(r.IsBroken());
}

TEST_F(GameReplayTest, CheckPointsCompareTheSeedOnlyWhenTheRecordCarriesThem) {
  // Read before any playback, so the rows can hold the matching seed and one that is off by 1.
  const std::int32_t seed = board->Random().Seed();
  // The last row carries the right seed under the wrong name and must still fail: the first point
  // of a step has to be "init", not just hold the value.
  struct Case {
    const char* name;
    bool exInfo;
    std::vector<std::pair<std::string, std::int32_t>> infos;
    std::string message;
  } cases[] = {
      {"off: nothing compared", false, {}, ""},
      {"init with the seed", true, {{"init", seed}}, ""},
      {"another seed", true, {{"init", seed + 1}}, "回放种子信息不一致"},
      {"no init", true, {}, "缺少回放每步初始额外信息"},
      {"another first point", true, {{"PopPiece", seed}}, "缺少回放每步初始额外信息"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->Messages.clear();
    // End drives nothing and leaves no wait, so only the check points can break the replay.
    auto& r = Replay(MakeRecord({{N(A::End), 0, 0, c.infos}}, c.exInfo));
    board->ReplayNextStep();
    EXPECT_EQ(r.IsBroken(), !c.message.empty());
    if (!c.message.empty()) { EXPECT_EQ(dialogs->Messages, std::vector<std::string>{c.message}); }
  }
  // The step that validation consumes is checked the same way.
  dialogs->Messages.clear();
  // The second step's "init" holds 1 so that it differs from the board's seed; the check needs a
  // board whose seed is not 1.
  auto& r = Replay(MakeRecord({{N(A::End), 0, 0, {{"init", seed}}}, {N(A::Overflow), 0, 0, {{"init", 1}}}}, true));
  board->ReplayNextStep();
  // Here the step is read through validation instead of an idle moment, and the reported seed is
  // compared with the step's own.
  r.ValidateAction(A::Overflow, 0, 0, seed);
  EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"回放种子信息不一致"});
}

TEST_F(GameReplayTest, ALeftOverCheckPointBreaksAtTheNextStep) {
  const std::int32_t seed = board->Random().Seed();
  // Reading the first step uses up "init" only. No event is reported, so "PopPiece" and "SetPiece"
  // remain when the next step is due.
  auto& r = Replay(MakeRecord({{N(A::End), 0, 0, {{"init", seed}, {"PopPiece", 3}, {"SetPiece", 1}}}, {N(A::End)}},
                              true));
  board->ReplayNextStep();
  EXPECT_FALSE(r.IsBroken());
  board->ReplayNextStep();
  EXPECT_TRUE(r.IsBroken());
  // The message names the first point left over and then how many follow it: after "PopPiece"
  // comes only "SetPiece", hence 1.
  EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"回放出现多余的额外信息 PopPiece 后续:1"});
  EXPECT_EQ(r.Index(), 1u) << "the next step was not read";
}

// A step the board records as a consequence (an overflow) is read by
// validation, not by the next idle moment; a point left over before it
// breaks there all the same.
TEST_F(GameReplayTest, ALeftOverCheckPointBreaksBeforeAConsequenceIsRead) {
  const std::int32_t seed = board->Random().Seed();
  auto& r = Replay(MakeRecord(
      {{N(A::End), 0, 0, {{"init", seed}, {"SetPiece", 1}}}, {N(A::Overflow), 0, 0, {{"init", seed}}}}, true));
  board->ReplayNextStep();
  // The report matches the next step and would consume it, but the remaining "SetPiece" is found
  // first.
  board->RecordStep(A::Overflow, 0, 0);
  EXPECT_TRUE(r.IsBroken());
  // Nothing follows "SetPiece", so the count is 0.
  EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"回放出现多余的额外信息 SetPiece 后续:0"});
  EXPECT_EQ(r.Index(), 1u) << "the consequence was not read";
}

TEST_F(GameReplayTest, ReportedCheckPointsAreComparedUntilTheFirstDifference) {
  // Each row is one report, held against the recorded point "PopPiece" at [2,3] with value 7 and
  // text "Apple". The differing rows change one part each, and the messages give the reported part
  // before the recorded one, as in 8:7.
  struct Case {
    const char* name;
    std::string reported;
    std::int32_t u, v, value;
    Vessa::NullableString text;
    std::string message;
  } cases[] = {
      {"equal", "PopPiece", 2, 3, 7, std::string("Apple"), ""},
      {"no text to compare", "PopPiece", 2, 3, 7, std::nullopt, ""},
      {"cell compared as bytes", "PopPiece", 258, 3, 7, std::string("Apple"), ""},
      {"another name", "SetPiece", 2, 3, 7, std::nullopt, "回放额外名字不匹配 SetPiece:PopPiece。 动作:Click"},
      {"another cell", "PopPiece", 1, 3, 7, std::nullopt, "PopPiece的回放额外位置不匹配 [1,3]:[2,3]"},
      {"another value", "PopPiece", 2, 3, 8, std::nullopt, "PopPiece的回放额外值不匹配 8:7"},
      {"another text", "PopPiece", 2, 3, 7, std::string("Bean"), "PopPiece的回放额外字符串不匹配 Bean:Apple"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->Messages.clear();
    auto record = MakeRecord({{N(A::Click), 0, 0, {{"PopPiece", 7}}}});
    // MakeRecord fills in only name and value, so the cell and the text are added here.
    record->Steps[0]->ExInfos[0]->U = 2;
    record->Steps[0]->ExInfos[0]->V = 3;
    record->Steps[0]->ExInfos[0]->Message = "Apple";
    // A replayer of its own, without the board, so that no event of the board can use up the
    // point.
    GameReplayer r(record);
    r.ValidateExInfo(c.reported, c.u, c.v, c.value, c.text);  // no step read yet: accepted
    EXPECT_FALSE(r.IsBroken());
    r.ReadStep();
    r.ValidateExInfo(c.reported, c.u, c.v, c.value, c.text);
    EXPECT_EQ(r.IsBroken(), !c.message.empty());
    if (!c.message.empty()) { EXPECT_EQ(dialogs->Messages, std::vector<std::string>{c.message}); }
    if (!r.IsBroken()) {
      // The single point was consumed by the match, so even an identical second report finds
      // nothing left and breaks the replay.
      r.ValidateExInfo("PopPiece", 2, 3, 7, std::nullopt);
      EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"缺少回放额外信息。 动作:Click"});
    }
  }
}

TEST_F(GameReplayTest, TheBoardRecordsUnlessItReplays) {
  // The argument chooses the mode: null starts recording into a new record, while a record starts
  // its playback.
  board->StartRecording(nullptr);
  ASSERT_TRUE(board->IsRecording());
  EXPECT_FALSE(board->IsReplaying());
  // Holds its own share of the record, so it stays readable after the board goes over to playback.
  const auto info = board->GetRecordInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Level, std::optional<std::string>("BoardNone"));
  EXPECT_FALSE(info->ExInfoEnabled);
  // The record takes the board's seed along, which a playback needs to draw the same pieces.
  EXPECT_EQ(info->Seed, board->Seed);
  board->RecordStep(A::StickPierce, 5, 6);
  board->RecordExInfo("PopPiece", 5, 6, 1, std::nullopt);
  board->RecordApply();
  board->RecordCancel();
  board->ReplayNextStep();  // no replayer: nothing
  // One step only: the check point, Apply, Cancel and the idle moment have added none.
  ASSERT_EQ(info->Steps.size(), 1u);
  EXPECT_EQ(info->Steps[0]->U, 5);
  EXPECT_TRUE(info->Steps[0]->ExInfos.empty()) << "check points are switched off";

  auto record = MakeRecord({{N(A::StickPierce), 5, 6}});
  board->StartRecording(record);
  EXPECT_FALSE(board->IsRecording());
  EXPECT_TRUE(board->IsReplaying());
  // There is nothing being recorded during playback; the record being played is reached through
  // ReplayRecord instead, as the same object and not a copy.
  EXPECT_EQ(board->GetRecordInfo(), nullptr);
  EXPECT_EQ(board->ReplayRecord(), record);
  board->ReplayNextStep();
  EXPECT_EQ(log->Count("AddAutomationTarget(5,6)"), 1u);
  board->StopRecording();
  EXPECT_FALSE(board->IsReplaying());
  EXPECT_FALSE(board->IsRecording());
}

// With the process's switch on, a new record carries check points: each
// step opens with its seed, and the board's placements, pops and random
// pieces follow in the order the board passed them. Played back, the same
// events pass; another cell breaks the playback and names the point.
TEST_F(GameReplayTest, WithTheSwitchOnTheBoardsEventsBecomeCheckPoints) {
  // The switch belongs to the process and not to this board, so it has to be turned off again when
  // the test ends.
  DudodBoard::SetRecorderExInfoEnabled(true);
  struct SwitchOff {
    // A destructor does this because a failed ASSERT returns from the test early and would skip a
    // plain call at the end.
    ~SwitchOff() { DudodBoard::SetRecorderExInfoEnabled(false); }
  } off;
  // Places, pops and draws a piece in a fixed order. Recording and playback both run it, so the
  // events can differ only in the column u.
  const auto events = [&](std::int32_t u) {
    const PiecePtr apple = Put("Apple", u, 3);
    board->PopPiece(apple, Model::PopIntent::Normal, PopSiblingMode::None, false, false, false, true);
    return board->CreateRandomPiece(true, Infos::SpawnLibraryType::Default, {});
  };
  // Recording and both playbacks start from the same seed; otherwise the "init" value and the
  // random piece would differ on their own.
  board->InitializeRandom(kSeed);
  board->StartRecording(nullptr);
  const auto info = board->GetRecordInfo();
  ASSERT_TRUE(info->ExInfoEnabled);
  Put("Bean", 1, 1);  // before the first step: nothing holds it
  board->RecordStep(A::StickPierce, 2, 3);
  const PiecePtr made = events(2);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(info->Steps.size(), 1u);
  std::vector<std::string> points;
  for (const auto& e : info->Steps[0]->ExInfos)
    points.push_back(e->Name.value_or("") + " " + std::to_string(e->U) + "," + std::to_string(e->V) + " " +
                     std::to_string(e->Value) + " " + e->Message.value_or("-"));
  // Each point reads as name, cell, value and text, with "-" for a missing text. The random piece
  // has no cell of its own and is told by its type in the text.
  const std::vector<std::string> expected = {"init 0,0 " + std::to_string(board->Random().Seed()) + " -",
                                             "SetPiece 2,3 1 Apple", "PopPiece 2,3 0 Apple",
                                             "CreateRandomPiece 0,0 0 " + made->TypeId()};
  EXPECT_EQ(points, expected);

  // Column 2 repeats the recorded events and passes; column 4 differs at the placement already, so
  // that point is the one reported.
  for (const std::int32_t u : {2, 4}) {
    SCOPED_TRACE(u);
    board->InitializeRandom(kSeed);
    // Plays a copy of the record, while info stays with the test for the next round; the steps
    // themselves are shared pointers and so are not duplicated.
    auto record = std::make_shared<Model::ReplayInfo>(*info);
    board->StartRecording(record);
    dialogs->Messages.clear();
    board->ReplayNextStep();
    events(u);
    if (u == 2) {
      EXPECT_FALSE(board->Replayer()->IsBroken()) << (dialogs->Messages.empty() ? "" : dialogs->Messages[0]);
    } else {
      EXPECT_TRUE(board->Replayer()->IsBroken());
      // One message only, although the pop in column 4 differs as well: nothing more is compared
      // after the first difference.
      EXPECT_EQ(dialogs->Messages, std::vector<std::string>{"SetPiece的回放额外位置不匹配 [4,3]:[2,3]"});
    }
  }
}

// An action that ends the game (here: a cast that resets the board) or a
// dialog handler that leaves the battle must not free the replayer under
// its own call.
TEST_F(GameReplayTest, AnActionThatEndsTheGameDoesNotFreeTheReplayerUnderItself) {
  // The handler drops the replayer from within the dialog that the replayer itself is showing.
  dialogs->OnShown = [&] { board->StopRecording(); };
  Replay(MakeRecord({{N(A::StickPierce), 1, 1}}));
  board->ReplayNextStep();
  // The only step has been played, so this report finds no next step and opens the dialog.
  board->RecordStep(A::Fire, 0, 0);
  dialogs->OnShown = nullptr;
  EXPECT_FALSE(board->IsReplaying());
}

// A record from outside: cells off the board and a very long list play to
// their end without breaking.
TEST_F(GameReplayTest, ALongRecordOfOddStepsPlaysToItsEnd) {
  std::vector<StepRow> steps;
  for (std::int32_t i = 0; i < 300000; ++i) {
    // Every thousandth step is a pierce, which makes 300 in 300000; the rest alternate between End
    // and Overflow, which leave no wait.
    if (i % 1000 == 0)
      steps.push_back({N(A::StickPierce), 255, 255});
    else
      steps.push_back({i % 2 == 0 ? N(A::End) : N(A::Overflow), 200, 9});
  }
  // Swallows engine log output for the length of the run; the former sink is put back before the
  // checks.
  const auto previous = Engine::SetLogSink([](Engine::LogType, std::string_view) {});
  auto& r = Replay(MakeRecord(steps));
  std::size_t moments = 0;
  // Each pierce adds about 7 calls for its wait, some 2100 in all, so twice the number of steps is
  // a generous limit that still ends a stuck replay.
  while ((r.Index() < steps.size() || r.Wait() > 0) && moments < 2 * steps.size()) {
    board->ReplayNextStep();
    ++moments;
  }
  Engine::SetLogSink(previous);
  EXPECT_EQ(r.Index(), steps.size());
  EXPECT_FALSE(r.IsBroken());
  EXPECT_EQ(log->Count("AddAutomationTarget(255,255)"), 300u);
  EXPECT_TRUE(dialogs->Messages.empty());
}

// A step no live game records breaks the replay at that step, naming it:
// a value past the action table, and a missing entry of a decoded record
// (which once read as an empty moment and let the replay go on).
TEST_F(GameReplayTest, AnUnknownActionOrAMissingStepBreaksAtItsStep) {
  // The second field is the step placed in the middle of the record; null stands for a missing
  // entry.
  struct Case {
    const char* name;
    std::shared_ptr<Model::ReplayStep> second;
    std::string message;
  };
  auto unknown = std::make_shared<Model::ReplayStep>();
  unknown->Action = 231;
  const Case cases[] = {
      {"a value past the table", unknown, "回放损坏 2步 231动作 未知动作"},
      {"a missing entry", nullptr, "回放损坏 2步 空步骤"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->Messages.clear();
    auto record = MakeRecord({{N(A::End)}, {N(A::End)}});
    // Put between two End steps, so the record has three entries and the odd one is step 2 in the
    // message.
    record->Steps.insert(record->Steps.begin() + 1, c.second);
    auto& r = Replay(record);
    // End leaves no wait, so the second call already reaches the odd step; four calls leave a
    // margin.
    for (int i = 0; i < 4 && !r.IsBroken(); ++i) board->ReplayNextStep();
    EXPECT_TRUE(r.IsBroken());
    // The odd step counts as read, unlike the step after a left-over check point, where Index
    // stays put.
    EXPECT_EQ(r.Index(), 2u);
    EXPECT_EQ(dialogs->Messages, std::vector<std::string>{c.message});
  }
}

// The stick view's own steps and automation behind the replay host: a
// recorded pierce takes the column's food onto the stick, and the recorded
// pop then finds this step's pieces.
TEST_F(GameReplayTest, TheStickHostDrivesTheStickViewsAutomationAndSteps) {
  auto stepHost = std::make_shared<FakeStepHost>(log);
  board->StickStepHost = stepHost;
  Stick().Initialize();
  Stick().StickSize = 7;
  // The real stick steps and automation take the place of the fake host; the automation host still
  // writes to the log.
  StickSteps steps(Stick());
  FakeAutomationHost automationHost(board.get(), log);
  StickAutomation automation(&steps, &automationHost);
  board->ReplayHost = std::make_shared<StickReplayHost>(steps, automation, automationHost);
  Put("Apple", 2, 7);
  Put("Bean", 2, 6);
  // The pierce goes to row 6 and passes row 7 on its way, so both pieces of column 2 are taken.
  auto& r = Replay(MakeRecord({{N(A::StickPierce), 2, 6}, {N(A::Fire)}}));
  // Stays -1 if the loop never gets to the moment before the pop, which then fails the check
  // below.
  std::int32_t takenBeforePop = -1;
  // A frame either advances the automation or gives the replayer its moment, never both, so the
  // pop cannot come before the pierce has finished.
  for (int frame = 0; frame < 600 && (r.Index() < 2 || automation.IsWorking()); ++frame) {
    if (automation.IsWorking()) {
      automation.UpdateStickAutomation();
      continue;
    }
    // Sampled just before the call that may read the Fire step, since the pop would change the
    // number of pieces.
    if (r.Index() == 1 && r.Wait() <= 0) takenBeforePop = Stick().PieceCountStep();
    board->ReplayNextStep();
  }
  EXPECT_EQ(takenBeforePop, 2);
  EXPECT_EQ(r.Index(), 2u);
  EXPECT_FALSE(r.IsBroken()) << (dialogs->Messages.empty() ? "" : dialogs->Messages[0]);
  EXPECT_EQ(stepHost->Log->Count("RecordStep(0,2,6)"), 1u) << "the run records its pierce";
  // This host was built over local objects that go away with the test, so the board gives it up
  // first.
  board->ReplayHost.reset();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
