#pragma once
// A headless battle: a board on a level of the rules loaded by the caller,
// the turn machine, a real stick with its steps and automation, and doubles
// of the hosts above the board. Each frame is a step of a headless engine
// world (the board view's), so the main-thread queue, the board view's
// update, the stick's automation, flights and tweens run in the engine's
// order (see docs/board.md, "One frame of a battle"). The caller loads the
// rules and registers the matcher, as the other board fixtures do. The
// piece actions' flights go to the engine's current world (the most recent
// one made): make no other world while a harness plays.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/board/board_result_host.h"
#include "game/board/dudod_board.h"
#include "game/board/game_replayer.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/stick_actions.h"
#include "game/board/stick_automation.h"
#include "testing/board/turn_doubles.h"
#include "model/battle/replay_records.h"
#include "model/pets/stick_records.h"
#include "testing/board/match_doubles.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/steps_doubles.h"
#include "testing/board/stick_doubles.h"

namespace Vavovi::Game::Testing {

class BattleSetup final : public GameSetups::DudodGameSetup {
public:
  std::shared_ptr<Infos::LevelInfo> Level;
  std::shared_ptr<Model::ReplayInfo> Record;
  std::shared_ptr<Model::StickInfo> Stick;
  std::int32_t Steps = 3;
  std::int32_t GameSeed = 1234;
  std::int32_t ThreeStarScore = 100;
  bool AdRespawn = false;

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return Steps; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t star) const override { return star == 3 ? ThreeStarScore : 0; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return Stick; }
  std::int32_t Seed() const override { return Record ? Record->Seed : GameSeed; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return Record; }
  bool SupportAdRespawn() const override { return AdRespawn; }
};

// The level is cleared once the board's score reaches Target.
class ScoreGoal final : public ILevelGoal, public ILevelGoalResult {
public:
  explicit ScoreGoal(const DudodBoard& board, float target) : board_(board), Target(target) {}
  bool IsTargetPiece(const DudodPiece&) const override { return false; }
  bool IsTargetPieceType(std::string_view, bool) const override { return false; }
  std::int32_t RestTargetCount() const override { return 0; }
  bool CalculateLevelClear() override { return IsLevelCleared(); }
  bool IsLevelCleared() const override { return board_.Score >= Target; }
  bool CheckScoreWin() const override { return IsLevelCleared(); }
  void SetupCounter() override {}

private:
  const DudodBoard& board_;

public:
  float Target;
};

// The stick's steps as the stick view hands them to the board.
class BattleStepHost final : public IStickStepHost {
public:
  explicit BattleStepHost(DudodBoard& board) : board_(board) {}
  StickTouchState StickTouch(std::int32_t u, std::int32_t v, bool exactPosition, bool attackLayerDown) override {
    return board_.StickTouch(u, v, exactPosition, attackLayerDown);
  }
  void RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v) override {
    board_.RecordStep(action, u, v);
  }
  void RecordCancel() override { board_.RecordCancel(); }
  void FinishStep() override { board_.FinishStep(); }
  bool HasTutorialFocus() const override { return false; }
  void SetLastUV(std::int32_t u, std::int32_t v) override {
    u_ = u;
    v_ = v;
  }
  std::int32_t LastU() const override { return u_; }
  std::int32_t LastV() const override { return v_; }
  void SetInitialPosition() override {}
  void HideFocus() override {}
  void ShakeStick() override {}
  void ShowUndoButton() override {}
  void HideUndoButton() override {}
  void ShowStickFull(bool, bool) override {}
  void HideStickIndicators() override {}
  void ShowClickToMoveDown() override {}
  void HideMatchCount() override {}
  void UpdatePetStates() override {}
  void FillPets() override {}

private:
  DudodBoard& board_;
  std::int32_t u_ = 0, v_ = 0;
};

class BattleHarness {
public:
  static constexpr float Frame = 1.0f / 60.0f;

  // Plays `level` (its Main layer filled with random food) from `seed`, or
  // replays `record` when one is given.
  BattleHarness(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float targetScore,
                std::shared_ptr<Model::ReplayInfo> record = nullptr);
  ~BattleHarness();
  BattleHarness(const BattleHarness&) = delete;
  BattleHarness& operator=(const BattleHarness&) = delete;

  // One frame of 1/60 s: a step of the board view's world.
  void RunFrame();
  // Frames until the board rests for the player, a result is decided, or
  // `maxFrames` passed; true when it rests.
  bool RunUntilIdle(int maxFrames = 3000);
  // The player's tap on a column: the stick goes up it.
  void Tap(std::int32_t u, std::int32_t v);
  // The pop button: the stick's pieces pop without forcing the step's end.
  void Fire();
  // The undo button.
  void Undo();
  // The finger moving from one cell to the next while dragging, as the
  // stick view hands it on: when the board takes the move, the step's
  // pierces are undone and the move is recorded (its start, then its end).
  bool Drag(std::int32_t fromU, std::int32_t fromV, std::int32_t u, std::int32_t v);
  // The finger lifted: ends an area piece's move, recorded.
  void DragFinish();
  // A tap on my hand's card `index`, as the hand view hands it to the
  // board; the board records the cast when it counts.
  Model::SkillStatusCode CastMyPetSkill(std::int32_t index);
  // The same tap: true when the cast counts.
  bool CastPet(std::int32_t index);

  std::shared_ptr<BattleSetup> Setup = std::make_shared<BattleSetup>();
  std::shared_ptr<CallLog> Log = std::make_shared<CallLog>();
  std::shared_ptr<MatchBoardView> View = std::make_shared<MatchBoardView>();
  std::unique_ptr<DudodBoard> Board;
  std::shared_ptr<MoveHostRecorder> Moves;
  std::shared_ptr<ScoreGoal> Goal;
  std::unique_ptr<FakeStickView> StickView;
  std::shared_ptr<BattleStepHost> StepHost;
  // Tells the turn machine whether the stick's automation still works, so
  // neither the player nor the replayer acts while the stick is moving.
  std::shared_ptr<TurnHostRecorder> TurnHost = std::make_shared<TurnHostRecorder>();
  std::unique_ptr<StickSteps> Steps;
  std::unique_ptr<FakeAutomationHost> AutomationHost;
  std::unique_ptr<StickAutomation> Automation;

private:
  // The components of the board view and the stick view in the world point
  // back here; they do nothing once the harness is gone.
  std::shared_ptr<BattleHarness*> self_ = std::make_shared<BattleHarness*>(this);
};

// Every layer's cells (type id and stack count), the score, the steps and
// the next draw of the board's random: equal digests, equal boards.
std::string BoardDigest(DudodBoard& board);
// BoardDigest and what it leaves out: the stick's pieces, the other step
// and combo counters, both rounds of statistics, the pop records and the
// random's whole raw state. Kept apart so that pinned BoardDigest values
// stay as they are.
std::string FullBoardDigest(DudodBoard& board);

struct PlayedBattle {
  std::shared_ptr<Model::ReplayInfo> record;
  // The board at rest before each input (or before each recorded step of a
  // replay that the player's input made: a pierce, a pop, an undo, the
  // start of a drag and its lift), and at the end.
  std::vector<std::string> digests;
  // FullBoardDigest at the same moments.
  std::vector<std::string> fullDigests;
  // Per input of a script: whether its entry point took it (a drag the
  // board refused: false). A replay leaves it empty.
  std::vector<bool> accepted;
  GameResults result = GameResults::None;
  float score = 0;
};

// One thing the player does, through the entry point the stick view uses.
struct BattleInput {
  enum class Kind { Tap, Fire, Undo, Drag, DragFinish, PetCast };
  Kind kind = Kind::Tap;
  // The tap's cell, or the drag's start; a cast's pet index in u.
  std::int32_t u = 0, v = 0;
  // The drag's end.
  std::int32_t toU = 0, toV = 0;

  static BattleInput TapAt(std::int32_t u, std::int32_t v) { return {Kind::Tap, u, v, 0, 0}; }
  static BattleInput FireButton() { return {Kind::Fire, 0, 0, 0, 0}; }
  static BattleInput UndoButton() { return {Kind::Undo, 0, 0, 0, 0}; }
  static BattleInput DragFrom(std::int32_t u, std::int32_t v, std::int32_t toU, std::int32_t toV) {
    return {Kind::Drag, u, v, toU, toV};
  }
  static BattleInput Lift() { return {Kind::DragFinish, 0, 0, 0, 0}; }
  // My hand\'s card `index` (in u).
  static BattleInput CastPet(std::int32_t index) { return {Kind::PetCast, index, 0, 0, 0}; }
};

// What a caller adds to a new harness before the first frame (the pieces'
// factories, a matcher's hosts); empty: nothing.
using BattlePreparation = std::function<void(BattleHarness&)>;

// Plays the taps (column, row) one after another, each once the board rests,
// then 600 frames more.
PlayedBattle PlayTaps(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float target,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& taps,
                      const BattlePreparation& prepare = {});

// Plays the inputs one after another, each once the board rests, then 600
// frames more. A result decided before an input ends the script there,
// unless the setup offers the ad respawn and its answer hands the board back.
PlayedBattle PlayScript(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float target,
                        const std::vector<BattleInput>& inputs, const BattlePreparation& prepare = {});

// Replays `record` to its end (or until it breaks), then 600 frames more.
PlayedBattle ReplayRecord(const Infos::LevelInfo& level, std::int32_t steps, float target,
                          std::shared_ptr<Model::ReplayInfo> record, const BattlePreparation& prepare = {});
// The same within `maxFrames` frames before the last 600 (ReplayRecord
// gives 20,000), for battles longer than that.
PlayedBattle ReplayRecordWithin(const Infos::LevelInfo& level, std::int32_t steps, float target,
                                std::shared_ptr<Model::ReplayInfo> record, const BattlePreparation& prepare,
                                int maxFrames);

}  // namespace Vavovi::Game::Testing
