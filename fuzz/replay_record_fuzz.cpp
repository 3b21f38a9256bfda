// libFuzzer target: outside bytes read as a replay record and played on a
// headless board of the sample level, within a frame budget. Cells off the
// board, unknown actions, stray check points and long records must play or
// break the replay; nothing may crash, hang or read out of range.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/game_replayer.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/replay_records.h"
#include "model/core/model_formatter.h"
#include "platform/engine/log.h"
#include "testing/board/battle_harness.h"
#include "testing/board/match_doubles.h"
#include "testing/manual_device.h"

namespace {

using namespace Vavovi;
using namespace Vavovi::Game;

// Frames a record may take: about three times what the longest input of
// the run script (4096 bytes, four bytes a step) needs with its waits.
constexpr int kFrameBudget = 30000;

// False once the replay has nothing more to do.
bool ReplayGoesOn(const DudodBoard& board) {
  const GameReplayer* r = board.Replayer();
  return r && !r->IsBroken() && (r->Index() < r->Record()->Steps.size() || r->Wait() > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    Model::AddBattleModelTypes();
    Model::ModelFormatter::Initialize();
    Vessa::Testing::ManualDevice::Install();
    Testing::LoadMatchRules(DUDOD_BOARD_SAMPLE);
    PieceLogicFactories::Register(PieceLogicKind::Food, [] { return std::make_unique<Testing::FoodStandIn>(); });
    return true;
  }();
  (void)ready;
  std::shared_ptr<Model::ReplayInfo> record;
  try {
    Vessa::BinaryDataReader r(std::span<const std::uint8_t>(data, size));
    record = Model::ModelFormatter::TypeInfoOf<Model::ReplayInfo>()->Read(&r).GetRef<Model::ReplayInfo>();
  } catch (const Vessa::Exception&) {
    return 0;
  }
  if (!record) return 0;
  GamePlays::ResetForTests();
  {
    // The harness of the headless battles: the board's update, then the
    // stick's automation, every 1/60 s, with the automation reported to the
    // turn machine so the replayer waits for the stick as in a real battle.
    Testing::BattleHarness h(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true), record->Seed, 20, 1e9f,
                             record);
    for (int frame = 0; frame < kFrameBudget && ReplayGoesOn(*h.Board); ++frame) h.RunFrame();
  }
  GamePlays::ResetForTests();
  return 0;
}
