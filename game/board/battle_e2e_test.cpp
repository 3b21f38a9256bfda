// Whole games on a headless board: the turn machine, a real stick and its
// automation, taps in through the stick's entry points, the record written
// on the way replayed on a fresh board to the same boards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/replay_records.h"
#include "testing/board/battle_harness.h"
#include "testing/board/replay_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::ReplayActionType;

class BattleE2eTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
  }
  void TearDown() override {
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }

  PlayedBattle Play(std::int32_t steps, float target, const std::vector<std::pair<std::int32_t, std::int32_t>>& taps) {
    return PlayTaps(*level, 77, steps, target, taps);
  }
  PlayedBattle Replay(std::int32_t steps, float target, std::shared_ptr<Model::ReplayInfo> record) {
    return ReplayRecord(*level, steps, target, std::move(record));
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<Infos::LevelInfo> level;
};

struct ResultCase {
  const char* name;
  std::int32_t steps;
  float target;
  GameResults result;
};
// The won game's goal is met at the first result check: the stick's doubles
// score nothing, so the win path is the turn machine's, not the pops'.
const ResultCase kResultCases[] = {
    {"won: the goal is met at the first check", 5, 0.0f, GameResults::Win},
    {"lost: the steps run out", 2, 1e9f, GameResults::Lose},
};
const std::vector<std::pair<std::int32_t, std::int32_t>> kTaps = {{0, 0}, {3, 0}, {5, 0}, {7, 0}, {1, 0}, {6, 0}};

TEST_F(BattleE2eTest, TapsThroughTheTurnMachineWinOrLoseAndAreRecorded) {
  for (const auto& c : kResultCases) {
    SCOPED_TRACE(c.name);
    OkDialogCatcher dialogs;
    const PlayedBattle live = Play(c.steps, c.target, kTaps);
    EXPECT_EQ(live.result, c.result);
    ASSERT_NE(live.record, nullptr);
    EXPECT_EQ(live.record->Seed, 77);
    ASSERT_FALSE(live.record->Steps.empty());
    EXPECT_EQ(live.record->Steps.front()->Action, static_cast<std::uint8_t>(ReplayActionType::StickPierce));
    EXPECT_TRUE(dialogs->Messages.empty());
  }
}

// The harness's turn host reports the stick's automation, so the replayer
// takes its next step only once the stick has come back: without that the
// recorded end of a step was performed while the stick was still popping.
TEST_F(BattleE2eTest, TheRecordReplaysToTheSameBoards) {
  for (const auto& c : kResultCases) {
    SCOPED_TRACE(c.name);
    OkDialogCatcher dialogs;
    const PlayedBattle live = Play(c.steps, c.target, kTaps);
    const PlayedBattle replayed = Replay(c.steps, c.target, live.record);
    EXPECT_TRUE(dialogs->Messages.empty()) << dialogs->Messages.front();
    EXPECT_EQ(replayed.result, c.result);
    ASSERT_EQ(replayed.digests.size(), live.digests.size());
    for (std::size_t i = 0; i < live.digests.size(); ++i) EXPECT_EQ(replayed.digests[i], live.digests[i]) << i;
  }
}

TEST_F(BattleE2eTest, ARecordMissingItsLastStepBreaksTheReplay) {
  OkDialogCatcher dialogs;
  const PlayedBattle live = Play(2, 1e9f, {{0, 0}, {3, 0}, {5, 0}});
  ASSERT_GE(live.record->Steps.size(), 2u);
  auto cut = std::make_shared<Model::ReplayInfo>(*live.record);
  cut->Steps.pop_back();
  Replay(2, 1e9f, cut);
  ASSERT_FALSE(dialogs->Messages.empty());
  EXPECT_EQ(dialogs->Messages.front(), "缺少下一步动作。");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
