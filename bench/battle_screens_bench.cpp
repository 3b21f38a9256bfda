// A main level's finish request built by its settlement from a 300-step
// game and written in BSON, beside the game's replay record written alone
// in the same run (as replay_bench writes a 300-step record). The request
// carries the record, so the ratio shows what the settlement adds: the goal
// is within 1.2x, that is the settlement copies nothing it does not send.
// The request built once and written alone is printed beside, so the line
// splits into the request's own bytes and the settlement's work.
#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "ratio_report.h"
#include "framework/types/bson_data.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/rule_tables.h"
#include "game/view/screens/battle_windows.h"
#include "game/view/screens/screen_zozad.h"
#include "game/view/screens/settlements/game_settlement.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/replay_records.h"
#include "model/core/model_formatter.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/protocol_formatter.h"
#include "testing/board/board_doubles.h"

namespace Bench {
using namespace Vavovi;
using namespace Vavovi::Game;

class MainLevel final : public GameSetups::DudodGameSetup {
public:
  std::shared_ptr<Infos::LevelInfo> Level;
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return 300; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t star) const override { return 1000 * star; }
  std::string GetDisplayName(Model::PlayerSides) const override { return {}; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override { return {}; }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return nullptr; }
  std::shared_ptr<Model::ResourceIslandBattleData> ResourceIsland() const override { return nullptr; }
  GameSetups::TowerList DefenseTowers() const override { return {}; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return nullptr; }
};

class Window final : public WinWindowComponent {
public:
  void MoveLevelGoal(float, float, bool, std::function<void()>) override {}
  void AskForResending() override {}
  void ShowRefusal(const std::shared_ptr<Vessa::ErrorResult>&) override {}
};

struct Game {
  std::unique_ptr<DudodBoard> board;
  std::shared_ptr<Window> window = std::make_shared<Window>();

  Game() {
    std::ifstream in(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    std::stringstream text;
    text << in.rdbuf();
    Infos::LoadRuleTables(text.str());
    Model::AddBattleModelTypes();
    Model::ModelFormatter::Initialize();
    Protocol::ProtocolFormatter::Initialize();
    auto setup = std::make_shared<MainLevel>();
    setup->Level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    GamePlays::SetupLevel(setup);
    board = std::make_unique<DudodBoard>(std::make_shared<Testing::FakeBoardView>());
    board->InitializeLayer();
    board->SetPlayingLevel(setup->Level);
    board->Score = 1234.5f;
    board->StartRecording(nullptr);
    // Taps on the board, pops and now and then a pet skill, as replay_bench.
    for (int i = 0; i < 300; ++i)
      board->RecordStep(static_cast<Model::ReplayActionType>(i % 7 == 6 ? 14 + i % 4 : i % 3 == 2 ? 24 : 0), i % 8,
                        (i / 8) % 8);
    window->Board.BoardMain = board.get();
    window->FinalScore = 1234;
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

void FinishRequest_Ours(benchmark::State& s) {
  auto& game = TheGame();
  auto* info = Protocol::ProtocolFormatter::TypeInfoOf<Protocol::FinishLevel>();
  std::size_t bytes = 0;
  for (auto _ : s) {
    auto settlement = GameSettlement::GetSettlement(Model::GameModeEnum::Level);
    settlement->SetupWinRequest(*game.window);
    Vessa::BsonDataWriter w;
    info->Write(&w, ScreenZozad::LocalLevelRequest());
    bytes = w.ToBytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  s.counters["bytes"] = static_cast<double>(bytes);
}

// What the request must cost at least: the same request, as the
// settlement builds it, written alone.
void FinishRequestWrite(benchmark::State& s) {
  auto& game = TheGame();
  auto* info = Protocol::ProtocolFormatter::TypeInfoOf<Protocol::FinishLevel>();
  GameSettlement::GetSettlement(Model::GameModeEnum::Level)->SetupWinRequest(*game.window);
  const Vessa::Boxed request = ScreenZozad::LocalLevelRequest();
  std::size_t bytes = 0;
  for (auto _ : s) {
    Vessa::BsonDataWriter w;
    info->Write(&w, request);
    bytes = w.ToBytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  s.counters["bytes"] = static_cast<double>(bytes);
}

void ReplayRecord_Floor(benchmark::State& s) {
  auto& game = TheGame();
  auto* info = Model::ModelFormatter::TypeInfoOf<Model::ReplayInfo>();
  std::size_t bytes = 0;
  for (auto _ : s) {
    Vessa::BsonDataWriter w;
    info->Write(&w, Vessa::Boxed(game.board->GetRecordInfo()));
    bytes = w.ToBytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  s.counters["bytes"] = static_cast<double>(bytes);
}

constexpr Goal kGoals[] = {{"Bench::FinishRequest_Ours", "Bench::ReplayRecord_Floor", 1.2},
                           {"Bench::FinishRequest_Ours", "Bench::FinishRequestWrite", kNoGoal},
                           {"Bench::FinishRequestWrite", "Bench::ReplayRecord_Floor", kNoGoal}};

}  // namespace Bench

BENCHMARK(Bench::FinishRequest_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bench::FinishRequestWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bench::ReplayRecord_Floor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Each write takes some 200 KB (the writer's nodes, its buffer and the
  // copy out) and frees it. glibc gives the heap's top back at such a free,
  // and the next iteration faults fresh pages in: three or four of them as
  // the previous iteration's small blocks happen to lie, some 3 us each on
  // the project's machine, so either side's figure moved by a tenth with
  // the heap's layout (a benchmark more or less in the program was enough).
  // Both sides run with freed memory kept for reuse, as data_bench does.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] { Bench::TheGame(); });
}
