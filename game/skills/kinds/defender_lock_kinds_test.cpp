/*
 * Checks the defender lock kinds from the factory to the end of the cast. The first test looks
 * only at which class and arguments each type gets; the others lay out a board, cast a skill, read
 * the placer it queued, then run frames until the queues are empty. The placer is held weakly by
 * the skill, so its cells are read before the frames run. Cells are written as column, row with
 * row 0 at the top, and the order of a cell list is part of what most cases compare.
 */
#include <gtest/gtest.h>

#include "game/pieces/actions/action.h"
#include "game/skills/kinds/defender_kinds_test_support.h"
#include "game/skills/kinds/dskill_create_lock.h"
#include "game/skills/kinds/dskill_create_lock_on_attack_area.h"
#include "game/skills/kinds/dskill_create_lock_on_boundary.h"
#include "game/skills/kinds/dskill_create_lock_on_boundary_cross.h"
#include "game/skills/kinds/dskill_create_lock_on_target_buttom_up.h"
#include "game/skills/kinds/dskill_create_lock_thick.h"
#include "game/skills/kinds/dskill_lock_target.h"
#include "game/skills/kinds/dskill_lock_target_on_attack_area.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::AreaModes;
using Model::PieceFindOptions;
using Model::SkillStatusCode;
using T = Model::DefendSkillTypes;

TEST(DefenderLockKindsTest, EachValueBuildsItsClassWithTheTablesArguments) {
  // The cast answers null both for a type without a builder and for one of another class, so a
  // single null check covers both mistakes. It is an ASSERT because the lines after it dereference
  // the result.
  auto lock = [](T t) { return std::dynamic_pointer_cast<DSkill_CreateLock>(SkillManager::CreateSkill(t)); };
  for (T t : {T::Lock, T::LockSide}) {
    auto s = lock(t);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->PlaceOption(), PieceFindOptions::BesideTarget);
    EXPECT_EQ(s->AreaModeOption(), AreaModes::All);
  }
  auto upper = lock(T::LockUpper);
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(upper->PlaceOption(), PieceFindOptions::FoodUp4);
  EXPECT_EQ(upper->AreaModeOption(), AreaModes::All);
  auto attack = std::dynamic_pointer_cast<DSkill_CreateLockOnAttackArea>(SkillManager::CreateSkill(T::LockOnAttackArea));
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->PlaceOption(), PieceFindOptions::FoodUp7);
  auto thick = std::dynamic_pointer_cast<DSkill_CreateLockThick>(SkillManager::CreateSkill(T::LockThick));
  ASSERT_NE(thick, nullptr);
  EXPECT_EQ(thick->AreaModeOption(), AreaModes::All);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_CreateLockOnBoundary>(SkillManager::CreateSkill(T::LockOnBoundary)),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_CreateLockOnBoundaryCross>(
                SkillManager::CreateSkill(T::LockOnBoundaryCross)),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_CreateLockOnTargetButtomUp>(
                SkillManager::CreateSkill(T::LockTargetButtomUp)),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_LockTarget>(SkillManager::CreateSkill(T::LockTarget)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_LockTargetOnAttackArea>(
                SkillManager::CreateSkill(T::LockTargetOnAttackArea)),
            nullptr);
  // These types must answer null rather than fall back to some other lock kind.
  for (T none : {T::LockVertLine3, T::LockVertLine3Buttom, T::LockCross5})
    EXPECT_EQ(SkillManager::CreateSkill(none), nullptr) << static_cast<int>(none);
}

class DefenderLockTest : public DefenderKindsTest {
protected:
  // The placer of a lock kind's last cast.
  static std::shared_ptr<PieceActions::PieceAction> PlacerOf(DudodSkill& skill) {
    // A cross cast: LastPlacer is not a base of DudodSkill but a second base of the concrete kind,
    // so this works only while the kind inherits it publicly. The result is null once nothing else
    // owns the placer.
    auto* holder = dynamic_cast<DefenderKinds::LastPlacer*>(&skill);
    return holder ? holder->Placer() : nullptr;
  }
  // Answers an empty list both for a placer without fixed cells and for one whose fixed list is
  // empty; a test that must tell them apart looks at MultipleRequest itself.
  static std::vector<Int2> Positions(const PieceActions::PieceAction& placer) {
    if (!placer.MultipleRequest || !placer.MultipleRequest->Positions) return {};
    return *placer.MultipleRequest->Positions;
  }
  void AttackArea(std::string_view text) { PutBoardText(*board, text, PiecesAliases()); }
  // Reads the Up layer, where the locks lie over the pieces of the Main layer, and goes down each
  // column from the left.
  std::vector<Int2> Locked() const {
    std::vector<Int2> out;
    for (std::int32_t u = 0; u < board->LayerUp().SizeU(); ++u)
      for (std::int32_t v = 0; v < board->LayerUp().SizeV(); ++v)
        if (const DudodPiece* p = board->LayerUp().GetPiece(u, v); p && p->IsLock()) out.push_back({u, v});
    return out;
  }
};

// LockSide is left out because it builds the same class with the same arguments as Lock.
constexpr T kLockKinds[] = {T::Lock,          T::LockUpper,          T::LockOnAttackArea,       T::LockOnBoundary,
                            T::LockOnBoundaryCross, T::LockTargetButtomUp, T::LockThick, T::LockTarget,
                            T::LockTargetOnAttackArea};

// Each case breaks just one of the two numbers, so a kind that checked only the value or only the
// power would fail. The board is full of foods, so a refusal cannot come from a lack of cells. It
// is not cleared between casts, so anything a refused cast left in a queue would also show in the
// later rounds.
TEST_F(DefenderLockTest, ValueOrPowerBelowOneRefusesEveryLockKind) {
  struct Case {
    std::int32_t value, power;
  } cases[] = {{3, 0}, {0, 2}, {-1, 1}, {2, -3}};
  FillFoods();
  for (const auto& c : cases)
    for (T t : kLockKinds) {
      SCOPED_TRACE(std::to_string(static_cast<int>(t)) + " " + std::to_string(c.value) + "/" +
                   std::to_string(c.power));
      auto skill = Make<DudodSkill>(t, c.value, c.power);
      EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::ValueNotValid);
      EXPECT_EQ(board->PlacerCount(), 0u);
      EXPECT_EQ(board->PopperCount(), 0u);
    }
}

// Which kinds start their placer, and what the request carries.
TEST_F(DefenderLockTest, EachKindStartsOrQueuesOnePlacerWithItsRequest) {
  struct Case {
    T type;
    bool started;
    PieceFindOptions findOption;
    std::int32_t count;
    bool fixedCells;
    // A started placer finds its cells by its find option at once, with the
    // board's generator; a queued one has drawn nothing yet.
    bool boardDraws;
  } cases[] = {
      {T::Lock, false, PieceFindOptions::BesideTarget, 3, false, false},
      {T::LockSide, false, PieceFindOptions::BesideTarget, 3, false, false},
      {T::LockUpper, false, PieceFindOptions::FoodUp4, 3, false, false},
      {T::LockOnAttackArea, true, PieceFindOptions::FoodUp7, 3, false, true},
      {T::LockOnBoundary, true, PieceFindOptions::FoodBottom, 3, false, true},
      {T::LockOnBoundaryCross, true, PieceFindOptions::None, 1, true, false},
      {T::LockTargetButtomUp, true, PieceFindOptions::None, 1, true, false},
      {T::LockThick, false, PieceFindOptions::None, 3, true, false},
      {T::LockTarget, true, PieceFindOptions::None, 1, true, false},
      {T::LockTargetOnAttackArea, true, PieceFindOptions::None, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    FillFoods();
    finished = 0;
    // FoodBottom is the pet's own option, and only LockOnBoundary is expected to pass it on; the
    // other kinds must show the option they were built with, or None.
    auto skill = Make<DudodSkill>(c.type, 3, 2, PieceFindOptions::FoodBottom);
    // Set to something other than One so that the check on OpenAreaMode can tell the kinds that
    // copy the skill's mode from those that leave the default.
    skill->SkillAreaMode = Model::SkillOpenAreaMode::Sibling4;
    // Reseeded right before the cast so that numbers drawn by the previous kind's run are not
    // counted as draws of this one.
    board->InitializeRandom(kSeed);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // Nothing on this board for the kinds' own searches (no target, no
    // attack area): the skill's generator is not drawn.
    EXPECT_EQ(SkillDraws(*skill), 0);
    EXPECT_EQ(Draws() > 0, c.boardDraws);
    auto placer = PlacerOf(*skill);
    ASSERT_NE(placer, nullptr);
    EXPECT_EQ(placer->IsStarted(), c.started);
    EXPECT_EQ(board->PlacerCount(), 1u);
    EXPECT_EQ(board->PopperCount(), 1u);
    const auto& r = placer->Request();
    EXPECT_EQ(r.OriginPosition, OriginPositionTypes::SkillFocus);
    EXPECT_EQ(r.Side, Model::PlayerSides::DefenderSide);
    EXPECT_EQ(r.Power, 2);
    EXPECT_EQ(r.Delay, 0);
    EXPECT_EQ(r.FindOption, c.findOption);
    EXPECT_EQ(r.Count, c.count);
    EXPECT_EQ(r.AreaMode, AreaModes::All);
    const bool keepsOpenArea = c.type == T::Lock || c.type == T::LockSide || c.type == T::LockUpper ||
                               c.type == T::LockThick;
    EXPECT_EQ(r.OpenAreaMode, keepsOpenArea ? Model::SkillOpenAreaMode::Sibling4 : Model::SkillOpenAreaMode::One);
    // The board has no targets, so some of these lists are empty; the request must still exist,
    // since an absent one would send the placer searching by itself.
    EXPECT_EQ(placer->MultipleRequest != nullptr, c.fixedCells);
    RunOut(*skill);
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(board->HasPieceActions());
  }
}

// A centre is followed by its right, left, upper and lower neighbours, as far as they hold a
// piece. In the first case the centre (0,1) has no left neighbour, which leaves four cells. In the
// last, the food (0,0) gives (0,0), (1,0), (0,1); the rock (1,0) then adds only (1,1), since its
// other neighbours are listed already or empty.
TEST_F(DefenderLockTest, BoundaryCrossLocksEachCentreWithItsExistingNeighboursOnce) {
  struct Case {
    const char* name;
    const char* main;
    const char* area;
    std::int32_t value;
    std::vector<Int2> cells;
  } cases[] = {
      {"a food at the left edge: four cells",
       "R R R\nA R R\nR R R\n", ". . .\n. W W\n. . .\n", 1, {{0, 1}, {1, 1}, {0, 0}, {0, 2}}},
      {"two neighbouring centres give each cell once",
       "R A A R\nR R R R\n", ". . . .\nW W W W\n", 2, {}},
      {"an empty neighbour is left out", ". A .\n. . .\n", ". . .\n. W .\n", 1, {{1, 0}}},
      // The food beside the area first, then the rock beside it: the cells
      // they share stay where the food put them.
      {"a cell met again keeps its first place",
       "A R .\nR R R\n", ". . .\nW W W\n", 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    board->GetLayer(Infos::LayerId::Area)->Clear();
    Layout(c.main);
    AttackArea(c.area);
    auto skill = Make<DSkill_CreateLockOnBoundaryCross>(T::LockOnBoundaryCross, c.value, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    auto cells = Positions(*PlacerOf(*skill));
    // An empty expected list means that the order depends on the draw, not that no cell is
    // expected. Centres (1,0) and (2,0) give four cells each and share two, hence 4 + 4 - 2 = 6.
    if (!c.cells.empty()) {
      EXPECT_EQ(cells, c.cells);
    } else {
      // Centres (1,0) and (2,0) in either order: six distinct cells.
      ASSERT_EQ(cells.size(), 6u);
      for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j) EXPECT_FALSE(cells[i] == cells[j]);
    }
    // One draw for each centre picked, even when only one candidate is left.
    EXPECT_EQ(SkillDraws(*skill), static_cast<std::int32_t>(c.value == 2 ? 2 : 1));
    RunOut(*skill);
    // Holds only if the list has no duplicates and each listed cell received its lock.
    EXPECT_EQ(Locked().size(), cells.size());
  }
}

TEST_F(DefenderLockTest, BoundaryCrossSkipsLockedCentresAndPrefersFoodsBesideTheArea) {
  Layout(
      "A R A\n"
      "A A A\n");
  AttackArea(
      ". . .\n"
      "W W W\n");
  Put("Chain1", 0, 0);
  auto skill = Make<DSkill_CreateLockOnBoundaryCross>(T::LockOnBoundaryCross, 1, 1);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // (0,0) is locked; (1,0) is a rock: the food at (2,0) is the centre.
  EXPECT_EQ(Positions(*PlacerOf(*skill)), (std::vector<Int2>{{2, 0}, {1, 0}, {2, 1}}));
  RunOut(*skill);
}

// Rows are counted from the top, so the cells above a target have smaller rows: a target at (0,2)
// gives (0,2), (0,1), (0,0), and one at (0,0) gives only itself. In the last case (0,1) lies
// inside the area and gives (0,1), (0,0); the target (0,2) beside it then adds only itself.
TEST_F(DefenderLockTest, TargetsBottomUpTakeTheTwoCellsAboveWhereTheBoardHasThem) {
  struct Case {
    const char* name;
    const char* main;
    const char* area;
    std::vector<Int2> cells;
    std::int32_t value = 1;
    // One draw of the skill's generator per target in each layer it built.
    std::int32_t skillDraws = 1;
  } cases[] = {
      {"top row: the target only", "T A\nA A\nA A\n", "W .\n. .\n. .\n", {{0, 0}}},
      {"second row: the target and one above", "A A\nT A\nA A\n", ". .\nW .\n. .\n", {{0, 1}, {0, 0}}},
      {"third row: two above", "A A\nA A\nT A\n", ". .\n. .\nW .\n", {{0, 2}, {0, 1}, {0, 0}}},
      {"beside the area when none is inside", "A A\nA A\nT A\n", ". .\n. .\n. W\n", {{0, 2}, {0, 1}, {0, 0}}},
      {"no target: no cell, still a success", "A A\n", "W W\n", {}, 1, 0},
      // The target inside the area first, then the one beside it below: the
      // cells they share stay where the first put them.
      {"a cell met again keeps its first place", "A A\nT A\nT A\n", ". .\nW .\n. .\n", {{0, 1}, {0, 0}, {0, 2}},
       2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    board->GetLayer(Infos::LayerId::Area)->Clear();
    Layout(c.main);
    AttackArea(c.area);
    finished = 0;
    auto skill = Make<DSkill_CreateLockOnTargetButtomUp>(T::LockTargetButtomUp, c.value, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(Positions(*PlacerOf(*skill)), c.cells);
    // The last case draws twice because its two targets come from different layers of the search,
    // and the case without a target draws nothing.
    EXPECT_EQ(SkillDraws(*skill), c.skillDraws);
    RunOut(*skill);
    EXPECT_EQ(finished, 1);
  }
}

// Ties follow the scan down each column, so two equal cells are (0,0) and (0,1), not (0,0) and
// (1,0). With value 3 and a single piece the list is still filled up, with the empty cells (0,1)
// and (0,2).
TEST_F(DefenderLockTest, ThickLockTakesTheHighestStacksInScanOrderWithoutADraw) {
  struct Case {
    const char* name;
    const char* main;
    std::int32_t value;
    std::vector<Int2> cells;
  } cases[] = {
      {"equal counts: the first two in scan order", "A A\nA A\n", 2, {{0, 0}, {0, 1}}},
      {"a piece with hp counts more", "A A\nA A\n", 2, {{1, 1}, {0, 0}}},
      {"empty cells count 0 and follow in scan order", "A .\n. .\n", 3, {{0, 0}, {0, 1}, {0, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    Layout(c.main);
    // The case is recognised by its name, so renaming it in the table without changing this line
    // would drop the extra hp and fail the test.
    if (std::string_view(c.name) == "a piece with hp counts more") At(1, 1)->SetHp(2);
    auto skill = Make<DSkill_CreateLockThick>(T::LockThick, c.value, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    const auto cells = Positions(*PlacerOf(*skill));
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(SkillDraws(*skill), 0);
    RunOut(*skill);
  }
}

// With value 2 and one unlocked target the list holds (0,0) twice, so this kind, unlike the cross
// and bottom-up kinds, does not remove repeats.
TEST_F(DefenderLockTest, LockTargetHandsAnUnlockedTargetTwiceAndSucceedsWithoutTargets) {
  struct Case {
    const char* name;
    T type;
    const char* main;
    std::int32_t value;
    std::size_t cells;
  } cases[] = {
      {"one unlocked target, value 2: twice", T::LockTarget, "T A\nA A\n", 2, 2},
      {"value 1: once", T::LockTarget, "T A\nA A\n", 1, 1},
      {"no target", T::LockTarget, "A A\nA A\n", 2, 0},
      {"far search, no target", T::LockTargetOnAttackArea, "A A\nA A\n", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    Layout(c.main);
    finished = 0;
    auto skill = Make<DudodSkill>(c.type, c.value, 2);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    const auto cells = Positions(*PlacerOf(*skill));
    ASSERT_EQ(cells.size(), c.cells);
    for (Int2 cell : cells) EXPECT_TRUE(cell == (Int2{0, 0}));
    float t = 0;
    // Runs about 0.65 s of frames. The cast must still be on afterwards, even in the cases without
    // a cell, so an empty list does not end the skill early.
    while (t < 0.65f) {
      Frame(skill.get());
      t += 0.05f;
    }
    EXPECT_TRUE(skill->IsSkillCasting());
    RunOut(*skill);
    EXPECT_EQ(finished, 1);
  }
}

// The locked pieces popped while the locks fly: every kind still finishes.
TEST_F(DefenderLockTest, EveryKindFinishesWhenItsCellsAreEmptiedMidFlight) {
  for (T t : kLockKinds) {
    SCOPED_TRACE(static_cast<int>(t));
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    board->GetLayer(Infos::LayerId::Area)->Clear();
    // The diagonal of targets and the area in the corner give each kind's search something to
    // find, inside the area as well as beside it.
    Layout("T A A\nA T A\nA A T\n");
    AttackArea("W W .\nW . .\n. . .\n");
    finished = 0;
    auto skill = Make<DudodSkill>(t, 2, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // One frame lets the cast get under way before the Main layer is emptied, so the placers and
    // landings meet cells whose pieces are gone.
    Frame(skill.get());
    board->LayerMain().Clear();
    RunOut(*skill);
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(board->HasPieceActions());
  }
}

// The largest value a pet's data can hold: the lock placers' counts stop at
// the bound, the cell lists at what the board has.
TEST_F(DefenderLockTest, TheLargestValueNeitherWrapsNorLoopsPastTheBoard) {
  for (T t : kLockKinds) {
    SCOPED_TRACE(static_cast<int>(t));
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    board->GetLayer(Infos::LayerId::Area)->Clear();
    Layout("T A A\nA T A\nA A T\n");
    AttackArea("W W .\nW . .\n. . .\n");
    finished = 0;
    auto skill = Make<DudodSkill>(t, 2147483647, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    auto placer = PlacerOf(*skill);
    ASSERT_NE(placer, nullptr);
    EXPECT_LE(placer->Request().Count, DefenderKinds::kMaxRepeats);
    // Twice the number of cells, because the target kinds may list an unlocked cell two times.
    EXPECT_LE(Positions(*placer).size(),
              static_cast<std::size_t>(2 * board->LayerMain().SizeU() * board->LayerMain().SizeV()));
    RunOut(*skill);
    EXPECT_EQ(finished, 1);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
