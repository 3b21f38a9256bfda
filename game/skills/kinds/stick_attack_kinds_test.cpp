/*
 * Tests the pop-stick-first and stick-food-attack skills on small text boards, with a recording
 * view and seeded draws. The tables run the check, the aiming and the cast on one board, demand
 * the same marks and draw counts from the last two, and then run time forward until the skill is
 * back at None. Further tests cover staggered flights, targets that vanish in flight, a view with
 * only the plain mark, and huge values. Fixture tests that loop over rows or seeds call TearDown
 * and SetUp by hand, since gtest does so only between tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/board/dudod_tile.h"
#include "game/skills/kinds/askill_pop_stick_first_and_board.h"
#include "game/skills/kinds/askill_replace_same_food.h"
#include "game/skills/kinds/askill_stick_food_attack.h"
#include "game/skills/kinds/stick_kinds_test_support.h"
#include "game/skills/skill_kind_view.h"
#include "game/skills/skill_manager.h"
#include "model/config/effect_config.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::SkillStatusCode;
using Cells = std::vector<std::string>;

// Goes through SkillManager and not the constructors, so a builder stored under the wrong number
// or given the wrong flag fails here.
TEST(StickAttackKinds, EachValueBuildsItsClassWithTheTablesArguments) {
  struct Row {
    Model::AttackSkillTypes Kind;
    bool PopStick;
    // Compared with Blast() for the pop-stick kinds and with AttackTarget() for the stick food
    // attacks.
    bool Flag;
  };
  const Row rows[] = {
      {Model::AttackSkillTypes::PopStickFirstAndBoard, true, false},
      {Model::AttackSkillTypes::PopStickFirstAndBoardWithBlast, true, true},
      {Model::AttackSkillTypes::StickFoodAttack, false, false},
      {Model::AttackSkillTypes::StickFoodAttackTarget, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.Kind));
    auto skill = SkillManager::CreateSkill(row.Kind);
    // An ASSERT, because the next line dereferences the skill; a null ends the whole test, later
    // rows included.
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->RequireUndoStickAction());
    if (row.PopStick) {
      auto* kind = dynamic_cast<ASkill_PopStickFirstAndBoard*>(skill.get());
      ASSERT_NE(kind, nullptr);
      EXPECT_EQ(kind->Blast(), row.Flag);
    } else {
      auto* kind = dynamic_cast<ASkill_StickFoodAttack*>(skill.get());
      ASSERT_NE(kind, nullptr);
      EXPECT_EQ(kind->AttackTarget(), row.Flag);
    }
  }
}

// Board, stick, view and draw counters come from StickKindsTest; this class adds Play, so that a
// table can compare what the aiming shows with what the cast does.
class StickAttackKindsTest : public StickKindsTest {
protected:
  // Check, aiming and cast on the same board; the marks of the aiming and
  // of the cast, and the draws of each.
  struct Outcome {
    SkillStatusCode Check, Cast;
    Cells Aimed, CastMarks;
    std::int32_t AimDraws = 0, CastDraws = 0;
  };
  // The aiming's marks are copied and then cleared before the cast, so CastMarks holds only what
  // the cast itself marked. No time is run here: an Outcome describes the moment right after the
  // cast call, and the caller runs the flights.
  template <class Skill>
  Outcome Play(Skill& skill) {
    Outcome out;
    out.Check = skill.CheckSkill(board.get());
    skill.ShowSkillAiming(board.get());
    out.Aimed = kindView->Marks;
    out.AimDraws = SkillDraws(skill);
    kindView->Marks.clear();
    out.Cast = skill.CastSkill(board.get());
    out.CastMarks = kindView->Marks;
    // The tables expect the same count after the aiming and after the cast, 3 and 3 for instance
    // and not 3 and 6, so the cast has to start its draws over and not go on where the aiming
    // stopped.
    out.CastDraws = SkillDraws(skill);
    return out;
  }
};

// A = Apple, B = Bean, C = Cherry, F = Fig, T = a target, R = a rock.
constexpr const char* kPopStickBoard =
    "A . T A . . . .\n"
    ". . . . . . . .\n"
    "A B . . . . . .\n"
    ". . . . . . . .\n"
    ". . . . . . C .\n";

// Cells are written (column,row). The Apples of kPopStickBoard stand at (0,0), (3,0) and (0,2),
// and the target at (2,0) touches only the one at (3,0), which is why that cell has to be marked
// first.
TEST_F(StickAttackKindsTest, PopStickFirstAndBoardTable) {
  struct Row {
    const char* Name;
    std::vector<std::string> Stick;
    std::int32_t Value;
    bool Blast;
    // Expected of the check and of the cast alike, so a cast that the check allows may not be
    // refused on the same board.
    SkillStatusCode Code;
    // The first mark (beside a target first), then all of them sorted.
    std::string First;
    // Bounded by the value and by the pieces of the type on the board: value 1 marks one of the
    // three Apples, and value 5 still marks three.
    Cells Marked;
    // Draws from the skill's own generator: one for each marked cell, and none when the skill is
    // refused.
    std::int32_t Draws;
    // Both Apples of {Apple, Apple, Bean} go and leave {Bean}, so the pop is by type and not by
    // single entry. A refused cast takes nothing off the stick.
    std::vector<std::string> StickAfter;
  };
  const Row rows[] = {
      {"value 3 takes the piece beside the target, then the others", {"Apple", "Bean"}, 3, false,
       SkillStatusCode::Success, "(3,0)", {"(0,0)", "(0,2)", "(3,0)"}, 3, {"Bean"}},
      {"value 1 needs no second layer and draws once", {"Apple", "Bean"}, 1, false, SkillStatusCode::Success,
       "(3,0)", {"(3,0)"}, 1, {"Bean"}},
      {"blast makes a dish of every landing", {"Apple", "Apple", "Bean"}, 5, true, SkillStatusCode::Success,
       "(3,0)", {"(0,0)", "(0,2)", "(3,0)"}, 3, {"Bean"}},
      {"no board piece of the type leaves the stick alone", {"Fig", "Apple"}, 3, false,
       SkillStatusCode::NoMatchedPieceInBoard, "", {}, 0, {"Fig", "Apple"}},
      {"value 0 is refused", {"Apple"}, 0, false, SkillStatusCode::ValueNotValid, "", {}, 0, {"Apple"}},
      {"a negative value finds nothing", {"Apple"}, -2, false, SkillStatusCode::NoMatchedPieceInBoard, "", {}, 0,
       {"Apple"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row needs a new board, stick and view, because the call counts further down are
    // compared with this row's marks alone.
    TearDown();
    SetUp();
    Layout(kPopStickBoard);
    StickOf(row.Stick);
    std::vector<PiecePtr> aimed;
    auto skill = MakeSkill<ASkill_PopStickFirstAndBoard>(77, row.Value, 1, row.Blast);
    // Read after the layout and the stick are in place, so that a difference at the end can only
    // come from the skill.
    const std::int32_t boardDraws = Draws();
    const Outcome out = Play(*skill);
    EXPECT_EQ(out.Check, row.Code);
    EXPECT_EQ(out.Cast, row.Code);
    EXPECT_EQ(out.Aimed, out.CastMarks) << "the aiming shows what the cast acts on";
    EXPECT_EQ(Sorted(out.CastMarks), row.Marked);
    // The order of the marks after the first is left open. The test for emptiness keeps front()
    // off an empty list when the row has already failed above.
    if (!row.First.empty() && !out.CastMarks.empty()) { EXPECT_EQ(out.CastMarks.front(), row.First); }
    EXPECT_EQ(out.AimDraws, row.Draws);
    EXPECT_EQ(out.CastDraws, row.Draws);
    EXPECT_EQ(StickKeys(), row.StickAfter);
    // The pieces are fetched while they still stand on their cells; after the run they can be
    // asked only through these pointers. Characters 1 and 3 of "(3,0)" are the column and the row,
    // so this reads one-digit coordinates only.
    for (const std::string& cell : row.Marked) aimed.push_back(At(cell[1] - '0', cell[3] - '0'));
    Run(1.0f);
    EXPECT_EQ(Draws(), boardDraws) << "the board's generator is not drawn";
    for (const PiecePtr& piece : aimed) EXPECT_FALSE(piece->IsInBoard());
    // The counts follow the marks and not the entries popped: the blast row takes two Apples off
    // the stick but expects three flights, three destroyed shapes and three sounds.
    EXPECT_EQ(kindView->Count("CurveMoveToPiece"), row.Marked.size());
    EXPECT_EQ(kindView->Count("DestroyShape(Apple)"), row.Marked.size());
    EXPECT_EQ(log->Count("PlaySound_Compo"), row.Marked.size());
    EXPECT_EQ(board->BlastingDishPieces().size(), row.Blast ? row.Marked.size() : 0u);
    for (const auto& dish : board->BlastingDishPieces()) EXPECT_EQ(dish->Piece->PickedDishContentId, "Apple");
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_EQ(skill->Count(), 0);
    EXPECT_TRUE(kindView->Marks.empty()) << "the last landing clears the aiming";
  }
}

TEST_F(StickAttackKindsTest, PopStickFirstAndBoardWithoutAFoodFirstDrawsALevelType) {
  struct Row {
    const char* Name;
    std::vector<std::string> Stick;
    std::vector<std::string> StickAfter;
  };
  const Row rows[] = {
      {"a rainbow first: its type leaves the stick, the board's type is drawn", {"SpecialRainBow", "Apple"},
       {"Apple"}},
      {"an empty stick", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    // One food of every level type, so every drawn type is on the board.
    Layout("A B C D E F . .\n");
    StickOf(row.Stick);
    auto skill = MakeSkill<ASkill_PopStickFirstAndBoard>(5, 2, 1, false);
    const Outcome out = Play(*skill);
    EXPECT_EQ(out.Cast, SkillStatusCode::Success);
    // The value is 2, but the board holds a single piece of each type, so one mark is all there
    // can be. The front() calls below rely on this check.
    ASSERT_EQ(out.CastMarks.size(), 1u);
    EXPECT_EQ(out.Aimed, out.CastMarks);
    EXPECT_GE(out.CastDraws, 2) << "the type, then one shuffle draw";
    EXPECT_EQ(StickKeys(), row.StickAfter);
    EXPECT_GE(log->Count("CreatePopScoreAt"), 1u) << "one stick pop is scored, empty stick or not";
    // The layout is one row high, so only the column has to be read from the mark.
    const PiecePtr target = At(out.CastMarks.front()[1] - '0', 0);
    Run(1.0f);
    EXPECT_FALSE(target->IsInBoard());
    EXPECT_EQ(skill->State(), DudodSkillState::None);
  }
}

TEST_F(StickAttackKindsTest, PopStickFirstAndBoardFlightsStartOneDelayStepApart) {
  Layout(kPopStickBoard);
  StickOf({"Apple"});
  auto skill = MakeSkill<ASkill_PopStickFirstAndBoard>(77, 3, 1, false);
  auto emitter = std::make_shared<Model::EffectEmitterInfo>();
  emitter->DelayTimeSpan = 0.2f;
  emitter->LifeSpan = 0.75f;
  emitter->CurvePower = 5.5f;
  skill->MainEmitter = emitter;
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  EXPECT_EQ(kindView->FlightsStarted, 0) << "cell 0 too waits for its delayed call";
  // One frame is enough for the first flight, which has no delay step before it. The clock then
  // stands at about 0.017 s, and at 0.217 s and 0.417 s after the next two runs, just past the
  // starts at 0.2 s and 0.4 s, so each run adds exactly one flight.
  Run(1.0f / 60);
  EXPECT_EQ(kindView->FlightsStarted, 1);
  Run(0.2f);
  EXPECT_EQ(kindView->FlightsStarted, 2);
  Run(0.2f);
  EXPECT_EQ(kindView->FlightsStarted, 3);
  EXPECT_EQ(kindView->PieceCurvePowers, std::vector<float>(3, 5.5f)) << "each bends by the skill's curve power";
  // The third flight has only just begun, so the cast must still be open. The further second is
  // longer than the emitter's LifeSpan of 0.75 and has to be enough to close it.
  EXPECT_TRUE(skill->IsSkillCasting());
  Run(1.0f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

TEST_F(StickAttackKindsTest, PopStickFirstAndBoardTargetsGoneInFlightStillFinish) {
  Layout(kPopStickBoard);
  StickOf({"Apple"});
  auto skill = MakeSkill<ASkill_PopStickFirstAndBoard>(77, 3, 1, true);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // These are all the Apples on the board, and they go after the cast has chosen them but before
  // any time has run. Blast is on, so a landing that did not look at its target would leave a dish
  // behind.
  for (auto cell : {Int2{0, 0}, Int2{3, 0}, Int2{0, 2}}) board->DestroyPiece(At(cell.x, cell.y));
  Run(1.0f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_TRUE(board->BlastingDishPieces().empty()) << "no dish off the grid";
}

// R = a rock (an obstacle).
constexpr const char* kStickAttackBoard =
    ". . . . . . . .\n"
    ". R A . . . . .\n"
    ". . . . . . . .\n"
    ". . . . . B . .\n";

// Without a rock no food is preferred for standing beside one, so a slot past the stick's end can
// settle on the Bean. On kStickAttackBoard the same slot spends its ten draws on the Apple and
// finds no cell.
constexpr const char* kApartBoard =
    ". . A . . . . .\n"
    ". . . . . . . .\n"
    ". . . . . . . .\n"
    ". . . . . B . .\n";
// One Bean and neither a rock nor a target, so a skill with attackTarget set has nothing but its
// fallback to choose.
constexpr const char* kBeanBoard =
    ". . . . . . . .\n"
    ". . . . . . . .\n"
    ". . . . . . . .\n"
    ". . . . . B . .\n";

// The view's flights, as every kind of the group reaches them: a flight to
// a piece follows it across the board and, once the piece is gone, comes
// down where it was last seen; flights to a cell or an anchor land after
// their duration, never inside the call; a view that goes first lands none.
TEST_F(StickAttackKindsTest, TheViewsFlightsFollowTheirPieceAndLandOnTime) {
  Layout(kStickAttackBoard);
  HeadlessFlights& flights = kindView->Flying;
  std::vector<std::string> landed;
  const PiecePtr moved = At(2, 1);
  const PiecePtr gone = At(5, 3);
  flights.ToPiece(moved, 0.5f, [&] { landed.push_back("moved"); });
  flights.ToPiece(gone, 0.5f, [&] { landed.push_back("gone"); });
  flights.ToCell(4, 0, 0.25f, [&] { landed.push_back("cell"); });
  flights.ToAnchor(3, 1, 0.0f, [&] { landed.push_back("anchor"); });
  EXPECT_TRUE(landed.empty()) << "no flight lands inside its call";
  EXPECT_EQ(flights.InAir(), 4);
  Run(0.1f);
  board->LayerMain().UnsafeMovePiece(moved, 6, 2, Engine::Ease::Linear, 0);
  Run(0.1f);
  board->DestroyPiece(gone);
  Run(0.1f);
  // At 0.3 s the flights of 0 s and 0.25 s are down. The two flights of 0.5 s to pieces are both
  // down by 0.6 s, in the order in which they were started.
  EXPECT_EQ(landed, (std::vector<std::string>{"anchor", "cell"}));
  Run(0.3f);
  EXPECT_EQ(landed, (std::vector<std::string>{"anchor", "cell", "moved", "gone"}));
  EXPECT_EQ(flights.InAir(), 0);
  ASSERT_EQ(flights.Flights().size(), 4u);
  const auto& f = flights.Flights();
  EXPECT_EQ(std::make_pair(f[0].u, f[0].v), std::make_pair(2, 1)) << "aimed where the piece stood";
  EXPECT_EQ(std::make_pair(f[0].landedU, f[0].landedV), std::make_pair(6, 2)) << "followed it";
  EXPECT_EQ(std::make_pair(f[1].landedU, f[1].landedV), std::make_pair(5, 3)) << "its last cell";
  EXPECT_EQ(flights.Aimed(HeadlessFlights::Goal::Cell), (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, 0}}));

  bool late = false;
  {
    // The flights object dies at the end of this block, before its 0.2 s are up, while the world
    // it was built on lives on and is run for another 0.5 s. The flag is declared outside, so a
    // late callback would still write to a live variable and be seen.
    auto shortLived = std::make_unique<HeadlessFlights>(view->Log->World());
    shortLived->ToPiece(moved, 0.2f, [&] { late = true; });
  }
  Run(0.5f);
  EXPECT_FALSE(late) << "the flights went before their landing";
}

TEST_F(StickAttackKindsTest, StickFoodAttackTable) {
  struct Row {
    const char* Name;
    std::vector<std::string> Stick;
    // Value is the number of slots tried. A Value or Power of 0 and a negative Value are refused
    // with ValueNotValid and without a draw; the pop-stick kind differs here, since its -2 ends in
    // NoMatchedPieceInBoard.
    std::int32_t Value, Power;
    bool AttackTarget;
    const char* Board;
    SkillStatusCode Code;
    Cells Marked;  // slot order
    // -1 leaves the count unchecked. In 1 + 10 the first draw finds the Apple's cell and the ten
    // others are the failed tries of the slot that has no stick food.
    std::int32_t Draws;
    std::vector<std::string> StickAfter;
    // Marks that have no stick entry to throw: two marks and one entry give 1.
    std::size_t AloneFlights;
  };
  const Row rows[] = {
      {"each slot's food: beside the rock, then anywhere", {"Apple", "Bean"}, 2, 1, false, kStickAttackBoard,
       SkillStatusCode::Success, {"(2,1)", "(5,3)"}, 2, {}, 0},
      {"a slot past the stick's end takes any food and flies alone", {"Apple"}, 2, 1, false, kApartBoard,
       SkillStatusCode::Success, {"(2,0)", "(5,3)"}, -1, {}, 1},
      {"an empty slot keeps drawing the food beside the rock: ten draws, no cell", {"Apple"}, 2, 1, false,
       kStickAttackBoard, SkillStatusCode::Success, {"(2,1)"}, 1 + 10, {}, 0},
      {"with attackTarget a food far from targets is only a fallback", {"Bean"}, 1, 1, true, kBeanBoard,
       SkillStatusCode::Success, {"(5,3)"}, 1, {}, 0},
      {"a value of 1 leaves the rest of the stick", {"Apple", "Bean"}, 1, 1, false, kStickAttackBoard,
       SkillStatusCode::Success, {"(2,1)"}, 1, {"Bean"}, 0},
      {"no food anywhere", {"Apple"}, 2, 1, false, ". R . .\n", SkillStatusCode::PlaceNotFound, {}, 0, {"Apple"}, 0},
      {"value 0", {"Apple"}, 0, 1, false, kStickAttackBoard, SkillStatusCode::ValueNotValid, {}, 0, {"Apple"}, 0},
      {"power 0", {"Apple"}, 2, 0, false, kStickAttackBoard, SkillStatusCode::ValueNotValid, {}, 0, {"Apple"}, 0},
      {"a negative value", {"Apple"}, -2, 1, false, kStickAttackBoard, SkillStatusCode::ValueNotValid, {}, 0,
       {"Apple"}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    Layout(row.Board);
    StickOf(row.Stick);
    auto skill = MakeSkill<ASkill_StickFoodAttack>(9, row.Value, row.Power, row.AttackTarget);
    std::vector<PiecePtr> targets;
    // Held by pointer before the cast, because after the landings the cells no longer lead to
    // these pieces.
    for (const std::string& cell : row.Marked) targets.push_back(At(cell[1] - '0', cell[3] - '0'));
    const std::int32_t boardDraws = Draws();
    const Outcome out = Play(*skill);
    EXPECT_EQ(out.Check, row.Code);
    EXPECT_EQ(out.Cast, row.Code);
    EXPECT_EQ(out.Aimed, out.CastMarks);
    EXPECT_EQ(out.CastMarks, row.Marked);
    // This holds for the row with ten failed tries too. If the aiming drew differently from the
    // cast, it would show cells that are not the ones hit.
    EXPECT_EQ(out.AimDraws, out.CastDraws);
    if (row.Draws >= 0) { EXPECT_EQ(out.CastDraws, row.Draws); }
    EXPECT_EQ(StickKeys(), row.StickAfter) << "every entry leaves the stick during the cast";
    EXPECT_EQ(kindView->Count("PlaceEffect(2)"), row.AloneFlights) << "alone from the stick anchor";
    Run(1.0f);
    EXPECT_EQ(Draws(), boardDraws);
    for (const PiecePtr& piece : targets) EXPECT_FALSE(piece->IsInBoard());
    EXPECT_EQ(kindView->Count("StartAsProjectile"), row.Marked.size());
    // A mark with a stick entry has its effect attached to the flying food and a mark without one
    // has it placed at the anchor, so the two counts add up to the marks: two marks with one alone
    // leave one attached.
    EXPECT_EQ(kindView->Count("AttachEffect"), row.Marked.size() - row.AloneFlights);
    EXPECT_EQ(log->Count("PlaySound_Compo"), row.Marked.size());
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_EQ(skill->Count(), 0);
  }
}

TEST_F(StickAttackKindsTest, StickFoodAttackPairsPositionsWithEntriesAsTheyComeOff) {
  Layout(kStickAttackBoard);
  StickOf({"Apple", "Bean"});
  auto skill = MakeSkill<ASkill_StickFoodAttack>(9, 2, 1, false);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // Both entries went, in order, to the two positions' flights.
  EXPECT_EQ(kindView->Count("DetachForFlight(Apple)"), 1u);
  EXPECT_EQ(kindView->Count("DetachForFlight(Bean)"), 1u);
  // Calls keeps the view's calls in the order they came, so comparing the two positions compares
  // the order in which the entries were detached.
  const auto first = std::find(kindView->Calls.begin(), kindView->Calls.end(), "DetachForFlight(Apple)");
  const auto second = std::find(kindView->Calls.begin(), kindView->Calls.end(), "DetachForFlight(Bean)");
  EXPECT_LT(first, second);
  Run(1.0f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

TEST_F(StickAttackKindsTest, StickFoodAttackThrowsOneDelayStepApartWithTheStickEmptiedAtOnce) {
  Layout(kStickAttackBoard);
  StickOf({"Apple", "Bean"});
  auto skill = MakeSkill<ASkill_StickFoodAttack>(9, 2, 1, false);
  auto emitter = std::make_shared<Model::EffectEmitterInfo>();
  emitter->DelayTimeSpan = 0.2f;
  emitter->LifeSpan = 0.5f;
  skill->MainEmitter = emitter;
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  EXPECT_TRUE(StickKeys().empty()) << "every entry comes off during the cast, delayed or not";
  // Both attacks are counted from the cast on, though neither has been thrown yet; the count is
  // back at 0 when the skill ends.
  EXPECT_EQ(skill->Count(), 2);
  EXPECT_EQ(kindView->Count("StartAsProjectile"), 0u) << "the first attack too waits for its delayed call";
  // Only the throws are staggered: one is out after the first frame, and the second follows at 0.2
  // s, before the clock reaches about 0.217 s.
  Run(1.0f / 60);
  EXPECT_EQ(kindView->Count("StartAsProjectile"), 1u);
  Run(0.2f);
  EXPECT_EQ(kindView->Count("StartAsProjectile"), 2u);
  EXPECT_TRUE(skill->IsSkillCasting());
  // The second throw began at about 0.2 s, so a further 0.6 s outlasts its LifeSpan of 0.5.
  Run(0.6f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_EQ(skill->Count(), 0);
}

TEST_F(StickAttackKindsTest, StickFoodAttackASlotWithoutACellShiftsThePairing) {
  // No Apple on the board: slot 0 falls back to any food. When it takes
  // the only Bean, slot 1 (Bean) finds no cell after ten draws and slot 2
  // (Cherry) gets the Cherry: that position goes to the second entry off
  // the stick, the Bean, and the Cherry stays.
  bool seen = false;
  // The seed decides which food slot 0 falls back to, so seeds are tried until one picks the Bean.
  // The check after the loop keeps the test from passing when none does.
  for (std::int32_t seed = 1; seed < 60 && !seen; ++seed) {
    TearDown();
    SetUp();
    Layout(". . . .\n. B . C\n");
    StickOf({"Apple", "Bean", "Cherry"});
    // This is the Bean on the stick and not the one on the board: where it comes down shows which
    // position it was paired with.
    const PiecePtr bean = stickView->Stick->GetPieceAt(1);
    auto skill = MakeSkill<ASkill_StickFoodAttack>(seed, 3, 1, false);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // Here slot 0 took the Cherry, the only other food, and the case says nothing about the
    // shifted pairing.
    if (kindView->Marks.front() != "(1,1)") continue;
    seen = true;
    EXPECT_EQ(kindView->Marks, (std::vector<std::string>{"(1,1)", "(3,1)"}));
    EXPECT_EQ(StickKeys(), std::vector<std::string>{"Cherry"});
    Run(1.0f);
    // Row 1 lies at y = -1 in the view, so (3, -1) is cell (3,1): the stick's Bean came down on
    // the board's Cherry.
    const Engine::Vector3 landed = FakeBoardView::ViewOf(*bean).Local;
    EXPECT_EQ(landed.x, 3.0f);
    EXPECT_EQ(landed.y, -1.0f);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
  }
  EXPECT_TRUE(seen) << "no seed let slot 0 take the Bean";
}

TEST_F(StickAttackKindsTest, StickFoodAttackTargetsGoneInFlightStillFinish) {
  auto emitter = std::make_shared<Model::EffectEmitterInfo>();
  emitter->DelayTimeSpan = 0.1f;
  emitter->LifeSpan = 0.5f;
  // Both ways are needed: with the emitter the throws wait for their delayed calls, so the targets
  // are already gone when the first one starts.
  for (bool delayed : {false, true}) {
    SCOPED_TRACE(delayed ? "delayed" : "at once");
    TearDown();
    SetUp();
    Layout(kStickAttackBoard);
    StickOf({"Apple", "Bean"});
    // Value 3 with two entries on the stick adds a slot that has no food to throw, and the skill
    // must come to its end with that one as well.
    auto skill = MakeSkill<ASkill_StickFoodAttack>(9, 3, 2, false);
    if (delayed) skill->MainEmitter = emitter;
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    for (auto cell : {Int2{2, 1}, Int2{5, 3}}) board->DestroyPiece(At(cell.x, cell.y));
    Run(1.5f);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_TRUE(StickKeys().empty());
  }
}

// The battle view: the plain mark of the kinds' seam and nothing of the
// stick kinds' own.
class PlainMarksView final : public ISkillKindView {
public:
  std::vector<std::string> Marks;
  void ClearSkillAiming() override { Marks.clear(); }
  void HideUnaimedFoodsAndObstacles() override {}
  std::int32_t UndoStickActions() override { return 0; }
  bool UnsafeMatchPop() override { return false; }
  // The one overload that records: marks sent only through the two below would be missing from
  // Marks and fail the test.
  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool) override { Marks.push_back(Cell(u, v)); }
  void ShowSkillAiming(std::int32_t, std::int32_t, Infos::DishTypes, bool, float, float) override {}
  void ShowSkillAiming(std::int32_t, std::int32_t, std::string_view, std::int32_t, bool, float, float) override {}
};

TEST_F(StickAttackKindsTest, AViewWithOnlyThePlainMarkStillShowsTheAiming) {
  struct Row {
    const char* Name;
    // Called after the row's SetUp, so that the skill is made from the new fixture and not from
    // one already torn down.
    std::function<std::shared_ptr<DudodSkill>()> Make;
    const char* Board;
    Cells Marked;
  };
  const Row rows[] = {
      {"pop stick first", [this] { return MakeSkill<ASkill_PopStickFirstAndBoard>(77, 3, 1, false); },
       kPopStickBoard, {"(0,0)", "(0,2)", "(3,0)"}},
      {"stick food attack", [this] { return MakeSkill<ASkill_StickFoodAttack>(9, 1, 1, false); }, kStickAttackBoard,
       {"(2,1)"}},
      {"replace same food", [this] { return MakeSkill<ASkill_ReplaceSameFood>(2, 1, 1, false); }, ". . C\n",
       {"(2,0)"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    Layout(row.Board);
    StickOf({"Apple"});
    auto skill = row.Make();
    auto marks = std::make_shared<PlainMarksView>();
    // Takes the place of the fixture's view. A skill that needed more than ISkillKindView to show
    // its marks would leave this list empty.
    skill->SkillView = marks;
    skill->ShowSkillAiming(board.get());
    // Only the set of cells matters here; the pop-stick skill marks (3,0) before the others.
    EXPECT_EQ(Sorted(marks->Marks), row.Marked);
  }
}

TEST_F(StickAttackKindsTest, HugeValuesStopAtTheBoardsCellsWithAnErrorLine) {
  Layout(kStickAttackBoard);
  StickOf({"Apple", "Bean"});
  auto attack = MakeSkill<ASkill_StickFoodAttack>(9, 1000000, 1, false);
  EXPECT_EQ(attack->CheckSkill(board.get()), SkillStatusCode::Success);
  // The count of error lines is a running total, so each of the three parts of this test expects
  // one more than the part before. A value cut to the board's cells is still a Success.
  EXPECT_EQ(ErrorLines(), 1u);
  // Now the value is 1 and the power is the huge number, so the cut concerns the pops at one
  // landing and not the number of slots.
  auto pop = MakeSkill<ASkill_PopStickFirstAndBoard>(9, 1, 1000000, false);
  ASSERT_EQ(pop->CastSkill(board.get()), SkillStatusCode::Success);
  Run(1.0f);
  EXPECT_EQ(ErrorLines(), 2u) << "the pops of one landing";
  EXPECT_EQ(pop->State(), DudodSkillState::None);
  // The same power on a thrown stick food: one landing, cut once.
  auto thrown = MakeSkill<ASkill_StickFoodAttack>(9, 1, 1000000, false);
  ASSERT_EQ(thrown->CastSkill(board.get()), SkillStatusCode::Success);
  Run(1.0f);
  EXPECT_EQ(ErrorLines(), 3u) << "the pops of the thrown food's landing";
  EXPECT_EQ(thrown->State(), DudodSkillState::None);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
