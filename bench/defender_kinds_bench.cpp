// The defender kinds that search the board: the red robot (three layered
// cell conditions) and the boundary-cross lock (four layered piece
// conditions), each checked, aimed and cast on a full 8 x 8 board, beside
// one run of the same search with the same generator. The skill frame runs
// the search three times (check, aiming, cast) and adds the placer; the
// goal is 3.5 times one search, timed as the steps meet it. The views keep
// no log, as the battle view's do not: the test doubles' text log would be
// most of the cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>
#include <sstream>

#include "kinds_bench_views.h"
#include "kinds_bench_args.h"
#include "ratio_report.h"
#include "thread_cpu_clock.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/pieces/actions/action.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"
#include "game/skills/kinds/dskill_create_lock_on_boundary_cross.h"
#include "game/skills/kinds/dskill_create_robot_red.h"
#include "platform/engine/world.h"

namespace {

using Vavovi::Game::DudodBoard;
using Vavovi::Game::DudodPiece;
using Vavovi::Game::DudodSkill;
using Vavovi::Game::Int2;
using Vavovi::Game::PieceFinderExtensions;
using Vessa::Helpers::SeededRandom;

const char* const kKeys[] = {"Apple", "Bean", "Rock1", "Cherry", "Date", "Egg", "Fig", "Tower1"};

// The board every cast and every floor search meets: a main piece in each
// cell, attack areas over the three lowest rows, nothing in the other
// layers, and the board's generator at its seed.
constexpr std::int32_t kSeed = 7;
const char* MainKey(int u, int v) { return kKeys[(u * 3 + v) % 8]; }
bool HasArea(int v) { return v >= 5; }

struct Fixture {
  std::shared_ptr<Bench::QuietBoardView> view = std::make_shared<Bench::QuietBoardView>();
  std::unique_ptr<DudodBoard> board;
  Vavovi::Game::BoardLayer* areas = nullptr;

  // The key a layer's cell holds on the set-up board, or null.
  const char* KeyAt(const Vavovi::Game::BoardLayer& layer, int u, int v) const {
    if (&layer == &board->LayerMain()) return MainKey(u, v);
    if (&layer == areas && HasArea(v)) return "AttackArea";
    return nullptr;
  }
  void Put(Vavovi::Game::BoardLayer& layer, int u, int v, const char* key) {
    layer.SetPiece(u, v, board->CreatePiece(key), false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  }
  // Puts the whole board back as it was set up, every layer and the
  // generator, so each cast and each floor search meet the same board
  // whatever the landings changed. (The sample rules' attack area counts as
  // a defend area, which a lock's landing leaves in place; the areas are
  // compared anyway rather than assumed.)
  void Restore() {
    for (Vavovi::Game::BoardLayer* layer : {&board->LayerMain(), &board->LayerDown(), &board->LayerUp(),
                                            &board->LayerDirection(), &board->LayerArea()})
      for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
          const char* key = KeyAt(*layer, u, v);
          const DudodPiece* p = layer->GetPiece(u, v);
          if (key ? p && p->TypeId() == key : !p) continue;
          layer->PickPiece(u, v);
          if (key) Put(*layer, u, v, key);
        }
    board->InitializeRandom(kSeed);
  }
  Fixture() {
    std::ifstream in(DUDOD_SOURCE_DIR "/data/rules/BoardSample.xml");
    std::stringstream text;
    text << in.rdbuf();
    Vavovi::Infos::LoadRuleTables(text.str());
    // The sample rules name no red robot; the skill tests stand the attack
    // bomb in for it. Without a piece the placer's start fails, and the
    // bench would time that failure.
    Vavovi::Infos::GameConfigInfo::Default()->RobotPieceRed = "BombAttack";
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    areas = board->GetLayer(board->CreatePiece("AttackArea")->Info().Layer);
    for (int u = 0; u < 8; ++u)
      for (int v = 0; v < 8; ++v) {
        Put(board->LayerMain(), u, v, MainKey(u, v));
        if (HasArea(v)) Put(*areas, u, v, "AttackArea");
      }
  }
};

Fixture& F() {
  static Fixture f;
  Bench::ThreadClockCost();
  return f;
}

template <class Skill>
std::shared_ptr<Skill> MakeSkill() {
  auto s = std::make_shared<Skill>();
  s->Side = Vavovi::Model::PlayerSides::DefenderSide;
  s->SkillValue = 3;
  s->SkillPower = 1;
  s->UpdateSeed(5);
  return s;
}

// One frame's worth after a cast: the placer and the timers run out, then
// the board is put back, so the next cast starts from the same board.
template <class Skill>
void SettleCast(benchmark::State& state, DudodBoard& b, Skill& skill) {
  for (int i = 0; i < 6; ++i) {
    if (Engine::World* world = Engine::World::Current()) world->Step(0.5);
    b.UpdatePoppers();
    b.UpdatePlacers();
    skill.UpdateSkillCasting(b);
  }
  F().Restore();
  if (skill.IsSkillCasting() || b.HasPieceActions()) state.SkipWithError("the cast did not end");
}

// Check, aiming and cast; the placer is then dropped (outside the timing)
// so the next cast starts from the same board. The time is taken by hand
// around the three steps: the timer's pause and resume each read the thread
// clock through a system call, which cost a tenth of what they bracketed;
// what the two reads of the hand timing add is taken off
// (Bench::ThreadClockCost).
template <class Skill>
void CheckAimCast(benchmark::State& state) {
  DudodBoard& b = *F().board;
  auto skill = MakeSkill<Skill>();
  for (auto _ : state) {
    const double begin = Bench::ThreadCpuSeconds();
    benchmark::DoNotOptimize(skill->CheckSkill(&b));
    skill->ShowSkillAiming(&b);
    benchmark::DoNotOptimize(skill->CastSkill(&b));
    state.SetIterationTime(Bench::ThreadCpuSecondsSince(begin));
    SettleCast(state, b, *skill);
  }
}

// One search alone, back to back: it meets its own caches and predictors,
// which the steps never do; shown beside the goal.
template <class Find>
void SearchAlone(benchmark::State& state, Find find) {
  const DudodBoard& b = *F().board;
  SeededRandom rnd(5);
  for (auto _ : state) {
    rnd.SetSeed(5);
    auto got = find(b, rnd);
    benchmark::DoNotOptimize(got.data());
  }
}

// The same search timed as the steps are: by hand, after a cast has been
// settled and the board put back. The steps meet their searches after that
// work (caches and predictors then hold the world's objects, not the
// board's); the search above meets them after itself. The goal's floor.
template <class Skill, class Find>
void SearchAfterCast(benchmark::State& state, Find find) {
  DudodBoard& b = *F().board;
  auto skill = MakeSkill<Skill>();
  SeededRandom rnd(5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(skill->CastSkill(&b));
    SettleCast(state, b, *skill);
    const double begin = Bench::ThreadCpuSeconds();
    rnd.SetSeed(5);
    auto got = find(b, rnd);
    benchmark::DoNotOptimize(got.data());
    state.SetIterationTime(Bench::ThreadCpuSecondsSince(begin));
  }
}

std::vector<Int2> RobotRedFind(const DudodBoard& board, SeededRandom& rnd) {
  const DudodBoard* b = &board;
  auto placeable = [b](Int2 c) { return b->GetCanPlaceAttackerPiece(c.x, c.y, false, false); };
  return PieceFinderExtensions::FindPositions(
      board, 3, rnd, Vavovi::Model::AreaModes::All,
      [b, placeable](Int2 c) { return b->GetIsBesideBoss(c.x, c.y) && placeable(c); },
      [b, placeable](Int2 c) { return !b->GetIsBesideBoss(c.x, c.y) && b->GetIsBesideTarget(c.x, c.y) && placeable(c); },
      [b, placeable](Int2 c) {
        return !b->GetIsBesideBoss(c.x, c.y) && !b->GetIsBesideTarget(c.x, c.y) && placeable(c);
      });
}

std::vector<Vavovi::Game::PiecePtr> LockCrossFind(const DudodBoard& board, SeededRandom& rnd) {
  const DudodBoard* b = &board;
  auto unlocked = [b](const DudodPiece& p) { return !b->LayerUp().GetIsLocked(p.U(), p.V()); };
  auto beside = [b](const DudodPiece& p) { return b->GetIsBesideAttackArea(p.U(), p.V()); };
  auto inside = [b](const DudodPiece& p) { return b->GetIsInAttackArea(p.U(), p.V()); };
  return PieceFinderExtensions::FindMainPieces(
      board, 3, rnd, Vavovi::Model::AreaModes::All,
      [=](const DudodPiece& p) { return p.IsFood() && beside(p) && unlocked(p); },
      [=](const DudodPiece& p) { return p.IsObstacle() && beside(p) && unlocked(p); },
      [=](const DudodPiece& p) { return p.IsFood() && inside(p) && unlocked(p); },
      [=](const DudodPiece& p) { return p.IsObstacle() && inside(p) && unlocked(p); });
}

using Vavovi::Game::DSkill_CreateLockOnBoundaryCross;
using Vavovi::Game::DSkill_CreateRobotRed;

void BM_RobotRedSkill(benchmark::State& state) { CheckAimCast<DSkill_CreateRobotRed>(state); }
BENCHMARK(BM_RobotRedSkill)->UseManualTime();
void BM_RobotRedSearch(benchmark::State& state) { SearchAlone(state, RobotRedFind); }
BENCHMARK(BM_RobotRedSearch);
void BM_RobotRedSearchAfterCast(benchmark::State& state) {
  SearchAfterCast<DSkill_CreateRobotRed>(state, RobotRedFind);
}
BENCHMARK(BM_RobotRedSearchAfterCast)->UseManualTime();

void BM_LockCrossSkill(benchmark::State& state) { CheckAimCast<DSkill_CreateLockOnBoundaryCross>(state); }
BENCHMARK(BM_LockCrossSkill)->UseManualTime();
void BM_LockCrossSearch(benchmark::State& state) { SearchAlone(state, LockCrossFind); }
BENCHMARK(BM_LockCrossSearch);
void BM_LockCrossSearchAfterCast(benchmark::State& state) {
  SearchAfterCast<DSkill_CreateLockOnBoundaryCross>(state, LockCrossFind);
}
BENCHMARK(BM_LockCrossSearchAfterCast)->UseManualTime();

// The goals are against the searches timed as the steps meet them, after a
// settled cast (docs/skills.md, "The searching kinds' floor"); the same
// steps against the searches run back to back are shown for information.
constexpr Bench::Goal kGoals[] = {
    {"BM_RobotRedSkill", "BM_RobotRedSearchAfterCast", 3.5},
    {"BM_LockCrossSkill", "BM_LockCrossSearchAfterCast", 3.5},
    {"BM_RobotRedSkill", "BM_RobotRedSearch", Bench::kNoGoal},
    {"BM_LockCrossSkill", "BM_LockCrossSearch", Bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = Bench::WithInterleaving(argc, argv);
  return Bench::RunWithRatios(static_cast<int>(args.size()), args.data(), kGoals, [] { F(); });
}
