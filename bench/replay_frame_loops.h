#pragma once
// The frame loops the replay benches share: a live game tapped as a player
// would tap it (each tap once the board rests), and the replay of a record
// until its steps are spent and its last wait has run out. Both count their
// frames, so a bench can set the game's length beside its cost.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "game/board/dudod_board.h"
#include "game/board/game_replayer.h"
#include "model/battle/replay_records.h"
#include "testing/board/battle_harness.h"

namespace Bench {

using BoardTap = std::pair<std::int32_t, std::int32_t>;

// Frames after the last tap or step, so the game's result plays out.
inline constexpr int kTailFrames = 600;
// A game that never rests or never spends its record stops here.
inline constexpr int kMostFrames = 100000;

// Plays the taps live; the record of the game goes to `record` if given.
inline int PlayTaps(Vavovi::Game::Testing::BattleHarness& h, std::span<const BoardTap> taps,
                    std::shared_ptr<Vavovi::Model::ReplayInfo>* record) {
  using Vavovi::Game::GameResults;
  int frames = 0;
  for (const auto& [u, v] : taps) {
    while (frames < kMostFrames && h.Board->GameResult() == GameResults::None &&
           (h.Automation->IsWorking() || !h.Board->IsInIdleState())) {
      h.RunFrame();
      ++frames;
    }
    if (h.Board->GameResult() != GameResults::None) break;
    h.Tap(u, v);
  }
  for (int i = 0; i < kTailFrames; ++i, ++frames) h.RunFrame();
  if (record) *record = std::make_shared<Vavovi::Model::ReplayInfo>(*h.Board->GetRecordInfo());
  return frames;
}

// Plays the record the harness was built with.
inline int PlayRecord(Vavovi::Game::Testing::BattleHarness& h) {
  using Vavovi::Game::GameResults;
  int frames = 0;
  const Vavovi::Game::GameReplayer* r = h.Board->Replayer();
  // A decided game reads no more steps, so its last wait never runs out.
  while (r && frames < kMostFrames && !r->IsBroken() &&
         (r->Index() < r->Record()->Steps.size() ||
          (r->Wait() > 0 && h.Board->GameResult() == GameResults::None))) {
    h.RunFrame();
    ++frames;
  }
  for (int i = 0; i < kTailFrames; ++i, ++frames) h.RunFrame();
  return frames;
}

}  // namespace Bench
