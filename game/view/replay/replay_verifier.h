#pragma once
// Replays a recorded battle headless on the battle scene with the real board,
// stick, tile, effect and head-up display views and their tweens, one 1/60 s
// frame at a time, and sums up how it ended. A server can run it on an
// uploaded record; nothing here is test code.
//
// The caller has loaded the rules and registered the board's matcher and
// the tiles' behaviours, as the live game does before a battle. The
// verifier installs its setup as the current game and leaves the engine's
// global settings it touched as it found none (time scale 1).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/board/board_records.h"
#include "model/pets/level_stats.h"

namespace Vavovi::Model {
struct ReplayInfo;
}
namespace Vavovi::GameSetups {
class DudodGameSetup;
}

namespace Vavovi::Game {

class DudodBoard;

enum class ReplayVerdicts {
  // The game was decided and every step was read.
  Ended,
  // The replayer broke: BrokenStep and Reason say where and why.
  Broken,
  // The game was won (or decided by other than steps) with steps unread.
  StepsLeft,
  // The game was lost with steps unread: a main level played on after a
  // respawn ad, which the record does not carry.
  LostWithStepsLeft,
  // The frame cap was reached first.
  FrameCap,
  // The setup, the record or the scene was missing; Reason says which.
  NoBattle,
};

std::string_view ReplayVerdictName(ReplayVerdicts verdict);

struct ReplaySummary {
  ReplayVerdicts Verdict = ReplayVerdicts::NoBattle;
  // 1-based number of the step that broke (0 when none did).
  std::size_t BrokenStep = 0;
  std::string Reason;
  GameResults Result{};
  // Kept as the board's bits: two summaries agree only when these do.
  std::uint32_t ScoreBits = 0;
  std::uint32_t ScoreFromDefenderBits = 0;
  std::int32_t StepUsed = 0;
  std::int32_t StepRest = 0;
  std::int32_t RestTargetCount = 0;
  std::int32_t MaxTotalCombo = 0;
  Model::LevelStats StatsLevel;
  // The board's cells, score, steps and next draw at the end.
  std::uint64_t BoardHash = 0;
  // Every frame's board hash folded in order, when asked for; else 0.
  std::uint64_t FrameHashChain = 0;
  std::int64_t Frames = 0;
  std::size_t StepsRead = 0;
  std::size_t StepCount = 0;

  float Score() const;
  float ScoreFromDefender() const;
  // The outcome a live game and its replay must share: everything above
  // but the frame count and the frame hash chain.
  bool SameOutcome(const ReplaySummary& other) const;
  std::string Describe() const;
};

struct ReplayVerifyOptions {
  // Where the scene descriptions are, and the battle scene's name.
  std::string SceneFolder;
  std::string SceneName = "Vavovi";
  // The effects' random seed: effects never decide, but a fixed seed keeps
  // the frames equal from run to run.
  std::uint32_t EffectSeed = 3;
  // 0: the cap follows from the record's step count.
  std::int64_t FrameCap = 0;
  // Frames played on after the game is decided, so that the win blast and
  // the last flights land before the summary is taken.
  std::int32_t FramesAfterResult = 600;
  bool HashEveryFrame = false;
};

// Frames a record of `steps` steps may take before the verifier gives up.
std::int64_t ReplayFrameCap(std::size_t steps);

// Plays `record` under `setup`'s answers (the record attached to it) and
// sums up the end. Never throws for what the record holds.
ReplaySummary VerifyReplay(const std::shared_ptr<GameSetups::DudodGameSetup>& setup,
                           const std::shared_ptr<Model::ReplayInfo>& record, const ReplayVerifyOptions& options);

// The summary of a board as it stands (for a live game to compare with).
ReplaySummary SummarizeBoard(DudodBoard& board);

// The board's cells (type and stack of every layer), score, steps and the
// next draw of its random, hashed.
std::uint64_t BoardHash(DudodBoard& board);

}  // namespace Vavovi::Game
