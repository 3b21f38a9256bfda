/*
 * Starts a real board on test rules and lets a test drive it by the frame. SetUp loads the rules,
 * starts the game and then attaches the move and turn recorders, so their logs begin after the
 * start of the game. A test lays out rows, calls Step or RunFor and checks host->Calls, often with
 * InOrder.
 */
#pragma once
// The fixture of the turn machine tests: the moves fixture's rules, matcher
// and pops host, a game started through InitializeBoard from a setup the
// test may change, and a recording turn host.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/replay_records.h"
#include "testing/board/match_doubles.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/turn_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {

// A game setup with no pets whose getters read the public fields at the time of the call, so a
// change counts from the next time the board asks. The other answers are constants.
class TurnGameSetup final : public GameSetups::DudodGameSetup {
public:
  std::shared_ptr<Infos::LevelInfo> Level;
  std::int32_t Steps = 20;
  std::int32_t ThreeStarScore = 1000;
  bool Assessment = false;
  bool DefenseSetupMode = false;
  std::int32_t DefenderBalls = 0;
  std::int32_t GameStarts = 0;
  std::shared_ptr<Model::ReplayInfo> ReplayRecord;

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return Steps; }
  std::int32_t StepShield() const override { return 0; }
  // Only the third star has a score of its own; the others answer 0.
  std::int32_t GetStarScore(std::int32_t star) const override { return star == 3 ? ThreeStarScore : 0; }
  std::string GetDisplayName(Model::PlayerSides) const override { return "P"; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Cooking;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  // A constant seed, so the random choices drawn from it repeat from run to run.
  std::int32_t Seed() const override { return 4242; }
  std::int32_t SceneId() const override { return 1; }
  bool RequireAssessment() const override { return Assessment; }
  bool IsDefenseSetup() const override { return DefenseSetupMode; }
  std::int32_t DefenderEnergyBallEachStep() const override { return DefenderBalls; }
  void OnGameStart() override { ++GameStarts; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return ReplayRecord; }
};

class TurnBoardTest : public ::testing::Test {
public:
  static constexpr float Frame = 1.0f / 60.0f;

  void SetUp() override {
    // Comes first: Install resets the shared device, which drops the actions and logs of an
    // earlier test.
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    view = std::make_shared<MatchBoardView>();
    board = std::make_unique<DudodBoard>(view);
    // The lookup is dereferenced at once, so the rules must be loaded by now. The test gets its
    // own LevelInfo object and can set its fields without writing to the global one.
    level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup = std::make_shared<TurnGameSetup>();
    setup->Level = level;
    // The setup needs its Level before this, and the game needs the setup before InitializeBoard.
    GamePlays::SetupLevel(setup);
    board->InitializeBoard();
    // The recorder takes the board by reference, so the board has to exist first.
    moves = std::make_shared<MoveHostRecorder>(*board);
    board->MoveHost = moves;
    host = std::make_shared<TurnHostRecorder>();
    board->TurnHost = host;
    config = Infos::GameConfigInfo::Default();
    config->FillFoodCountEachStep = 0;
  }
  void TearDown() override {
    // The board goes first, while the matcher and the game state are still in place. The recorders
    // are members of the fixture, so their logs outlive it.
    board.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }

  void Step(float dt = Frame) {
    // A hook or the test itself may have destroyed the board; stepping then does nothing.
    if (board) board->Update(dt);
  }
  void RunFor(float seconds) {
    // Rounds up to whole frames: 0.04 seconds runs at t = 0, 0.017 and 0.033, three updates. The
    // board is tested again before each one, so a hook that destroys it ends the loop.
    for (float t = 0; t < seconds && board; t += Frame) board->Update(Frame);
  }
  void Rows(const std::vector<std::string>& rows) { SetMoveRows(*board, rows); }
  // A full Main layer of four kinds with no run of three.
  void FillWithoutMatches() {
    // Neighbouring rows are shifted by two characters, so a column reads a, c, a, c and no two
    // adjacent cells are equal in either direction.
    Rows({"abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab"});
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<MatchBoardView> view;
  std::unique_ptr<DudodBoard> board;
  std::shared_ptr<Infos::LevelInfo> level;
  std::shared_ptr<TurnGameSetup> setup;
  std::shared_ptr<MoveHostRecorder> moves;
  std::shared_ptr<TurnHostRecorder> host;
  std::shared_ptr<Infos::GameConfigInfo> config;
};

// True when `expected` appears in `calls` in this order (others between).
inline bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
  // Index of the next expected call. One logged call can meet one entry at most, so expecting "A"
  // twice needs two of them; an empty list is true.
  std::size_t i = 0;
  for (const auto& c : calls)
    if (i < expected.size() && c == expected[i]) ++i;
  return i == expected.size();
}

}  // namespace Vavovi::Game::Testing
