// The searching dish and blast kinds on a full sample board: a skill's
// check, aiming and cast (the cast of the blast, whose projectiles are
// launched and never land here, so the board stays as it is; the dish
// kinds' casts lift pieces, so only their check and aiming run) beside one
// run of the search they are built on, with the same draws. The frame runs
// the search once per check, aiming and cast: the goal is 3.5 searches for
// three runs and 2.5 for two.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <vector>
#include <sstream>

#include "kinds_bench_args.h"
#include "ratio_report.h"
#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/rules/rule_tables.h"
#include "game/skills/kinds/askill_blast.h"
#include "game/skills/kinds/askill_dish_beside_target.h"
#include "game/skills/kinds/askill_make_dish.h"
#include "testing/board/board_doubles.h"

namespace {

using Vavovi::Game::ASkill_Blast;
using Vavovi::Game::ASkill_DishBesideTarget;
using Vavovi::Game::ASkill_MakeDish;
using Vavovi::Game::BlastOptions;
using Vavovi::Game::DudodBoard;
using Vavovi::Infos::DishTypes;

// Projectiles that never land: a cast leaves the board as it found it.
class StillView final : public Vavovi::Game::IBoardView {
public:
  // Supplies the pieces and the geometry; the overrides below that do not forward to it do nothing
  // or answer null.
  std::shared_ptr<Vavovi::Game::Testing::FakeBoardView> Inner = std::make_shared<Vavovi::Game::Testing::FakeBoardView>();
  std::shared_ptr<Vavovi::Game::DudodPiece> CreatePiece() override { return Inner->CreatePiece(); }
  void CreateReduceHpPop(std::int32_t, std::int32_t, std::int32_t) override {}
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  Vavovi::Game::BoardGeometry Geometry() const override { return Inner->Geometry(); }
  // The landing argument is left unnamed and dropped, so whatever the caller hands over to happen
  // on arrival is never run from here. The same holds for CurveMoveToPiece.
  void CurveMoveToUV(const std::shared_ptr<Vavovi::Game::IFlyingEffect>&, std::int32_t, std::int32_t, float,
                     Vavovi::Game::FlightLanding, Vavovi::Game::CellFlightPath = {}) override {}
  void CurveMoveToPiece(const std::shared_ptr<Vavovi::Game::IFlyingEffect>&,
                        const std::shared_ptr<Vavovi::Game::DudodPiece>&, float, Vavovi::Game::FlightLanding,
                        float = Vavovi::Game::CellFlightPath{}.CurvePower) override {}
};

const char* const kKeys[] = {"Apple", "Bean", "Rock1", "Cherry", "Date", "Egg", "Fig", "Tower1"};

// The board that the benchmarks share. It is filled by fixed formulas and a fixed seed, so each
// run of the program searches the same layout.
struct Fixture {
  std::shared_ptr<StillView> view = std::make_shared<StillView>();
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
        // A step in v moves the key index by 1 and a step in u by 3, so neighbours along either
        // axis never share a key, and each row and column holds all eight. Cell (3, 2) gives 11 %
        // 8 = 3, Cherry.
        auto p = board->CreatePiece(kKeys[(u * 3 + v) % 8]);
        board->LayerMain().SetPiece(u, v, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
        // u + v runs from 0 to 14, so the test holds for the sums 4 and 13: seven cells, of which
        // those holding food become dishes. Cell (2, 2) has an even u and asks for Vertical, cell
        // (7, 6) an odd one and asks for Cross.
        if ((u + v) % 9 == 4 && p->IsFood()) p->MakeCompondDish(*board, (u % 2) ? DishTypes::Cross : DishTypes::Vertical, false);
      }
  }
};

// Built on the first call and kept until exit. A benchmark that changed the board would change
// what the ones after it measure.
Fixture& F() {
  static Fixture f;
  return f;
}

// The seed 5 is repeated by hand in the search benchmarks; change them together, or the two sides
// of a ratio no longer make the same draws.
template <class S>
void Prepare(S& skill, std::int32_t value) {
  skill.SkillValue = value;
  skill.SkillPower = 1;
  skill.UpdateSeed(5);
}

void BM_BlastCheckAimCast(benchmark::State& state) {
  DudodBoard& b = *F().board;
  for (auto _ : state) {
    // Made anew in each round here and in BM_BlastSearch, so both sides of the ratio pay for the
    // construction.
    auto skill = std::make_shared<ASkill_Blast>(BlastOptions::Skill, false);
    Prepare(*skill, 6);
    benchmark::DoNotOptimize(skill->CheckSkill(&b));
    skill->ShowSkillAiming(&b);
    benchmark::DoNotOptimize(skill->CastSkill(&b));
  }
}
BENCHMARK(BM_BlastCheckAimCast);

void BM_BlastSearch(benchmark::State& state) {
  DudodBoard& b = *F().board;
  for (auto _ : state) {
    auto skill = std::make_shared<ASkill_Blast>(BlastOptions::Skill, false);
    Prepare(*skill, 6);
    skill->Random.SetSeed(5);
    auto dishes = skill->FindDishPieces(b);
    // Asks only for the cells still needed after the dishes found: with 2 dishes, 6 - 2 = 4. The 6
    // is the value given to Prepare and must follow it.
    auto cells = skill->FindNewDishPositions(b, 6 - static_cast<std::int32_t>(dishes.size()));
    benchmark::DoNotOptimize(skill->GetRandomDishType(static_cast<std::int32_t>(cells.size())));
  }
}
BENCHMARK(BM_BlastSearch);

void BM_MakeDishCheckAim(benchmark::State& state) {
  DudodBoard& b = *F().board;
  auto skill = std::make_shared<ASkill_MakeDish>(DishTypes::Line, Vavovi::Game::NullableKey());
  Prepare(*skill, 4);
  for (auto _ : state) {
    benchmark::DoNotOptimize(skill->CheckSkill(&b));
    skill->ShowSkillAiming(&b);
  }
}
BENCHMARK(BM_MakeDishCheckAim);

void BM_MakeDishSearch(benchmark::State& state) {
  DudodBoard& b = *F().board;
  auto skill = std::make_shared<ASkill_MakeDish>(DishTypes::Line, Vavovi::Game::NullableKey());
  Prepare(*skill, 4);
  for (auto _ : state) {
    // The skill outlives the round, so without a fresh seed each search would go on from the draws
    // of the last one and do different work.
    skill->Random.SetSeed(5);
    benchmark::DoNotOptimize(skill->FindPositions(b));
  }
}
BENCHMARK(BM_MakeDishSearch);

void BM_DishBesideTargetCheckAim(benchmark::State& state) {
  DudodBoard& b = *F().board;
  auto skill = std::make_shared<ASkill_DishBesideTarget>();
  Prepare(*skill, 3);
  for (auto _ : state) {
    benchmark::DoNotOptimize(skill->CheckSkill(&b));
    skill->ShowSkillAiming(&b);
  }
}
BENCHMARK(BM_DishBesideTargetCheckAim);

void BM_DishBesideTargetSearch(benchmark::State& state) {
  DudodBoard& b = *F().board;
  auto skill = std::make_shared<ASkill_DishBesideTarget>();
  Prepare(*skill, 3);
  for (auto _ : state) {
    skill->Random.SetSeed(5);
    // The positions come first because their number is how many dishes the next call is asked for.
    auto positions = skill->FindTargetPositions(b);
    benchmark::DoNotOptimize(skill->FindDishes(b, static_cast<std::int32_t>(positions.size())));
  }
}
BENCHMARK(BM_DishBesideTargetSearch);

}  // namespace

int main(int argc, char** argv) {
  static const Bench::Goal goals[] = {{"BM_BlastCheckAimCast", "BM_BlastSearch", 3.5},
                                      {"BM_MakeDishCheckAim", "BM_MakeDishSearch", 2.5},
                                      {"BM_DishBesideTargetCheckAim", "BM_DishBesideTargetSearch", 2.5}};
  // Holds the pointer array that data() passes on, so it has to stay alive until RunWithRatios
  // returns.
  std::vector<char*> args = Bench::WithInterleaving(argc, argv);
  return Bench::RunWithRatios(static_cast<int>(args.size()), args.data(), goals, [] { F(); });
}
