// The attacker kinds that pop chosen cells: what each chooses, what the
// aiming marks, what the cast pops once every flight has landed, the draws
// of the skill's generator, and the end of the cast.
#include <algorithm>
#include <functional>
#include <limits>
#include <type_traits>

#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/askill_pop3x3.h"
#include "game/skills/kinds/askill_pop_bottom_row.h"
#include "game/skills/kinds/askill_pop_food.h"
#include "game/skills/kinds/askill_pop_food_beside_target.h"
#include "game/skills/kinds/askill_pop_food_expand_area.h"
#include "game/skills/kinds/askill_pop_food_expand_area3x3.h"
#include "game/skills/kinds/askill_pop_food_expand_area_cross.h"
#include "game/skills/kinds/askill_pop_food_line3.h"
#include "game/skills/kinds/askill_pop_food_line3_vert_bottom.h"
#include "game/skills/kinds/askill_pop_food_on_defend_area.h"
#include "game/skills/kinds/askill_pop_food_on_defend_area_up.h"
#include "game/skills/kinds/askill_pop_garbage_and_down_target.h"
#include "game/skills/kinds/askill_pop_obstacle.h"
#include "game/skills/kinds/askill_pop_side_target.h"
#include "game/skills/kinds/askill_pop_target.h"
#include "game/skills/kinds/askill_pop_target_buttom_up.h"
#include "game/skills/kinds/askill_pop_target_on_defend_area.h"
#include "game/skills/kinds/askill_pop_thick.h"
#include "game/skills/kinds/pop_kinds_test_support.h"
#include "game/skills/skill_manager.h"
#include "model/config/effect_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::SkillStatusCode;
using Maker = std::function<std::shared_ptr<BaseASkill_PopPosition>()>;
using Search = std::function<void(const DudodBoard&, Vessa::Helpers::SeededRandom&, std::int32_t value)>;
using F = PieceFinderExtensions;

template <class T, class... A>
Maker Kind(A... args) {
  return [=] { return std::make_shared<T>(args...); };
}
// A pop kind of any family.
using AnyKind = std::function<std::shared_ptr<DudodSkill>()>;
template <class T, class... A>
AnyKind AnyPopKind(A... args) {
  return [=] { return std::make_shared<T>(args...); };
}

// The cells a pick must give: each group is a set taken in turn (a layer
// of a layered pick), the last one possibly cut short; an empty group takes
// any cells for the rest.
using Groups = std::vector<Cells>;

::testing::AssertionResult MatchesGroups(const Cells& got, const Groups& groups, std::size_t count) {
  if (got.size() != count) return ::testing::AssertionFailure() << "got " << got.size() << " cells, want " << count;
  std::size_t at = 0;
  for (const Cells& group : groups) {
    if (group.empty()) return ::testing::AssertionSuccess();
    Cells left = group;
    for (std::size_t k = 0; k < group.size() && at < got.size(); ++k, ++at) {
      auto it = std::find(left.begin(), left.end(), got[at]);
      if (it == left.end())
        return ::testing::AssertionFailure()
               << "cell " << at << " (" << got[at].x << "," << got[at].y << ") is not of its group";
      left.erase(it);
    }
  }
  if (at != got.size()) return ::testing::AssertionFailure() << "more cells than the groups hold";
  return ::testing::AssertionSuccess();
}

struct PositionCase {
  const char* Name;
  Maker Make;
  std::vector<const char*> Layers;
  std::int32_t Value;
  std::int32_t Power;
  SkillStatusCode Status;
  Groups Expected;
  std::size_t Count;
  // Draws of the skill's generator per check, aiming or cast; -1: those of
  // Search, the finder the kind runs, measured on its own.
  std::int32_t Draws;
  // Cells whose Main piece is gone once every flight has landed.
  Cells Emptied;
  Search Finder;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.Name; }

constexpr std::int32_t kSkillSeed = 77;

class PopPositionCases : public PopKindsTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PopPositionCases, ChecksMarksAndPopsWhatItChose) {
  const PositionCase& c = GetParam();
  for (const char* layer : c.Layers) Layout(layer);
  auto skill = c.Make();
  Prepare(skill, c.Value, c.Power, kSkillSeed);
  const std::int32_t wantDraws =
      c.Draws >= 0 ? c.Draws : DrawsOf(kSkillSeed, [&](auto& r) { c.Finder(*board, r, c.Value); });

  EXPECT_EQ(skill->CheckSkill(board.get()), c.Status);
  EXPECT_EQ(SkillDraws(*skill), wantDraws);

  skill->ShowSkillAiming(board.get());
  const Cells aimed = aiming->Marked;
  EXPECT_EQ(SkillDraws(*skill), wantDraws);
  const bool found = c.Status == SkillStatusCode::Success;
  if (found)
    EXPECT_TRUE(MatchesGroups(aimed, c.Expected, c.Count));
  else
    EXPECT_TRUE(aimed.empty());

  aiming->Marked.clear();
  aiming->Calls.clear();
  const std::int32_t boardDraws = Draws();
  EXPECT_EQ(skill->CastSkill(board.get()), c.Status);
  EXPECT_EQ(SkillDraws(*skill), wantDraws);
  // On an unchanged board the cast marks and hits exactly what the aiming showed.
  EXPECT_EQ(aiming->Marked, aimed);
  Land();
  EXPECT_EQ(flights->Targets(), aimed);
  EXPECT_EQ(Draws(), boardDraws) << "the board's generator is not drawn";
  EXPECT_EQ(log->Count("PlaySound_Compo"), aimed.size());
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_EQ(skill->Count(), 0);
  if (found) {
    ASSERT_FALSE(aiming->Calls.empty());
    EXPECT_EQ(aiming->Calls.back(), "Clear");
    for (const auto& e : flights->Effects) {
      EXPECT_EQ(e->Messages, std::vector<std::string>{"Impact"});
      EXPECT_EQ(e->DestroyedAfter, 2.0f);
    }
  }
  for (Int2 cell : c.Emptied) EXPECT_EQ(MainAt({cell}), std::vector<std::string>{"."}) << cell.x << "," << cell.y;
}

// Foods A..F, R obstacle, G landscape (Down), L poppable lock (Up), S boss,
// T target (a battle tower), W attack area, K boss that is a battle tower,
// L2 a lock of two.
constexpr const char* kAreaBottomLeft = ".\n.\n.\n.\n.\n.\n.\nW";
constexpr const char* kAreaBesideTheCorner = ". .\n. .\n. .\n. .\n. .\n. .\n. .\n. W";
constexpr const char* kBesideArea = ". . .\n. . .\n. . .\n. . .\n. . .\n. . .\n. B .\n. A C";

const PositionCase kCases[] = {
    // Layered: boss, obstacle, lock, food; each layer of one cell, so the
    // order is fixed and each layer costs one draw.
    {"FoodBossObstacleLockFirst",
     Kind<ASkill_PopFood>(),
     {"A B C\nR A A\n. . .\nS . .", ". . .\n. . L"},
     3,
     1,
     SkillStatusCode::Success,
     {{{0, 3}}, {{0, 1}}, {{2, 1}}},
     3,
     3,
     {},
     {}},
    // Past the lock the foods: five of them (the locked one too), cut to two.
    {"FoodLayerCut",
     Kind<ASkill_PopFood>(),
     {"A B C\nR A A\n. . .\nS . .", ". . .\n. . L"},
     5,
     1,
     SkillStatusCode::Success,
     {{{0, 3}}, {{0, 1}}, {{2, 1}}, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}}},
     5,
     8,
     {},
     {}},
    {"FoodNone", Kind<ASkill_PopFood>(), {". .\n. ."}, 3, 1, SkillStatusCode::NoFood, {}, 0, 0, {}, {}},
    {"FoodValueZero", Kind<ASkill_PopFood>(), {"A A"}, 0, 1, SkillStatusCode::ValueNotValid, {}, 0, 0, {}, {}},
    {"FoodPowerZero", Kind<ASkill_PopFood>(), {"A A"}, 2, 0, SkillStatusCode::ValueNotValid, {}, 0, 0, {}, {}},
    {"FoodNegativeValue", Kind<ASkill_PopFood>(), {"A A"}, -5, 1, SkillStatusCode::ValueNotValid, {}, 0, 0, {}, {}},
    {"FoodTwoPops", Kind<ASkill_PopFood>(), {"A"}, 1, 2, SkillStatusCode::Success, {{{0, 0}}}, 1, 1, {{0, 0}}, {}},
    // The tower boss, then the foods beside it, then any food.
    {"BesideTargetTowerThenBeside",
     Kind<ASkill_PopFoodBesideTarget>(),
     {". . . .\nA K B .\n. . . C"},
     3,
     1,
     SkillStatusCode::Success,
     {{{1, 1}}, {{0, 1}, {2, 1}}},
     3,
     3,
     {{0, 1}, {2, 1}},
     {}},
    {"BesideTargetAnyFoodLast",
     Kind<ASkill_PopFoodBesideTarget>(),
     {". . . .\nA K B .\n. . . C"},
     4,
     1,
     SkillStatusCode::Success,
     {{{1, 1}}, {{0, 1}, {2, 1}}, {{0, 1}, {2, 1}, {3, 2}}},
     4,
     6,
     {},
     {}},
    {"BesideTargetNone", Kind<ASkill_PopFoodBesideTarget>(), {". ."}, 2, 1, SkillStatusCode::NoFood, {}, 0, 0, {}, {}},
    // The centre beside the attack area, then up and right; down is off
    // the grid and left is the empty attack-area cell.
    {"CrossOnTheBottomEdge",
     Kind<ASkill_PopFoodExpandAreaCross>(),
     {kAreaBottomLeft, kBesideArea},
     1,
     1,
     SkillStatusCode::Success,
     {{{1, 7}}, {{1, 6}}, {{2, 7}}},
     3,
     -1,
     {{1, 7}, {1, 6}, {2, 7}},
     [](const DudodBoard& b, auto& r, std::int32_t v) { F::FindToExpandArea(b, r, v); }},
    // Around a bottom-edge centre: the six cells inside the grid, empty ones too.
    {"Block3x3OnTheBottomEdge",
     Kind<ASkill_PopFoodExpandArea3x3>(),
     {kAreaBottomLeft, kBesideArea},
     1,
     1,
     SkillStatusCode::Success,
     {{{1, 7}}, {{1, 6}}, {{2, 6}}, {{2, 7}}, {{0, 7}}, {{0, 6}}},
     6,
     -1,
     {{1, 7}, {1, 6}, {2, 7}},
     [](const DudodBoard& b, auto& r, std::int32_t v) { F::FindToExpandArea(b, r, v); }},
    // A corner centre: of the cross only the neighbour above holds a piece
    // (right is the empty attack-area cell); of the block the four cells
    // inside the grid, empty ones too.
    {"CrossInTheCorner",
     Kind<ASkill_PopFoodExpandAreaCross>(),
     {kAreaBesideTheCorner, ".\n.\n.\n.\n.\n.\nB\nA"},
     1,
     1,
     SkillStatusCode::Success,
     {{{0, 7}}, {{0, 6}}},
     2,
     -1,
     {{0, 7}, {0, 6}},
     [](const DudodBoard& b, auto& r, std::int32_t v) { F::FindToExpandArea(b, r, v); }},
    {"Block3x3InTheCorner",
     Kind<ASkill_PopFoodExpandArea3x3>(),
     {kAreaBesideTheCorner, ".\n.\n.\n.\n.\n.\nB\nA"},
     1,
     1,
     SkillStatusCode::Success,
     {{{0, 7}}, {{0, 6}}, {{1, 6}}, {{1, 7}}},
     4,
     -1,
     {{0, 7}, {0, 6}},
     [](const DudodBoard& b, auto& r, std::int32_t v) { F::FindToExpandArea(b, r, v); }},
    {"ExpandAreaNeedsAnAttackArea",
     Kind<ASkill_PopFoodExpandArea>(),
     {"A A\nA A"},
     2,
     1,
     SkillStatusCode::NoFood,
     {},
     0,
     0,
     {},
     {}},
    {"ExpandAreaBesideTheArea",
     Kind<ASkill_PopFoodExpandArea>(),
     {kAreaBottomLeft, kBesideArea},
     1,
     1,
     SkillStatusCode::Success,
     {{{1, 7}}},
     1,
     -1,
     {{1, 7}},
     [](const DudodBoard& b, auto& r, std::int32_t v) { F::FindToExpandArea(b, r, v); }},
    {"OnDefendAreaAcross",
     Kind<ASkill_PopFoodOnDefendArea>(),
     {"A B\nC D"},
     2,
     1,
     SkillStatusCode::Success,
     {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
     2,
     -1,
     {},
     [](const DudodBoard& b, auto& r, std::int32_t v) { F::FindAreaAcross(b, r, v); }},
    {"OnDefendAreaUpFar",
     Kind<ASkill_PopFoodOnDefendAreaUp>(),
     {"A B\nC D"},
     2,
     1,
     SkillStatusCode::Success,
     {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
     2,
     -1,
     {},
     [](const DudodBoard& b, auto& r, std::int32_t v) { F::FindAreaFar(b, r, v); }},
    {"TargetTwo",
     Kind<ASkill_PopTarget>(),
     {". . . .\n. T . .\n. . . .\n. . . T"},
     5,
     1,
     SkillStatusCode::Success,
     {{{3, 3}}, {{1, 1}}},
     2,
     -1,
     {},
     [](const DudodBoard& b, auto& r, std::int32_t) { F::FindTargetPositions(b, r); }},
    {"TargetNone", Kind<ASkill_PopTarget>(), {"A A"}, 2, 1, SkillStatusCode::NoTarget, {}, 0, 0, {}, {}},
    {"TargetOnDefendAreaTwo",
     Kind<ASkill_PopTargetOnDefendArea>(),
     {". . . .\n. T . .\n. . . .\n. . . T"},
     5,
     1,
     SkillStatusCode::Success,
     {{{1, 1}, {3, 3}}},
     2,
     -1,
     {},
     [](const DudodBoard& b, auto& r, std::int32_t) { F::FindTargetPositionsFar(b, r); }},
    // A target in row 1 adds the cell above it; one in row 0 only itself.
    {"TargetBottomUpRowsOneAndZero",
     Kind<ASkill_PopTargetButtomUp>(),
     {". . . T\nT . . ."},
     1,
     1,
     SkillStatusCode::Success,
     {{{0, 1}}, {{0, 0}}, {{3, 0}}},
     3,
     -1,
     {},
     [](const DudodBoard& b, auto& r, std::int32_t) { F::FindTargetPositions(b, r); }},
    // Stacked targets: the upper one's cells are already listed and keep their first place.
    {"TargetBottomUpOverlapKeepsFirstPlaces",
     Kind<ASkill_PopTargetButtomUp>(),
     {".\n.\nT\nT"},
     2,
     1,
     SkillStatusCode::Success,
     {{{0, 3}}, {{0, 2}}, {{0, 1}}, {{0, 0}}},
     4,
     -1,
     {},
     [](const DudodBoard& b, auto& r, std::int32_t) { F::FindTargetPositions(b, r); }},
    {"TargetBottomUpNone",
     Kind<ASkill_PopTargetButtomUp>(),
     {"A A"},
     1,
     1,
     SkillStatusCode::NoTargetOnAttackArea,
     {},
     0,
     0,
     {},
     {}},
    // The stack of three (a food under a lock of two) first, then the
    // single foods, then the empty cells; the 64 cells are shuffled first.
    {"ThickThickestFirst",
     Kind<ASkill_PopThick>(false),
     {"A B C", "L2 . ."},
     2,
     1,
     SkillStatusCode::Success,
     {{{0, 0}}, {{1, 0}, {2, 0}}},
     2,
     64,
     {},
     {}},
    // Fewer occupied cells than the value: the last flight lands on an empty cell.
    {"ThickEmptyCellsLast",
     Kind<ASkill_PopThick>(false),
     {"A B"},
     3,
     1,
     SkillStatusCode::Success,
     {{{0, 0}, {1, 0}}, {}},
     3,
     64,
     {{0, 0}, {1, 0}},
     {}},
    {"ObstacleThenLandscapeThenLock",
     Kind<ASkill_PopObstacle>(),
     {"R A\nB C", ". G", ". .\nL ."},
     3,
     1,
     SkillStatusCode::Success,
     {{{0, 0}}, {{1, 0}}, {{0, 1}}},
     3,
     3,
     {},
     {}},
    {"ObstaclePlainFoods",
     Kind<ASkill_PopObstacle>(),
     {"A B"},
     1,
     1,
     SkillStatusCode::Success,
     {{{0, 0}, {1, 0}}},
     1,
     2,
     {},
     {}},
    {"ObstacleNone", Kind<ASkill_PopObstacle>(), {". ."}, 1, 1, SkillStatusCode::NoObstacle, {}, 0, 0, {}, {}},
    {"GarbageAndDownTargetWithoutAttackArea",
     Kind<ASkill_PopGarbageAndDownTarget>(),
     {"R A\nT B"},
     2,
     1,
     SkillStatusCode::CanNotUse,
     {},
     0,
     0,
     {},
     {}},
    // Garbage inside the attack area; no Down-layer target, so two layers draw nothing.
    {"GarbageAndDownTargetGarbageInTheAttackArea",
     Kind<ASkill_PopGarbageAndDownTarget>(),
     {".\n.\n.\n.\n.\n.\n.\nW W", ".\n.\n.\n.\n.\n.\nGarbage1 .\nGarbage1 A"},
     2,
     1,
     SkillStatusCode::Success,
     {{{0, 7}}},
     1,
     1,
     {},
     {}},
    // A plain food is found only by the fourth condition: four shuffles,
    // three of them of nothing.
    {"BottomRowPlainFoodByTheLastCondition",
     Kind<ASkill_PopBottomRow>(),
     {".\n.\n.\n.\n.\n.\n.\nA"},
     1,
     1,
     SkillStatusCode::Success,
     {{{0, 7}}},
     1,
     1,
     {{0, 7}},
     {}},
    // A boss that is a battle tower meets the first and the second condition: two flights.
    {"BottomRowACellMeetingTwoConditionsIsChosenTwice",
     Kind<ASkill_PopBottomRow>(),
     {".\n.\n.\n.\n.\n.\n.\nK"},
     2,
     1,
     SkillStatusCode::Success,
     {{{0, 7}}, {{0, 7}}},
     2,
     2,
     {},
     {}},
    {"BottomRowEmptyBoard", Kind<ASkill_PopBottomRow>(), {". ."}, 1, 1, SkillStatusCode::NoButtomRow, {}, 0, 0, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PopPositionCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class PopPositionKindsTest : public PopKindsTest {};

TEST_F(PopPositionKindsTest, RegisteredValuesBuildTheirClasses) {
  struct Row {
    std::int32_t Value;
    std::function<bool(DudodSkill*)> Is;
  };
  auto is = [](auto* typed) {
    using T = std::remove_pointer_t<decltype(typed)>;
    return [](DudodSkill* s) { return dynamic_cast<T*>(s) != nullptr; };
  };
  const Row rows[] = {
      {32, is((ASkill_PopBottomRow*)nullptr)},
      {33, is((ASkill_PopFood*)nullptr)},
      {34, is((ASkill_PopFoodBesideTarget*)nullptr)},
      {40, is((ASkill_PopFoodOnDefendArea*)nullptr)},
      {41, is((ASkill_PopFoodOnDefendAreaUp*)nullptr)},
      {42, is((ASkill_PopFoodExpandArea*)nullptr)},
      {43, is((ASkill_PopFoodExpandAreaCross*)nullptr)},
      {44, is((ASkill_PopFoodExpandArea3x3*)nullptr)},
      {48, is((ASkill_PopTarget*)nullptr)},
      {49, is((ASkill_PopTargetButtomUp*)nullptr)},
      {50, is((ASkill_PopTargetOnDefendArea*)nullptr)},
      {51,
       [](DudodSkill* s) {
         auto* t = dynamic_cast<ASkill_PopThick*>(s);
         return t && !t->Blast();
       }},
      {52,
       [](DudodSkill* s) {
         auto* t = dynamic_cast<ASkill_PopThick*>(s);
         return t && t->Blast();
       }},
      {54, is((ASkill_PopObstacle*)nullptr)},
      {55, is((ASkill_PopGarbageAndDownTarget*)nullptr)},
  };
  for (const Row& r : rows) {
    auto skill = SkillManager::CreateSkill(static_cast<Model::AttackSkillTypes>(r.Value));
    ASSERT_NE(skill, nullptr) << r.Value;
    EXPECT_TRUE(r.Is(skill.get())) << r.Value;
  }
}

TEST_F(PopPositionKindsTest, BottomRowTakesObstacleColumnsAndWhatIsStackedAboveFirst) {
  // Three columns end in obstacles, the first with two more stacked above;
  // the food column fails the first condition, so one shuffle of three.
  Layout(". . . .\n. . . .\n. . . .\n. . . .\n. . . .\nR . . .\nR . . .\nR R R A");
  bool sawStack = false;
  for (std::int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    auto skill = std::make_shared<ASkill_PopBottomRow>();
    Prepare(skill, 2, 1, seed);
    aiming->Marked.clear();
    skill->ShowSkillAiming(board.get());
    EXPECT_EQ(SkillDraws(*skill), 3);
    const Cells& got = aiming->Marked;
    Cells bottoms(got.end() - 2, got.end());
    for (Int2 c : bottoms) EXPECT_TRUE(c.y == 7 && c.x >= 0 && c.x <= 2) << c.x << "," << c.y;
    EXPECT_NE(bottoms[0], bottoms[1]);
    const bool first = std::find(bottoms.begin(), bottoms.end(), Int2{0, 7}) != bottoms.end();
    if (first) {
      sawStack = true;
      EXPECT_EQ(got, (Cells{{0, 6}, {0, 5}, bottoms[0], bottoms[1]}));
    } else {
      EXPECT_EQ(got.size(), 2u);
    }
  }
  EXPECT_TRUE(sawStack);
  // The stick is kept: no undo before the aiming.
  EXPECT_EQ(std::count(aiming->Calls.begin(), aiming->Calls.end(), "Undo"), 0);
}

TEST_F(PopPositionKindsTest, BottomRowSeesThroughOutsideDownPiecesOnly) {
  // Column 0: an outside mark under a food; 1: grass under a food; 2: a
  // food above two empty rows; 3: a rock under a food; 4: a lock alone.
  Layout(". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . A . .\nA A . A .\n. . . R .");
  Layout(". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\nOutMark G . . .");
  Layout(". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . L");
  const ASkill_PopBottomRow::Condition food = [](const DudodPiece& p) { return p.IsFood(); };
  struct Row {
    std::int32_t U;
    std::int32_t AnyPiece;  // a missing condition
    std::int32_t Food;
  };
  const Row rows[] = {{0, 7, 6}, {1, 7, -1}, {2, 5, 5}, {3, 7, -1}, {4, 7, -1}, {5, -1, -1}};
  for (const Row& r : rows) {
    EXPECT_EQ(ASkill_PopBottomRow::FindV(*board, r.U, nullptr), r.AnyPiece) << r.U;
    EXPECT_EQ(ASkill_PopBottomRow::FindV(*board, r.U, food), r.Food) << r.U;
  }
}

TEST_F(PopPositionKindsTest, DelayStepSpacesTheFlightsOnUnscaledTime) {
  Layout("A B C");
  struct Row {
    float Step;
    std::vector<double> Starts;
  };
  const Row rows[] = {{0.2f, {0, 0.2, 0.4}}, {0, {0, 0, 0}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Step);
    flights->Flights.clear();
    auto emitter = std::make_shared<Model::EffectEmitterInfo>();
    emitter->DelayTimeSpan = r.Step;
    emitter->LifeSpan = 0.75f;
    auto skill = std::make_shared<ASkill_PopFood>();
    Prepare(skill, 3, 1, 5);
    skill->MainEmitter = emitter;
    const double t0 = view->Log->Now;
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // With a step even the first flight waits for the engine's frame.
    EXPECT_EQ(flights->Flights.size(), r.Step > 0 ? 0u : 3u);
    Land();
    ASSERT_EQ(flights->Flights.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(flights->Flights[i].StartedAt - t0, r.Starts[i], 0.06) << i;
      EXPECT_EQ(flights->Flights[i].Duration, 0.75f);
    }
    EXPECT_FALSE(skill->IsSkillCasting());
    Layout("A B C");
  }
}

TEST_F(PopPositionKindsTest, ASamplePetFliesItsAttackEffectActorWithItsTiming) {
  Model::Testing::FakeModelData data;
  auto emitter = std::make_shared<Model::EffectEmitterInfo>();
  emitter->LifeSpan = 0.8f;
  emitter->DelayTimeSpan = 0.3f;
  auto actor = std::make_shared<Model::EffectActorInfo>();
  actor->Main = emitter;
  data.Add("actor.bolt", actor);
  auto pet = std::make_shared<Model::PetInfo>();
  pet->AttackEffectActor = Vessa::NullableString("actor.bolt");
  data.Add("pet.bolt", pet);
  auto item = std::make_shared<Model::PlayerPetItem>();
  item->Pet = Vessa::NullableString("pet.bolt");

  Layout("A B");
  auto skill = std::make_shared<ASkill_PopFood>();
  skill->Initialize(item, Model::PlayerSides::MySide, Model::SkillOpenAreaMode{}, 2, 1);
  skill->UpdateSeed(4);
  skills.push_back(skill);
  const double t0 = view->Log->Now;
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Land();
  ASSERT_EQ(flights->Flights.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(flights->Flights[i].Effect, "actor.bolt@12");
    EXPECT_EQ(flights->Flights[i].Duration, 0.8f);
    EXPECT_NEAR(flights->Flights[i].StartedAt - t0, 0.3 * static_cast<double>(i), 0.06) << i;
  }
  EXPECT_EQ(MainAt({{0, 0}, {1, 0}}), (std::vector<std::string>{".", "."}));
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

TEST_F(PopPositionKindsTest, EveryKindFinishesWhenItsTargetsGoWhileInTheAir) {
  const Maker kinds[] = {Kind<ASkill_PopFood>(),
                         Kind<ASkill_PopFoodBesideTarget>(),
                         Kind<ASkill_PopFoodOnDefendArea>(),
                         Kind<ASkill_PopFoodOnDefendAreaUp>(),
                         Kind<ASkill_PopFoodExpandArea>(),
                         Kind<ASkill_PopFoodExpandAreaCross>(),
                         Kind<ASkill_PopFoodExpandArea3x3>(),
                         Kind<ASkill_PopTarget>(),
                         Kind<ASkill_PopTargetButtomUp>(),
                         Kind<ASkill_PopTargetOnDefendArea>(),
                         Kind<ASkill_PopThick>(false),
                         Kind<ASkill_PopThick>(true),
                         Kind<ASkill_PopObstacle>(),
                         Kind<ASkill_PopGarbageAndDownTarget>(),
                         Kind<ASkill_PopBottomRow>()};
  std::int32_t index = 0;
  Layout(kAreaBottomLeft);
  auto clearMain = [this] {
    for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u)
      for (std::int32_t v = 0; v < DudodBoard::BoardSizeV; ++v)
        if (PiecePtr p = board->LayerMain().GetPieceShared(u, v)) board->DestroyPiece(p);
  };
  for (const Maker& make : kinds) {
    SCOPED_TRACE(index++);
    Layout(". . . .\n. T . .\n. . . .\n. . . .\n. . R .\n. . . .\n. B . .\nGarbage1 A C T");
    auto skill = make();
    Prepare(skill, 3, 2, 11);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    Advance(0.1f);
    ASSERT_GT(flights->InAir, 0);
    clearMain();
    Land();
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_EQ(flights->InAir, 0);
    clearMain();
  }
}

// The projectile flight of every attacker pop kind, whatever its family:
// it bends by the skill's own curve power (its attack emitter's), and it
// lands on the piece of the cell, except the 3 x 3 block's, which lands in
// the middle of its centre cell.
TEST_F(PopPositionKindsTest, EveryPopKindFliesOnItsSkillsCurveToWhereItsShapeAims) {
  struct Row {
    const char* Name;
    AnyKind Make;
    CellAim Aim;
  };
  constexpr CellAim kPiece = CellAim::PieceCentre;
  const Row rows[] = {
      {"PopFood", AnyPopKind<ASkill_PopFood>(), kPiece},
      {"PopFoodBesideTarget", AnyPopKind<ASkill_PopFoodBesideTarget>(), kPiece},
      {"PopFoodOnDefendArea", AnyPopKind<ASkill_PopFoodOnDefendArea>(), kPiece},
      {"PopFoodOnDefendAreaUp", AnyPopKind<ASkill_PopFoodOnDefendAreaUp>(), kPiece},
      {"PopFoodExpandArea", AnyPopKind<ASkill_PopFoodExpandArea>(), kPiece},
      {"PopFoodExpandAreaCross", AnyPopKind<ASkill_PopFoodExpandAreaCross>(), kPiece},
      {"PopFoodExpandArea3x3", AnyPopKind<ASkill_PopFoodExpandArea3x3>(), kPiece},
      {"PopTarget", AnyPopKind<ASkill_PopTarget>(), kPiece},
      {"PopTargetButtomUp", AnyPopKind<ASkill_PopTargetButtomUp>(), kPiece},
      {"PopTargetOnDefendArea", AnyPopKind<ASkill_PopTargetOnDefendArea>(), kPiece},
      {"PopThick", AnyPopKind<ASkill_PopThick>(false), kPiece},
      {"PopThickWithBlast", AnyPopKind<ASkill_PopThick>(true), kPiece},
      {"PopObstacle", AnyPopKind<ASkill_PopObstacle>(), kPiece},
      {"PopGarbageAndDownTarget", AnyPopKind<ASkill_PopGarbageAndDownTarget>(), kPiece},
      {"PopBottomRow", AnyPopKind<ASkill_PopBottomRow>(), kPiece},
      {"PopFoodLine3", AnyPopKind<ASkill_PopFoodLine3>(LineDirectionTypes::Random), kPiece},
      {"PopFoodLine3VertBottom", AnyPopKind<ASkill_PopFoodLine3VertBottom>(), kPiece},
      {"PopSide", AnyPopKind<ASkill_PopSideTarget>(), kPiece},
      {"Pop3x3", AnyPopKind<ASkill_Pop3x3>(false), CellAim::Middle},
      {"Pop3x3Upper", AnyPopKind<ASkill_Pop3x3>(true), CellAim::Middle},
      // The top row pops inside its cast and flies nothing.
  };
  // Not the piece actions' bend of 3, nor the 3 a skill without an emitter takes.
  constexpr float kBend = 5.5f;
  auto emitter = std::make_shared<Model::EffectEmitterInfo>();
  emitter->LifeSpan = 0.75f;
  emitter->CurvePower = kBend;
  Layout(kAreaBottomLeft);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    Layout(". . . . . . . T\n. T . .\n. . . .\n. . . .\n. . R .\n. . . .\n. B . .\nGarbage1 A C T");
    flights->Flights.clear();
    auto skill = r.Make();
    Prepare(skill, 3, 1, 11);
    skill->MainEmitter = emitter;
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    ASSERT_FALSE(flights->Flights.empty());
    for (const auto& f : flights->Flights) {
      EXPECT_EQ(f.Path.CurvePower, kBend);
      EXPECT_EQ(f.Path.Aim, r.Aim) << "0: a piece's centre, 1: the cell's middle";
    }
    Land();
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u)
      for (std::int32_t v = 0; v < DudodBoard::BoardSizeV; ++v)
        if (PiecePtr p = board->LayerMain().GetPieceShared(u, v)) board->DestroyPiece(p);
  }
}

// Only Cherry is a target of the level.
class CherryGoal final : public ILevelGoal {
public:
  bool IsTargetPiece(const DudodPiece& piece) const override { return piece.TypeId() == "Cherry"; }
  bool IsTargetPieceType(std::string_view typeId, bool) const override { return typeId == "Cherry"; }
  std::int32_t RestTargetCount() const override { return 1; }
};

TEST_F(PopPositionKindsTest, BesideTargetFollowsTheBuffAttackLevel) {
  // A battle tower that is no level target at (1, 0), the target Cherry at (4, 0).
  board->LevelGoal = std::make_shared<CherryGoal>();
  Layout("A T B . C D");
  struct Row {
    Infos::BuffAutoAttackLevels Level;
    Groups Expected;
    std::int32_t Draws;
  };
  const Row rows[] = {
      {Infos::BuffAutoAttackLevels::None, {{{0, 0}, {2, 0}}}, 2},
      {Infos::BuffAutoAttackLevels::Tower, {{{0, 0}, {2, 0}}}, 2},
      // The target food itself and Date beside it; not the foods beside the tower.
      {Infos::BuffAutoAttackLevels::AllTargets, {{{4, 0}, {5, 0}}}, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.Level));
    Infos::GameConfigInfo::Default()->BuffAttackLevel = r.Level;
    auto skill = std::make_shared<ASkill_PopFoodBesideTarget>();
    Prepare(skill, 2, 1, 13);
    aiming->Marked.clear();
    skill->ShowSkillAiming(board.get());
    EXPECT_TRUE(MatchesGroups(aiming->Marked, r.Expected, 2));
    EXPECT_EQ(SkillDraws(*skill), r.Draws);
  }
}

TEST_F(PopPositionKindsTest, ThickWithBlastTurnsThePoppedPieceIntoACrossDish) {
  Infos::GameConfigInfo::Default()->DishAutoLine = "SpecialDish";
  for (bool blast : {false, true}) {
    SCOPED_TRACE(blast);
    Layout("A");
    auto skill = std::make_shared<ASkill_PopThick>(blast);
    Prepare(skill, 1, 1, 3);
    const std::size_t before = board->BlastingDishPieces().size();
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    Land();
    EXPECT_EQ(board->BlastingDishPieces().size() - before, blast ? 1u : 0u);
    EXPECT_EQ(MainAt({{0, 0}}), std::vector<std::string>{blast ? "SpecialDish" : "."});
  }
}

TEST_F(PopPositionKindsTest, AHugeValueDoesNotWrapTheCap) {
  Layout(kAreaBottomLeft);
  Layout(kBesideArea);
  const Maker kinds[] = {Kind<ASkill_PopFoodExpandAreaCross>(), Kind<ASkill_PopFoodExpandArea3x3>(),
                         Kind<ASkill_PopTargetButtomUp>()};
  for (const Maker& make : kinds) {
    auto skill = make();
    Prepare(skill, std::numeric_limits<std::int32_t>::max(), 1, 3);
    skill->ShowSkillAiming(board.get());
  }
  // Every cell the searches found is marked; none is refused by a negative cap.
  EXPECT_FALSE(aiming->Marked.empty());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
