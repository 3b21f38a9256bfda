/*
 * Plays the dish-making, donut-on-dish and line-dish-upgrade skills on small text boards and
 * checks which cells end up as dishes and when the cast ends. The fullest tests lay out a board,
 * seed a skill through Make, then run check, aiming and cast in that order before RunToEnd steps
 * frames until the skill leaves casting. Marks recorded by the aiming view are held against the
 * dishes found on the board afterwards. Random draws are counted too, so an added or dropped draw
 * fails a test even when the same cells come out. Board tables reuse the fixture's one board, so a
 * row has to clear it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/skills/kinds/askill_create_donut_on_dish.h"
#include "game/skills/kinds/askill_make_dish.h"
#include "game/skills/kinds/askill_upgrade_line_dish.h"
#include "framework/foundation/seeded_random.h"
#include "game/skills/kinds/dish_kinds_test_support.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DishTypes;
using Model::AttackSkillTypes;
using Model::SkillStatusCode;

// Orders by column, then row, on a copy, so two lists of cells can be compared whatever order the
// finder or the board gave them in.
std::vector<Int2> Sorted(std::vector<Int2> cells) {
  std::sort(cells.begin(), cells.end(), [](Int2 a, Int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return cells;
}

// The fixture loads the rules: the donut rows read the configuration.
class DishKindsRegistration : public DishKindsTest {};

TEST_F(DishKindsRegistration, EachValueBuildsItsClassWithItsArguments) {
  config->DonutPiece = "Fig";
  struct Case {
    std::int32_t value;
    DishTypes dish;  // None: not a dish maker
    bool donut;
  } cases[] = {{20, DishTypes::Line, false},
               {21, DishTypes::Cross, false},
               {22, DishTypes::Line, true},
               {23, DishTypes::Cross, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The raw number is cast to the enum on purpose: the test pins the numbers themselves, so 22
    // must give a Line maker holding "Fig" whatever the enumerator is called.
    auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(c.value));
    auto* made = dynamic_cast<ASkill_MakeDish*>(skill.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->DishType(), c.dish);
    EXPECT_EQ(made->ChangeType(), c.donut ? NullableKey("Fig") : NullableKey());
  }
  auto donut = SkillManager::CreateSkill(AttackSkillTypes::CreateDonutOnDish);
  ASSERT_NE(dynamic_cast<ASkill_CreateDonutOnDish*>(donut.get()), nullptr);
  // A dynamic_cast to a reference throws on a wrong type, so the pointer form is asserted first to
  // turn that into a plain test failure.
  EXPECT_EQ(dynamic_cast<BaseOnDishSkill&>(*donut).OnGetTypeId(), NullableKey("Fig"));
  // The temporary shared_ptr lives until the end of this full expression, so the raw pointer from
  // get() is still valid when it is compared.
  EXPECT_NE(dynamic_cast<ASkill_UpgradeLineDish*>(SkillManager::CreateSkill(AttackSkillTypes::UpgradeLineDish).get()),
            nullptr);
}

class MakeDishTest : public DishKindsTest {};

// Each row: the board, the skill, the abilities, and what check, aiming and
// cast give, with the draws of the skill's generator.
TEST_F(MakeDishTest, FindsObstaclesThenFoodsAndMakesTheDishesItAims) {
  struct Case {
    const char* name;
    const char* board;
    DishTypes dish;
    std::int32_t value;
    bool crossAbility;
    std::int32_t additional;
    SkillStatusCode check, cast;
    // On a succeeding row an empty list skips the comparison, because the shuffle decides the
    // cells: with three obstacles and value 2 any two of them may be taken. Such a row still has
    // to match its own aiming marks.
    std::vector<Int2> cells;  // sorted; empty: none
    // Written as shuffle draws plus orientation draws. "A B C" with value 2 and one additional
    // dish shuffles three foods and turns three line dishes, giving 3 + 3. A cross dish takes no
    // orientation draw, so "A B" under the cross ability costs 2. A group of candidates that is
    // not needed is not shuffled: three obstacles cover value 2, giving 3 + 2 with the two foods
    // adding nothing.
    std::int32_t skillDraws;
    bool lineShapes;  // the made dishes are Horizontal or Vertical, as aimed
    // The placer's: a replaced obstacle leaves a random food of the board's
    // generator (its row, with retries, then its wrap) to be made a dish; a
    // food is made one as it is.
    std::int32_t boardDraws;
  } cases[] = {
      {"three obstacles, value 2: two obstacle cells, no food", "R . R\nA B R\n", DishTypes::Line, 2, false, 0,
       SkillStatusCode::Success, SkillStatusCode::Success, {}, 3 + 2, true, 9},
      {"a food beside a target comes before upper foods", "A . . .\n. . . .\n. . . .\n. . . .\nB T . .\n",
       DishTypes::Cross, 1, false, 0, SkillStatusCode::Success, SkillStatusCode::Success, {{0, 4}}, 1, false, 0},
      {"upper foods before lower ones", "A . . .\n. . . .\n. . . .\n. . . .\nB . . .\n", DishTypes::Cross, 1,
       false, 0, SkillStatusCode::Success, SkillStatusCode::Success, {{0, 0}}, 1, false, 0},
      {"the cross ability: cross dishes and no orientation draw", "A B\n", DishTypes::Line, 2, true, 0,
       SkillStatusCode::Success, SkillStatusCode::Success, {{0, 0}, {1, 0}}, 2, false, 0},
      {"one additional dish: value 2 makes three", "A B C\n", DishTypes::Line, 2, false, 1,
       SkillStatusCode::Success, SkillStatusCode::Success, {{0, 0}, {1, 0}, {2, 0}}, 3 + 3, true, 0},
      {"the int maximum with an additional dish takes every candidate", "A B\n", DishTypes::Line,
       std::numeric_limits<std::int32_t>::max(), false, 1, SkillStatusCode::Success, SkillStatusCode::Success,
       {{0, 0}, {1, 0}}, 2 + 2, true, 0},
      {"value 0 is refused", "A B\n", DishTypes::Line, 0, false, 0, SkillStatusCode::ValueNotValid,
       SkillStatusCode::ValueNotValid, {}, 0, false, 0},
      {"negative value is refused", "A B\n", DishTypes::Line, -3, false, 0, SkillStatusCode::ValueNotValid,
       SkillStatusCode::ValueNotValid, {}, 0, false, 0},
      {"energy pieces are no candidates", "P\n", DishTypes::Line, 1, false, 0, SkillStatusCode::PlaceNotFound,
       SkillStatusCode::PlaceNotFound, {}, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // Back to the same seed for each row, so the board draws counted below belong to this row and
    // not to the ones before it.
    board->InitializeRandom(kSeed);
    aim->Reset();
    log->Clear();
    // Set before the skill runs its check, because the ability is read by the skill and not passed
    // to it. It is reached through GamePlays rather than owned by the board, so clearing the board
    // does not reset it.
    ability->Attack_CreateCrossDish = c.crossAbility;
    ability->Attack_CreateAdditionalDish = c.additional;
    Layout(c.board);
    auto skill = Make<ASkill_MakeDish>(c.value, 1, 77, c.dish, NullableKey());
    EXPECT_EQ(skill->CheckSkill(board.get()), c.check);
    skill->ShowSkillAiming(board.get());
    // Copied before the cast, so the comparison below rests on what the aiming alone recorded.
    const std::vector<Int2> marked = aim->Marked;
    const std::vector<DishTypes> shapes = aim->Shapes;
    EXPECT_EQ(skill->CastSkill(board.get()), c.cast);
    // The aiming and the cast have both run by now, yet the expected number covers a single pass.
    // A cast that carried on from where the aiming left the generator would show a higher count
    // and could pick other cells than the marked ones.
    EXPECT_EQ(DrawsSince(77, skill->Random), c.skillDraws);
    // A refused cast must leave no trace: no marks, no board draws and no dishes, and the skill
    // still has to return to None.
    if (c.cast != SkillStatusCode::Success) {
      EXPECT_TRUE(marked.empty());
      RunToEnd(*skill);
      EXPECT_EQ(skill->State(), DudodSkillState::None) << "a castable failure ends at the next drain";
      EXPECT_EQ(Draws(), 0);
      EXPECT_TRUE(DishCells().empty());
      continue;
    }
    // The cast returns while its markers are still on their way, so the dishes are looked up only
    // after the frames have run.
    EXPECT_TRUE(skill->IsSkillCasting());
    RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None) << "finished once the placer was done";
    EXPECT_EQ(Draws(), c.boardDraws);
    const std::vector<Int2> made = DishCells();
    if (!c.cells.empty()) { EXPECT_EQ(Cells(Sorted(made)), Cells(c.cells)); }
    // Both sides are sorted because the marks come in the order the skill picked them, while
    // DishCells follows the board search.
    EXPECT_EQ(Cells(Sorted(marked)), Cells(Sorted(made))) << "the aiming marks what the cast makes";
    // Walks the unsorted marks: Marked and Shapes are filled in step, so shapes[i] belongs to
    // marked[i] and the orientation can be checked cell by cell.
    for (std::size_t i = 0; i < marked.size(); ++i) {
      const DishTypes type = board->LayerMain().GetPiece(marked[i].x, marked[i].y)->CompondDishType();
      EXPECT_EQ(shapes[i], type) << marked[i].ToString();
      if (c.crossAbility) { EXPECT_EQ(type, DishTypes::Cross); }
      if (c.lineShapes) { EXPECT_TRUE(type == DishTypes::Horizontal || type == DishTypes::Vertical); }
    }
    if (c.additional > 0) { EXPECT_GE(log->Count("FindBuffPosition"), 3u) << "lit at check, aiming and cast"; }
  }
  // Both abilities go back to their neutral values, as the fixture's TearDown restores the
  // configuration but not these.
  ability->Attack_CreateCrossDish = false;
  ability->Attack_CreateAdditionalDish = 0;
}

// The draw after the finder's one shuffle decides: below 0.5 Horizontal,
// else Vertical. Seeds are walked until both sides of 0.5 were met.
TEST_F(MakeDishTest, ALineDishIsHorizontalWhenItsDrawIsBelowOneHalf) {
  bool below = false, above = false;
  for (std::int32_t seed = 1; seed < 64 && !(below && above); ++seed) {
    SCOPED_TRACE(seed);
    board->LayerMain().Clear();
    Layout("A\n");
    Vessa::Helpers::SeededRandom twin(seed);
    // Stands in for the shuffle of the single food "A", which uses up one number. The value is
    // thrown away; what matters is that the next number is the one the skill turns its dish by.
    twin.Range(0, 1);
    const float draw = twin.NextFloat();
    (draw < 0.5f ? below : above) = true;
    auto skill = Make<ASkill_MakeDish>(1, 1, seed, DishTypes::Line, NullableKey());
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    RunToEnd(*skill);
    ASSERT_NE(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 0)->CompondDishType(), draw < 0.5f ? DishTypes::Horizontal : DishTypes::Vertical) << draw;
  }
  // Without this the test could pass having met one orientation only, since the loop also stops
  // after seed 63.
  EXPECT_TRUE(below && above);
}

TEST_F(MakeDishTest, TargetsPoppedWhileTheMarkersFlyStillEndTheCast) {
  Layout("A B C\n");
  auto skill = Make<ASkill_MakeDish>(3, 1, 5, DishTypes::Line, NullableKey());
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Frame(*skill);
  // One frame is 0.05 s, so the markers are still in the air when their targets go. A landing on
  // an emptied cell must count as landed, or the cast would wait for it forever.
  for (std::int32_t u = 0; u < 3; ++u) At(u, 0)->Destroy(*board);
  // RunToEnd gives up after 200 frames, 10 s of play, so a cast that hangs shows up as a wrong
  // state below and not as an endless loop.
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_TRUE(DishCells().empty());
}

TEST_F(MakeDishTest, ThreeObstaclesValueTwoHandsTwoObstacleCellsAndNoFood) {
  Layout("R . R\nA B R\n");
  auto skill = Make<ASkill_MakeDish>(2, 1, 5, DishTypes::Line, NullableKey());
  skill->ShowSkillAiming(board.get());
  ASSERT_EQ(aim->Marked.size(), 2u);
  // The seed decides which two of the three obstacles are marked, so the test asks what stands on
  // the cells instead of naming them.
  for (Int2 c : aim->Marked) { EXPECT_TRUE(board->LayerMain().GetPiece(c.x, c.y)->IsObstacle()) << c.ToString(); }
}

class OnDishTest : public DishKindsTest {};

TEST_F(OnDishTest, PowerChoosesTheDishesAndTheBoardRandomShufflesThem) {
  struct Case {
    const char* name;
    std::int32_t value, power;
    SkillStatusCode check, cast;
    std::vector<Int2> changed;  // cells that hold the donut afterwards (sorted)
    // One draw per dish that fits the power: 1 when just the cross or just the line dish fits, 2
    // when both do. The dish that already holds the donut is left out before the shuffle and adds
    // none.
    std::int32_t boardDraws;
  } cases[] = {
      {"power 2: the cross dish only", 3, 2, SkillStatusCode::Success, SkillStatusCode::Success, {{1, 0}}, 1},
      {"power 1: the line dish only", 3, 1, SkillStatusCode::Success, SkillStatusCode::Success, {{0, 0}}, 1},
      {"any power: both, never the dish already holding a donut", 3, 0, SkillStatusCode::Success,
       SkillStatusCode::Success, {{0, 0}, {1, 0}}, 2},
      {"value 0", 0, 0, SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->InitializeRandom(kSeed);
    Layout("A B F C\n");
    Dish(0, 0, DishTypes::Horizontal);
    Dish(1, 0, DishTypes::Cross);
    Dish(2, 0, DishTypes::Cross);  // already a donut
    // Value 3 is more than the dishes that can change, so it is the power, not the value, that
    // limits the result.
    auto skill = Make<ASkill_CreateDonutOnDish>(c.value, c.power, 9);
    EXPECT_EQ(skill->CheckSkill(board.get()), c.check);
    skill->ShowSkillAiming(board.get());
    EXPECT_TRUE(aim->Marked.empty()) << "no aiming of its own";
    EXPECT_EQ(skill->CastSkill(board.get()), c.cast);
    EXPECT_EQ(DrawsSince(9, skill->Random), 0) << "the skill's own random is not used";
    // Read straight after the cast, before a frame has run, so the dishes are already chosen at
    // that point.
    EXPECT_EQ(Draws(), c.boardDraws);
    if (c.cast != SkillStatusCode::Success) continue;
    const float took = RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    // Time is counted in frames of 0.05 s, so the tolerance of 0.06 lets the end fall one frame
    // early or late.
    EXPECT_NEAR(took, 1.1f, 0.06f) << "the 1.1 s timer ends the cast";
    std::vector<Int2> donuts;
    // Stops before column 2, whose dish holds "Fig" from the start and would otherwise be reported
    // as changed.
    for (std::int32_t u = 0; u < 2; ++u)
      if (board->LayerMain().GetPiece(u, 0)->TypeId() == "Fig") donuts.push_back({u, 0});
    EXPECT_EQ(Cells(donuts), Cells(c.changed));
  }
}

TEST_F(OnDishTest, WithoutADishToChangeOnlyTheEnsuredDishCasts) {
  struct Case {
    const char* name;
    bool ensure;
    bool forbid;
    const char* board;
    SkillStatusCode cast;
    std::size_t placers;
  } cases[] = {
      {"no dish", false, false, "A B\n", SkillStatusCode::NoDish, 0},
      {"ensured: one new dish of the content is placed", true, false, "A B\n", SkillStatusCode::Success, 1},
      {"ensured, but the board forbids dishes", true, true, "A B\n", SkillStatusCode::NoDish, 0},
      {"ensured, but a dish already holds the content", true, false, "F B\n", SkillStatusCode::NoDish, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // TearDown writes the saved configuration back, so this flag does not outlast the test.
    config->EnsureOnDishAbility = c.ensure;
    board->Config.DisableMakeDish = c.forbid;
    Layout(c.board);
    // Layout puts down plain food; the "F" row needs it turned into a dish, or there would be no
    // dish holding the content to block the ensured one.
    if (std::string(c.board)[0] == 'F') Dish(0, 0, DishTypes::Cross);
    auto skill = Make<ASkill_CreateDonutOnDish>(2, 2, 9);
    // The same answer is expected on every row, the ensured one included, so there a refused check
    // goes together with a cast that succeeds.
    EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::PlaceNotFound) << "the check asks for a dish";
    EXPECT_EQ(skill->CastSkill(board.get()), c.cast);
    // Counted before RunToEnd, whose frames work through the placer queue.
    EXPECT_EQ(board->PlacerCount(), c.placers);
    RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
  }
  board->Config.DisableMakeDish = false;
}

TEST_F(OnDishTest, DishesPoppedWhileTheReplacementsFlyStillEndTheCast) {
  Layout("A B\n");
  Dish(0, 0, DishTypes::Horizontal);
  Dish(1, 0, DishTypes::Cross);
  // Power 0 accepts a dish of either shape and value 2 covers both, so each dish on the board has
  // a replacement on its way when it is destroyed.
  auto skill = Make<ASkill_CreateDonutOnDish>(2, 0, 9);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Frame(*skill);
  At(0, 0)->Destroy(*board);
  At(1, 0)->Destroy(*board);
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

class UpgradeLineDishTest : public DishKindsTest {};

TEST_F(UpgradeLineDishTest, UpgradesUpToValueLineDishesWhenTheirMarkersLand) {
  struct Case {
    const char* name;
    std::int32_t value;
    std::int32_t lineDishes;
    SkillStatusCode check, cast;
    std::int32_t upgraded;
    // The shuffle takes in every line dish found, not just the ones upgraded: three line dishes
    // with value 2 cost 3 draws. The cross dish in column 3 is no candidate and costs none.
    std::int32_t skillDraws;
  } cases[] = {
      {"value 3, one line dish: that one", 3, 1, SkillStatusCode::Success, SkillStatusCode::Success, 1, 1},
      {"value 2, three line dishes: two of them", 2, 3, SkillStatusCode::Success, SkillStatusCode::Success, 2, 3},
      {"no line dish", 2, 0, SkillStatusCode::Success, SkillStatusCode::NoDish, 0, 0},
      {"value 0: the check lets it through, the cast refuses", 0, 2, SkillStatusCode::Success,
       SkillStatusCode::ValueNotValid, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // Marks pile up in the view until it is reset, so those of the previous row would be compared
    // with this row's crosses.
    aim->Reset();
    Layout("A B C D\n");
    Dish(3, 0, DishTypes::Cross);
    // Alternates the two line orientations, so three dishes are Horizontal, Vertical, Horizontal
    // and both kinds are offered for upgrading.
    for (std::int32_t u = 0; u < c.lineDishes; ++u) Dish(u, 0, u % 2 ? DishTypes::Vertical : DishTypes::Horizontal);
    auto skill = Make<ASkill_UpgradeLineDish>(c.value, 1, 21);
    EXPECT_EQ(skill->CheckSkill(board.get()), c.check);
    skill->ShowSkillAiming(board.get());
    const std::vector<Int2> marked = aim->Marked;
    EXPECT_EQ(skill->CastSkill(board.get()), c.cast);
    EXPECT_EQ(DrawsSince(21, skill->Random), c.skillDraws);
    EXPECT_EQ(Draws(), 0) << "the board's random is not used";
    RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    std::vector<Int2> crosses;
    // Column 3 holds the cross dish laid down above and is left out, so a cross found here was
    // made by the skill.
    for (std::int32_t u = 0; u < 3; ++u)
      if (board->LayerMain().GetPiece(u, 0)->CompondDishType() == DishTypes::Cross) crosses.push_back({u, 0});
    EXPECT_EQ(static_cast<std::int32_t>(crosses.size()), c.upgraded);
    if (c.cast == SkillStatusCode::Success) { EXPECT_EQ(Cells(Sorted(marked)), Cells(Sorted(crosses))); }
  }
}

TEST_F(UpgradeLineDishTest, FinishesWhenTheMarkerLandsAfterThreeQuarterSeconds) {
  Layout("A\n");
  Dish(0, 0, DishTypes::Horizontal);
  auto skill = Make<ASkill_UpgradeLineDish>(3, 1, 21);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // 14 frames of 0.05 s make 0.70 s, just short of the 0.75 s flight; the next frame reaches it.
  for (int i = 0; i < 14; ++i) Frame(*skill);
  EXPECT_TRUE(skill->IsSkillCasting()) << "0.7 s: still flying";
  EXPECT_EQ(At(0, 0)->CompondDishType(), DishTypes::Horizontal);
  Frame(*skill);
  // The upgrade and the end of the cast belong to the same frame: the skill is not held open once
  // its last marker is down.
  EXPECT_FALSE(skill->IsSkillCasting());
  EXPECT_EQ(At(0, 0)->CompondDishType(), DishTypes::Cross);
  EXPECT_EQ(log->Count("PlaySound(Game_PieceReplace)"), 1u);
}

TEST_F(UpgradeLineDishTest, ADishPoppedInFlightIsNotUpgradedAndTheSkillStillEnds) {
  Layout("A B\n");
  Dish(0, 0, DishTypes::Horizontal);
  Dish(1, 0, DishTypes::Vertical);
  auto skill = Make<ASkill_UpgradeLineDish>(2, 1, 21);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Frame(*skill);
  // Holding the pieces here keeps them alive after they leave the board, so the dish type can
  // still be read at the end.
  PiecePtr a = At(0, 0), b = At(1, 0);
  a->Destroy(*board);
  b->Destroy(*board);
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_EQ(a->CompondDishType(), DishTypes::Horizontal);
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
  // The sound belongs to an upgrade, so a landing that finds its dish gone stays silent.
  EXPECT_EQ(log->Count("PlaySound(Game_PieceReplace)"), 0u);
}

TEST_F(UpgradeLineDishTest, ALandingAfterTheSkillIsDroppedDoesNothing) {
  Layout("A\n");
  Dish(0, 0, DishTypes::Horizontal);
  auto skill = Make<ASkill_UpgradeLineDish>(1, 1, 21);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // DishKinds::Guard holds the skill by a weak reference, so a flight does not keep it alive and
  // its landing turns into a no-op.
  skill.reset();
  // 30 frames of 0.05 s make 1.5 s, twice the flight time. Frame cannot be used here because it
  // needs a living skill to update.
  StepFrames(30, 0.05f);
  EXPECT_EQ(At(0, 0)->CompondDishType(), DishTypes::Horizontal);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
