// The searching attacker pop kinds on a full 8 x 8 board: a check, an
// aiming and a cast of a new skill, beside one run of the kind's own search
// timed as the steps meet it. The frame runs the search once per step, so
// the three steps should cost little more than three searches. Flights never
// land here, so the board stays as it is from run to run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>
#include <sstream>

#include "game/board/dudod_board.h"
#include "game/rules/rule_tables.h"
#include "game/skills/kinds/askill_pop_bottom_row.h"
#include "game/skills/kinds/askill_pop_food.h"
#include "game/skills/kinds/askill_pop_food_line3.h"
#include "game/skills/kinds/askill_pop_food_on_defend_area.h"
#include "game/skills/kinds/askill_pop_thick.h"
#include "kinds_bench_args.h"
#include "ratio_report.h"
#include "thread_cpu_clock.h"
#include "testing/board/board_doubles.h"

namespace {

using namespace Vavovi::Game;
using Vavovi::Game::Testing::FakeBoardView;

// Pieces from the board doubles; flights are dropped unlanded.
class StillView final : public IBoardView {
public:
  std::shared_ptr<DudodPiece> CreatePiece() override { return inner_->CreatePiece(); }
  void CreateReduceHpPop(std::int32_t, std::int32_t, std::int32_t) override {}
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  BoardGeometry Geometry() const override { return inner_->Geometry(); }
  void CurveMoveToUV(const std::shared_ptr<IFlyingEffect>&, std::int32_t, std::int32_t, float,
                     FlightLanding, CellFlightPath = {}) override {}

private:
  std::shared_ptr<FakeBoardView> inner_ = std::make_shared<FakeBoardView>();
};

const char* const kKeys[] = {"Apple", "Bean", "Rock1", "Cherry", "Date", "Egg", "Fig", "Grass"};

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
        auto p = board->CreatePiece(kKeys[(u * 3 + v) % 7]);
        board->LayerMain().SetPiece(u, v, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      }
  }
};

Fixture& F() {
  static Fixture f;
  Bench::ThreadClockCost();
  return f;
}

template <class Skill>
std::shared_ptr<Skill> Ready(std::shared_ptr<Skill> skill) {
  skill->Initialize(nullptr, Vavovi::Model::PlayerSides::MySide, Vavovi::Model::SkillOpenAreaMode{}, 5, 1);
  skill->UpdateSeed(21);
  return skill;
}

// Each iteration casts a new skill, since a cast whose flights never land
// never ends; the skill is made and dropped outside the time, which is taken
// by hand around the three steps alone. A game makes its skills once, not
// once per cast, and the making was a fifth of what the steps cost beyond
// their three searches. What the two clock reads add is taken off
// (Bench::ThreadClockCost), as the library's own clock is for the search.
template <class Skill, class... A>
void Steps(benchmark::State& state, A... args) {
  DudodBoard& b = *F().board;
  for (auto _ : state) {
    auto skill = Ready(std::make_shared<Skill>(args...));
    const double begin = Bench::ThreadCpuSeconds();
    benchmark::DoNotOptimize(skill->CheckSkill(&b));
    skill->ShowSkillAiming(&b);
    benchmark::DoNotOptimize(skill->CastSkill(&b));
    state.SetIterationTime(Bench::ThreadCpuSecondsSince(begin));
  }
}

// The goals' floor: one search as the steps meet it, by hand on a skill
// made as theirs is. The search run back to back keeps its caches and
// predictors warm from one run to the next, which the steps never find, and
// its library clock has none of the hand clock's residue; against it the
// same steps read up to a quarter higher.
template <class Skill, class... A>
void SearchAsTheStepsMeetIt(benchmark::State& state, A... args) {
  DudodBoard& b = *F().board;
  for (auto _ : state) {
    auto skill = Ready(std::make_shared<Skill>(args...));
    const double begin = Bench::ThreadCpuSeconds();
    skill->Random.SetSeed(skill->Seed());
    auto found = skill->FindPositions(b);
    benchmark::DoNotOptimize(found.data());
    state.SetIterationTime(Bench::ThreadCpuSecondsSince(begin));
  }
}

template <class Skill, class... A>
void Search(benchmark::State& state, A... args) {
  DudodBoard& b = *F().board;
  auto skill = Ready(std::make_shared<Skill>(args...));
  for (auto _ : state) {
    skill->Random.SetSeed(skill->Seed());
    auto found = skill->FindPositions(b);
    benchmark::DoNotOptimize(found.data());
  }
}

void BM_PopFoodSteps(benchmark::State& s) { Steps<ASkill_PopFood>(s); }
void BM_PopFoodSearch(benchmark::State& s) { Search<ASkill_PopFood>(s); }
void BM_DefendAreaSteps(benchmark::State& s) { Steps<ASkill_PopFoodOnDefendArea>(s); }
void BM_DefendAreaSearch(benchmark::State& s) { Search<ASkill_PopFoodOnDefendArea>(s); }
void BM_ThickSteps(benchmark::State& s) { Steps<ASkill_PopThick>(s, false); }
void BM_ThickSearch(benchmark::State& s) { Search<ASkill_PopThick>(s, false); }
void BM_BottomRowSteps(benchmark::State& s) { Steps<ASkill_PopBottomRow>(s); }
void BM_BottomRowSearch(benchmark::State& s) { Search<ASkill_PopBottomRow>(s); }
void BM_Line3Steps(benchmark::State& s) { Steps<ASkill_PopFoodLine3>(s, LineDirectionTypes::Random); }
void BM_Line3Search(benchmark::State& s) { Search<ASkill_PopFoodLine3>(s, LineDirectionTypes::Random); }
void BM_PopFoodSearchMet(benchmark::State& s) { SearchAsTheStepsMeetIt<ASkill_PopFood>(s); }
void BM_DefendAreaSearchMet(benchmark::State& s) { SearchAsTheStepsMeetIt<ASkill_PopFoodOnDefendArea>(s); }
void BM_ThickSearchMet(benchmark::State& s) { SearchAsTheStepsMeetIt<ASkill_PopThick>(s, false); }
void BM_BottomRowSearchMet(benchmark::State& s) { SearchAsTheStepsMeetIt<ASkill_PopBottomRow>(s); }
void BM_Line3SearchMet(benchmark::State& s) {
  SearchAsTheStepsMeetIt<ASkill_PopFoodLine3>(s, LineDirectionTypes::Random);
}
BENCHMARK(BM_PopFoodSteps)->UseManualTime();
BENCHMARK(BM_PopFoodSearch);
BENCHMARK(BM_PopFoodSearchMet)->UseManualTime();
BENCHMARK(BM_DefendAreaSteps)->UseManualTime();
BENCHMARK(BM_DefendAreaSearch);
BENCHMARK(BM_DefendAreaSearchMet)->UseManualTime();
BENCHMARK(BM_ThickSteps)->UseManualTime();
BENCHMARK(BM_ThickSearch);
BENCHMARK(BM_ThickSearchMet)->UseManualTime();
BENCHMARK(BM_BottomRowSteps)->UseManualTime();
BENCHMARK(BM_BottomRowSearch);
BENCHMARK(BM_BottomRowSearchMet)->UseManualTime();
BENCHMARK(BM_Line3Steps)->UseManualTime();
BENCHMARK(BM_Line3Search);
BENCHMARK(BM_Line3SearchMet)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  // Against the searches as the steps meet them; against the searches run
  // back to back for information.
  static const Bench::Goal goals[] = {{"BM_PopFoodSteps", "BM_PopFoodSearchMet", 3.5},
                                      {"BM_DefendAreaSteps", "BM_DefendAreaSearchMet", 3.5},
                                      {"BM_ThickSteps", "BM_ThickSearchMet", 3.5},
                                      {"BM_BottomRowSteps", "BM_BottomRowSearchMet", 3.5},
                                      {"BM_Line3Steps", "BM_Line3SearchMet", 3.5},
                                      {"BM_PopFoodSteps", "BM_PopFoodSearch", Bench::kNoGoal},
                                      {"BM_DefendAreaSteps", "BM_DefendAreaSearch", Bench::kNoGoal},
                                      {"BM_ThickSteps", "BM_ThickSearch", Bench::kNoGoal},
                                      {"BM_BottomRowSteps", "BM_BottomRowSearch", Bench::kNoGoal},
                                      {"BM_Line3Steps", "BM_Line3Search", Bench::kNoGoal}};
  std::vector<char*> args = Bench::WithInterleaving(argc, argv);
  return Bench::RunWithRatios(static_cast<int>(args.size()), args.data(), goals, [] { F(); });
}
