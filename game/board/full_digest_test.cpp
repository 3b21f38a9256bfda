// The fuller board digest: what BoardDigest leaves out still tells two
// boards apart, and a replayed game agrees with the live one on all of it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/board/tile_logic.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "testing/board/battle_harness.h"
#include "testing/board/replay_doubles.h"
#include "testing/board/result_doubles.h"
#include "testing/board/stick_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

class FullDigestTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Kept in a member so that the device lives as long as the test.
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    // Looked up after the rules are loaded. A failed assertion here stops the test body from
    // running, so the tests may dereference level.
    level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    ASSERT_NE(level, nullptr);
  }
  void TearDown() override {
    // SetUp registers no behaviour factory, but the stick case below does; without this it would
    // stay registered for later tests.
    PieceLogicFactories::Clear();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<Infos::LevelInfo> level;
};

// Each case makes one change that the short digest must miss and the full one must show. All cases
// share one board and their changes add up, so both digests are taken again before each change.
TEST_F(FullDigestTest, WhatTheShortDigestMissesStillTellsBoardsApart) {
  BattleHarness h(*level, 77, 20, 1e9f);
  // The board must be at rest, or pending work could alter a digest apart from the case's own
  // change.
  ASSERT_TRUE(h.RunUntilIdle());
  DudodBoard& board = *h.Board;
  // The first two cases write through this pointer without testing it.
  ASSERT_NE(board.StickMain(), nullptr);
  struct Case {
    const char* name;
    std::function<void(DudodBoard&)> change;
  };
  const Case cases[] = {
      {"a piece on the stick",
       [](DudodBoard& b) {
         // The stick takes only pieces with a food behaviour.
         PieceLogicFactories::Register(PieceLogicKind::Food, [] { return std::make_unique<FoodStandIn>(); });
         // The factory has to be registered before CreatePiece, which attaches the behaviours; an
         // Apple created earlier would have no food behaviour and the stick would not take it.
         b.StickMain()->InternalInsert(b.CreatePiece("Apple"), false);
       }},
      {"the stick's length", [](DudodBoard& b) { b.StickMain()->StickSize += 1; }},
      {"the step total", [](DudodBoard& b) { b.StepTotal += 1; }},
      {"the step bonus", [](DudodBoard& b) { b.StepBonus += 1; }},
      {"the step shield", [](DudodBoard& b) { b.StepShield += 1; }},
      {"the combo", [](DudodBoard& b) { b.TotalCombo += 1; }},
      {"the best combo", [](DudodBoard& b) { b.MaxTotalCombo += 1; }},
      {"the defender's score", [](DudodBoard& b) { b.ScoreFromDefender += 1; }},
      {"a round counter", [](DudodBoard& b) { b.StatsRound.BoardPopTimes += 1; }},
      {"a level counter", [](DudodBoard& b) { b.StatsLevel.Floor += 1; }},
      {"a round pop record", [](DudodBoard& b) { b.RoundPiecePopRecords["Apple"].PopCounts[2] += 1; }},
      {"a level pop record", [](DudodBoard& b) { b.LevelPiecePopRecords["Bean"].TotalPopCount += 1; }},
      {"the round food record", [](DudodBoard& b) { b.RoundFoodPopRecord.TotalPopCount += 1; }},
      {"the level food record", [](DudodBoard& b) { b.LevelFoodPopRecord.PopCounts[0] += 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shortBefore = BoardDigest(board);
    const std::string fullBefore = FullBoardDigest(board);
    c.change(board);
    EXPECT_EQ(BoardDigest(board), shortBefore) << "the short digest does not see it";
    EXPECT_NE(FullBoardDigest(board), fullBefore);
  }
}

// The digest reads the generator's own words: a twin seeded alike and drawn
// alike holds the same state, and one more draw moves it.
TEST_F(FullDigestTest, TheRandomsRawStateIsReadAsItStands) {
  Vessa::Helpers::SeededRandom random(77), twin(77);
  for (int i = 0; i < 20; ++i) random.NextInt();
  // Range must use up the generator exactly as NextInt does: after 20 calls of each, both the
  // words and the position agree.
  for (int i = 0; i < 20; ++i) twin.Range(0, 9);
  EXPECT_EQ(random.Generator().State(), twin.Generator().State());
  EXPECT_EQ(random.Generator().Index(), twin.Generator().Index());
  // Position and words are copied before the next draw, so that they can be compared with what it
  // leaves behind.
  const auto index = random.Generator().Index();
  const auto state = random.Generator().State();
  random.NextFloat();
  // Either change is enough, since a draw may move the position and leave the words as they are.
  EXPECT_TRUE(random.Generator().Index() != index || random.Generator().State() != state);

  BattleHarness h(*level, 77, 20, 1e9f);
  ASSERT_TRUE(h.RunUntilIdle());
  const std::string before = FullBoardDigest(*h.Board);
  // Nothing on the board moves here; the draw alone must change the digest.
  h.Board->Random().NextInt();
  EXPECT_NE(FullBoardDigest(*h.Board), before);
  // The text must also name the seed, so a failed comparison shows which random sequence was in
  // play.
  EXPECT_NE(before.find("random " + std::to_string(h.Board->Random().Seed()) + " at "), std::string::npos) << before;
}

// Plays six taps live, replays the record and compares the full digests one by one, so a replay
// that strays and later comes back still fails.
TEST_F(FullDigestTest, AReplayAgreesWithTheLiveGameOnEverything) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> taps = {{0, 0}, {3, 0}, {5, 0}, {7, 0}, {1, 0}, {6, 0}};
  struct Case {
    const char* name;
    std::int32_t steps;
    float target;
  };
  // A target of 0 is met at once, while 1e9 is out of reach: with 2 steps the game runs out and is
  // lost, with 20 the six taps leave it going.
  for (const Case& c : {Case{"won", 5, 0.0f}, Case{"lost", 2, 1e9f}, Case{"played on", 20, 1e9f}}) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so each case starts with a fresh catcher that covers both the live
    // run and the replay.
    OkDialogCatcher dialogs;
    const PlayedBattle live = PlayTaps(*level, 77, c.steps, c.target, taps);
    ASSERT_NE(live.record, nullptr);
    ASSERT_EQ(live.fullDigests.size(), live.digests.size());
    // The seed 77 is not passed again: the replay has to get its randomness from the record.
    const PlayedBattle replayed = ReplayRecord(*level, c.steps, c.target, live.record);
    // Fatal, because the loop uses the live index on both lists and would read past the end of a
    // shorter replay.
    ASSERT_EQ(replayed.fullDigests.size(), live.fullDigests.size());
    for (std::size_t i = 0; i < live.fullDigests.size(); ++i)
      EXPECT_EQ(replayed.fullDigests[i], live.fullDigests[i]) << i;
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
