// The longest checked-in record verified on the battle scene, headless, with
// every view and tween running at 1/60 s a frame (no skipped frames, no
// larger delta, no raised time scale), with and without the engine's
// per-frame scene hash. The floor is the game's own length over 1000: the
// verifier must play it at least a thousand times faster than it lasted.
// Loading the rules and reading the file are timed apart. Beside it, a
// hostile record of 100,000 pierces of one cell, judged against 5 s.
// Measured once on one core (taskset, Release): 2.6 s, 1,700,190 frames.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ratio_report.h"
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

// A record built to cost: 100,000 pierces of one cell of the bottom row on
// the same level, the upload a hostile player could send (4.6 MB). The
// first pierce takes the piece; the rest find the cell empty and the stick
// at rest, so the run is bounded by the record's own steps. Judged on one
// core against a floor of 5 s.
std::shared_ptr<Model::ReplayInfo> HundredThousandStepsAtOneCell() {
  auto r = std::make_shared<Model::ReplayInfo>(*F().record.Record);
  r->Steps.clear();
  r->ExInfoEnabled = false;
  r->Steps.reserve(100000);
  for (int i = 0; i < 100000; ++i) {
    auto step = std::make_shared<Model::ReplayStep>();
    step->Action = static_cast<std::uint8_t>(Model::ReplayActionType::StickPierce);
    step->U = 3;
    step->V = 7;
    r->Steps.push_back(std::move(step));
  }
  return r;
}

void BM_VerifyHundredThousandStepsAtOneCell(benchmark::State& state) {
  Fixture& f = F();
  static const auto record = HundredThousandStepsAtOneCell();
  ReplayVerifyOptions options;
  options.SceneFolder = DUDOD_SOURCE_DIR "/data/scenes";
  ReplaySummary s;
  for (auto _ : state) {
    s = VerifyReplay(SampleLevelSetup(f.record.Level, f.record.StepBudget, f.record.Record->Seed, f.record.Pets,
                                      f.record.LevelLayout),
                     record, options);
    benchmark::DoNotOptimize(s.BoardHash);
  }
  state.counters["frames"] = static_cast<double>(s.Frames);
  state.counters["steps_read"] = static_cast<double>(s.StepsRead);
  state.SetLabel(ReplayVerdictName(s.Verdict));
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
