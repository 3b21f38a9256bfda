// Whole games on a headless board: the turn machine, a real stick and its
// automation, taps in through the stick's entry points, the record written
// on the way replayed on a fresh board to the same boards.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/board/board_matching.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/replay_records.h"
#include "testing/board/battle_harness.h"
#include "testing/board/replay_doubles.h"
#include "testing/board/result_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::ReplayActionType;
using In = BattleInput;

// The record's steps as "action(u,v)", in order.
std::string StepsOf(const Model::ReplayInfo& record) {
  std::string out;
  for (const auto& step : record.Steps) {
    char cell[48];
    std::snprintf(cell, sizeof cell, "%d(%d,%d) ", step->Action, step->U, step->V);
    out += cell;
  }
  return out;
}

class BattleE2eTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    ASSERT_NE(level, nullptr);
    // The same level on food the player may drag.
    dragLevel = std::make_shared<Infos::LevelInfo>(*level);
    dragLevel->Pieces.clear();
    for (const char* key : {"Move_A", "Move_B", "Move_C", "Move_D"}) {
      auto setup = std::make_shared<Infos::PieceSetup>();
      setup->Piece = key;
      dragLevel->Pieces.push_back(setup);
    }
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
  std::shared_ptr<Infos::LevelInfo> dragLevel;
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

std::shared_ptr<Model::ReplayStep> StepOf(ReplayActionType action, std::uint8_t u, std::uint8_t v) {
  auto step = std::make_shared<Model::ReplayStep>();
  step->Action = static_cast<std::uint8_t>(action);
  step->U = u;
  step->V = v;
  return step;
}

struct MutationCase {
  const char* name;
  std::function<void(Model::ReplayInfo&)> mutate;
  const char* message;
};

TEST_F(BattleE2eTest, AMutatedRecordBreaksItsReplayWithTheExpectedMessage) {
  using Steps = std::vector<std::shared_ptr<Model::ReplayStep>>;
  const MutationCase cases[] = {
      {"its last step missing", [](Model::ReplayInfo& r) { r.Steps.pop_back(); }, "缺少下一步动作。"},
      {"a pop of an empty stick first",
       [](Model::ReplayInfo& r) { r.Steps.insert(r.Steps.begin(), StepOf(ReplayActionType::Fire, 0, 0)); },
       "回放损坏 1步 Fire动作 无法触发消除"},
      {"a drag of a piece the player may not move",
       [](Model::ReplayInfo& r) {
         const Steps drag = {StepOf(ReplayActionType::DragStart, 2, 7), StepOf(ReplayActionType::DragMove, 3, 7)};
         r.Steps.insert(r.Steps.begin(), drag.begin(), drag.end());
       },
       "回放损坏 2步 DragMove动作 无法触发拖动"},
      {"a stick skill, which the stick does not have",
       [](Model::ReplayInfo& r) { r.Steps.insert(r.Steps.begin(), StepOf(ReplayActionType::StickSkill, 0, 0)); },
       "回放损坏 1步 StickSkill动作 无法使用竹签技能"},
  };
  const PlayedBattle live = Play(2, 1e9f, {{0, 0}, {3, 0}, {5, 0}});
  ASSERT_GE(live.record->Steps.size(), 2u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OkDialogCatcher dialogs;
    auto mutated = std::make_shared<Model::ReplayInfo>(*live.record);
    c.mutate(*mutated);
    Replay(2, 1e9f, mutated);
    ASSERT_FALSE(dialogs->Messages.empty());
    EXPECT_EQ(dialogs->Messages.front(), c.message);
  }
}

struct RespawnCase {
  const char* name;
  bool answer;
  GameResults result;
  // Offers made: a respawned player loses again after the five steps given
  // back, and is offered again.
  std::int32_t offers;
  std::int32_t pierces;
};

TEST_F(BattleE2eTest, ALostGameOffersTheAdRespawnAndGoesOnOnlyWhenItIsTaken) {
  const RespawnCase cases[] = {
      {"taken: five more steps, each time", true, GameResults::None, 2, 8},
      {"refused: the game is lost", false, GameResults::Lose, 1, 2},
  };
  const std::vector<std::pair<std::int32_t, std::int32_t>> taps = {{0, 0}, {3, 0}, {5, 0}, {7, 0},
                                                                   {1, 0}, {6, 0}, {2, 0}, {4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RespawnOffer offer(c.answer);
    const PlayedBattle live =
        PlayTaps(*level, 77, 2, 1e9f, taps, [](BattleHarness& h) { h.Setup->AdRespawn = true; });
    EXPECT_EQ(live.result, c.result);
    EXPECT_EQ(offer.Offers, c.offers);
    std::int32_t pierces = 0;
    for (const auto& step : live.record->Steps)
      pierces += step->Action == static_cast<std::uint8_t>(ReplayActionType::StickPierce);
    EXPECT_EQ(pierces, c.pierces);
  }
}

// Swaps of plain pieces are open to the player (as the swap ability opens
// them), so a drag moves something on a board of food.
void OpenSwaps(BattleHarness&) { GamePlays::Ability()->Attack_SwapPieceAllArea = true; }
// The fourth pet's skill is ready and takes some frames to cast; the board
// never casts that pet by itself.
void ReadyFourthPet(BattleHarness& h) {
  h.TurnHost->MyCast[3] = Model::SkillStatusCode::Success;
  h.TurnHost->CastingFrames = 12;
}

struct ScriptCase {
  const char* name;
  bool draggableFood;
  std::vector<BattleInput> inputs;
  BattlePreparation prepare;
  // The record's steps, as StepsOf writes them.
  const char* steps;
};

// The undo puts the step's pierced pieces back where they were: the board
// before the tap and after the undo are the same.
TEST_F(BattleE2eTest, AnUndoneShortPierceLeavesTheBoardAsBeforeTheTap) {
  const PlayedBattle live = PlayScript(*level, 77, 3, 1e9f, {In::TapAt(2, 5), In::UndoButton(), In::TapAt(4, 0)});
  ASSERT_GE(live.digests.size(), 3u);
  EXPECT_NE(live.digests[1], live.digests[0]);
  EXPECT_EQ(live.digests[2], live.digests[0]);
}

TEST_F(BattleE2eTest, ThePlayersOtherInputsAreRecordedAndReplayToTheSameBoards) {
  const ScriptCase cases[] = {
      {"a short pierce popped by the button",
       false,
       {In::TapAt(2, 5), In::FireButton(), In::TapAt(4, 0)},
       {},
       "0(2,5) 1(0,0) 0(4,0) 24(0,0) "},
      {"a short pierce undone",
       false,
       {In::TapAt(2, 5), In::UndoButton(), In::TapAt(4, 0)},
       {},
       "0(2,5) 19(0,0) 0(4,0) 24(0,0) "},
      {"a drag swaps two pieces, then the finger lifts",
       true,
       {In::DragFrom(2, 7, 3, 7), In::Lift(), In::TapAt(4, 0), In::TapAt(1, 0)},
       OpenSwaps,
       "3(2,7) 4(3,7) 5(0,0) 0(4,0) 0(1,0) "},
      {"a pet's skill cast between two taps",
       false,
       {In::TapAt(4, 0), In::CastPet(3), In::TapAt(1, 0)},
       ReadyFourthPet,
       "0(4,0) 24(0,0) 17(0,0) 0(1,0) 24(0,0) "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OkDialogCatcher dialogs;
    const Infos::LevelInfo& on = c.draggableFood ? *dragLevel : *level;
    const PlayedBattle live = PlayScript(on, 77, 3, 1e9f, c.inputs, c.prepare);
    ASSERT_NE(live.record, nullptr);
    EXPECT_EQ(StepsOf(*live.record), c.steps);
    for (std::size_t i = 0; i < live.accepted.size(); ++i) EXPECT_TRUE(live.accepted[i]) << i;
    const PlayedBattle replayed = ReplayRecord(on, 3, 1e9f, live.record, c.prepare);
    EXPECT_TRUE(dialogs->Messages.empty()) << dialogs->Messages.front();
    EXPECT_EQ(replayed.result, live.result);
    ASSERT_EQ(replayed.digests.size(), live.digests.size());
    for (std::size_t i = 0; i < live.digests.size(); ++i) EXPECT_EQ(replayed.digests[i], live.digests[i]) << i;
  }
}

// A refused cast records nothing and gives the board back as it was; the
// cast that counts holds the board in the skill's state until it is done.
TEST_F(BattleE2eTest, APetCastIsRecordedOnlyWhenItCounts) {
  const PlayedBattle live =
      PlayScript(*level, 77, 3, 1e9f, {In::CastPet(2), In::CastPet(3), In::TapAt(4, 0)}, ReadyFourthPet);
  ASSERT_EQ(live.accepted.size(), 3u);
  EXPECT_FALSE(live.accepted[0]);
  EXPECT_TRUE(live.accepted[1]);
  ASSERT_GE(live.digests.size(), 2u);
  EXPECT_EQ(live.digests[1], live.digests[0]);
  ASSERT_NE(live.record, nullptr);
  EXPECT_EQ(StepsOf(*live.record).rfind("17(0,0) 0(4,0) ", 0), 0u) << StepsOf(*live.record);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
