/*
 * Checks the two skills that move dishes: one trades a dish with a piece higher in its column, the
 * other flies dishes beside targets or onto bosses' cells and blasts them there. Both pick pieces
 * up at the cast and put them down when the flight ends, so the tests look at the board right
 * after the cast and again after RunToEnd. Pieces are held by pointer across the flight, since a
 * flying piece is on no cell. Draw counts, repeated seeds and a fixed sort order pin the choice of
 * dishes and cells.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/foundation/random_helper.h"
#include "game/skills/kinds/askill_dish_beside_target.h"
#include "game/skills/kinds/askill_dish_to_top.h"
#include "game/skills/kinds/dish_kinds_test_support.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DishTypes;
using Model::AttackSkillTypes;
using Model::SkillStatusCode;

TEST(DishMovingKindsRegistration, EachValueBuildsItsClass) {
  EXPECT_NE(dynamic_cast<ASkill_DishToTop*>(SkillManager::CreateSkill(AttackSkillTypes::DishToTop).get()), nullptr);
  EXPECT_NE(dynamic_cast<ASkill_DishBesideTarget*>(
                SkillManager::CreateSkill(AttackSkillTypes::DishBesideTarget).get()),
            nullptr);
}

class DishToTopTest : public DishKindsTest {
protected:
  // The column's keys from the top, "." for an empty cell, dishes marked "*".
  std::string Column(std::int32_t u, std::int32_t rows) {
    std::string s;
    for (std::int32_t v = 0; v < rows; ++v) {
      DudodPiece* p = board->LayerMain().GetPiece(u, v);
      s += p ? p->TypeId() + (p->IsCompondDish() ? "*" : "") : ".";
      // The last cell gets its space too, so the expected strings must end in one.
      s += " ";
    }
    return s;
  }
};

// Upper dishes trade first and later ones see the result. With Apple above the dishes Bean and
// Cherry, Bean takes row 0 and Apple drops to row 1; Cherry then trades with Apple, which drops to
// row 2. That gives "Bean* Cherry* Apple"; starting from the bottom would leave Cherry on top.
TEST_F(DishToTopTest, EachEnergyPieceTradesWithTheHighestPieceAboveIt) {
  struct Case {
    const char* name;
    const char* board;
    std::vector<Int2> dishes;
    SkillStatusCode cast;
    // The displaced food is already on its new cell here, while the cells the dishes are flying to
    // still read as empty.
    std::string during;  // column 0 right after the cast
    std::string after;   // column 0 once every flight has landed
  } cases[] = {
      {"empty, food, dish: the dish lands at the food's row, the food moves down at once", ".\nA\nB\n", {{0, 2}},
       SkillStatusCode::Success, ". . Apple ", ". Bean* Apple "},
      {"food, dish, dish ends dish, dish, food", "A\nB\nC\n", {{0, 1}, {0, 2}}, SkillStatusCode::Success,
       ". . Apple ", "Bean* Cherry* Apple "},
      {"only energy pieces or empty cells above: NoDish", ".\nA\nB\n", {{0, 1}, {0, 2}}, SkillStatusCode::NoDish,
       ". Apple* Bean* ", ". Apple* Bean* "},
      {"a dish at the top has nothing above", "A\nB\n", {{0, 0}}, SkillStatusCode::NoDish, "Apple* Bean . ",
       "Apple* Bean . "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    Layout(c.board);
    for (Int2 d : c.dishes) Dish(d.x, d.y, DishTypes::Horizontal);
    auto skill = Make<ASkill_DishToTop>(1, 1, 3);
    // The check succeeds even on the rows where the cast finds nothing to trade, so NoDish is
    // learned from the cast alone.
    EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(skill->CastSkill(board.get()), c.cast);
    // The trade follows from the rows alone, so neither generator is used.
    EXPECT_EQ(DrawsSince(3, skill->Random), 0);
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(Column(0, 3), c.during);
    const float took = RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_EQ(Column(0, 3), c.after);
    // A refused cast has no flight to wait for, so the 0.75 s applies to successful rows only;
    // 0.06 allows for one frame of 0.05 s.
    if (c.cast == SkillStatusCode::Success) { EXPECT_NEAR(took, 0.75f, 0.06f); }
  }
}

TEST_F(DishToTopTest, AFlownPieceDestroyedInTheAirIsNotPutBack) {
  Layout("A\nB\n");
  Dish(0, 1, DishTypes::Vertical);
  // Taken before the cast, because once the dish is flying no cell leads to it any more.
  PiecePtr dish = At(0, 1);
  auto skill = Make<ASkill_DishToTop>(1, 1, 3);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  dish->Destroy(*board);
  At(0, 1)->Destroy(*board);  // the food that moved down
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  // The landing must notice that its piece was destroyed and leave the goal cell empty.
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
}

class DishBesideTargetTest : public DishKindsTest {};

TEST_F(DishBesideTargetTest, DishesFlyBesideTargetsBossesFirstAndBlastThere) {
  struct Case {
    const char* name;
    const char* board;
    std::vector<std::pair<Int2, DishTypes>> dishes;
    std::int32_t value;
    SkillStatusCode check, cast;
    // Compared as far as it goes: a row that lists fewer cells than were queued, or none, leaves
    // the rest unchecked because the shuffle decides them.
    std::vector<Int2> blasted;  // cells queued to blast, in order
    std::vector<std::string> keys;  // the contents of the dishes queued, in order
    // A shuffle draws once per entry. A target on the top row has three cells beside it and one on
    // the second row has four, hence the leading 3 and 4. The cross and the line dish are shuffled
    // as separate groups, hence 1 + 1 in the first row. Value 0 is refused before a draw is made,
    // while -1 still pays 3 + 1 before it comes to nothing.
    std::int32_t skillDraws;  // near, landscape and boss shuffles, then the dish finder's
  } cases[] = {
      {"value 1, a cross and a line dish, one target: the cross dish moves", ". T .\n. . .\nA . B\n",
       {{{0, 2}, DishTypes::Horizontal}, {{2, 2}, DishTypes::Cross}}, 1, SkillStatusCode::Success,
       SkillStatusCode::Success, {}, {"Bean"}, 3 + 0 + 0 + 1 + 1},
      {"a boss comes before the target's cells: dish and boss trade cells", "A . . . S\n. . T . .\n",
       {{{0, 0}, DishTypes::Cross}}, 1, SkillStatusCode::Success, SkillStatusCode::Success, {{4, 0}}, {"Apple"},
       4 + 0 + 1 + 1},
      {"landscape when there is no target", ". G .\nA . .\n", {{{0, 1}, DishTypes::Vertical}}, 1,
       SkillStatusCode::Success, SkillStatusCode::Success, {}, {"Apple"}, 0 + 4 + 0 + 0 + 1},
      {"value 0", ". T\nA .\n", {{{0, 1}, DishTypes::Cross}}, 0, SkillStatusCode::ValueNotValid,
       SkillStatusCode::ValueNotValid, {}, {}, 0},
      {"a negative value pairs nothing", ". T\nA .\n", {{{0, 1}, DishTypes::Cross}}, -1, SkillStatusCode::NoDish,
       SkillStatusCode::NoDish, {}, {}, 3 + 1},
      {"no target: check NoTargetOnAttackArea, cast NoDish", "A B\n", {{{0, 0}, DishTypes::Cross}}, 1,
       SkillStatusCode::NoTargetOnAttackArea, SkillStatusCode::NoDish, {}, {}, 0},
      {"no dish", ". T\nA .\n", {}, 1, SkillStatusCode::NoDish, SkillStatusCode::NoDish, {}, {}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // Main alone would not do: whatever an earlier row laid on the lower layer would carry over
    // into this one.
    board->LayerDown().Clear();
    aim->Reset();
    board->CleanPoppedBlasting();
    Layout(c.board);
    for (const auto& d : c.dishes) Dish(d.first.x, d.first.y, d.second);
    auto skill = Make<ASkill_DishBesideTarget>(c.value, 1, 41);
    EXPECT_EQ(skill->CheckSkill(board.get()), c.check);
    skill->ShowSkillAiming(board.get());
    const std::vector<Int2> marked = aim->Marked;
    // The cells are turned into pieces before the cast, since afterwards the same cells are empty
    // or hold something else.
    const std::vector<PiecePtr> markedPieces = [&] {
      std::vector<PiecePtr> out;
      for (Int2 m : marked) out.push_back(At(m.x, m.y));
      return out;
    }();
    EXPECT_EQ(skill->CastSkill(board.get()), c.cast);
    EXPECT_EQ(DrawsSince(41, skill->Random), c.skillDraws);
    EXPECT_EQ(Draws(), 0) << "the board's random is not used";
    // Entries from earlier rows may still be in the list, so this row's blasts are read from this
    // index on.
    const std::size_t queuedBefore = board->BlastingDishPieces().size();
    const float took = RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    if (c.cast != SkillStatusCode::Success) {
      EXPECT_TRUE(marked.empty());
      continue;
    }
    EXPECT_NEAR(took, 0.75f, 0.06f) << "ends when the last piece lands";
    // An assertion, not an expectation, because the loop below indexes the list by this count.
    ASSERT_EQ(board->BlastingDishPieces().size(), queuedBefore + markedPieces.size());
    for (std::size_t i = 0; i < markedPieces.size(); ++i) {
      const auto& ref = board->BlastingDishPieces()[queuedBefore + i];
      EXPECT_EQ(ref->BlastOption, BlastOptions::Skill);
      EXPECT_EQ(ref->Power, 1);
      // Holds mark i against blast i, so the order of the dishes has to agree as well as their
      // set.
      EXPECT_EQ(ref->OverrideTypeId, markedPieces[i]->TypeId()) << "the marked dish is the one that blasts";
      if (i < c.blasted.size()) { EXPECT_EQ((Int2{ref->U, ref->V}), c.blasted[i]); }
      if (i < c.keys.size()) { EXPECT_EQ(ref->OverrideTypeId, c.keys[i]); }
    }
    // The row is recognised by the word "boss" in its name; renaming it would silently drop the
    // check that the boss now stands on cell (0, 0), where the dish was.
    if (std::string(c.name).find("boss") != std::string::npos) {
      EXPECT_TRUE(At(0, 0)->IsBoss()) << "the boss flew to the dish's cell";
    }
  }
}

TEST_F(DishBesideTargetTest, SameSeedSameBoardTheAimingShowsTheDishesTheCastMoves) {
  Layout(". T . . . . . .\n. . . . . . T .\nA B C D . . . .\n");
  // Four dishes compete for value 2, so the seed matters, and their different contents tell them
  // apart later by type id.
  for (std::int32_t u = 0; u < 4; ++u) Dish(u, 2, u % 2 ? DishTypes::Cross : DishTypes::Vertical);
  auto skill = Make<ASkill_DishBesideTarget>(2, 1, 1234);
  skill->ShowSkillAiming(board.get());
  // Kept as pieces for the whole test: the type ids are read again after the layer is cleared for
  // the second run.
  std::vector<PiecePtr> aimed;
  for (Int2 m : aim->Marked) aimed.push_back(At(m.x, m.y));
  ASSERT_EQ(aimed.size(), 2u);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  for (const auto& p : aimed) { EXPECT_FALSE(p->IsInBoard()) << "picked up and flying"; }
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  ASSERT_EQ(board->BlastingDishPieces().size(), 2u);
  for (std::size_t i = 0; i < aimed.size(); ++i) {
    EXPECT_EQ(board->BlastingDishPieces()[i]->OverrideTypeId, aimed[i]->TypeId()) << "landed and queued to blast";
  }
  std::vector<Int2> landed;
  for (const auto& ref : board->BlastingDishPieces()) landed.push_back({ref->U, ref->V});

  // The same board and seed again: the same dishes land on the same cells.
  board->LayerMain().Clear();
  // The blast list may keep entries past this call, so the second run is read from the size taken
  // next.
  board->CleanPoppedBlasting();
  const std::size_t before = board->BlastingDishPieces().size();
  Layout(". T . . . . . .\n. . . . . . T .\nA B C D . . . .\n");
  for (std::int32_t u = 0; u < 4; ++u) Dish(u, 2, u % 2 ? DishTypes::Cross : DishTypes::Vertical);
  // This skill casts without aiming first, unlike the earlier one, so equal landings also show
  // that aiming does not change what a cast picks.
  auto again = Make<ASkill_DishBesideTarget>(2, 1, 1234);
  ASSERT_EQ(again->CastSkill(board.get()), SkillStatusCode::Success);
  RunToEnd(*again);
  ASSERT_EQ(board->BlastingDishPieces().size(), before + landed.size());
  for (std::size_t i = 0; i < landed.size(); ++i) {
    const auto& ref = *board->BlastingDishPieces()[before + i];
    EXPECT_EQ((Int2{ref.U, ref.V}), landed[i]);
    EXPECT_EQ(ref.OverrideTypeId, aimed[i]->TypeId());
  }
}

TEST_F(DishBesideTargetTest, PiecesDestroyedInFlightAreNotPutBackAndTheSkillEnds) {
  // With no target on the board the boss is the one goal, so dish and boss are both in the air,
  // bound for each other's cell.
  Layout("A . . . S\n");
  Dish(0, 0, DishTypes::Cross);
  PiecePtr dish = At(0, 0), boss = At(4, 0);
  auto skill = Make<ASkill_DishBesideTarget>(1, 1, 41);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  dish->Destroy(*board);
  boss->Destroy(*board);
  // Taken after both Destroy calls, so anything they queue is not mistaken for a blast from a
  // landing.
  const std::size_t queued = board->BlastingDishPieces().size();
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
  EXPECT_EQ(board->LayerMain().GetPiece(4, 0), nullptr);
  EXPECT_EQ(board->BlastingDishPieces().size(), queued);
}

// Ties keep the order the platform's unstable sort leaves them in; with
// more than 16 entries the partitions, not the insertion sort, place them.
TEST(DishBesideTargetSort, TiesLandWhereThePlatformsSortLeavesThem) {
  using Info = ASkill_DishBesideTarget::SiblingInfo;
  std::vector<Info> list;
  const std::int32_t counts[] = {1, 0, 2, 1, 0, 1, 3, 1, 0, 2, 1, 1, 0, 2, 1, 0, 1, 2, 0, 1};
  // The x of the position is the entry's starting index and serves as its name in the sorted list.
  for (std::int32_t i = 0; i < 20; ++i) list.push_back({{i, 0}, counts[i]});
  ASkill_DishBesideTarget::SortBySiblingCount(list);
  std::vector<std::int32_t> order;
  for (const Info& s : list) order.push_back(s.Position.x);
  // The order an independent transcription of the platform's sort gives
  // (a list of 20 appended entries: capacity 32).
  EXPECT_EQ(order, (std::vector<std::int32_t>{6, 9, 17, 2, 13, 16, 14, 11, 10, 0, 7, 5, 3, 19, 8, 12, 4, 15, 1, 18}));
  // Checks the rule apart from the ties: counts never rise from one entry to the next.
  for (std::size_t i = 1; i < list.size(); ++i) { EXPECT_GE(list[i - 1].SiblingCount, list[i].SiblingCount); }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
