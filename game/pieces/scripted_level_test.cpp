// A scripted level on the pieces' own matcher, behaviours and piece actions:
// taps through the turn machine to a result, with the record, the score and
// the final board pinned, and the record replayed on a fresh board to the
// same boards. A change of any draw, fill or frame order shows here first.
// The stick's view is the harness's double, which matches nothing, so the
// score stays 0: the battle view's stick brings the pops.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/board/game_plays.h"
#include "game/pieces/actions/actions_test_support.h"
#include "game/pieces/board_matching.h"
#include "game/pieces/logic/logic_registry.h"
#include "game/rules/level_records.h"
#include "model/battle/replay_records.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/replay_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

class ScriptedLevelTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    PieceMatchCollection::RegisterWithBoard();
    PieceLogic::RegisterPieceLogics();
    level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    ASSERT_NE(level, nullptr);
  }
  void TearDown() override {
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }

  // The pieces' factories on the board, as the battle screen sets them.
  BattlePreparation Pieces() {
    return [view = actionView](BattleHarness& h) {
      auto actions = std::make_shared<BoardPieceActions>();
      actions->View = view;
      h.Board->PieceActions = actions;
    };
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<Infos::LevelInfo> level;
  std::shared_ptr<RecordingActionView> actionView = std::make_shared<RecordingActionView>();
};

const std::vector<std::pair<std::int32_t, std::int32_t>> kTaps = {{0, 0}, {3, 0}, {5, 0}, {7, 0}, {1, 0},
                                                                  {6, 0}, {2, 0}, {4, 0}};

// FNV-1a: the same figure on every machine, unlike std::hash.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string Steps(const Model::ReplayInfo& record) {
  std::string out;
  for (const auto& step : record.Steps) {
    char cell[48];
    std::snprintf(cell, sizeof cell, "%d(%d,%d) ", step->Action, step->U, step->V);
    out += cell;
  }
  return out;
}

TEST_F(ScriptedLevelTest, AScriptedLevelPlaysToItsPinnedResultAndReplaysToTheSameBoards) {
  OkDialogCatcher dialogs;
  const PlayedBattle live = PlayTaps(*level, 77, 6, 1e9f, kTaps, Pieces());
  ASSERT_NE(live.record, nullptr);
  EXPECT_TRUE(dialogs->Messages.empty());
  EXPECT_EQ(live.result, GameResults::Lose);
  EXPECT_EQ(live.score, 0.0f);
  EXPECT_EQ(live.record->Seed, 77);
  // Six pierces, each closed by its step's end.
  EXPECT_EQ(Steps(*live.record),
            "0(0,0) 24(0,0) 0(3,0) 24(0,0) 0(5,0) 24(0,0) 0(7,0) 24(0,0) 0(1,0) 24(0,0) 0(6,0) 24(0,0) ");
  EXPECT_EQ(Fnv1a(live.digests.back()), 6041803467463563183ull) << live.digests.back();

  const PlayedBattle replayed = ReplayRecord(*level, 6, 1e9f, live.record, Pieces());
  EXPECT_TRUE(dialogs->Messages.empty());
  EXPECT_EQ(replayed.result, live.result);
  EXPECT_EQ(replayed.score, live.score);
  ASSERT_EQ(replayed.digests.size(), live.digests.size());
  for (std::size_t i = 0; i < live.digests.size(); ++i) EXPECT_EQ(replayed.digests[i], live.digests[i]) << i;
}

}  // namespace
}  // namespace Vavovi::Game::Testing
