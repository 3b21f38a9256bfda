// The record a settlement sends is the played game's own: replayed on a
// fresh board it reaches the same board and result. The games are the
// board's scripted ones, played on the headless battle harness.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/board/board_matching.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

class SettlementRecords : public SettlementTest {
public:
  // The base goes first, because level is then replaced by the sample's BoardNone, which the
  // played games and the settlement share.
  void SetUp() override {
    SettlementTest::SetUp();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
  }
  void TearDown() override {
    // The matcher is registered outside the fixture, so it has to be taken out again or it would
    // outlive this test.
    BoardMatching::Clear();
    SettlementTest::TearDown();
  }
};

TEST_F(SettlementRecords, TheSentRecordReplaysToThePlayedGame) {
  struct Case {
    const char* name;
    std::int32_t steps;
    float target;
    GameResults result;
    bool win;
  };
  // The target decides the result: 0 is reached at once, while 1e9 is out of reach for a game of
  // two steps.
  const Case cases[] = {
      {"won", 5, 0.0f, GameResults::Win, true},
      {"lost", 2, 1e9f, GameResults::Lose, false},
  };
  // More taps than either game has steps, 5 and 2; the loop stops early once there is a result.
  const std::vector<std::pair<std::int32_t, std::int32_t>> taps = {{0, 0}, {3, 0}, {5, 0}, {7, 0}, {1, 0}, {6, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto harness = std::make_unique<BattleHarness>(*level, 77, c.steps, c.target);
    for (const auto& [u, v] : taps) {
      if (!harness->RunUntilIdle() || harness->Board->GameResult() != GameResults::None) break;
      harness->Tap(u, v);
    }
    // The loop above waits for the board only before a tap, so the last tap still has to play out.
    for (int i = 0; i < 600; ++i) harness->RunFrame();
    ASSERT_EQ(harness->Board->GameResult(), c.result);
    const std::string played = BoardDigest(*harness->Board);
    const auto own = harness->Board->GetRecordInfo();
    ASSERT_NE(own, nullptr);

    Play(Model::GameModeEnum::Level);
    client->Sent.clear();
    if (c.win) {
      auto w = Win();
      // A borrowed pointer, set before the start because the record is taken from this board.
      w->Board.BoardMain = harness->Board.get();
      StartWin(*w);
    } else {
      auto w = Lose();
      w->Board.BoardMain = harness->Board.get();
      StartLose(*w);
    }
    ASSERT_EQ(client->Sent.size(), 1u);
    const auto request = client->Sent[0].Body.TryGetRef<Protocol::FinishLevel>();
    ASSERT_NE(request, nullptr);
    const auto& sent = request->Info->Record;
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(sent->Steps.size(), own->Steps.size()) << "nothing added, nothing dropped";
    EXPECT_EQ(sent->Seed, own->Seed);
    harness.reset();
    Reply(std::make_shared<Protocol::FinishLevelResult>(), 1);

    GamePlays::ResetForTests();
    // The level, steps and target are those of the played game and the rest comes from the sent
    // record, so an equal last digest shows that the record lost nothing on its way.
    const PlayedBattle replayed = ReplayRecord(*level, c.steps, c.target, sent);
    EXPECT_EQ(replayed.result, c.result);
    ASSERT_FALSE(replayed.digests.empty());
    EXPECT_EQ(replayed.digests.back(), played);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
