// A recorded sample game replayed headless against real time, and the live
// run of the same taps against the replay. The floor is the game's own
// length over 1000: the replay must play it at least a thousand times faster
// than it lasted.
#include <memory>
#include <utility>
#include <vector>

#include "ratio_report.h"
#include "replay_frame_loops.h"
#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "model/battle/replay_records.h"
#include "platform/engine/log.h"
#include "testing/board/battle_harness.h"
#include "testing/manual_device.h"

namespace {

using namespace Vavovi;
using namespace Vavovi::Game;
using Testing::BattleHarness;

constexpr std::int32_t kSeed = 77;
constexpr std::int32_t kSteps = 4;
constexpr float kTarget = 1e9f;
const std::vector<Bench::BoardTap> kTaps = {{0, 0}, {3, 0}, {5, 0}, {7, 0}, {1, 0}};

struct Fixture {
  std::shared_ptr<Infos::LevelInfo> level;
  std::shared_ptr<Model::ReplayInfo> record;
  int frames = 0;  // of the live game
};

Fixture& F() {
  static Fixture f = [] {
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    Vessa::Testing::ManualDevice::Install();
    Testing::LoadMovesRules(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<Testing::RunMatcher>(); });
    Fixture out;
    out.level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    return out;
  }();
  return f;
}

// The live game; counts its frames.
int PlayLive(std::shared_ptr<Model::ReplayInfo>* record) {
  Fixture& f = F();
  BattleHarness h(*f.level, kSeed, kSteps, kTarget);
  return Bench::PlayTaps(h, kTaps, record);
}

int Replay() {
  Fixture& f = F();
  BattleHarness h(*f.level, 0, kSteps, kTarget, f.record);
  return Bench::PlayRecord(h);
}

// Frames per run beside the time, so a change of the game's length shows
// apart from a change of the frame's cost.
void BM_ReplayRecordedGame(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) benchmark::DoNotOptimize(frames = Replay());
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ReplayRecordedGame);

void BM_LiveSameTaps(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) benchmark::DoNotOptimize(frames = PlayLive(nullptr));
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LiveSameTaps);

// The game's length at 1/60 s a frame, over 1000.
void BM_RealTimeOver1000(benchmark::State& state) {
  const double seconds = F().frames * static_cast<double>(BattleHarness::Frame) / 1000.0;
  for (auto _ : state) state.SetIterationTime(seconds);
}
BENCHMARK(BM_RealTimeOver1000)->UseManualTime();

const Bench::Goal kGoals[] = {
    {"BM_ReplayRecordedGame", "BM_RealTimeOver1000", 1.0},
    {"BM_LiveSameTaps", "BM_ReplayRecordedGame", 1.2},
};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] {
    Fixture& f = F();
    f.frames = PlayLive(&f.record);
  });
}
