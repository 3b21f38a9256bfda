#pragma once
// Replays a recorded battle on the battle scene, headless, with the real
// views and tweens at the canonical 1/60 s frame, and says how it went: a
// server can run it to check a record, `dudod verify` runs it from a file.
// The replay runs under the live game's own setup answers with the record
// attached: only the record's seed and steps come from outside.
//
// A record from outside never crashes or hangs it: a broken step ends the
// run with the replayer's reason, and the run is bounded by a number of
// frames that follows from the steps the level gives, never from the
// record's length: a record cannot buy itself time by being long.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/view/replay/headless_battle.h"

namespace Vavovi::Model {
struct ReplayInfo;
struct PlayerReplayItem;
}  // namespace Vavovi::Model

namespace Vavovi::Game {

enum class ReplayVerdict : std::int32_t {
  // The game was decided (won, lost or given up) with every step read.
  Ended = 0,
  // A step could not be performed, or the board did what the record did
  // not hold: `BrokenStep` and `Reason` say which and why.
  Broken = 1,
  // The game was decided with steps still unread.
  StepsLeft = 2,
  // Lost with steps still unread: what a game that went on after a respawn
  // leaves, since the record carries no respawn.
  LostWithStepsLeft = 3,
  // Neither decided nor broken: every step was read and the board then
  // rested a second undecided, or a step was not read within its frames
  // (the board never settled), as `Reason` says.
  FrameCap = 4,
  // The scene, the level or the record was missing.
  NotRun = 5,
  // The record names no level, or another level than the one played: it
  // is not run, since its steps were made on another board.
  OtherLevel = 6,
  // The record's game starts with more steps than the rules give a player
  // on its level: no live game has that budget, so it is not run (its
  // clear bonus alone would take a step's frames for every step).
  OverBudget = 7,
  // The record holds more pierces than the frames its level allows could
  // read (`ReplayPiercesTheLevelHolds`): it is not run, since it could only
  // end on the frame bound.
  TooManyPierces = 8,
};

const char* ReplayVerdictName(ReplayVerdict verdict);

struct ReplaySummary {
  ReplayVerdict Verdict = ReplayVerdict::NotRun;
  // The 1-based number of the step that broke.
  std::size_t BrokenStep = 0;
  std::string Reason;
  std::int32_t GameResult = 0;
  // Both scores as their float bits: a verdict compares bits, not values.
  std::uint32_t Score = 0;
  std::uint32_t ScoreFromDefender = 0;
  std::int32_t StepUsed = 0;
  std::int32_t StepRest = 0;
  std::int32_t RestTargetCount = 0;
  std::int32_t MaxTotalCombo = 0;
  // The level statistics, "name=value" words in field order.
  std::string StatsLevel;
  std::uint64_t BoardHash = 0;
  // The text the board hash is taken of, to show what differs.
  std::string BoardText;
  std::size_t StepsRead = 0;
  std::size_t StepsTotal = 0;
  std::int64_t Frames = 0;
  // The engine's per-frame scene hash folded over every frame; 0 unless
  // asked for.
  std::uint64_t FrameHashes = 0;

  // One "Name value" line per field (the frame-hash fold only when taken).
  std::string Text() const;
  bool operator==(const ReplaySummary&) const = default;
};

struct ReplayVerifyOptions : HeadlessBattleOptions {
  // 0: the bound that follows from the level's steps; otherwise the
  // smaller of the two.
  std::int64_t FrameCap = 0;
  bool HashFrames = false;
  // An uploaded level game: a setup that starts with more steps than the
  // rules give on its level (`LevelStepBudget`) is refused, not run.
  bool HoldToTheLevelBudget = false;
};

// Turns the board's check-point switch on or off for its lifetime and puts
// the old value back. A replay reports check points only while its record
// carries them: a record without them would otherwise break at its first
// placement, and one with them would break at its first left-over point.
class CheckPointSwitch {
public:
  explicit CheckPointSwitch(bool on);
  ~CheckPointSwitch();
  CheckPointSwitch(const CheckPointSwitch&) = delete;
  CheckPointSwitch& operator=(const CheckPointSwitch&) = delete;

private:
  bool old_;
};

// The frames a replay waits for its first step, for each next step once
// one was read, and for the board to settle once the last one was read.
// A step's frames hold the longest cascade measured on the sample rules
// (BoardLimited: 7,503 frames in one turn) with room to spare; a board that
// does not settle within them never will.
inline constexpr std::int64_t ReplayFramesToTheFirstStep = 3600;
inline constexpr std::int64_t ReplayFramesForAStep = 9000;
// Each move the level gives gets as many frames as one step may take: the
// checked-in games take 450 to 5,200 frames a move, clear bonus included.
inline constexpr std::int64_t ReplayFramesForAMove = ReplayFramesForAStep;
// A cleared level reads no more steps: its bonus (a dish for every step
// left, each blasted with the cascades it starts) gets a step's frames for
// each step left, and one more for the blasts of the dishes already on the
// board.
std::int64_t ReplayFramesForTheLevelClear(std::int32_t stepsLeft);
// Frames of a board at rest with every step read after which the replay
// ends: nothing more can happen without input.
inline constexpr std::int64_t ReplayIdleFramesAtTheEnd = 60;
// The moves counted at most: far above any level's steps, so that the
// bound stays a few seconds of work whatever a setup answers.
inline constexpr std::int32_t ReplayMovesAtMost = 1000;

// The most frames a replay of a game of `moves` moves can take: the start,
// every move's frames and the bonus of a clear with every move left. A
// real record ends far sooner, at its end or one second of rest after its
// last step.
std::int64_t ReplayFrameBound(std::int32_t moves);

// The fewest frames a pierce of a record takes in a replay: its step is
// read at a board's idle moment, at most one a frame, and the replayer then
// waits `GameReplayer::TimeSpan_Short` (0.1 s, six frames at 1/60 s)
// before it reads the next. A pierce is never read as the consequence of
// another step (only the replayer's own run records one), so each costs
// these frames.
inline constexpr std::int64_t ReplayFramesAPierceTakesAtLeast = 6;
// The pierces a record may hold for a game of `moves` moves: as many as
// the frames up to the last move's end can read, 1,500 a move. A live game
// records a pierce of any cell, an emptied one included, so no count of
// pierces follows from the rules; a record of more could only end on its
// frame bound, so it is refused before it is run.
std::int64_t ReplayPiercesTheLevelHolds(std::int32_t moves);

// The steps the rules give a player on the setup's level: the level's
// step limit plus the player's cards' added steps, as a level game counts
// its budget. 0 without a level.
std::int32_t LevelStepBudget(const GameSetups::DudodGameSetup& setup);

// The moves a replay is bounded by. Held to the level (an upload, whose
// setup carries the upload's own step count): `LevelStepBudget`. Otherwise
// the setup's step count, which the caller's setup computed by the rules
// (a live mode's player step limit, the watch path's recorded character
// level and cards). At most `ReplayMovesAtMost`, at least 0.
std::int32_t ReplayMoveBudget(const GameSetups::DudodGameSetup& setup, bool holdToTheLevelBudget);

// The moves the record's add-step items bought on top of the setup's: a
// replay is bounded by them too. The record alone says how many were
// bought, so they count up to `ReplayItemMovesAtMost`: twenty items a game,
// far more than a player buys, and a long record of nothing but items
// cannot buy itself minutes of frames.
inline constexpr std::int32_t ReplayItemMovesAtMost = 100;
std::int32_t ReplayMovesTheItemsAdd(const Model::ReplayInfo& record);

// Empty when the record may be replayed on `level`; else why not: the
// record names no level, or another one.
std::string CheckRecordLevel(const Model::ReplayInfo& record, const std::string& level);

// Replays `record` under `liveSetup`'s answers with the record attached
// (its seed and steps replace the live game's). Rules must be loaded.
ReplaySummary VerifyReplay(const std::shared_ptr<GameSetups::DudodGameSetup>& liveSetup,
                           std::shared_ptr<Model::ReplayInfo> record, const ReplayVerifyOptions& options);
// The watch path: the replay setup a player watching the stored game gets.
ReplaySummary VerifyWatchedReplay(std::shared_ptr<Model::PlayerReplayItem> item, const ReplayVerifyOptions& options);

// The summary of a battle as it stands (live or replayed).
ReplaySummary SummarizeBattle(HeadlessBattle& battle);

// The board's state as a replay compares it: each layer's pieces by cell
// with key, Hp, wrap, small, floating and stack; the stick's entries; steps
// and shield; both scores as float bits; the next draw of the board's
// random; the goal's count and the result. Not the turn state: a replay
// waits for its next step in a state of its own where a live game idles.
std::string ReplayBoardText(DudodBoard& board);
std::uint64_t ReplayBoardHash(DudodBoard& board);

// A summary's text without its "Frames" line: what a stored summary holds a
// replay to. The frames follow the view's pacing (how far the stick climbs
// before it reaches a row), which a change of the scene moves without
// changing the game; everything the game decides stays in.
std::string SummaryOfTheGame(std::string_view text);

// The cards of a sample battle: pet keys of the sample pets, every card at
// level 3; both sides gain one energy ball a step when either has cards.
struct SamplePets {
  std::vector<std::string> Mine;
  std::vector<std::string> Defender;
  bool operator==(const SamplePets&) const = default;
};

// A sample level game, as the level tester plays one: a level of the
// rules with its Main layer filled with random food from the seed, the
// startup stick of seven places, a step budget and the level's stars.
// With `levelLayout` the level's own Main layer (its towers) is kept and
// only its empty cells are filled. With `stickTouch` the player's
// profession hits with the stick (the stick-touch ability, value 1), so a
// piece the stick cannot take, such as a tower, is hit.
std::shared_ptr<GameSetups::DudodGameSetup> SampleLevelSetup(const std::string& level, std::int32_t steps,
                                                             std::int32_t seed, const SamplePets& pets = {},
                                                             bool levelLayout = false, bool stickTouch = false);

// A record with the live setup that played it and the summary it verified
// to, as a JSON file: {"Level", "StepBudget", "MyPets", "DefenderPets",
// "LevelLayout", "StickTouch", "Record", "Summary"} (a file without the pet lists holds a
// game without cards).
struct VerifiedRecord {
  std::string Level;
  std::int32_t StepBudget = 0;
  SamplePets Pets;
  // "LevelLayout", written only when set.
  bool LevelLayout = false;
  // "StickTouch", written only when set.
  bool StickTouch = false;
  std::shared_ptr<Model::ReplayInfo> Record;
  std::string Summary;
};
std::string WriteVerifiedRecord(const VerifiedRecord& record);
// Empty when read; otherwise why not. Bounded: texts above 16 MiB are
// refused, and cells are bytes as the record keeps them.
std::string ReadVerifiedRecord(std::string_view json, VerifiedRecord& out);

}  // namespace Vavovi::Game
