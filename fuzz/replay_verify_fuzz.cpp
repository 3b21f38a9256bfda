// libFuzzer target: outside bytes read as a replay record and verified on
// the battle scene, headless, with the real views and tweens. Cells off the
// board, unknown actions, stray check points and long records must end in a
// verdict within the frame bound; nothing may crash, hang or read out of
// range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "game/view/replay/replay_verifier.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/replay_records.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "platform/engine/log.h"

namespace {

using namespace Vavovi;

// A record of the largest input (4096 bytes) holds about a thousand steps;
// a bound this far below the one the verifier takes from the step count
// keeps each input to seconds while a step still has room to settle.
constexpr std::int64_t kFrameBound = 2400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    Model::AddBattleModelTypes();
    Model::ConfigRecords::Register();
    Model::ModelFormatter::Initialize();
    return Game::LoadBattleRules(DUDOD_BOARD_SAMPLE).empty();
  }();
  if (!ready) __builtin_trap();
  std::shared_ptr<Model::ReplayInfo> record;
  try {
    Vessa::BinaryDataReader r(std::span<const std::uint8_t>(data, size));
    record = Model::ModelFormatter::TypeInfoOf<Model::ReplayInfo>()->Read(&r).GetRef<Model::ReplayInfo>();
  } catch (const Vessa::Exception&) {
    return 0;
  }
  if (!record) return 0;
  // The verifier refuses a record of another level before its first frame;
  // the input's steps are what is fuzzed, so they play on the level given.
  record->Level = std::string("BoardNone");
  Game::ReplayVerifyOptions options;
  options.SceneFolder = DUDOD_SCENE_FOLDER;
  options.FrameCap = kFrameBound;
  const Game::ReplaySummary summary =
      Game::VerifyReplay(Game::SampleLevelSetup("BoardNone", 20, record->Seed), record, options);
  // The bound holds whatever the record.
  if (summary.Frames > options.FrameCap) __builtin_trap();
  return 0;
}
