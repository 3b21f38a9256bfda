// The scripted level on the tiles' own matcher, behaviours and piece
// actions, recorded live and replayed headless against real time. The floor
// is the game's own length over 1000: the replay must play it at least a
// thousand times faster than it lasted.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ratio_report.h"
#include "replay_frame_loops.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/board_matching.h"
#include "game/pieces/logic/logic_registry.h"
#include "model/battle/replay_records.h"
#include "platform/engine/log.h"
#include "testing/board/actions_doubles.h"
#include "testing/board/battle_harness.h"
#include "testing/manual_device.h"

namespace {

using namespace Vavovi;
using namespace Vavovi::Game;
using Testing::BattleHarness;

constexpr std::int32_t kSeed = 77;
constexpr std::int32_t kSteps = 6;
// Live game and replay are given the same step count and target, so the two harnesses differ only
// in the seed and the record.
constexpr float kTarget = 1e9f;
const std::vector<Bench::BoardTap> kTaps = {{0, 0}, {3, 0}, {5, 0}, {7, 0},
                                                                  {1, 0}, {6, 0}, {2, 0}, {4, 0}};

// Anchors and projectiles of the battle view, answered without a scene.
class AnchorView final : public PieceActions::IPieceActionView {
public:
  // The origin's numeric value becomes x, so different origins give different points without any
  // scene; the player's side plays no part.
  Engine::Vector3 GetOriginPosition(OriginPositionTypes origin, Model::PlayerSides) override {
    return {static_cast<float>(origin), -1, 0};
  }
  void SetRenderOrderFlying(DudodPiece&) override {}
  void SetRenderOrderNormal(DudodPiece&) override {}
  // Hands back a real effect object, not null, and copies the key into a string of its own because
  // a string_view does not own its text.
  std::shared_ptr<IFlyingEffect> StartAsProjectile(std::string_view key) override {
    return std::make_shared<Testing::RecordingEffect>(std::string(key));
  }
};

// Shared by both benchmarks; record stays null and frames 0 until the setup in main has played the
// live game.
struct Fixture {
  std::shared_ptr<Infos::LevelInfo> level;
  std::shared_ptr<Model::ReplayInfo> record;
  std::shared_ptr<AnchorView> view = std::make_shared<AnchorView>();
  int frames = 0;  // of the live game
};

Fixture& F() {
  static Fixture f = [] {
    // Drops every log message, so writing them out adds nothing to the timed replays.
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    Vessa::Testing::ManualDevice::Install();
    Testing::LoadMovesRules(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    GamePlays::ResetForTests();
    PieceMatchCollection::RegisterWithBoard();
    PieceLogic::RegisterPieceLogics();
    Fixture out;
    out.level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    return out;
  }();
  return f;
}

// Live game and replay both go through here before playing, so they run on the same kind of piece
// actions and the one shared view.
void SetPieces(BattleHarness& h) {
  auto actions = std::make_shared<BoardPieceActions>();
  actions->View = F().view;
  h.Board->PieceActions = actions;
}

int PlayLive(std::shared_ptr<Model::ReplayInfo>* record) {
  Fixture& f = F();
  BattleHarness h(*f.level, kSeed, kSteps, kTarget);
  SetPieces(h);
  return Bench::PlayTaps(h, kTaps, record);
}

// Passes seed 0 and the record in place of kSeed, so f.record must already be filled. A new
// harness is built on each call, and its construction counts in the measured time.
int Replay() {
  Fixture& f = F();
  BattleHarness h(*f.level, 0, kSteps, kTarget, f.record);
  SetPieces(h);
  return Bench::PlayRecord(h);
}

void BM_ReplayScriptedLevel(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) benchmark::DoNotOptimize(frames = Replay());
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ReplayScriptedLevel);

// The game's length at 1/60 s a frame, over 1000.
void BM_ScriptedLevelRealTimeOver1000(benchmark::State& state) {
  // For example, 3,000 frames at 1/60 s are 50 s of play, which gives a floor of 0.05 s.
  const double seconds = F().frames * static_cast<double>(BattleHarness::Frame) / 1000.0;
  for (auto _ : state) state.SetIterationTime(seconds);
}
// Manual time makes the library report the computed seconds; the loop body itself does no work
// worth timing.
BENCHMARK(BM_ScriptedLevelRealTimeOver1000)->UseManualTime();

const Bench::Goal kGoals[] = {{"BM_ReplayScriptedLevel", "BM_ScriptedLevelRealTimeOver1000", 1.0}};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] {
    Fixture& f = F();
    // Plays the live game once, filling the record that Replay reads and the frame count that the
    // floor is computed from.
    f.frames = PlayLive(&f.record);
  });
}
