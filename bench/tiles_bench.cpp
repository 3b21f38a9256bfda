// A three-condition replacement pick on a full 8 x 8 board, beside a
// hand-written loop making the same cell reads (the Main layer's pieces and
// the same piece facts) and the same draws: the difference is what the
// pick's layered filter, the board's area-filtered walks, the predicates
// and the shared pieces of the result cost.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "ratio_report.h"
#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/rule_tables.h"
#include "testing/board/board_doubles.h"

namespace {

using Vavovi::Game::DudodBoard;
using Vavovi::Game::DudodPiece;
using Vavovi::Game::PieceFinderExtensions;
using Vavovi::Game::Testing::FakeBoardView;
using Vessa::Helpers::RandomHelper;
using Vessa::Helpers::SeededRandom;

constexpr int kCount = 3;
const char* const kKeys[] = {"Apple", "Bean", "Rock1", "Cherry", "Date", "Egg", "Fig", "Apple"};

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
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v) {
        const int key = (u * 3 + v) % 8;
        auto p = board->CreatePiece(kKeys[key]);
        board->LayerMain().SetPiece(u, v, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      }
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

// Conditions that the pick's first two outer layers cannot fill, so all
// three run: Rock is no food, Fig is rare.
bool IsRock(const DudodPiece& p) { return p.TypeId() == "Rock1"; }
bool IsFig(const DudodPiece& p) { return p.TypeId() == "Fig"; }
bool IsAny(const DudodPiece&) { return true; }

void BM_ReplaceEnergyPick(benchmark::State& state) {
  DudodBoard& b = *F().board;
  SeededRandom rnd(11);
  for (auto _ : state) {
    auto got = PieceFinderExtensions::FindPiecesToReplaceEnergy(b, rnd, kCount, Vavovi::Model::AreaModes::All,
                                                                IsRock, IsFig, IsAny, std::string("Bean"));
    benchmark::DoNotOptimize(got.data());
  }
}
BENCHMARK(BM_ReplaceEnergyPick);

// The same walk by hand: per outer condition, the five inner layers over
// the 64 cells of the Main layer in column order (only while short of
// count), reading the same piece facts, each layer shuffled with the same
// draws, then the outer shuffle of the inner result.
void BM_ReplaceEnergyFloor(benchmark::State& state) {
  const Vavovi::Game::BoardLayer& main = F().board->LayerMain();
  const std::string bean = "Bean";
  SeededRandom rnd(11);
  for (auto _ : state) {
    std::array<DudodPiece*, 3 * kCount> outer{};
    int outerN = 0;
    for (int c = 0; c < 3 && outerN < kCount; ++c) {
      std::array<DudodPiece*, 5 * 64> inner{};
      int innerN = 0;
      for (int layer = 0; layer < 5 && innerN < kCount; ++layer) {
        const int start = innerN;
        for (int u = 0; u < 8; ++u)
          for (int v = 0; v < 8; ++v) {
            DudodPiece* x = main.GetPiece(u, v);
            if (!x || x->IsOperating || x->IsEnergyPiece()) continue;
            const bool own = layer < 3   ? static_cast<int>(x->Info().ReplacementLevel) == 3 - layer
                             : layer == 3 ? x->TypeId() == bean
                                          : x->IsFood();
            const bool extra = c == 0 ? x->TypeId() == "Rock1" : c == 1 ? x->TypeId() == "Fig" : true;
            if (own && extra) inner[static_cast<std::size_t>(innerN++)] = x;
          }
        const int n = innerN - start;
        for (int i = 0; i < n; ++i)
          std::swap(inner[static_cast<std::size_t>(start + i)],
                    inner[static_cast<std::size_t>(start + rnd.Range(0, n))]);
      }
      const int take = innerN < kCount ? innerN : kCount;
      for (int i = 0; i < take; ++i) outer[static_cast<std::size_t>(outerN + i)] = inner[static_cast<std::size_t>(i)];
      for (int i = 0; i < take; ++i)
        std::swap(outer[static_cast<std::size_t>(outerN + i)],
                  outer[static_cast<std::size_t>(outerN + rnd.Range(0, take))]);
      outerN += take;
    }
    benchmark::DoNotOptimize(outer.data());
  }
}
BENCHMARK(BM_ReplaceEnergyFloor);

}  // namespace

int main(int argc, char** argv) {
  static const Bench::Goal goals[] = {{"BM_ReplaceEnergyPick", "BM_ReplaceEnergyFloor", 2.0}};
  return Bench::RunWithRatios(argc, argv, goals, [] { F(); });
}
