// The board's cell queries over all 64 cells, beside a hand-written walk of
// the same kinds' flags in a plain 8 x 8 array: the queries read layers,
// rows and wraps through shared pieces, the floor reads bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "ratio_report.h"
#include "game/board/dudod_board.h"
#include "game/rules/rule_tables.h"
#include "testing/board/board_doubles.h"

namespace {

using Vavovi::Game::DudodBoard;
using Vavovi::Game::Testing::FakeBoardView;

// One board and its flag copy, filled together by the constructor so that both benchmarks ask
// about the same position. The view is declared before the board and so outlives it.
struct Fixture {
  std::shared_ptr<FakeBoardView> view = std::make_shared<FakeBoardView>();
  std::unique_ptr<DudodBoard> board;
  // The floor: the same facts as plain flags.
  struct Cell {
    bool Food, Obstacle, AnyObstacle, Landscape, DeadlyLock, UpPiece, MainInvincible, Target, Block;
    int Stack;
  };
  std::array<Cell, 64> cells{};

  Fixture() {
    std::ifstream in(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    std::stringstream text;
    text << in.rdbuf();
    // The rule tables are loaded before any piece is made, since the pieces below are created by
    // key.
    Vavovi::Infos::LoadRuleTables(text.str());
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(7);
    // The index (u * 3 + v) % 8 puts each of the eight kinds once in every row and column: u = 2,
    // v = 3 gives 9 % 8 = 1, a Bean.
    const char* mains[] = {"Apple", "Bean", "Rock1", "Cherry", "SpecialTianGou", "Date", "Tower1", "Egg"};
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v) {
        // The piece's own info picks the layer, so one helper stacks main pieces, locks and ground
        // on the same cell.
        auto put = [&](const char* key) {
          auto p = board->CreatePiece(key);
          board->GetLayer(p->Info().Layer)->SetPiece(u, v, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
          return p;
        };
        auto m = put(mains[(u * 3 + v) % 8]);
        // The patterns may overlap: cell (0, 0) gets both Chain1 and IronLock, as 0 divides by 5
        // and by 7.
        if ((u + v) % 5 == 0) put("Chain1");
        if ((u + v) % 7 == 0) put("IronLock");
        if ((u * v) % 4 == 1) put("Grass");
        if (v >= 4) put("AttackArea");
        // Flags are read only after every piece of the cell is placed, because the layer queries
        // depend on what lies above and below.
        Cell& c = cells[static_cast<std::size_t>(u * 8 + v)];
        c.Food = m->IsFood();
        c.Obstacle = m->IsObstacle();
        c.AnyObstacle = m->IsBossOrAnyObstacle();
        c.MainInvincible = m->IsInvicible();
        c.Target = m->Info().IsBattleTower && m->CanPop();
        c.UpPiece = board->LayerUp().GetPiece(u, v) != nullptr;
        c.DeadlyLock = board->LayerUp().GetIsLockedDeadly(u, v);
        c.Landscape = board->LayerDown().GetIsLandscape(u, v);
        c.Block = board->LayerDown().GetBlockPiece(u, v);
        c.Stack = board->GetTotalStackCount(u, v);
      }
  }
};

// Built on the first call and shared; both benchmarks fetch it ahead of their timed loops.
Fixture& F() {
  static Fixture f;
  return f;
}

void BM_BoardQueries(benchmark::State& state) {
  DudodBoard& b = *F().board;
  for (auto _ : state) {
    int n = 0;
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v) {
        // Each yes counts as 1 and the stack adds its size, so every answer feeds the sum.
        n += b.GetIsInvincible(u, v) + b.GetIsTarget(u, v) + b.GetIsFood(u, v) + b.GetIsObstacle(u, v) +
             b.GetIsAnyObstacle(u, v) + b.GetIsLandscape(u, v) + b.GetIsEmptyOrSimpleFood(u, v) +
             b.GetIsLocked(u, v) + b.GetBlockPiece(u, v) + b.GetIsBoss(u, v) + b.GetTotalStackCount(u, v) +
             b.GetIsInDefendArea(u, v) + b.GetIsBesideObstacle(u, v) + b.ContainsPiece(u, v);
      }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_BoardQueries);

void BM_FlagFloor(benchmark::State& state) {
  const auto& cells = F().cells;
  // Gives null off the board, so cells at the edge skip missing neighbours.
  auto at = [&](int u, int v) -> const Fixture::Cell* {
    return u < 0 || v < 0 || u >= 8 || v >= 8 ? nullptr : &cells[static_cast<std::size_t>(u * 8 + v)];
  };
  for (auto _ : state) {
    int n = 0;
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v) {
        const auto& c = *at(u, v);
        // An upper piece decides by its lock alone; the main piece's own flag counts only without
        // one.
        const bool inv = c.UpPiece ? c.DeadlyLock : c.MainInvincible;
        int beside = 0;
        // The |= keeps this at 0 or 1 however many neighbours match.
        for (auto [du, dv] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
          if (const auto* s = at(u + du, v + dv)) beside |= s->Obstacle && !(s->UpPiece ? s->DeadlyLock : s->MainInvincible);
        // Here v < 4 mirrors the AttackArea pieces laid from v = 4 on, and the closing 1 stands
        // for ContainsPiece, as every cell holds a main piece.
        n += inv + (!inv && c.Target) + (!inv && c.Food) + (!inv && c.Obstacle) + (!inv && c.AnyObstacle) +
             (!inv && c.Landscape) + (!inv && c.Food && !c.Block) + c.UpPiece + c.Block + (!inv && c.AnyObstacle) +
             c.Stack + (v < 4) + beside + 1;
      }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_FlagFloor);

constexpr Bench::Goal kGoals[] = {{"BM_BoardQueries", "BM_FlagFloor", 3.0}};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] { F(); });
}
