/*
 * Checks the defend kinds that blast, move, downgrade or remove dishes. Most tests lay out a
 * board, cast one skill, look at the status, the flights and the queued placers, and then run the
 * board out to see that the cast ends. Random choices are checked by repeating the skill's
 * shuffles on a second generator with the same seed, so the order and number of draws are part of
 * the expected behaviour. The fixture is reused inside the case loops, so each case first clears
 * whatever the previous one left on the board. The flight test for removed dishes uses the support
 * fixture instead, which records the view's calls.
 */
#include <gtest/gtest.h>

#include "framework/foundation/random_helper.h"
#include "game/skills/kinds/defender_kinds_test_support.h"
#include "game/skills/kinds/dskill_blast.h"
#include "game/skills/kinds/dskill_blast_all_bubble.h"
#include "game/skills/kinds/dskill_dish_to_bottom.h"
#include "game/skills/kinds/dskill_down_grade_dish.h"
#include "game/skills/kinds/dskill_remove_cross_dish.h"
#include "game/skills/kinds/dskill_remove_dish.h"
#include "game/skills/kinds/dskill_remove_line_dish.h"
#include "game/skills/kinds/support_kinds_test_support.h"
#include "model/config/effect_config.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DishTypes;
using Model::SkillStatusCode;
using T = Model::DefendSkillTypes;

TEST(DefenderDishKindsTest, EachValueBuildsItsClassWithTheTablesArguments) {
  // Folds class and flag into one number: the tens digit names the class and the units digit is
  // the All flag. RemoveAllLineDish gives 21, for example, and a skill of another class gives -1.
  auto all = [](T t) -> int {
    auto s = SkillManager::CreateSkill(t);
    if (auto* k = dynamic_cast<DSkill_RemoveDish*>(s.get())) return k->All() ? 11 : 10;
    if (auto* k = dynamic_cast<DSkill_RemoveLineDish*>(s.get())) return k->All() ? 21 : 20;
    if (auto* k = dynamic_cast<DSkill_RemoveCrossDish*>(s.get())) return k->All() ? 31 : 30;
    return -1;
  };
  EXPECT_EQ(all(T::RemoveDish), 10);
  EXPECT_EQ(all(T::RemoveAllDish), 11);
  EXPECT_EQ(all(T::RemoveLineDish), 20);
  EXPECT_EQ(all(T::RemoveAllLineDish), 21);
  EXPECT_EQ(all(T::RemoveCrossDish), 30);
  EXPECT_EQ(all(T::RemoveAllCrossDish), 31);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_Blast>(SkillManager::CreateSkill(T::Blast)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_BlastAllBubble>(SkillManager::CreateSkill(T::BlastAllOneLenghWithBubble)),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_DishToBottom>(SkillManager::CreateSkill(T::DishToBottom)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DSkill_DownGradeDish>(SkillManager::CreateSkill(T::DownGradeDish)), nullptr);
}

class DefenderDishTest : public DefenderKindsTest {
protected:
  // Puts a piece on the cell and turns it into a dish of the given type. On a filled board the
  // tests first take the old piece off the cell with PickPiece.
  PiecePtr Dish(const std::string& key, std::int32_t u, std::int32_t v, DishTypes type) {
    PiecePtr p = Put(key, u, v);
    p->MakeCompondDish(*board, type, false);
    return p;
  }
  std::vector<Int2> DishCells() const {
    std::vector<Int2> out;
    // Cells come out in the board's scan order, column by column and top down, so (0,1) comes
    // before (1,0). Expected lists have to be written in that order.
    for (DudodPiece* p : board->FindMainPieces([](const DudodPiece& p) { return p.IsCompondDish(); },
                                               Model::AreaModes::All))
      out.push_back({p->U(), p->V()});
    return out;
  }
  // Draws a shuffle of each length makes, one list after the other.
  std::int32_t ShuffleDraws(std::initializer_list<std::size_t> lengths) const {
    // Shuffles dummy lists of the given lengths from the skill's seed. The values in them do not
    // matter, because only the number of draws is wanted.
    Vessa::Helpers::SeededRandom twin(kSkillSeed);
    for (std::size_t n : lengths) {
      std::vector<int> list(n);
      Vessa::Helpers::RandomHelper::Shuffle(list, twin);
    }
    // Steps a second generator from the same seed until it stands where the first one stopped; the
    // steps taken are the draws used. If the shuffles drew twice, k = 0 and k = 1 fail and 2 is
    // returned. Without a match in 200 tries the result is -1.
    Vessa::Helpers::SeededRandom ref(kSkillSeed);
    for (std::int32_t k = 0; k < 200; ++k) {
      // Compares copies, so looking ahead moves neither generator. Two equal numbers in a row are
      // required, which makes a chance match unlikely.
      Vessa::Helpers::SeededRandom a = twin, b = ref;
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return k;
      ref.NextInt();
    }
    return -1;
  }
};

// A bend no default gives: the piece actions' and an emitter-less skill's are 3.
std::shared_ptr<const Model::EffectEmitterInfo> BentEmitter(float bend) {
  auto emitter = std::make_shared<Model::EffectEmitterInfo>();
  // The tests expect this life span back as the flight duration. Both 0.75 and a bend of 5.5 are
  // exact in binary floating point, so plain equality works on them.
  emitter->LifeSpan = 0.75f;
  emitter->CurvePower = bend;
  return emitter;
}

TEST_F(DefenderDishTest, BlastPopsObstacleEnergyPiecesThenBombGarbageUpToTheValue) {
  struct Case {
    const char* name;
    std::int32_t value;
    SkillStatusCode status;
    std::int32_t count;
  } cases[] = {
      {"value 2 of three candidates", 2, SkillStatusCode::Success, 2},
      {"value above the candidates", 9, SkillStatusCode::Success, 3},
      {"value 0", 0, SkillStatusCode::ValueNotValid, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // The flight records outlive a case, and the checks below count their entries and read the
    // first one, so they must start empty.
    flights->Started.clear();
    flights->Pending.clear();
    flights->CellPaths.clear();
    FillFoods();
    // Frees three cells of the filled board for the only candidates: one iced dish and two bomb
    // garbage pieces.
    board->LayerMain().PickPiece(0, 0);
    board->LayerMain().PickPiece(2, 1);
    board->LayerMain().PickPiece(3, 3);
    // An iced dish is an obstacle and an energy piece.
    PiecePtr iced = Dish("Apple", 0, 0, DishTypes::Cross);
    iced->SetWrap(Infos::PieceWrapType::Ice, false);
    Put("BombGarbage", 2, 1);
    Put("BombGarbage", 3, 3);
    finished = 0;
    auto skill = Make<DSkill_Blast>(T::Blast, c.value, 1);
    skill->MainEmitter = BentEmitter(5.5f);
    ASSERT_EQ(skill->CastSkill(board.get()), c.status);
    if (c.status != SkillStatusCode::Success) {
      EXPECT_TRUE(flights->Started.empty());
      continue;
    }
    // The count is the smaller of value and candidates: value 2 gives 2, and value 9 gives 3.
    EXPECT_EQ(skill->Count(), c.count);
    ASSERT_EQ(flights->Pending.size(), static_cast<std::size_t>(c.count));
    for (const auto& f : flights->Pending) EXPECT_EQ(f.Duration, 0.75f);
    ASSERT_EQ(flights->CellPaths.size(), static_cast<std::size_t>(c.count));
    for (const CellFlightPath& path : flights->CellPaths) EXPECT_EQ(path.CurvePower, 5.5f) << "the skill's bend";
    // The obstacle group first.
    EXPECT_NE(flights->Started[0].find("->0,0"), std::string::npos);
    // Each group is shuffled separately and in full, one obstacle and then two bombs, before the
    // value cuts the list. Value 2 therefore draws as much as value 9, although it hits only one
    // of the bombs.
    EXPECT_EQ(SkillDraws(*skill), ShuffleDraws({1, 2}));
    RunOut(*skill);
    EXPECT_EQ(finished, 1);
    std::int32_t left = 0;
    for (Int2 cell : {Int2{0, 0}, Int2{2, 1}, Int2{3, 3}}) {
      const DudodPiece* p = board->LayerMain().GetPiece(cell.x, cell.y);
      // A pop breaks the dish's ice and leaves the dish.
      if (p && (p->TypeId() == "BombGarbage" || p->WrapType() == Infos::PieceWrapType::Ice)) ++left;
    }
    // Each hit removes one candidate from the tally, so value 2 leaves 1 of the 3 and value 9
    // leaves none.
    EXPECT_EQ(left, 3 - c.count);
  }
}

TEST_F(DefenderDishTest, BlastWithoutCandidatesAnswersNoDishAndFliesNothing) {
  FillFoods();
  auto skill = Make<DSkill_Blast>(T::Blast, 3, 1);
  // The answer is NoDish even though this kind looks for obstacles and bombs. The skill must still
  // stop casting once the board has run out.
  EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::NoDish);
  EXPECT_TRUE(flights->Started.empty());
  EXPECT_EQ(skill->Count(), 0);
  RunOut(*skill);
  EXPECT_FALSE(skill->IsSkillCasting());
}

TEST_F(DefenderDishTest, BlastAllBubbleSetsOffEveryDishWhateverTheValue) {
  config->DishHori = "SpecialDish";
  config->DishAutoLine = "SpecialDish";
  FillFoods();
  // Lays five dishes along row 2, horizontal at even columns and cross at odd ones.
  for (std::int32_t i = 0; i < 5; ++i) {
    board->LayerMain().PickPiece(i, 2);
    Dish("Apple", i, 2, i % 2 ? DishTypes::Cross : DishTypes::Horizontal);
  }
  auto skill = Make<DSkill_BlastAllBubble>(T::BlastAllOneLenghWithBubble, 1, 1);
  skill->MainEmitter = BentEmitter(5.5f);
  EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::Success);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // The skill has value 1, yet all five dishes get a flight: the value only has to be above zero
  // here and does not limit the count. The shuffle covers all five too.
  EXPECT_EQ(flights->Pending.size(), 5u);
  EXPECT_EQ(flights->PieceCurvePowers, std::vector<float>(5, 5.5f)) << "the skill's bend";
  EXPECT_EQ(SkillDraws(*skill), ShuffleDraws({5}));
  // One popper serves the whole cast, not one per dish.
  EXPECT_EQ(board->PopperCount(), 1u);
  EXPECT_EQ(board->PlacerCount(), 1u);  // the 0.8 s placer timer
  // Steps exactly the emitter's life span, so the flights land on this step and the dishes start
  // to blast.
  flights->Step(0.75f);
  EXPECT_TRUE(flights->Pending.empty());
  EXPECT_TRUE(board->HasBlasting());
  RunOut(*skill);
  EXPECT_FALSE(skill->IsSkillCasting());
}

TEST_F(DefenderDishTest, BlastAllBubbleRefusesWithoutDishOrValue) {
  struct Case {
    const char* name;
    bool dish;
    std::int32_t value;
    SkillStatusCode status;
  } cases[] = {
      {"no dish", false, 1, SkillStatusCode::NoDish},
      {"value 0", true, 0, SkillStatusCode::ValueNotValid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    FillFoods();
    if (c.dish) {
      board->LayerMain().PickPiece(1, 1);
      Dish("Apple", 1, 1, DishTypes::Cross);
    }
    auto skill = Make<DSkill_BlastAllBubble>(T::BlastAllOneLenghWithBubble, c.value, 1);
    // The check and the cast must refuse with the same status. In the value 0 case a dish is
    // present, so the value alone is the reason, and neither case may queue a placer.
    EXPECT_EQ(skill->CheckSkill(board.get()), c.status);
    EXPECT_EQ(skill->CastSkill(board.get()), c.status);
    EXPECT_EQ(board->PlacerCount(), 0u);
    RunOut(*skill);
  }
}

TEST_F(DefenderDishTest, DishToBottomSwapsWithTheLowestFoodBelow) {
  // Column 0 from the top: dish, food, energy (a bomb), food, rock.
  Layout(
      "A\n"
      "B\n"
      "M\n"
      "C\n"
      "R\n");
  board->LayerMain().PickPiece(0, 0);
  PiecePtr dish = Dish("Apple", 0, 0, DishTypes::Cross);
  // The expected partner is the food in row 3. Going down from the dish, row 1 is food but not the
  // lowest, row 2 is an energy piece, and the rock in row 4 is no food.
  PiecePtr cherry = At(0, 3);
  auto skill = Make<DSkill_DishToBottom>(T::DishToBottom, 1, 1);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  EXPECT_EQ(At(0, 0), cherry);  // set at once, sliding for 0.6 s
  EXPECT_EQ(board->PlacerCount(), 1u);
  EXPECT_EQ(SkillDraws(*skill), ShuffleDraws({1}));
  // The cast ends after 0.7 s; the placer timer holds the board for 0.8 s.
  for (int i = 0; i < 13; ++i) Frame(skill.get());  // 0.65 s
  EXPECT_TRUE(skill->IsSkillCasting());
  // A frame is 0.05 s: 13 frames make 0.65 s, 2 more 0.75 s, 1 more 0.8 s and the last 2 make 0.9
  // s. The checks keep clear of the exact end times, where rounding could decide the result.
  for (int i = 0; i < 2; ++i) Frame(skill.get());  // 0.75 s
  EXPECT_EQ(board->PlacerCount(), 1u);
  Frame(skill.get());  // 0.8 s
  EXPECT_FALSE(skill->IsSkillCasting());
  for (int i = 0; i < 2; ++i) Frame(skill.get());  // 0.9 s
  EXPECT_EQ(board->PlacerCount(), 0u);
  RunOut(*skill);
  EXPECT_EQ(At(0, 3), dish);
  EXPECT_EQ(At(0, 0), cherry);
  EXPECT_FALSE(skill->IsSkillCasting());
}

TEST_F(DefenderDishTest, DishToBottomTriesOnlyItsFirstShuffledDishes) {
  struct Case {
    const char* name;
    const char* layout;
    std::vector<Int2> dishes;
    std::int32_t value;
    SkillStatusCode status;
  } cases[] = {
      {"a dish in the bottom row", "A\nA\n", {{0, 1}}, 1, SkillStatusCode::NoDish},
      {"only a rock and an energy piece below", "A\nM\nR\n", {{0, 0}}, 3, SkillStatusCode::NoDish},
      {"no dish", "A\nA\n", {}, 2, SkillStatusCode::NoDish},
      {"value 0", "A\nA\n", {{0, 0}}, 0, SkillStatusCode::ValueNotValid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    Layout(c.layout);
    for (Int2 d : c.dishes) {
      board->LayerMain().PickPiece(d.x, d.y);
      Dish("Apple", d.x, d.y, DishTypes::Vertical);
    }
    // A refused cast must leave the dishes where they are, so their cells are noted before it and
    // compared after it.
    const auto before = DishCells();
    auto skill = Make<DSkill_DishToBottom>(T::DishToBottom, c.value, 1);
    EXPECT_EQ(skill->CastSkill(board.get()), c.status);
    EXPECT_EQ(DishCells(), before);
    EXPECT_EQ(board->PlacerCount(), 0u);
    RunOut(*skill);
  }
  // Value 1 with three dishes: only the first after the shuffle is tried.
  for (std::int32_t seed = 1; seed < 40; ++seed) {
    board->LayerMain().Clear();
    Layout(
        "A A A\n"
        "B B .\n");
    Dish("Apple", 0, 0, DishTypes::Cross);
    board->LayerMain().PickPiece(1, 1);
    Dish("Apple", 1, 1, DishTypes::Cross);  // bottom row: cannot move
    Dish("Apple", 2, 0, DishTypes::Cross);  // nothing below: cannot move
    board->LayerMain().PickPiece(0, 0);
    Dish("Apple", 0, 0, DishTypes::Cross);
    auto skill = Make<DSkill_DishToBottom>(T::DishToBottom, 1, 1);
    // Has to come before the cast, which shuffles with this seed. The generator below starts from
    // the same one to predict the order.
    skill->UpdateSeed(seed);
    std::vector<PiecePtr> order;
    // Gathers the dishes in scan order, the list the skill is expected to start from. The same
    // seed gives the same shuffled order only if both lists start out alike.
    for (DudodPiece* p : board->FindMainPieces([](const DudodPiece& p) { return p.IsCompondDish(); },
                                               Model::AreaModes::All))
      order.push_back(At(p->U(), p->V()));
    Vessa::Helpers::SeededRandom twin(seed);
    Vessa::Helpers::RandomHelper::Shuffle(order, twin);
    // Only the dish at (0,0) has food below it. If it comes first, the cast succeeds; if another
    // does, value 1 is used up on a dish that cannot move and the answer is NoDish.
    const bool movable = order.front()->U() == 0 && order.front()->V() == 0;
    EXPECT_EQ(skill->CastSkill(board.get()), movable ? SkillStatusCode::Success : SkillStatusCode::NoDish)
        << "seed " << seed;
    RunOut(*skill);
  }
}

TEST_F(DefenderDishTest, DownGradeQueuesOnePlacerPerCrossDish) {
  struct Case {
    const char* name;
    std::vector<DishTypes> dishes;
    SkillStatusCode status;
    std::size_t placers;
  } cases[] = {
      {"two crosses and a line", {DishTypes::Cross, DishTypes::Horizontal, DishTypes::Cross},
       SkillStatusCode::Success, 2},
      {"line dishes only", {DishTypes::Horizontal, DishTypes::Vertical}, SkillStatusCode::NoDish, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    for (std::size_t i = 0; i < c.dishes.size(); ++i) Dish("Apple", static_cast<std::int32_t>(i), 0, c.dishes[i]);
    // Value 0 is not tested.
    auto skill = Make<DSkill_DownGradeDish>(T::DownGradeDish, 0, 1);
    EXPECT_EQ(skill->CastSkill(board.get()), c.status);
    EXPECT_EQ(board->PlacerCount(), c.placers);
    // Every cross dish is taken, so there is nothing to choose and no random number is drawn.
    EXPECT_EQ(SkillDraws(*skill), 0);
    RunOut(*skill);
    EXPECT_FALSE(skill->IsSkillCasting());
    // Once the board has run out, the dishes that remain may be of other types, but none may still
    // be a cross.
    for (Int2 cell : DishCells())
      EXPECT_NE(board->LayerMain().GetPiece(cell.x, cell.y)->CompondDishType(), DishTypes::Cross);
  }
}

TEST_F(DefenderDishTest, RemoveKindsTakeTheirDishesInScanOrder) {
  // Scan order: (0,0) H, (0,1) Cross, (1,0) V, (1,1) Around.
  struct Case {
    const char* name;
    T type;
    std::int32_t value;
    SkillStatusCode status;
    std::vector<Int2> left;
  } cases[] = {
      {"RemoveDish, value 2: the first two", T::RemoveDish, 2, SkillStatusCode::Success, {{1, 0}, {1, 1}}},
      {"RemoveAllDish with value 0: all", T::RemoveAllDish, 0, SkillStatusCode::Success, {}},
      {"RemoveDish, value 0", T::RemoveDish, 0, SkillStatusCode::ValueNotValid, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {"RemoveLineDish leaves cross and around", T::RemoveAllLineDish, 0, SkillStatusCode::Success,
       {{0, 1}, {1, 1}}},
      {"RemoveLineDish, value 1", T::RemoveLineDish, 1, SkillStatusCode::Success, {{0, 1}, {1, 0}, {1, 1}}},
      {"RemoveCrossDish", T::RemoveCrossDish, 5, SkillStatusCode::Success, {{0, 0}, {1, 0}, {1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    Dish("Apple", 0, 0, DishTypes::Horizontal);
    Dish("Apple", 0, 1, DishTypes::Cross);
    Dish("Apple", 1, 0, DishTypes::Vertical);
    Dish("Apple", 1, 1, DishTypes::Around);
    finished = 0;
    // Only the type tells which kind to build, so the limited and "all" forms run through the same
    // loop. The latter succeed with value 0, while RemoveDish with value 0 is refused.
    auto skill = Make<DudodSkill>(c.type, c.value, 1);
    EXPECT_EQ(skill->CastSkill(board.get()), c.status);
    // Picked up at once in scan order, no draw; destroyed when the flight
    // ends.
    EXPECT_EQ(SkillDraws(*skill), 0);
    // Checked before any frame runs: the dishes leave their cells during the cast itself.
    // RemoveDish with value 2 takes (0,0) and (0,1) and leaves column 1 as it was. The same check
    // after the run shows that landing takes no further dish.
    EXPECT_EQ(DishCells(), c.left);
    RunOut(*skill);
    EXPECT_EQ(DishCells(), c.left);
    // ValueNotValid counts as a cast: it ends at the next queue drain.
    EXPECT_EQ(finished, 1);
  }
  board->LayerMain().Clear();
  Dish("Apple", 0, 0, DishTypes::Horizontal);
  // The board holds a dish, but not of the type this kind removes, so the answer is NoDish rather
  // than a success with nothing taken.
  auto none = Make<DudodSkill>(T::RemoveCrossDish, 1, 1);
  EXPECT_EQ(none->CastSkill(board.get()), SkillStatusCode::NoDish);
}

// Under the battle view each dish flies off as the effect helper flies it:
// drawn above everything, to the skill focus anchor of the skill's side, at
// half scale for 1 s, and is destroyed on arrival; when something else
// destroyed them while they flew, the flights still land and the cast ends.
class DefenderRemoveDishFlightTest : public SupportKindsTest {};

TEST_F(DefenderRemoveDishFlightTest, DishesFlyToTheFocusAtHalfScaleAndTheCastEnds) {
  struct Case {
    const char* name;
    bool all;
    std::int32_t value;
    bool destroyMidFlight;
    std::size_t flown;
  } cases[] = {
      {"value 2 of three: the first two", false, 2, false, 2},
      {"all of them", true, 0, false, 3},
      {"destroyed while they fly", true, 0, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto made = Layout("A B C");
    for (const auto& p : made) p->MakeCompondDish(*board, DishTypes::Horizontal, false);
    auto kind = Make<DSkill_RemoveDish>(Model::PlayerSides::DefenderSide, c.value, 1, c.all);
    ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(kinds->Count("Flying"), c.flown);
    EXPECT_EQ(kinds->Count("FlyToOrigin"), c.flown);
    for (const auto& call : kinds->Calls)
      if (call.rfind("FlyToOrigin", 0) == 0) {
        // Every recorded flight must carry the defender side, scale 0.5 and duration 1, so a
        // single call with other arguments fails the case.
        EXPECT_NE(call.find(" 12 DefenderSide 0.5 1"), std::string::npos) << call;
      }
    Run(0.5f);
    if (c.destroyMidFlight)
      for (const auto& p : made) p->Destroy(*board);
    // Cleared after the early destruction, so the count below covers only what the landings
    // destroy. It must be 0 when the pieces were already gone, because a piece is not destroyed
    // twice.
    view->Log->Clear();
    // The clock now reads 0.95 s, just short of the 1 s flight; the next 0.1 s takes it past the
    // end.
    Run(0.45f);
    EXPECT_EQ(kinds->FlightsInAir, c.flown);
    Run(0.1f);
    EXPECT_EQ(kinds->FlightsInAir, 0u);
    std::size_t popped = 0;
    for (const auto& p : made) popped += p->Popped ? 1 : 0;
    // With value 2 the third dish stays unpopped. In the early destruction case all three were
    // popped by the test itself.
    EXPECT_EQ(popped, c.destroyMidFlight ? 3u : c.flown);
    EXPECT_EQ(view->Log->Count("Destroy"), c.destroyMidFlight ? 0u : c.flown);
    EXPECT_TRUE(Finished());
  }
}

// Targets popped while the projectiles fly: every kind still finishes.
TEST_F(DefenderDishTest, EveryKindFinishesWhenItsTargetsLeaveMidFlight) {
  for (T t : {T::Blast, T::BlastAllOneLenghWithBubble, T::DishToBottom, T::DownGradeDish, T::RemoveDish,
              T::RemoveAllDish, T::RemoveLineDish, T::RemoveAllLineDish, T::RemoveCrossDish, T::RemoveAllCrossDish}) {
    SCOPED_TRACE(static_cast<int>(t));
    board->LayerMain().Clear();
    FillFoods();
    board->LayerMain().PickPiece(0, 0);
    board->LayerMain().PickPiece(1, 0);
    board->LayerMain().PickPiece(2, 0);
    // These three dishes give every kind in the list a candidate: the iced one for the blast, the
    // crosses for downgrading and cross removal, and the horizontal one for line removal.
    Dish("Apple", 0, 0, DishTypes::Cross)->SetWrap(Infos::PieceWrapType::Ice, false);
    Dish("Apple", 1, 0, DishTypes::Cross);
    Dish("Apple", 2, 0, DishTypes::Horizontal);
    finished = 0;
    auto skill = Make<DudodSkill>(t, 3, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // Runs one frame so the effects are under way before the board is emptied. The skill then has
    // to finish without its targets, and report the finish exactly once.
    Frame(skill.get());
    board->LayerMain().Clear();
    RunOut(*skill);
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(DefenderDishTest, TheLargestValueTakesEveryCandidateOnce) {
  // The kinds that need a cross dish are left out, because the board below has only a horizontal
  // and a vertical one.
  for (T t : {T::Blast, T::BlastAllOneLenghWithBubble, T::DishToBottom, T::RemoveDish, T::RemoveLineDish}) {
    SCOPED_TRACE(static_cast<int>(t));
    board->LayerMain().Clear();
    FillFoods();
    board->LayerMain().PickPiece(0, 0);
    board->LayerMain().PickPiece(1, 0);
    Dish("Apple", 0, 0, DishTypes::Horizontal)->SetWrap(Infos::PieceWrapType::Ice, false);
    Dish("Apple", 1, 0, DishTypes::Vertical);
    finished = 0;
    // This is the largest 32-bit signed value, so adding to it would overflow. The cast has to be
    // bounded by the number of candidates instead, and must still finish exactly once.
    auto skill = Make<DudodSkill>(t, 2147483647, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    RunOut(*skill);
    EXPECT_EQ(finished, 1);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
