// The battle clock, the prolong requests answered by a scripted game
// server over the in-memory transport, the assessment's start of a battle,
// the brief, and attacks on the player's steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/types/error_result.h"
#include "game/board/board_result_host.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "model/battle/match_records.h"
#include "model/config/match_config.h"
#include "protocol/core/protocol_core_test_support_test.h"
#include "protocol/messages/battle_messages.h"
#include "testing/board/board_doubles.h"
#include "testing/board/result_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using States = BoardActionStates;

// Each test gets a fresh board, level setup and call log, and moves time by hand through the
// device clock, so no test waits on real time. The level setup and match config are globals, which
// is why SetUp installs them before the board exists and TearDown resets them after the board has
// gone.
class BattleTimeTest : public Protocol::Testing::ProtocolCoreTest {
protected:
  void SetUp() override {
    ProtocolCoreTest::SetUp();
    GamePlays::ResetForTests();
    match = std::make_shared<Model::MatchConfig>();
    // Seconds between two prolong requests while play time is left; the tests with no window get
    // one request a second instead.
    match->ProlongTimeSpan = 60;
    Model::MatchConfig::SetDefault(match);
    setup = std::make_shared<ResultSetup>();
    // The 90 s battle that the rest and extra times of the first test are measured against.
    setup->BattleSpan = Vessa::TimeSpan::FromSeconds(90);
    setup->Prolong = true;
    setup->StepTime = true;
    GamePlays::SetupLevel(setup);
    log = std::make_shared<CallLog>();
    host = std::make_shared<FakeResultHost>(log);
    board = std::make_unique<DudodBoard>(std::make_shared<FakeBoardView>());
    board->ResultHost = host;
    Initialize();
    Connect();
  }
  void TearDown() override {
    // The board goes first, while the match config and the level setup it was used with are still
    // installed.
    board.reset();
    Model::MatchConfig::SetDefault(nullptr);
    GamePlays::ResetForTests();
    ProtocolCoreTest::TearDown();
  }

  // A save whose play window ends `rest` after the server's now.
  void PlayWindow(Vessa::TimeSpan rest) {
    // The login has to come first, because the next line writes into the save it provides. A
    // `rest` of zero gives a window that ends exactly now.
    LogIn();
    Cache().Data()->PlayingEndTime = Cache().ServerTime()->RemoteNow() + rest;
  }
  // Frames of `frame` seconds until `seconds` have passed, the device's
  // clock moving with them.
  void Run(float seconds, float frame) {
    // Half a frame of slack keeps float drift from adding or losing a frame. With 1 s and 0.25 s
    // frames, t takes 0, 0.25, 0.5 and 0.75; at 1.0 the test 1.125 < 1 fails, so four frames run.
    for (float t = 0; t + frame / 2 < seconds; t += frame) {
      // The clock moves before the update, so the board sees the time at the end of the frame.
      // Adding 0.5 rounds to the nearest millisecond instead of cutting the fraction off.
      device->AdvanceUtc(Vessa::TimeSpan::FromMilliseconds(static_cast<std::int64_t>(frame * 1000.0f + 0.5f)));
      board->UpdateBattleTime(frame);
    }
  }
  // Picks the prolong requests out of everything the client has sent, by body type. Nothing is
  // removed, so the counts in the tests are running totals.
  std::vector<std::shared_ptr<Protocol::ProlongBattleTime>> Requests() const {
    std::vector<std::shared_ptr<Protocol::ProlongBattleTime>> out;
    for (const auto& p : client->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::ProlongBattleTime>()) out.push_back(r);
    return out;
  }
  // Counts the log lines that begin with `prefix`: rfind from position 0 can match at the start
  // only. The name hides the base class's Lines, hence the qualified call below.
  std::size_t Lines(Vessa::LogMessageType type, const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& line : ProtocolCoreTest::Lines(type))
      if (line.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  // An error answer with nothing but its status code set, since the code is what decides whether
  // the battle is lost.
  static std::shared_ptr<Vessa::ErrorResult> Refusal(const char* code) {
    auto error = std::make_shared<Vessa::ErrorResult>();
    error->StatusCode = code;
    return error;
  }

  std::shared_ptr<Model::MatchConfig> match;
  std::shared_ptr<ResultSetup> setup;
  // Shared by the result host and the event recorders, so one list shows the order of calls across
  // both.
  std::shared_ptr<CallLog> log;
  std::shared_ptr<FakeResultHost> host;
  // Some tests replace this board halfway. The replacement gets no ResultHost, so what it does
  // leaves no host calls in the log.
  std::unique_ptr<DudodBoard> board;
};

TEST_F(BattleTimeTest, TheClockShowsTheRestTimeThenTheExtraTimeAndTellsTheTimeUpOnce) {
  // With prolonging off, the clock can run past its end without sending a request, which the last
  // check confirms.
  setup->Prolong = false;
  board->UpdateBattleTime(0.1f);
  EXPECT_EQ(log->Calls, (std::vector<std::string>{"HideBattleRestTime()"}));
  // While the assessment shows the board the clock shows nothing.
  board->SetBattlePhase(Model::BattlePhase::Assessment);
  board->UpdateBattleTime(0.1f);
  EXPECT_EQ(log->Calls.size(), 1u);

  board->StartBattleClock();
  ZozadRecorder zozad(log);
  log->Clear();
  // The clock reads 30, 90 and 95 s at the three updates. Against a span of 90 s that gives 60 s
  // of rest, then 0 s and 5 s of extra time.
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(30));
  board->UpdateBattleTime(0.1f);
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(60));
  board->UpdateBattleTime(0.1f);
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(5));
  board->UpdateBattleTime(0.1f);
  // The time-up event comes before the first extra time is shown, and the update at 95 s doesn't
  // repeat it.
  EXPECT_EQ(log->Calls,
            (std::vector<std::string>{"ShowBattleRestTime(60)", "Event(Vavovi.Functions.LevelTimeUp)",
                                      "ShowBattleExtraTime(0)", "ShowBattleExtraTime(5)"}));
  EXPECT_TRUE(board->IsTimeUp());
  EXPECT_EQ(Lines(Vessa::LogMessageType::Debug, "Level time is up."), 1u);
  EXPECT_TRUE(Requests().empty());
}

// No save is loaded here, so there is no play window at all, and the clock asks at the one-second
// pace.
TEST_F(BattleTimeTest, WithTheWindowUsedUpTheClockAsksForMoreTimeEverySecond) {
  board->StartBattleClock();
  // The fraction shows that the brief cuts the score to 123; rounding would give 124.
  board->Score = 123.9f;
  board->StepRest = 7;
  // Quarter-second frames: one request a second, each answered.
  for (int second = 0; second < 3; ++second) {
    Run(1.0f, 0.25f);
    // ASSERT stops the test here if nothing was sent, before the next line reads the last message.
    ASSERT_EQ(Requests().size(), static_cast<std::size_t>(second + 1));
    EXPECT_EQ(client->Sent.back().Channel, 1);
    Reply(Vessa::EmptyResult::Empty(), 1);
  }
  const auto brief = Requests().back()->Brief;
  ASSERT_NE(brief, nullptr);
  EXPECT_EQ(brief->Score, 123);
  EXPECT_EQ(brief->ScoreMax, 1000);
  EXPECT_EQ(brief->StepRest, 7);
  EXPECT_EQ(brief->Phase, Model::BattlePhase::BattleStart);
  EXPECT_FALSE(brief->Cleared);
  EXPECT_EQ(Lines(Vessa::LogMessageType::Debug, "Request prolonging game time..."), 3u);
  EXPECT_EQ(Lines(Vessa::LogMessageType::Debug, "Request prolonging game time successful."), 3u);
}

TEST_F(BattleTimeTest, WithPlayTimeLeftTheClockAsksOnlyOncePerProlongSpan) {
  PlayWindow(Vessa::TimeSpan::FromHours(1));
  EXPECT_TRUE(board->CheckTimeAndNetworkStatus());
  board->StartBattleClock();
  // 118 frames bring the clock to 59 s, one second short of the span.
  Run(59.0f, 0.5f);
  EXPECT_TRUE(Requests().empty());
  Run(2.0f, 0.5f);
  ASSERT_EQ(Requests().size(), 1u);
  Reply(Vessa::EmptyResult::Empty(), 1);
  // Sent at 60 s; the clock is now at 61 s.
  Run(58.0f, 0.5f);
  // The clock stands at 61 + 58 = 119 s, 59 s after the first request, so the second isn't due
  // yet.
  EXPECT_EQ(Requests().size(), 1u);
  Run(2.0f, 0.5f);
  // Passing 120 s completes another 60 s since the first request.
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(BattleTimeTest, TheWindowDecidesWhetherThePlayerMayMove) {
  // Without a save there is no play window to keep.
  EXPECT_TRUE(board->CheckTimeAndNetworkStatus());
  struct Case {
    const char* name;
    bool battle, prolong;
    std::int64_t restSeconds;
    bool want;
  };
  // Moving is refused in the first row alone, where both flags are on and no time is left. Either
  // flag off lets the player move, even with a window that has ended.
  for (const Case& c : {
           Case{"used up", true, true, 0, false},
           Case{"time left", true, true, 30, true},
           Case{"not prolonged", true, false, 0, true},
           Case{"no battle", false, true, 0, true},
       }) {
    // The level setup is held by shared pointer, so changing it here takes effect without calling
    // SetupLevel again.
    setup->StepTime = c.battle;
    setup->Prolong = c.prolong;
    PlayWindow(Vessa::TimeSpan::FromSeconds(c.restSeconds));
    EXPECT_EQ(board->CheckTimeAndNetworkStatus(), c.want) << c.name;
  }
}

TEST_F(BattleTimeTest, OnlyARefusalWithAGameServerCodeLosesTheBattle) {
  struct Case {
    const char* code;
    bool wantLost;
  };
  // The first two codes end the battle. A time-out, a closed connection and an unknown code leave
  // it running.
  for (const Case& c : {Case{"DataNotFound", true}, Case{"NotEnoughGold", true}, Case{"TimeOut", false},
                        Case{"ConnectionClosed", false}, Case{"NoSuchCode", false}}) {
    // A lost battle would carry its result into the next case, so each code gets its own board.
    board = std::make_unique<DudodBoard>(std::make_shared<FakeBoardView>());
    board->StartBattleClock();
    // A known state to start from, so that a move to Lose_Final, or none, can be told apart.
    board->GotoState(States::Idle, 0);
    Run(1.0f, 0.5f);
    ASSERT_TRUE(client->IsChannelBusy(1)) << c.code;
    Reply(Refusal(c.code), 1);
    EXPECT_EQ(Lines(Vessa::LogMessageType::Error, "Request prolonging game time failed "), 1u) << c.code;
    // The failure line is logged for every code; without clearing, the next case would count two.
    device->ClearLogs();
    if (c.wantLost) {
      EXPECT_EQ(board->CurrentBattlePhase(), Model::BattlePhase::None) << c.code;
      EXPECT_EQ(board->GameResult(), GameResults::Lose) << c.code;
      EXPECT_EQ(board->ActionState(), States::Lose_Final) << c.code;
      EXPECT_FLOAT_EQ(board->ActionStateTimer(), 1.5f) << c.code;
    } else {
      EXPECT_EQ(board->CurrentBattlePhase(), Model::BattlePhase::BattleStart) << c.code;
      EXPECT_EQ(board->GameResult(), GameResults::None) << c.code;
      EXPECT_EQ(board->ActionState(), States::Idle) << c.code;
    }
  }
}

TEST_F(BattleTimeTest, AProlongAnswerAfterItsBattleIsGoneDoesNothing) {
  // The board leaves the battle before the refusal arrives (checked under ASan).
  board->StartBattleClock();
  Run(1.0f, 0.5f);
  ASSERT_TRUE(client->IsChannelBusy(1));
  // The request is still pending here, so its answer arrives with no board left to receive it. Not
  // even the failure line may be logged then.
  board.reset();
  Reply(Refusal("DataNotFound"), 1);
  EXPECT_EQ(Lines(Vessa::LogMessageType::Error, "Request prolonging game time failed "), 0u);

  // A new battle on the same board: the old battle's refusal is not its own.
  board = std::make_unique<DudodBoard>(std::make_shared<FakeBoardView>());
  board->StartBattleClock();
  Run(1.0f, 0.5f);
  ASSERT_TRUE(client->IsChannelBusy(1));
  // Starting the clock again begins a new battle while the first battle's request is still open.
  // DataNotFound would lose the battle it belongs to, but must not touch this one.
  board->StartBattleClock();
  board->GotoState(States::Idle, 0);
  Reply(Refusal("DataNotFound"), 1);
  EXPECT_EQ(board->GameResult(), GameResults::None);
  EXPECT_EQ(board->CurrentBattlePhase(), Model::BattlePhase::BattleStart);

  // No reply at all: the clock keeps running and the board leaves cleanly.
  Run(3.0f, 0.5f);
  // Six half-second frames without an answer are not a loss; that takes a refusal.
  EXPECT_EQ(board->GameResult(), GameResults::None);
}

TEST_F(BattleTimeTest, TheAssessmentStartsTheBattleOnlyFromItsOwnState) {
  auto goal = std::make_shared<ResultGoal>();
  board->LevelGoal = goal;
  setup->Match = std::make_shared<Model::BattleMatchInfo>();
  board->GotoState(States::Idle, 0);
  board->HandleAssessmentStart();
  EXPECT_TRUE(log->Calls.empty());
  EXPECT_EQ(board->ActionState(), States::Idle);
  EXPECT_EQ(board->CurrentBattlePhase(), Model::BattlePhase::None);

  board->GotoState(States::BattleAssessment, 0);
  board->HandleAssessmentStart();
  // The whole list is compared, so the order of these calls is part of what the test fixes.
  EXPECT_EQ(log->Calls, (std::vector<std::string>{"SetupBattleStart()", "UpdateScore()", "HideMyBar()",
                                                  "SetSettingsButtonVisible(true)", "CheckShowStickHint(true)",
                                                  "FinishPreviewAllPets(0)", "FinishPreviewAllPets(1)"}));
  EXPECT_EQ(goal->Counters, 1);
  EXPECT_EQ(board->ActionState(), States::GameStart);
  EXPECT_FLOAT_EQ(board->ActionStateTimer(), 0.6f);
  EXPECT_EQ(board->CurrentBattlePhase(), Model::BattlePhase::BattleStart);
  // A second tap finds the battle started.
  log->Clear();
  // The state is GameStart by now, so this call is ignored just as the one from Idle was.
  board->HandleAssessmentStart();
  EXPECT_TRUE(log->Calls.empty());
}

// The shield's share is amount times rate, cut to a whole number and capped by the shield left.
// For 10 at 0.5 that is 5: a shield of 9 drops to 4, and a shield of 3 gives its 3 while the other
// 2 are dropped. While any shield stands the steps lose nothing. Without one, the rate plays no
// part and the steps take the full amount.
TEST_F(BattleTimeTest, AnAttackOnTheStepsHitsTheShieldFirst) {
  struct Case {
    const char* name;
    std::int32_t rest, shield, amount;
    float rate;
    bool preventZero;
    std::int32_t wantRest, wantShield, wantDamaged;
    // Null means that no event may be sent at all.
    const char* wantEvent;
  };
  for (const Case& c : {
           Case{"the shield takes its share, no steps", 12, 3, 10, 0.5f, false, 12, 0, 3, "StepShieldAttacked"},
           Case{"a small share of a big shield", 12, 9, 10, 0.5f, false, 12, 4, 5, "StepShieldAttacked"},
           Case{"a share under one point", 12, 2, 1, 0.5f, false, 12, 2, 0, "StepShieldAttacked"},
           Case{"no shield: the steps", 12, 0, 10, 0.5f, false, 2, 0, 10, "StepAttacked"},
           Case{"down to zero", 6, 0, 10, 0.5f, false, 0, 0, 10, "StepAttacked"},
           Case{"kept at one", 6, 0, 10, 0.5f, true, 1, 0, 10, "StepAttacked"},
           Case{"nothing", 6, 0, 0, 0.5f, false, 6, 0, 0, nullptr},
       }) {
    board->StepRest = c.rest;
    board->StepShield = c.shield;
    board->Config.PreventZeroStep = c.preventZero;
    // Damage adds up in both records, so they start from zero for each case.
    board->StatsRound = Model::LevelStats();
    board->StatsLevel = Model::LevelStats();
    log->Clear();
    {
      ZozadRecorder zozad(log);
      board->HandleStepAttackDamage(c.amount, c.rate);
    }
    EXPECT_EQ(board->StepRest, c.wantRest) << c.name;
    EXPECT_EQ(board->StepShield, c.wantShield) << c.name;
    // This is the damage dealt, not the steps lost: 6 steps hit for 10 end at 0 or 1 and still
    // count 10.
    EXPECT_EQ(board->StatsRound.StepDamaged, c.wantDamaged) << c.name;
    EXPECT_EQ(board->StatsLevel.StepDamaged, c.wantDamaged) << c.name;
    EXPECT_EQ(log->Count("Event("), c.wantEvent ? 1u : 0u) << c.name;
    if (c.wantEvent) {
      EXPECT_EQ(log->Count(std::string("Event(") + c.wantEvent + ")"), 1u) << c.name;
    }
    // The shake and the pop come even for an attack of zero, which sends no event.
    EXPECT_EQ(log->Count("ShakeSteps(5)"), 1u) << c.name;
    EXPECT_EQ(log->Calls.back(), "CreateReduceStepPop(" + std::to_string(c.wantDamaged) + ")") << c.name;
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
