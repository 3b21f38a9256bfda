// Battles with the sample pets replayed headless against real time: the
// scripted battle of both hands (casts, buffs, evictions) and the battle in
// which every skill kind of both sides is cast. Each floor is its game's own
// length over 1000: the replay must play it at least a thousand times faster
// than it lasted. Beside them, an idle board frame with both hands and both
// buff rows full against an idle frame without pets or buffs, goal 2x.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ratio_report.h"
#include "framework/data/data_storage.h"
#include "game/board/board_matching.h"
#include "game/board/game_replayer.h"
#include "game/board/game_plays.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"
#include "game/skills/skill_manager.h"
#include "model/battle/replay_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/log.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/skills/pet_battle_doubles.h"
#include "testing/manual_device.h"

namespace {

using namespace Vavovi;
using namespace Vavovi::Game;
using Testing::BattleHarness;
using Testing::BattleInput;
using Testing::PetBattle;

GameSetups::PetList Cards(const std::vector<std::string>& keys, std::int32_t level) {
  GameSetups::PetList out;
  for (const auto& key : keys) {
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = key;
    item->Level = level;
    out.push_back(item);
  }
  return out;
}

// One battle: its decks, switches, script, and the record and length of
// its live run.
struct Battle {
  std::vector<std::string> mine, theirs;
  bool manual = true;
  std::int32_t balls = 1, storage = 10, buffMax = 8, steps = 0, seed = 0;
  std::vector<BattleInput> script;
  std::shared_ptr<Model::ReplayInfo> record;
  double seconds = 0;  // of the live run
};

struct Fixture {
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<Infos::LevelInfo> level;
  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
  Battle scripted, everyKind;
  std::unique_ptr<PetBattle> pets;
};

Fixture& F() {
  static Fixture f = [] {
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    Fixture out;
    out.device = Vessa::Testing::ManualDevice::Install();
    Testing::LoadMovesRules(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    Model::AddPetsModelTypes();
    Model::ModelFormatter();
    std::ifstream in(DUDOD_SOURCE_DIR "/data/rules/PetSamples.json");
    std::stringstream text;
    text << in.rdbuf();
    Vessa::DataStorage::Load(text.str(), Vessa::DataConflictMode::Override);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<Testing::RunMatcher>(); });
    out.level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    out.config = Infos::GameConfigInfo::Default();
    // The pieces the sample rules do not name, as the skill tests stand them in.
    out.config->StoneHotPiece = "SpecialStoneHot";
    out.config->RobotPieceRed = "BombAttack";
    out.config->GarbagePieces = "GarbageGroup";
    out.config->IcePieces = "RockGroup";
    out.config->VinePieces = "ChainGroup";
    out.config->VinePiece = "Chain1";
    out.config->StovePiece = "Stove";
    out.config->TianGouPiece = "SpecialTianGou";
    out.config->EggClosedPiece = "Gem1";
    out.config->EggOpenedPiece = "Gem2";
    out.saved = *out.config;
    return out;
  }();
  return f;
}

Testing::BattlePreparation PrepareFor(const Battle& b) {
  return [&b](BattleHarness& h) {
    Fixture& f = F();
    f.pets.reset();
    *f.config = f.saved;
    f.config->BuffCountMax = b.buffMax;
    f.config->StorageEnergyMax = b.storage;
    f.pets = std::make_unique<PetBattle>(h, Cards(b.mine, 3), Cards(b.theirs, 3), b.manual);
    f.pets->Setup->BallsEachStep = b.balls;
  };
}

void RecordLive(Battle& b) {
  Fixture& f = F();
  const float start = f.device->Time();
  const auto live = Testing::PlayScript(*f.level, b.seed, b.steps, 1e9f, b.script, PrepareFor(b));
  b.seconds = static_cast<double>(f.device->Time() - start);
  b.record = live.record;
}

// The replay alone, as the battle view runs it: frames until every step is
// read and the game is decided or its last wait ran out, then the result's
// 600 frames; answers the frames run.
int Replay(const Battle& b) {
  Fixture& f = F();
  BattleHarness h(*f.level, 0, b.steps, 1e9f, b.record);
  PrepareFor(b)(h);
  const GameReplayer* r = h.Board->Replayer();
  int frames = 0;
  while (r && frames < 100000 && !r->IsBroken() &&
         (r->Index() < r->Record()->Steps.size() ||
          (r->Wait() > 0 && h.Board->GameResult() == GameResults::None))) {
    h.RunFrame();
    ++frames;
  }
  for (int i = 0; i < 600; ++i, ++frames) h.RunFrame();
  f.pets.reset();
  return frames;
}

void BM_ScriptedBattleReplay(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) benchmark::DoNotOptimize(frames = Replay(F().scripted));
  state.counters["frames"] = frames;
  state.counters["game_s"] = F().scripted.seconds;
}
BENCHMARK(BM_ScriptedBattleReplay);

void BM_ScriptedBattleRealTimeOver1000(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(F().scripted.seconds / 1000.0);
}
BENCHMARK(BM_ScriptedBattleRealTimeOver1000)->UseManualTime();

void BM_EveryKindBattleReplay(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) benchmark::DoNotOptimize(frames = Replay(F().everyKind));
  state.counters["frames"] = frames;
  state.counters["game_s"] = F().everyKind.seconds;
}
BENCHMARK(BM_EveryKindBattleReplay);

void BM_EveryKindBattleRealTimeOver1000(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(F().everyKind.seconds / 1000.0);
}
BENCHMARK(BM_EveryKindBattleRealTimeOver1000)->UseManualTime();

// An idle board at rest after its first fill; with pets, both hands drawn
// and both rows filled to the row's size with buffs of the hands' pets.
void IdleFrames(benchmark::State& state, bool withPets) {
  Fixture& f = F();
  *f.config = f.saved;
  BattleHarness h(*f.level, 5, 10, 1e9f);
  std::unique_ptr<PetBattle> pets;
  if (withPets) {
    pets = std::make_unique<PetBattle>(h, Cards({"Pet_Kind01", "Pet_Kind30", "Pet_Kind33", "Pet_Kind48"}, 3),
                                       Cards({"Pet_Kind02", "Pet_Kind07", "Pet_Kind57", "Pet_Kind09"}, 3), true);
    pets->Setup->BallsEachStep = 0;
  }
  h.RunUntilIdle();
  if (pets) {
    for (std::int32_t i = 0; i < f.config->BuffCountMax; ++i) {
      pets->MyRow->CreateBuff(Cards({"Pet_Kind00"}, 3)[0], OriginPositionTypes::SkillFocus);
      pets->DefenderRow->CreateBuff(Cards({"Pet_Kind00"}, 3)[0], OriginPositionTypes::SkillFocus);
    }
    for (int i = 0; i < 120; ++i) h.RunFrame();
    const bool full = pets->MyRow->IsBuffFull() && pets->DefenderRow->IsBuffFull() &&
                      pets->My->InBoardPets().size() == 3 && pets->Defender->InBoardPets().size() == 3;
    if (!full) state.SkipWithError("the hands or rows are not full");
  }
  for (auto _ : state) h.RunFrame();
  pets.reset();
}

void BM_IdleFrameFullHandsAndRows(benchmark::State& state) { IdleFrames(state, true); }
BENCHMARK(BM_IdleFrameFullHandsAndRows);

void BM_IdleFrameWithoutPets(benchmark::State& state) { IdleFrames(state, false); }
BENCHMARK(BM_IdleFrameWithoutPets);

const Bench::Goal kGoals[] = {
    {"BM_ScriptedBattleReplay", "BM_ScriptedBattleRealTimeOver1000", 1.0},
    {"BM_EveryKindBattleReplay", "BM_EveryKindBattleRealTimeOver1000", 1.0},
    {"BM_IdleFrameFullHandsAndRows", "BM_IdleFrameWithoutPets", 2.0},
};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] {
    Fixture& f = F();
    using In = BattleInput;
    Battle& s = f.scripted;
    s.mine = {"Pet_Kind01", "Pet_AfterShield", "Pet_Kind00", "Pet_Potion", "Pet_Weapon", "Pet_Kind33"};
    s.theirs = {"Pet_Kind02", "Pet_Kind07", "Pet_AfterAssault", "Pet_Kind57", "Pet_Kind00", "Pet_AfterShield"};
    s.buffMax = 2;
    s.steps = 10;
    s.seed = 77;
    s.script = {In::TapAt(2, 0), In::CastPet(0), In::CastPet(1), In::TapAt(5, 0), In::CastPet(0), In::CastPet(2),
                In::TapAt(3, 0), In::CastPet(0), In::CastPet(1), In::TapAt(6, 0), In::CastPet(0), In::CastPet(1),
                In::TapAt(1, 0), In::CastPet(2), In::CastPet(0), In::TapAt(4, 0), In::CastPet(0), In::CastPet(1),
                In::TapAt(0, 0), In::CastPet(0), In::CastPet(2), In::TapAt(7, 0), In::CastPet(1), In::CastPet(0),
                In::TapAt(2, 0), In::CastPet(0), In::CastPet(1), In::TapAt(5, 0)};
    RecordLive(s);

    Battle& e = f.everyKind;
    char key[32];
    for (const SkillKindRow& row : SkillManager::AttackKinds())
      if (!row.Class.empty()) {
        std::snprintf(key, sizeof key, "Pet_Kind%02d", row.Value);
        e.mine.push_back(key);
      }
    for (const SkillKindRow& row : SkillManager::DefendKinds())
      if (!row.Class.empty()) {
        std::snprintf(key, sizeof key, "Pet_Kind%02d", row.Value);
        e.theirs.push_back(key);
      }
    e.manual = false;
    e.balls = 40;
    e.storage = 40;
    e.steps = 24;
    e.seed = 91;
    for (std::int32_t i = 0; i < e.steps + 2; ++i) e.script.push_back(In::TapAt((i * 3) % 8, 0));
    RecordLive(e);
  });
}
