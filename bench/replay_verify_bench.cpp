// The longest checked-in record verified on the battle scene, headless, with
// every view and tween running at 1/60 s a frame (no skipped frames, no
// larger delta, no raised time scale), with and without the engine's
// per-frame scene hash. The floor is the game's own length over 1000: the
// verifier must play it at least a thousand times faster than it lasted.
// Loading the rules and reading the file are timed apart. Beside it, the
// slowest record that repeats one cell (a cell of the bottom row: the
// first pierce takes its one piece, every later one finds it empty and
// runs the stick up and down, so the game runs out its level's frames),
// judged against 5 s, and the 100,000-pierce upload, refused unplayed.
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ratio_report.h"
#include "game/board/dudod_board.h"
#include "game/view/replay/replay_verifier.h"
#include "model/battle/battle_enums.h"
#include "model/battle/replay_records.h"
#include "platform/engine/log.h"

namespace {

using namespace Vavovi;
using namespace Vavovi::Game;

const char* const kRecord = DUDOD_SOURCE_DIR "/data/replays/defender_weapon_strikes.json";

struct Fixture {
  VerifiedRecord record;
  std::int64_t frames = 0;
};

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Fixture& F() {
  static Fixture f = [] {
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    Fixture out;
    if (const std::string error = LoadBattleRules(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml"); !error.empty())
      std::fprintf(stderr, "%s\n", error.c_str());
    if (const std::string error = ReadVerifiedRecord(ReadText(kRecord), out.record); !error.empty())
      std::fprintf(stderr, "%s\n", error.c_str());
    return out;
  }();
  return f;
}

ReplaySummary Verify(bool hashFrames) {
  Fixture& f = F();
  ReplayVerifyOptions options;
  options.SceneFolder = DUDOD_SOURCE_DIR "/data/scenes";
  options.HashFrames = hashFrames;
  return VerifyReplay(SampleLevelSetup(f.record.Level, f.record.StepBudget, f.record.Record->Seed, f.record.Pets,
                                       f.record.LevelLayout),
                      f.record.Record, options);
}

void Run(benchmark::State& state, bool hashFrames) {
  ReplaySummary s;
  for (auto _ : state) {
    s = Verify(hashFrames);
    benchmark::DoNotOptimize(s.BoardHash);
  }
  state.counters["frames"] = static_cast<double>(s.Frames);
  state.counters["game_s"] = static_cast<double>(s.Frames) / 60.0;
  if (s.Verdict != ReplayVerdict::Ended) state.SkipWithError("the record did not verify");
}

void BM_VerifyLongRecord(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_VerifyLongRecord)->Unit(benchmark::kMillisecond);

void BM_VerifyLongRecordWithFrameHash(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_VerifyLongRecordWithFrameHash)->Unit(benchmark::kMillisecond);

// Data loading, reported apart: the rule tables and the record file.
void BM_LoadRulesAndRecord(benchmark::State& state) {
  for (auto _ : state) {
    LoadBattleRules(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    VerifiedRecord r;
    benchmark::DoNotOptimize(ReadVerifiedRecord(ReadText(kRecord), r));
  }
}
BENCHMARK(BM_LoadRulesAndRecord)->Unit(benchmark::kMillisecond);

// Records built to cost, on the same level held to the steps it gives
// (the upload's own step count never counts): the slowest cell of the
// board pierced as often as the level's moves hold (each cell's record is
// judged once and timed on the process's CPU clock; the slowest is the one
// measured, so the goal holds for every cell, not one picked by hand), and
// 100,000 pierces of a bottom-row cell, the upload a hostile player could
// send (4.6 MB), refused before a frame is played. Each judged on one core
// against a floor of 5 s.
std::shared_ptr<Model::ReplayInfo> PiercesAtOneCell(std::int64_t count, std::int32_t u = 3, std::int32_t v = 7) {
  auto r = std::make_shared<Model::ReplayInfo>(*F().record.Record);
  r->Steps.clear();
  r->ExInfoEnabled = false;
  r->Steps.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    auto step = std::make_shared<Model::ReplayStep>();
    step->Action = static_cast<std::uint8_t>(Model::ReplayActionType::StickPierce);
    step->U = u;
    step->V = v;
    r->Steps.push_back(std::move(step));
  }
  return r;
}

std::shared_ptr<GameSetups::DudodGameSetup> HeldSetup(std::int32_t steps) {
  const Fixture& f = F();
  return SampleLevelSetup(f.record.Level, steps, f.record.Record->Seed, f.record.Pets, f.record.LevelLayout);
}

void RunHostile(benchmark::State& state, const std::shared_ptr<Model::ReplayInfo>& record, std::int32_t steps,
                const std::string& what = "") {
  ReplayVerifyOptions options;
  options.SceneFolder = DUDOD_SOURCE_DIR "/data/scenes";
  options.HoldToTheLevelBudget = true;
  ReplaySummary s;
  for (auto _ : state) {
    s = VerifyReplay(HeldSetup(steps), record, options);
    benchmark::DoNotOptimize(s.BoardHash);
  }
  state.counters["frames"] = static_cast<double>(s.Frames);
  state.counters["steps_read"] = static_cast<double>(s.StepsRead);
  state.SetLabel(what + ReplayVerdictName(s.Verdict));
}

// The level's own budget: the most steps an upload may claim.
std::int32_t LevelBudget() {
  const auto setup = HeldSetup(1);
  return setup ? LevelStepBudget(*setup) : 0;
}

struct Cell {
  std::int32_t U = 0, V = 0;
  double CpuSeconds = -1;
};

// Every cell of the board, each cell's record judged once: the slowest.
// Timed before the measured runs, so its choice costs none of theirs.
const Cell& SlowestCell() {
  static const Cell slowest = [] {
    const std::int32_t steps = LevelBudget();
    const std::int64_t count = ReplayPiercesTheLevelHolds(steps);
    ReplayVerifyOptions options;
    options.SceneFolder = DUDOD_SOURCE_DIR "/data/scenes";
    options.HoldToTheLevelBudget = true;
    Cell worst;
    for (std::int32_t v = 0; v < DudodBoard::BoardSizeV; ++v)
      for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u) {
        const auto record = PiercesAtOneCell(count, u, v);
        const std::clock_t start = std::clock();
        benchmark::DoNotOptimize(VerifyReplay(HeldSetup(steps), record, options).BoardHash);
        const double spent = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        if (spent > worst.CpuSeconds) worst = {u, v, spent};
      }
    std::printf("slowest cell: (%d,%d), %.2f s of CPU on its first judgement\n", worst.U, worst.V, worst.CpuSeconds);
    return worst;
  }();
  return slowest;
}

void BM_VerifySlowestCellAsOftenAsTheLevelHolds(benchmark::State& state) {
  const std::int32_t steps = LevelBudget();
  const Cell& cell = SlowestCell();
  static const auto record = PiercesAtOneCell(ReplayPiercesTheLevelHolds(steps), cell.U, cell.V);
  RunHostile(state, record, steps, "(" + std::to_string(cell.U) + "," + std::to_string(cell.V) + ") ");
}
BENCHMARK(BM_VerifySlowestCellAsOftenAsTheLevelHolds)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_VerifyHundredThousandStepsAtOneCell(benchmark::State& state) {
  static const auto record = PiercesAtOneCell(100000);
  RunHostile(state, record, LevelBudget());
}
BENCHMARK(BM_VerifyHundredThousandStepsAtOneCell)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The floor of the hostile record: five seconds.
void BM_FiveSeconds(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(5.0);
}
BENCHMARK(BM_FiveSeconds)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game's length at 1/60 s a frame, over 1000.
void BM_RealTimeOver1000(benchmark::State& state) {
  const double seconds = static_cast<double>(F().frames) / 60.0 / 1000.0;
  for (auto _ : state) state.SetIterationTime(seconds);
}
BENCHMARK(BM_RealTimeOver1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Only the plain replay has a goal; the replay with the frame hash is
// reported beside it in the timings above, not judged.
const Bench::Goal kGoals[] = {
    {"BM_VerifyLongRecord", "BM_RealTimeOver1000", 1.0},
    {"BM_VerifySlowestCellAsOftenAsTheLevelHolds", "BM_FiveSeconds", 1.0},
    {"BM_VerifyHundredThousandStepsAtOneCell", "BM_FiveSeconds", 1.0},
};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] {
    Fixture& f = F();
    if (f.record.Record) f.frames = Verify(false).Frames;
    std::printf("record: %zu steps, %.1f s of game time\n", f.record.Record ? f.record.Record->Steps.size() : 0,
                static_cast<double>(f.frames) / 60.0);
  });
}
