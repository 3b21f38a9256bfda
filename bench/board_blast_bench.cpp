// One turn of a full-board cross-dish blast: the indication and blast passes
// of the queues with every pop they set off, then the emptied cells filled
// again, over the headless views and the recording doubles of the sides,
// piece actions and effects. The turn machine gives the same turn 0.2 s of
// indication, 0.2 s of pop and 0.11 s per refill row (eight rows for the
// dish's column); the goal is to compute it at least 5,000 times faster.
// The refill here places a new piece in each empty cell, standing in for the
// board's slide-down, which another part of the board builds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "ratio_report.h"
#include "game/board/board_effects.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "testing/board/board_doubles.h"
#include "testing/board/sides_doubles.h"

namespace {

using namespace Vavovi;
using Game::DudodBoard;

class Setup final : public GameSetups::DudodGameSetup {
public:
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override {
    return Infos::LevelInfoManager::Global().GetInfo("BoardNone", false);
  }
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t star) const override { return star * 100; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
};

struct Fixture {
  std::shared_ptr<Game::Testing::FakeBoardView> view = std::make_shared<Game::Testing::FakeBoardView>();
  std::shared_ptr<Game::Testing::CallLog> log = std::make_shared<Game::Testing::CallLog>();
  std::unique_ptr<DudodBoard> board;

  Fixture() {
    std::ifstream in(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string rules = text.str();
    rules.insert(rules.find("\n  </Piece>"),
                 "<PieceInfo><Key>DishC</Key><Name>DishC</Name><Layer>Main</Layer><SpecialType>Dish</SpecialType>"
                 "<DishType>Cross</DishType><CanPop>True</CanPop></PieceInfo>");
    Infos::LoadRuleTables(rules);
    Infos::GameConfigInfo::Default()->DishAutoLine = "DishC";
    Game::GamePlays::SetupLevel(std::make_shared<Setup>());
    Game::GamePlays::Ability()->Attack_DishLength = 8;
    Game::GamePlays::Ability()->Attack_ScoreRate = 1;
    Game::GamePlays::Ability()->ScoreMultiplier = 1;
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(7);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->Sides = std::make_shared<Game::Testing::FakeSides>(log);
    board->PieceActions = std::make_shared<Game::Testing::FakePieceActions>(log);
    board->Effects = std::make_shared<Game::Testing::FakeEffects>(log);
    Refill();
  }
  void Refill() {
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v)
        if (!board->LayerMain().GetPiece(u, v))
          board->LayerMain().CreateRandomPiece(u, v, false, true, Infos::SpawnLibraryType::Default, "");
  }
  // One turn: a cross dish in the middle, its passes, the refill.
  int Turn() {
    board->LayerMain().DestroyPiece(3, 3);
    board->QueueDish("Apple", 3, 3, Infos::DishTypes::Cross, Game::BlastOptions::None, 1);
    int passes = 0;
    while (board->HasBlasting()) {
      board->CleanPoppedBlasting();
      board->HighLightBlastings();
      board->PopBlastings();
      board->CleanPoppedBlasting();
      ++passes;
    }
    Refill();
    view->Views.clear();
    view->Log->Clear();
    log->Clear();
    return passes;
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_CrossDishTurn(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) benchmark::DoNotOptimize(f.Turn());
}
BENCHMARK(BM_CrossDishTurn);

constexpr double kGameSeconds = 0.2 + 0.2 + 0.11 * 8;
constexpr double kGoal = 5000;

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=9", aggregates = "--benchmark_report_aggregates_only=true";
  if (argc == 1) {
    args.push_back(reps.data());
    args.push_back(aggregates.data());
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  F();
  Bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto it = reporter.medians.find("BM_CrossDishTurn");
  if (it != reporter.medians.end() && it->second > 0) {
    // Medians are in the benchmark's time unit (ns by default).
    const double ours = it->second * 1e-9;
    const double ratio = kGameSeconds / ours;
    std::printf("\n%-20s %14s %14s %10s %10s\n", "ours", "ours (s)", "game time (s)", "ratio", "goal");
    std::printf("%-20s %14.9f %14.3f %10.0f %10.0f %s\n", "BM_CrossDishTurn", ours, kGameSeconds, ratio, kGoal,
                ratio >= kGoal ? "ok" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
