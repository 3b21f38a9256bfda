// The timed turn machine: the state table, the frame order, the gates, the
// casting of pet skills, and the board's survival of a handler that leaves
// the battle.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/seeded_random.h"
#include "game/board/tile_actions.h"
#include "model/battle/replay_records.h"
#include "testing/board/turn_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using S = BoardActionStates;
using P = BoardActionPhase;
using Model::SkillStatusCode;

// One row of the state table: the state and phase to enter, and what must stand after a single
// frame. The tests in the file drive the board through GotoState and Step or RunFor, and set up
// what the outside world answers on the host double, which also records the calls it gets. Later
// tests replace the run matcher, add counted actions as poppers and placers, or destroy the board
// from within a host call, to check that the machine waits, ends its settling or stops its frame.
struct StateCase {
  const char* Name;
  S State;
  P Phase;
  // Receives the fixture as an argument because SetUp rebuilds the board and host for each row; a
  // pointer captured when the table was made would be out of date.
  std::function<void(TurnBoardTest&)> Prepare;
  S Next;
  P NextPhase;
  // The delay still to run after the frame. The new state is entered during that frame and its
  // delay has not begun to count, so the full value is expected.
  float Delay;
  std::vector<std::string> Calls;  // in this order, others between
};

// Runs each row for exactly one frame. A successor with no delay is still only entered, not
// worked, so a row tests one state and never the chain behind it.
TEST_F(TurnBoardTest, EachStateWorksAndNamesItsSuccessor) {
  const auto none = [](TurnBoardTest&) {};
  // Several states appear more than once because the phase decides where they lead. MoveDown, once
  // settled, goes to Direction in FirstStep, to MyBuffAttackCheck in SecondStep, to Win_Blast in
  // Win, and to Idle in Initialize.
  const std::vector<StateCase> cases = {
      {"None stays", S::None, P::Initialize, none, S::None, P::Initialize, 0, {}},
      {"BattleAssessment waits", S::BattleAssessment, P::Initialize, none, S::BattleAssessment, P::Initialize, 0, {}},
      {"DefenseSetup waits", S::DefenseSetup, P::Initialize, none, S::DefenseSetup, P::Initialize, 0, {}},
      {"OpenDoor", S::OpenDoor, P::Initialize, none, S::Initialize, P::Initialize, 0,
       {"OpenDoor", "PlayBgm(0)", "PlaySound(Voice_GameStart)", "Event(Vavovi.Functions.LevelDoorOpening)"}},
      {"LevelGoalPreview", S::LevelGoalPreview, P::Initialize, none, S::Initialize, P::Initialize, 0.1f, {}},
      {"Initialize fills and waits for the fill", S::Initialize, P::Initialize, none, S::GameStart, P::Initialize,
       DudodBoard::Duration_Initialize,
       {"PlaySoundLoop(Game_PieceInitialize)", "HideGoalRewardPreview", "ShowStickCount", "CalculateFoodHints",
        "SetupGoalCounter(1.5)", "Event(Vavovi.Functions.LevelStarted)"}},
      {"Initialize of an assessed battle", S::Initialize, P::Initialize,
       [](TurnBoardTest& t) { (*t.setup).Assessment = true; }, S::BattleAssessment, P::Initialize, 0.1f,
       {"SetBattlePhase(1)", "SetupGoalCounter(0)", "SetupAssessmentScreen", "ShowTargetHints(0.5)",
        "PreviewAllPets(My,0.5)", "PreviewAllPets(Def,0.5)", "Event(Vavovi.Functions.LevelStarted)"}},
      {"Initialize of a defence set-up", S::Initialize, P::Initialize,
       [](TurnBoardTest& t) { (*t.setup).DefenseSetupMode = true; }, S::DefenseSetup, P::Initialize, 0,
       {"PreviewAllPets(Def,0.5)", "Event(Vavovi.Functions.LevelStarted)"}},
      {"GameStart with random food", S::GameStart, P::Initialize, none, S::MoveDown, P::Initialize, 0.8f,
       {"UpdatePetStates(My)", "UpdatePetStates(Def)", "ShowGoalBar"}},
      {"GameStart without random food", S::GameStart, P::Initialize,
       [](TurnBoardTest& t) { (*t.level).FillRandomFood = false; }, S::Idle, P::Initialize, 0.8f, {"ShowGoalBar"}},
      {"GameStart fills the defender's energy", S::GameStart, P::Initialize,
       [](TurnBoardTest& t) { (*t.setup).DefenderBalls = 1; }, S::MoveDown, P::Initialize, 0.8f,
       {"AniFillEnergyBall(Def,3,0.6)", "UpdatePetStates(My)"}},
      {"ActionInit on an empty board", S::ActionInit, P::FirstStep, none, S::MoveDown, P::FirstStep, 0, {}},
      {"ActionInit with a run", S::ActionInit, P::FirstStep,
       [](TurnBoardTest& t) { t.FillWithoutMatches(); SetMoveRows((*t.board), {"aaab"}); }, S::MatchPop, P::FirstStep, 0, {}},
      {"InNextStep", S::InNextStep, P::FirstStep, none, S::ActionInit, P::FirstStep, 0, {"ClearTargetHighlight"}},
      {"BlastIndicate with nothing queued", S::BlastIndicate, P::FirstStep, none, S::MoveDown, P::FirstStep, 0, {}},
      {"BlastPop with nothing queued", S::BlastPop, P::FirstStep, none, S::MoveDown, P::FirstStep, 0.2f, {}},
      {"MoveDown while rows fill", S::MoveDown, P::FirstStep, none, S::MoveDown, P::FirstStep, 0.11f,
       {"PlaySoundLoop(Game_PieceInitialize)"}},
      {"MoveDown settled after the step", S::MoveDown, P::FirstStep, [](TurnBoardTest& t) { t.FillWithoutMatches(); },
       S::Direction, P::FirstStep, 0.11f, {}},
      {"MoveDown settled in the second step", S::MoveDown, P::SecondStep, [](TurnBoardTest& t) { t.FillWithoutMatches(); },
       S::MyBuffAttackCheck, P::SecondStep, 0, {}},
      {"MoveDown settled in the win", S::MoveDown, P::Win, [](TurnBoardTest& t) { t.FillWithoutMatches(); }, S::Win_Blast, P::Win,
       0, {}},
      {"MoveDown ends the first fill", S::MoveDown, P::Initialize, [](TurnBoardTest& t) { t.FillWithoutMatches(); }, S::Idle,
       P::Initialize, 0.11f, {"RefreshStickHint", "Event(Vavovi.Functions.LevelInitializeStep)"}},
      {"MatchPop settled after the step", S::MatchPop, P::FirstStep, none, S::Direction, P::FirstStep, 0.15f,
       {"StopSoundLoop(Game_PieceInitialize)"}},
      {"MatchPop settled in the second step", S::MatchPop, P::SecondStep, none, S::MyBuffAttackCheck, P::SecondStep,
       0, {}},
      {"MatchPop settled in the win", S::MatchPop, P::Win, none, S::Win_Blast, P::Win, 0, {}},
      {"MatchPop settled in the first fill ends it", S::MatchPop, P::Initialize, none, S::Idle, P::Initialize, 0.11f,
       {"RefreshStickHint", "Event(Vavovi.Functions.LevelInitializeStep)"}},
      {"Direction without moves", S::Direction, P::FirstStep, none, S::MyBuffAttackCheck, P::SecondStep, 0, {}},
      {"Direction with direction moves", S::Direction, P::FirstStep,
       [](TurnBoardTest& t) { (*t.level).DoDirection = true; }, S::DirectionFinish, P::SecondStep, 0.5f, {}},
      {"Direction with a rotation", S::Direction, P::FirstStep,
       [](TurnBoardTest& t) { (*t.level).BoardRotationMode = Infos::RotationModes::Clockwise; }, S::DirectionFinish,
       P::SecondStep, 0.5f, {}},
      {"DirectionFinish with rows to fill", S::DirectionFinish, P::SecondStep, none, S::MoveDown, P::SecondStep, 0,
       {}},
      {"DirectionFinish settled", S::DirectionFinish, P::SecondStep, [](TurnBoardTest& t) { t.FillWithoutMatches(); },
       S::MyBuffAttackCheck, P::SecondStep, 0, {}},
      {"Reshuffle", S::Reshuffle, P::FirstStep, none, S::Idle, P::FirstStep, 0, {}},
      {"SwapBegin without a swap", S::SwapBegin, P::FirstStep, none, S::Idle, P::FirstStep, 0, {}},
      {"SwapAction without a swap", S::SwapAction, P::FirstStep, none, S::Idle, P::FirstStep, 0, {}},
      {"CastMySkillAuto casting nothing", S::CastMySkillAuto, P::SecondStep, none, S::MyBuffAttackCheck,
       P::SecondStep, 0, {"ShowAndCastSkill(0)", "ShowAndCastSkill(1)", "ShowAndCastSkill(2)"}},
      {"CastMySkillAuto casting pet 1", S::CastMySkillAuto, P::SecondStep,
       [](TurnBoardTest& t) { (*t.host).MyCast[1] = SkillStatusCode::Success; }, S::UpdateMySkillAuto, P::SecondStep,
       0, {"ShowAndCastSkill(0)", "ShowAndCastSkill(1)", "HideSkillPanel"}},
      {"UpdateMySkillAuto done", S::UpdateMySkillAuto, P::SecondStep, none, S::CastMySkillAuto, P::SecondStep, 0.5f,
       {"UpdateSkillCasting(My)", "RefreshStickHint", "RecalculateMoveHints",
        "Event(Vavovi.Functions.StickNoHintIndicator)"}},
      {"UpdateMySkill done", S::UpdateMySkill, P::Initialize, none, S::Idle, P::Initialize, 0.5f,
       {"UpdateSkillCasting(My)", "RefreshStickHint", "RecalculateMoveHints"}},
      {"CastDefenderSkill casting nothing", S::CastDefenderSkill, P::SecondStep, none, S::DefenderBuffAttack,
       P::SecondStep, 0, {"AutoShowAndCastSkill(0)", "AutoShowAndCastSkill(1)", "AutoShowAndCastSkill(2)"}},
      {"CastDefenderSkill casting pet 0", S::CastDefenderSkill, P::SecondStep,
       [](TurnBoardTest& t) { (*t.host).DefenderCast[0] = SkillStatusCode::Success; }, S::UpdateDefenderSkill,
       P::SecondStep, 0, {"AutoShowAndCastSkill(0)", "HideSkillPanel"}},
      {"UpdateDefenderSkill done", S::UpdateDefenderSkill, P::SecondStep, none, S::CastDefenderSkill, P::SecondStep,
       0.5f, {"UpdateSkillCasting(Def)"}},
      {"MyBuffAttackCheck with nothing to attack", S::MyBuffAttackCheck, P::SecondStep, none, S::DefenderTurn,
       P::SecondStep, 0.6f, {"StopSoundLoop(Game_PieceInitialize)", "ShowRoundRank(0)"}},
      {"MyBuffAttackCheck with a ready skill", S::MyBuffAttackCheck, P::SecondStep,
       [](TurnBoardTest& t) {
         // Both are set here: the option that allows automatic casting and a skill that is ready.
         Infos::GameConfigInfo::Default()->AutoCastMySkill = true;
         (*t.host).MySkillReady = true;
       },
       S::CastMySkillAuto, P::SecondStep, 0, {}},
      {"MyBuffAttackCheck with a ready skill and a full buff list", S::MyBuffAttackCheck, P::SecondStep,
       [](TurnBoardTest& t) {
         // The same preparation as the row before plus a full buff list, which alone sends the
         // turn on to the defender.
         Infos::GameConfigInfo::Default()->AutoCastMySkill = true;
         (*t.host).MySkillReady = true;
         (*t.host).BuffListFull = true;
       },
       S::DefenderTurn, P::SecondStep, 0.6f, {}},
      {"MyBuffAttack with nothing to attack", S::MyBuffAttack, P::SecondStep, none, S::DefenderTurn, P::SecondStep,
       0.6f, {}},
      {"MyPieceAttack with nothing to attack", S::MyPieceAttack, P::SecondStep, none, S::DefenderTurn, P::SecondStep,
       0.6f, {}},
      {"DefenderBuffAttack with steps left", S::DefenderBuffAttack, P::SecondStep, none, S::InNewStep, P::SecondStep,
       0.6f, {}},
      {"DefenderBuffAttack without steps", S::DefenderBuffAttack, P::SecondStep,
       [](TurnBoardTest& t) { (*t.board).StepRest = 0; }, S::GameResult, P::SecondStep, 0, {}},
      {"DefenderBuffAttack without steps, custom lose", S::DefenderBuffAttack, P::SecondStep,
       [](TurnBoardTest& t) {
         (*t.board).StepRest = 0;
         (*t.board).Config.CustomGameLose = true;
       },
       S::InNewStep, P::SecondStep, 0.6f, {}},
      {"DefenderPieceAttack with steps left", S::DefenderPieceAttack, P::SecondStep, none, S::InNewStep,
       P::SecondStep, 0.6f, {}},
      {"DefenderPieceAttack without steps", S::DefenderPieceAttack, P::SecondStep,
       [](TurnBoardTest& t) { (*t.board).StepRest = 0; }, S::GameResult, P::SecondStep, 0, {}},
      {"GameResult without a result", S::GameResult, P::SecondStep, none, S::Idle, P::SecondStep, 0, {}},
      {"DefenderTurn", S::DefenderTurn, P::SecondStep, none, S::CastDefenderSkill, P::SecondStep, 0.2f, {}},
      {"InNewStep without steps", S::InNewStep, P::SecondStep, [](TurnBoardTest& t) { (*t.board).StepRest = 0; },
       S::GameResult, P::SecondStep, 1.5f, {"Event(Vavovi.Functions.PiecesStep)"}},
      {"InNewStep", S::InNewStep, P::SecondStep, none, S::Idle, P::SecondStep, 0,
       {"Event(Vavovi.Functions.PiecesStep)", "ShowTurnDialog(My)", "Event(Vavovi.Functions.LevelNewStep)"}},
      {"Undo of three pieces", S::Undo, P::Initialize, [](TurnBoardTest& t) { (*t.host).UndoPieces = 3; }, S::Idle,
       P::Initialize, 0.4f, {"UndoStickActions", "RefreshStickHint"}},
      {"Clear", S::Clear, P::SecondStep, none, S::MoveDown, P::Win, 0,
       {"UndoStickActions", "FillPets(My)", "SetInBoardPetsInBoard(My)", "DefeatInBoardPets(Def)", "ClearBuffs(My)",
        "ClearBuffs(Def)", "CloseSkillTips", "ClearSkillAiming", "ClearStickTouchAiming", "HideSettingsButton",
        "Event(Vavovi.Functions.LevelCleared)"}},
      {"Win_Blast without energy pieces", S::Win_Blast, P::SecondStep, none, S::Win_CheckFinal, P::Win, 1.0f,
       {"StopSoundLoop(Game_PieceInitialize)"}},
      {"Win_Blast with an energy piece", S::Win_Blast, P::SecondStep,
       [](TurnBoardTest& t) { t.FillWithoutMatches(); SetMoveRows((*t.board), {"r"}); }, S::ActionInit, P::Win, 0, {}},
      {"Win_Final", S::Win_Final, P::Win, none, S::Idle, P::Win, 0, {"AniFakeMoveOutAllPets", "SetBattlePhase(0)"}},
      {"Replay", S::Replay, P::Initialize, none, S::Idle, P::Initialize, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    c.Prepare(*this);
    // Drops what the fixture and Prepare caused, so that only the calls of the tested frame are
    // compared.
    host->Calls.clear();
    // No delay, so the next frame works the state instead of counting down.
    board->GotoState(c.State, c.Phase, 0);
    Step();
    EXPECT_EQ(board->ActionState(), c.Next);
    EXPECT_EQ(board->ActionPhase(), c.NextPhase);
    EXPECT_NEAR(board->ActionStateTimer(), c.Delay, 1e-6);
    // Other calls may stand between the listed ones; a missing call or a wrong order fails.
    EXPECT_TRUE(InOrder(host->Calls, c.Calls)) << ::testing::PrintToString(host->Calls);
  }
}

TEST_F(TurnBoardTest, ClearTakesThePlayersInputAway) {
  board->GotoState(S::Clear, 0);
  Step();
  // Clear leads to MoveDown, where CanUserMove is false in any case. The internal gate is asked
  // instead, to see that the input itself was taken.
  EXPECT_FALSE(board->CanUserMoveInternal());
}

// The first fill that pops a run must still reach Idle, through the
// refills, and end its phase once.
TEST_F(TurnBoardTest, FirstFillWithARunEndsInIdle) {
  FillWithoutMatches();
  // Three equal pieces in the top row give the first look a run to pop.
  Rows({"aaab"});
  // Starts in the Initialize phase, which must last through the pop and its refills for the fill
  // to end in Idle.
  board->GotoState(S::ActionInit, P::Initialize, 0);
  RunFor(10.0f);
  EXPECT_EQ(board->ActionState(), S::Idle);
  EXPECT_EQ(board->ActionPhase(), P::Initialize);
  // The fill can settle through MoveDown or through MatchPop, and both raise this event; one fill
  // must raise it once.
  EXPECT_EQ(host->Count("Event(Vavovi.Functions.LevelInitializeStep)"), 1u);
  EXPECT_TRUE(InOrder(moves->Calls, {"PopOneStep(Move_A,0)", "ShowCombo(0)", "HandleMatchPopScore", "IncreaseCombo",
                                     "PlayComboSound"}))
      << ::testing::PrintToString(moves->Calls);
}

TEST_F(TurnBoardTest, MatchPopWithRowsToFillGoesBackToActionInit) {
  FillWithoutMatches();
  Rows({"aaab"});
  board->GotoState(S::ActionInit, P::FirstStep, 0);
  // The first frame finds the run and enters MatchPop without a delay; the second pops it.
  Step();
  ASSERT_EQ(board->ActionState(), S::MatchPop);
  Step();
  // The pop emptied cells, so the machine goes back to look at the board again rather than on to
  // Direction.
  EXPECT_EQ(board->ActionState(), S::ActionInit);
  EXPECT_NEAR(board->ActionStateTimer(), 0.15f, 1e-6);
  // The runs found before the pop are no longer held, so the next look starts from the board as it
  // is then.
  EXPECT_EQ(board->Matches(), nullptr);
}

// Finds runs as RunMatcher does, but its pops leave them standing, as runs
// of pieces a match cannot pop do.
class StandingRunMatcher final : public IPieceMatchCollection {
public:
  // The finding is left to the real RunMatcher; only the popping differs.
  void Calculate(BoardLayer& layer) override { runs_.Calculate(layer); }
  std::int32_t MatchCount() const override { return runs_.MatchCount(); }
  bool HasPop() const override { return runs_.HasPop(); }
  bool Contains(const DudodPiece& piece) const override { return runs_.Contains(piece); }
  void DestroyAndReGen(DudodBoard&, bool) override {}
  // Moves the cursor to the next run and names the kind of its first piece, as a pop would, but
  // removes nothing. Each run found is reported once, then the answer is false.
  bool PopOneStep(DudodBoard&, Vessa::NullableString& typeId) override {
    if (!runs_.HasPop()) return false;
    typeId = runs_.Runs[runs_.Cursor++].front()->TypeId();
    return true;
  }
  std::int32_t MultipleSiblingPop() const override { return 0; }
  void SetMultipleSiblingPop(std::int32_t) override {}

private:
  RunMatcher runs_;
};

// A step that ends with an emptied cell beside a run nothing can pop: the
// cell is refilled and the turn goes on, rather than ActionInit finding the
// run again and going back to MatchPop for ever.
TEST_F(TurnBoardTest, AnEmptiedCellBesideARunThatCannotPopIsRefilled) {
  // Gives the board this matcher through a factory.
  BoardMatching::Register([] { return std::make_unique<StandingRunMatcher>(); });
  FillWithoutMatches();
  Rows({"aaab"});
  // The bottom right corner, far from the run in the top row, so that refilling it cannot change
  // the run.
  ASSERT_NE(board->LayerMain().PickPiece(7, 7), nullptr);
  board->GotoState(S::ActionInit, P::FirstStep, 0);
  RunFor(10.0f);
  EXPECT_NE(board->LayerMain().GetPiece(7, 7), nullptr) << "the emptied cell was refilled";
  EXPECT_EQ(board->ActionPhase(), P::SecondStep) << "the turn went on to the direction moves";
  // Ten seconds carry the turn through several states, so the test does not name the one it rests
  // in; it rules out the two that would make up the loop.
  EXPECT_NE(board->ActionState(), S::ActionInit);
  EXPECT_NE(board->ActionState(), S::MatchPop);
}

// A spawn point whose library holds one kind, above three empty cells of
// its column: every refill brings back the same run of three, which pops
// and leaves the same cells empty again. The settling ends after the refill
// that first brings back a look it has already left, with that run standing.
TEST_F(TurnBoardTest, ARefillThatBringsBackTheSameRunEndsTheSettling) {
  FillWithoutMatches();
  PiecePtr spawn = board->CreatePiece("Piece_SpawnA");
  ASSERT_NE(spawn, nullptr);
  // Placed on the upper layer at the top of column 3, above the cells that are emptied next.
  board->LayerUp().SetPiece(3, 0, spawn, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  for (std::int32_t v = 0; v < 3; ++v) ASSERT_NE(board->LayerMain().PickPiece(3, v), nullptr);
  // A fourth Apple under the three cells would join the run, and its pop would then leave a
  // different board each time.
  ASSERT_NE(board->LayerMain().GetPiece(3, 3)->TypeId(), "Apple");
  board->GotoState(S::ActionInit, P::FirstStep, 0);
  // Each wave takes under a second; sixty seconds is a hang.
  int frames = 0;
  // Stops at the first frame of another phase, so the checks see the board as the settling left
  // it.
  for (; frames < 3600 && board->ActionPhase() == P::FirstStep; ++frames) Step();
  ASSERT_EQ(board->ActionPhase(), P::SecondStep) << "the turn went on to the direction moves";
  for (std::int32_t v = 0; v < 3; ++v) {
    ASSERT_NE(board->LayerMain().GetPiece(3, v), nullptr) << "row " << v;
    // The run must still be there: the settling ends on a filled board, not on one with empty
    // cells.
    EXPECT_EQ(board->LayerMain().GetPiece(3, v)->TypeId(), "Apple") << "row " << v;
  }
  // Two equal pops are allowed, since the repeat can only be noticed after the refill that follows
  // the first one. The whole text is compared, so the kind counts too.
  EXPECT_EQ(std::count(moves->Calls.begin(), moves->Calls.end(), "PopOneStep(Apple,0)"), 2)
      << "one wave, then the one that came back";
}

// Finds the same run at the top left on every look and pops none of it;
// each pop takes the bottom right piece away and raises the run's first Hp,
// so no wave leaves the board as an earlier one did.
class EndlessRunMatcher final : public IPieceMatchCollection {
public:
  // Takes the first three cells of the top row, whatever their kinds. An empty cell is left out,
  // and with fewer than three pieces there is nothing to pop.
  void Calculate(BoardLayer& layer) override {
    run_.clear();
    for (std::int32_t u = 0; u < 3; ++u)
      if (PiecePtr p = layer.GetPieceShared(u, 0)) run_.push_back(p);
    pending_ = run_.size() == 3;
  }
  std::int32_t MatchCount() const override { return pending_ ? 1 : 0; }
  bool HasPop() const override { return pending_; }
  // Compares addresses, not kinds: another piece of the same type is not part of the run.
  bool Contains(const DudodPiece& piece) const override {
    return std::any_of(run_.begin(), run_.end(), [&](const PiecePtr& p) { return p.get() == &piece; });
  }
  void DestroyAndReGen(DudodBoard&, bool) override {}
  bool PopOneStep(DudodBoard& board, Vessa::NullableString& typeId) override {
    if (!pending_) return false;
    // One pop for each Calculate, so every wave has to come from a new look at the board.
    pending_ = false;
    typeId = run_.front()->TypeId();
    // The changed Hp is what makes each wave's board differ; the refilled corner alone could bring
    // back an earlier look.
    run_.front()->SetHp(run_.front()->Hp() + 1);
    // The emptied corner gives the machine a cell to refill, which keeps the waves going. A corner
    // that is already empty is left alone.
    if (PiecePtr last = board.LayerMain().GetPieceShared(7, 7)) board.DestroyPiece(last);
    // Records only when the board's move host is the recording double; with another host, or none,
    // the cast gives null.
    if (auto* recorder = dynamic_cast<MoveHostRecorder*>(board.MoveHost.get()))
      recorder->Calls.push_back("PopOneStep");
    return true;
  }
  std::int32_t MultipleSiblingPop() const override { return 0; }
  void SetMultipleSiblingPop(std::int32_t) override {}

private:
  // Shared pointers, so the pieces stay valid between the look and the pop.
  std::vector<PiecePtr> run_;
  bool pending_ = false;
};

// A settling whose waves never come round to a look they left and never end
// stops after thirty of them: the last wave's emptied cell is refilled and
// the turn goes on with the run standing.
TEST_F(TurnBoardTest, ASettlingOfEndlessWavesEndsAfterItsLastRefill) {
  BoardMatching::Register([] { return std::make_unique<EndlessRunMatcher>(); });
  FillWithoutMatches();
  board->GotoState(S::ActionInit, P::FirstStep, 0);
  int frames = 0;
  // The count of frames bounds the test; if the phase never changed, the loop would end and the
  // assertion below would fail instead of hanging.
  for (; frames < 3600 && board->ActionPhase() == P::FirstStep; ++frames) Step();
  ASSERT_EQ(board->ActionPhase(), P::SecondStep) << "the turn went on to the direction moves";
  // The matcher adds one entry for each pop and pops once for each look, so the number of entries
  // is the number of waves. An exact count catches a limit that is moved by one.
  EXPECT_EQ(std::count(moves->Calls.begin(), moves->Calls.end(), "PopOneStep"), 31);
  EXPECT_NE(board->LayerMain().GetPiece(7, 7), nullptr) << "the last wave's cell was refilled";
}

// The win sequence's blast on an energy piece that its pop cannot touch
// (wrapped Dark, so invincible) picks it once a pass and then counts the
// win, instead of picking it again on every pass.
TEST_F(TurnBoardTest, TheWinBlastEndsWhenOnlyAnUntouchableEnergyPieceIsLeft) {
  FillWithoutMatches();
  DudodPiece* piece = board->LayerMain().GetPiece(0, 0);
  ASSERT_NE(piece, nullptr);
  piece->MakePowerPiece();
  // The wrap goes on after the power piece is made, and the assertion below makes sure it still
  // counts as an energy piece. Otherwise Win_Blast would have nothing to pick and the test would
  // prove nothing.
  piece->SetWrap(Infos::PieceWrapType::Dark, false);
  ASSERT_TRUE(piece->IsEnergyPiece());
  board->GotoState(S::Win_Blast, P::Win, 0);
  bool checked = false;
  // Looks after each frame, because Win_CheckFinal is a state on the way and may be left again
  // before the loop would end.
  for (int frames = 0; frames < 600 && !checked; ++frames) {
    Step();
    checked = board->ActionState() == S::Win_CheckFinal;
  }
  EXPECT_TRUE(checked) << "the win was counted";
  // Compares the pointer, so a new piece in the same cell would not pass for the old one.
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), piece) << "the piece stands";
}

// ---- the frame order ----

// A piece action that finishes after a number of updates.
class CountedAction final : public PieceActions::PieceActionItem {
public:
  // The log is optional and not owned; a list that is passed in must outlive the action.
  explicit CountedAction(int updates, std::vector<std::string>* log = nullptr) : left_(updates), log_(log) {}
  void Start() override {
    started_ = true;
    if (log_) log_->push_back("Start");
  }
  void Update() override {
    // The guard holds the count at zero, so further updates cannot carry it past the value that
    // IsFinished tests.
    if (left_ > 0) --left_;
    if (log_) log_->push_back("Update");
  }
  bool IsStarted() const override { return started_; }
  // An action that was never started is not finished, even with a count of zero; with zero updates
  // it is finished as soon as it starts.
  bool IsFinished() const override { return started_ && left_ == 0; }

private:
  bool started_ = false;
  int left_;
  std::vector<std::string>* log_;
};

TEST_F(TurnBoardTest, PoppersHoldTheMachineUntilTheyFinish) {
  board->GotoState(S::Reshuffle, 0.05f);
  // Three updates hold the machine for three frames.
  board->AddPopper(std::make_shared<CountedAction>(3), false);
  for (int i = 0; i < 3; ++i) {
    // A frame of 0.1 s is longer than the 0.05 s delay. If the delay counted while the popper ran,
    // Reshuffle would already be worked in the first frame.
    Step(0.1f);
    EXPECT_EQ(board->ActionState(), S::Reshuffle) << "frame " << i;
    EXPECT_NEAR(board->ActionStateTimer(), 0.05f, 1e-6) << "the delay does not count while poppers run";
  }
  // The popper was removed in the third frame, but the state waits for the next one.
  EXPECT_EQ(board->PopperCount(), 0u);
  Step(0.1f);
  EXPECT_EQ(board->ActionState(), S::Idle);
}

TEST_F(TurnBoardTest, AStateWithoutDelayIsWorkedInTheNextFrame) {
  board->GotoState(S::Reshuffle, 0);
  // GotoState only records the state; its work belongs to a frame.
  EXPECT_EQ(board->ActionState(), S::Reshuffle);
  Step();
  EXPECT_EQ(board->ActionState(), S::Idle);
}

TEST_F(TurnBoardTest, TheDelayCountsDownAndTheWorkRunsInTheFrameItEnds) {
  board->GotoState(S::Reshuffle, 0.05f);
  // 0.05 - 0.03 leaves 0.02. The second frame of 0.03 passes the end, does the work at once, and
  // carries no remainder into Idle.
  Step(0.03f);
  EXPECT_EQ(board->ActionState(), S::Reshuffle);
  EXPECT_NEAR(board->ActionStateTimer(), 0.02f, 1e-6);
  Step(0.03f);
  EXPECT_EQ(board->ActionState(), S::Idle);
  EXPECT_EQ(board->ActionStateTimer(), 0);
}

TEST_F(TurnBoardTest, PlacersRunOnlyInTheRestingStates) {
  struct Case {
    S State;
    bool Runs;
  };
  // Idle and UpdateDefenderSkill let placers run; the other two rows show that a waiting placer is
  // kept, not dropped.
  for (const Case c : {Case{S::Idle, true}, Case{S::UpdateDefenderSkill, true}, Case{S::None, false},
                       Case{S::BattleAssessment, false}}) {
    SCOPED_TRACE(static_cast<int>(c.State));
    TearDown();
    SetUp();
    host->CastingFrames = 100;  // UpdateDefenderSkill stays
    host->DefenderCast[0] = SkillStatusCode::Success;
    // Starts a cast on the host directly, so that UpdateDefenderSkill finds one still running and
    // stays in its state for the frame.
    host->AutoShowAndCastSkill(0);
    std::vector<std::string> log;
    // One update finishes it, so a single frame is enough to start, update and remove it where
    // placers run.
    board->AddPlacer(std::make_shared<CountedAction>(1, &log), false);
    board->GotoState(c.State, 0);
    host->Calls.clear();
    Step();
    EXPECT_EQ(board->PlacerCount(), c.Runs ? 0u : 1u);
    EXPECT_EQ(!log.empty(), c.Runs);
    // When the placers are done the hints are worked out anew, once each. Where placers do not
    // run, neither call may come.
    EXPECT_EQ(host->Count("RecalculateMoveHints") == 1 && host->Count("RefreshStickHint") == 1, c.Runs);
  }
}

TEST_F(TurnBoardTest, SlowTickShowsHintsAndRestarts) {
  // The first Idle frame fires the tick: move hints, else stick hints, then
  // the pets' use hints; the tick then waits 5 s.
  board->GotoState(S::Idle, 0);
  Step();
  // The double reports no move hint at first, so the tick falls through to the stick hints.
  EXPECT_TRUE(InOrder(host->Calls, {"ShowMoveHints", "ShowStickHints(true)", "ShowPetUseHints"}));
  EXPECT_NEAR(board->SlowTickTimer(), 5.0f, 1e-6);

  host->Calls.clear();
  // Now the double reports a shown move hint, and the stick hints must stay out.
  host->MoveHintShown = true;
  board->Config.QteDisabled = true;
  // The tick was set to 5 s, so this span holds exactly one more.
  RunFor(5.0f);
  EXPECT_EQ(host->Count("ShowMoveHints"), 1u);
  EXPECT_EQ(host->Count("ShowStickHints(false)"), 0u) << "a shown move hint leaves the stick hints";

  // Idle worked after a delay sets 0.3 s.
  board->GotoState(S::Idle, 0.05f);
  Step(0.1f);
  // Idle sets the tick to 0.3 s in the frame that ends its delay, and the same frame of 0.1 s is
  // then taken off.
  EXPECT_NEAR(board->SlowTickTimer(), 0.3f - 0.1f, 1e-6);
}

TEST_F(TurnBoardTest, NoSlowTickWithAResult) {
  // Idle alone would fire the tick in its first frame; the result is what holds it back.
  board->SetGameResult(GameResults::Lose);
  board->GotoState(S::Idle, 0);
  Step();
  EXPECT_EQ(host->Count("ShowMoveHints"), 0u);
}

TEST_F(TurnBoardTest, AutoCastTriesPetsZeroOneTwoInIdle) {
  // Only the third pet accepts, so the first two must have been asked and have refused before it.
  host->MyCast[2] = SkillStatusCode::Success;
  // Keeps the cast running, so that UpdateMySkill is still the state when it is checked.
  host->CastingFrames = 100;
  board->GotoState(S::Idle, 0);
  Step();
  EXPECT_TRUE(InOrder(host->Calls, {"ShowAndCastSkill(0)", "ShowAndCastSkill(1)", "ShowAndCastSkill(2)"}));
  EXPECT_EQ(board->ActionState(), S::UpdateMySkill);

  // Manual casting leaves the ready skills alone.
  TearDown();
  SetUp();
  // The pets are asked nothing, whatever they would answer: the option is looked at before the
  // host is called.
  board->Config.SetAutoCastMySkill(false);
  board->GotoState(S::Idle, 0);
  Step();
  EXPECT_EQ(host->Count("ShowAndCastSkill(0)"), 0u);
}

TEST_F(TurnBoardTest, AReplayTakesTheIdleMomentAndShowsNoHints) {
  TearDown();
  SetUp();
  // The record is put into the setup before the board is initialized again; the assertion after
  // that makes sure a replayer is at work.
  setup->ReplayRecord = std::make_shared<Model::ReplayInfo>();
  board->InitializeBoard();
  ASSERT_TRUE(board->IsReplaying());
  // A pet that would accept, so a missing cast can only come from the replay.
  host->MyCast[0] = SkillStatusCode::Success;
  board->GotoState(S::Idle, 0);
  host->Calls.clear();
  Step();
  EXPECT_EQ(board->ActionState(), S::Replay);
  EXPECT_NEAR(board->ActionStateTimer(), 0.01f, 1e-6);
  EXPECT_EQ(host->Count("ShowMoveHints"), 0u);
  EXPECT_EQ(host->Count("ShowAndCastSkill(0)"), 0u) << "no automatic casting under a replayer";
  EXPECT_FALSE(board->CanUserMove());
  // The Replay state rests in Idle only for the replayer's step: the next
  // idle moment returns to it.
  Step();
  EXPECT_EQ(board->ActionState(), S::Replay);
  EXPECT_NEAR(board->ActionStateTimer(), 0.01f, 1e-6);
}

TEST_F(TurnBoardTest, UndoOfThreePiecesRestsFourTenthsOfASecond) {
  host->UndoPieces = 3;
  board->GotoState(S::Undo, 0);
  Step();
  ASSERT_EQ(board->ActionState(), S::Idle);
  // Three pieces give a rest of 0.4 s: at 0.38 the board is still waiting, at 0.42 it is idle.
  RunFor(0.38f);
  EXPECT_FALSE(board->IsInIdleState());
  RunFor(0.04f);
  EXPECT_TRUE(board->IsInIdleState());
}

// ---- gates ----

TEST_F(TurnBoardTest, GatesDifferWhereTheyShould) {
  struct Case {
    const char* Name;
    std::function<void(TurnBoardTest&)> Prepare;
    bool Idle;
    bool CanMove;
  };
  // The two gates share the delay, state, result, popper, placer, moving pets and input. Running
  // automation or any window stops only IsInIdleState; the dialog, normal and top dialog layers
  // stop only CanUserMove.
  const std::vector<Case> cases = {
      {"resting", [](TurnBoardTest&) {}, true, true},
      {"a delay", [](TurnBoardTest& t) { t.board->GotoState(S::Idle, 0.2f); }, false, false},
      {"another state", [](TurnBoardTest& t) { t.board->GotoState(S::MoveDown, 0); }, false, false},
      {"a result", [](TurnBoardTest& t) { t.board->SetGameResult(GameResults::Win); }, false, false},
      {"a popper", [](TurnBoardTest& t) { t.board->AddPopper(std::make_shared<CountedAction>(1), false); }, false,
       false},
      {"a placer", [](TurnBoardTest& t) { t.board->AddPlacer(std::make_shared<CountedAction>(1), false); }, false,
       false},
      {"pets moving", [](TurnBoardTest& t) { t.host->DefenderUpdaterIdle = false; }, false, false},
      {"automation", [](TurnBoardTest& t) { t.host->AutomationWorking = true; }, false, true},
      {"any window", [](TurnBoardTest& t) { t.host->AnyWindow = true; }, false, true},
      {"a dialog", [](TurnBoardTest& t) { t.host->Windows[TurnWindowLayer::Dialog] = true; }, true, false},
      {"a normal window", [](TurnBoardTest& t) { t.host->Windows[TurnWindowLayer::Normal] = true; }, true, false},
      {"a top dialog", [](TurnBoardTest& t) { t.host->Windows[TurnWindowLayer::TopDialog] = true; }, true, false},
      {"input taken", [](TurnBoardTest& t) { t.board->BoardReset(); t.board->GotoState(S::Idle, 0); }, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    // Begins with a board where both gates are open, so each case closes them with one change. No
    // frame is run: the gates answer from the present state.
    board->GotoState(S::Idle, 0);
    c.Prepare(*this);
    EXPECT_EQ(board->IsInIdleState(), c.Idle);
    EXPECT_EQ(board->CanUserMove(), c.CanMove);
  }
}

TEST_F(TurnBoardTest, SkillWindowUpdatesOnlyWhenThePlayerMayMove) {
  board->GotoState(S::Idle, 0);
  board->UpdateSkillWindow();
  EXPECT_EQ(host->Count("UpdateSkillWindow(true)"), 1u);
  board->GotoState(S::MoveDown, 0);
  board->UpdateSkillWindow();
  // Still the one call from Idle; the call in MoveDown added none.
  EXPECT_EQ(host->Count("UpdateSkillWindow(true)"), 1u);
}

// ---- skills ----

TEST_F(TurnBoardTest, CastMyPetSkillRestoresTheStateWhenRefused) {
  struct Case {
    const char* Name;
    S From;
    bool Force;
    SkillStatusCode Answer;
    SkillStatusCode Result;
    S After;
    std::int32_t Uses;
  };
  // NoDish counts as a use just as Success does, while InCD and BuffIsFull put the former state
  // back. In "not idle" the host would accept, but the board answers NotInIdleState; with Force
  // that check is passed over and the host's answer decides.
  const std::vector<Case> cases = {
      {"refused in Idle", S::Idle, false, SkillStatusCode::InCD, SkillStatusCode::InCD, S::Idle, 0},
      {"cast in Idle", S::Idle, false, SkillStatusCode::Success, SkillStatusCode::Success, S::UpdateMySkill, 1},
      {"a code that counts", S::Idle, false, SkillStatusCode::NoDish, SkillStatusCode::NoDish, S::UpdateMySkill, 1},
      {"not idle", S::MoveDown, false, SkillStatusCode::Success, SkillStatusCode::NotInIdleState, S::MoveDown, 0},
      {"forced outside Idle, refused", S::MoveDown, true, SkillStatusCode::BuffIsFull, SkillStatusCode::BuffIsFull,
       S::MoveDown, 0},
      {"forced outside Idle", S::MyBuffAttack, true, SkillStatusCode::Success, SkillStatusCode::Success,
       S::UpdateMySkill, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    host->MyCast[1] = c.Answer;
    board->GotoState(c.From, 0);
    EXPECT_EQ(board->CastMyPetSkill(1, c.Force), c.Result);
    EXPECT_EQ(board->ActionState(), c.After);
    // Holds for a refusal too: the restored state comes back without a delay.
    EXPECT_EQ(board->ActionStateTimer(), 0);
    // A refused cast must not count, since one use is enough for FinishStep to keep the combo of
    // an otherwise empty step.
    EXPECT_EQ(board->StatsRound.SkillUseTimes, c.Uses);
    EXPECT_EQ(board->StatsLevel.SkillUseTimes, c.Uses);
  }
}

TEST_F(TurnBoardTest, CastMyPetSkillRecordsPetSkillStepsForTheFirstFourPets) {
  const auto& record = board->Record();
  ASSERT_NE(record, nullptr);
  // Proves first that the recorder takes steps at all; without that, a count that does not grow
  // would mean nothing.
  board->RecordStep(Model::ReplayActionType::Fire, 0, 0);
  ASSERT_FALSE(record->Steps.empty()) << "the recorder keeps the step";
  const std::size_t before = record->Steps.size();
  for (std::int32_t index = 0; index < 6; ++index) {
    host->MyCast[index] = SkillStatusCode::Success;
    // Each cast leaves the board in UpdateMySkill, so it is put back into Idle for the next.
    board->GotoState(S::Idle, 0);
    ASSERT_EQ(board->CastMyPetSkill(index, true), SkillStatusCode::Success);
  }
  // Six casts succeed but only indices 0 to 3 leave a step.
  ASSERT_EQ(record->Steps.size(), before + 4);
  // The actions follow each other in number, so index 2 must be recorded as PetSkill1 + 2. The
  // order of the enum values is therefore part of what is tested.
  for (std::int32_t index = 0; index < 4; ++index)
    EXPECT_EQ(static_cast<int>(record->Steps[before + static_cast<std::size_t>(index)]->Action),
              static_cast<int>(Model::ReplayActionType::PetSkill1) + index);
}

TEST_F(TurnBoardTest, RaiseTutorialEventPicksOneHintEvent) {
  struct Case {
    const char* Name;
    bool MyReady, FoodHints, TouchHint, DefenderReady;
    std::vector<std::string> Events;
  };
  // The board has no stick: it counts as full.
  const std::vector<Case> cases = {
      {"a ready skill", true, false, true, false, {"Event(Vavovi.Functions.SkillReadyAttack)"}},
      {"no touch hint", false, false, false, false, {"Event(Vavovi.Functions.StickNoHintIndicator)"}},
      {"no stick", false, false, true, true,
       {"Event(Vavovi.Functions.StickNoHintIndicator)", "Event(Vavovi.Functions.SkillReadyDefend)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    host->Calls.clear();
    host->MySkillReady = c.MyReady;
    host->FoodHints = c.FoodHints;
    host->TouchHint = c.TouchHint;
    host->DefenderSkillReady = c.DefenderReady;
    board->RaiseTutorialEvent();
    // Compares the whole list, so a second hint event would fail as well.
    EXPECT_EQ(host->Calls, c.Events);
  }
}

// ---- lifetime ----

TEST_F(TurnBoardTest, AHandlerThatDestroysTheBoardEndsTheFrame) {
  struct Case {
    const char* Name;
    S State;
    std::string DestroyAt;
  };
  // "slow tick" destroys it in a plain host call, not in an event: such a call can end the battle
  // too.
  const std::vector<Case> cases = {
      {"door opening", S::OpenDoor, "Event(Vavovi.Functions.LevelDoorOpening)"},
      {"level started", S::Initialize, "Event(Vavovi.Functions.LevelStarted)"},
      {"pieces step", S::InNewStep, "Event(Vavovi.Functions.PiecesStep)"},
      {"new step", S::InNewStep, "Event(Vavovi.Functions.LevelNewStep)"},
      {"tutorial hint", S::UpdateMySkill, "Event(Vavovi.Functions.StickNoHintIndicator)"},
      {"level cleared", S::Clear, "Event(Vavovi.Functions.LevelCleared)"},
      {"slow tick", S::Idle, "ShowMoveHints"},
      {"first fill ends", S::MatchPop, "Event(Vavovi.Functions.LevelInitializeStep)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    board->GotoState(c.State, 0);
    bool destroyed = false;
    host->OnCall = [&](const std::string& call) {
      // The test for the board keeps a repeated call from counting after it is gone.
      if (call == c.DestroyAt && board) {
        board.reset();
        destroyed = true;
      }
    };
    Step();
    // Without this, a call that never came would let the case pass with the board untouched.
    EXPECT_TRUE(destroyed);
    // The function refers to a local of this round of the loop, which ends here; a later host call
    // must not reach it.
    host->OnCall = nullptr;
  }
}

TEST_F(TurnBoardTest, FinishStepSurvivesAHandlerThatDestroysTheBoard) {
  board->GotoState(S::Idle, 0);
  // This event comes just before the change to InNextStep, so FinishStep must return without
  // making that change.
  host->OnCall = [&](const std::string& call) {
    if (call == "Event(Vavovi.Functions.LevelFinishStep)") board.reset();
  };
  board->FinishStep();
  // An empty pointer also shows that the event was raised.
  EXPECT_EQ(board, nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
