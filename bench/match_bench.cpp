// The move-hint calculation on a full 8 x 8 board, beside a hand-written
// loop that makes the same cell reads (the same sixteen checks through the
// board's layers) into a flat list: the difference is what the collection
// costs over the reads themselves (its hint objects and check calls).
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "ratio_report.h"
#include "game/board/dudod_board.h"
#include "game/pieces/move_hints.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "testing/board/board_doubles.h"

namespace {

using Vavovi::Game::DudodBoard;
using Vavovi::Game::DudodPiece;
using Vavovi::Game::Testing::FakeBoardView;

// The order of steps matters: the rule tables are loaded before the level "BoardNone" is looked
// up, and the fixed seed is set before the random fill.
struct Fixture {
  std::shared_ptr<FakeBoardView> view = std::make_shared<FakeBoardView>();
  std::unique_ptr<DudodBoard> board;

  Fixture() {
    std::ifstream in(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    std::stringstream text;
    text << in.rdbuf();
    Vavovi::Infos::LoadRuleTables(text.str());
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(7);
    board->SetPlayingLevel(Vavovi::Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->LayerMain().FillRandom(false);
  }
};

// Built on the first call and kept, so both benchmarks measure the same board and neither builds
// it inside its timed loop.
Fixture& F() {
  static Fixture f;
  return f;
}

void BM_MoveHints(benchmark::State& state) {
  DudodBoard& b = *F().board;
  Vavovi::Game::PieceMoveHintCollection hints;
  for (auto _ : state) {
    hints.Calculate(b, false, true);
    benchmark::DoNotOptimize(hints.Hints.size());
  }
}
BENCHMARK(BM_MoveHints);

// The cell of the piece to move and its direction: 1 is v - 1, 2 is v + 1, 3 is u - 1 and 4 is u +
// 1.
struct FlatHint {
  int fromU, fromV, dir;
};

void BM_MoveHintsFloor(benchmark::State& state) {
  DudodBoard& b = *F().board;
  const auto& main = b.LayerMain();
  const auto& down = b.LayerDown();
  const auto& up = b.LayerUp();
  // Each row holds offsets from p1: the second piece (c[0], c[1]), the cell to fill (c[2], c[3]),
  // the piece that moves there (c[4], c[5]), then the direction. With p1 at (3, 2), the first row
  // pairs it with (4, 2) and moves (1, 2) into (2, 2), direction 4.
  static constexpr int kChecks[16][7] = {
      {1, 0, -1, 0, -2, 0, 4}, {1, 0, -1, 0, -1, -1, 2}, {1, 0, -1, 0, -1, 1, 1}, {1, 0, 2, 0, 3, 0, 3},
      {1, 0, 2, 0, 2, -1, 2},  {1, 0, 2, 0, 2, 1, 1},    {2, 0, 1, 0, 1, -1, 2},  {2, 0, 1, 0, 1, 1, 1},
      {0, 1, 0, -1, 0, -2, 2}, {0, 1, 0, -1, -1, -1, 4}, {0, 1, 0, -1, 1, -1, 3}, {0, 1, 0, 2, 0, 3, 1},
      {0, 1, 0, 2, -1, 2, 4},  {0, 1, 0, 2, 1, 2, 3},    {0, 2, 0, 1, -1, 1, 4},  {0, 2, 0, 1, 1, 1, 3},
  };
  std::vector<FlatHint> out;
  for (auto _ : state) {
    // Keeps the capacity, so later passes over the unchanged board add their hints without
    // allocating.
    out.clear();
    for (int v = 0; v < 7; ++v)
      for (int u = 0; u < 7; ++u) {
        const DudodPiece* p1 = main.GetPiece(u, v);
        if (!p1 || !p1->CanMatch()) continue;
        for (const auto& c : kChecks) {
          // With u and v from 0 to 6, the offsets give coordinates from -2 to 9, so the layers
          // must accept cells off the board.
          const DudodPiece* p2 = main.GetPiece(u + c[0], v + c[1]);
          const int tu = u + c[2], tv = v + c[3], mu = u + c[4], mv = v + c[5];
          // Only the two cells that swap are tested for blocks and locks; p1 and p2 stay where
          // they are.
          if (main.GetBlockPiece(tu, tv) || main.GetBlockPiece(mu, mv) || down.GetBlockPiece(tu, tv) ||
              down.GetBlockPiece(mu, mv) || up.GetIsLocked(tu, tv) || up.GetIsLocked(mu, mv))
            continue;
          const DudodPiece* pm = main.GetPiece(mu, mv);
          if (!p2 || !pm || p1->IsObstacle() || p2->IsObstacle() || pm->IsObstacle()) continue;
          // All three pairs are compared, so matching need not be transitive.
          if (!p1->MatchTo(p2) || !p1->MatchTo(pm) || !p2->MatchTo(pm)) continue;
          out.push_back({mu, mv, c[6]});
        }
      }
    benchmark::DoNotOptimize(out.size());
  }
}
BENCHMARK(BM_MoveHintsFloor);

}  // namespace

int main(int argc, char** argv) {
  static constexpr Bench::Goal goals[] = {{"BM_MoveHints", "BM_MoveHintsFloor", 2.0}};
  return Bench::RunWithRatios(argc, argv, goals, [] { F(); });
}
