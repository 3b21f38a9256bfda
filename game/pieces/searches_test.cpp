// The fixed-purpose searches: their parts, row orders, cuts and draws.
#include <algorithm>

#include "game/pieces/finder_extensions.h"
#include "game/pieces/tiles_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

using F = PieceFinderExtensions;

class SearchTest : public PiecesTest {};

std::vector<std::int32_t> Rows(const std::vector<Int2>& cells) {
  std::vector<std::int32_t> out;
  for (Int2 c : cells) out.push_back(c.y);
  return out;
}

TEST_F(SearchTest, LockSearchListsUnlockedTargetsTwice) {
  // Targets in rows 2 and 5; power 0 is raised to 1, so part II repeats
  // part I, drawn anew. The far search orders the same way.
  Layout(". . . .\n. . . .\n. T . .\n. . . .\n. . . .\n. . T .\n");
  using Search = std::vector<Int2> (*)(const DudodBoard&, F::Random&, std::int32_t);
  for (Search search : {&F::FindTargetPositionsForLock, &F::FindTargetPositionsForLockFar}) {
    const std::int32_t before = Draws();
    const auto got = search(*board, board->Random(), 0);
    EXPECT_EQ(Rows(got), (std::vector<std::int32_t>{5, 2, 5, 2}));
    EXPECT_EQ(Draws() - before, 4);
  }
}

TEST_F(SearchTest, LockSearchAgainstThePower) {
  // Stack counts 0, 2 and 3 in rows 0, 1, 2 of one column, power 3.
  Layout("T\nT\nT\n");
  Layout(".\nL2\nL3\n");
  const auto got = F::FindTargetPositionsForLock(*board, board->Random(), 3);
  EXPECT_EQ(got, (std::vector<Int2>{{0, 0}, {0, 1}, {0, 0}}));
  // The area form searches Defend, then Attack; without an area all is
  // defend, so the attack parts are empty and draw nothing.
  const std::int32_t before = Draws();
  EXPECT_EQ(F::FindTargetPositionsForLockAreaMode(*board, board->Random(), 3).size(), 3u);
  EXPECT_EQ(Draws() - before, 3);
  // The far area form searches All, then Defend: every cell twice.
  EXPECT_EQ(F::FindTargetPositionsForLockFarAreaMode(*board, board->Random(), 3).size(), 6u);
}

TEST_F(SearchTest, ExpandAreaWithoutAnAttackAreaFindsNothingAndDraws) {
  Layout("A R A\nG A A\n");
  EXPECT_TRUE(F::FindToExpandArea(*board, board->Random(), 5).empty());
  EXPECT_EQ(Draws(), 0);
}

TEST_F(SearchTest, ExpandAreaCutsPartOneAndStillDrawsPartTwo) {
  // The attack area is column 0 of rows 4 to 7. Beside it in column 1:
  // foods in rows 4, 6 and 7, an obstacle in row 5, landscape under row 4.
  // Part I: five cells, bottom row first, layers competing only in a row.
  Layout(". . .\n. . .\n. . .\n. . .\nW . .\nW . .\nW . .\nW . .\n");
  Layout(". . .\n. . .\n. . .\n. . .\nA A .\nA R .\nA A .\nB A .\n");
  Layout(". . .\n. . .\n. . .\n. . .\n. G .\n");
  const auto got = F::FindToExpandArea(*board, board->Random(), 2);
  EXPECT_EQ(got, (std::vector<Int2>{{1, 7}, {1, 6}}));
  // Part I: 3 foods + 1 obstacle + 1 landscape (the Grass cell also holds
  // a food: it is listed by layer 1 and layer 3); part II with count 2:
  // the four attack-area foods beside no target fail layer 1, layer 2 has
  // no obstacle there, layer 3 no landscape: nothing drawn.
  EXPECT_EQ(Draws(), 5);

  const std::int32_t before = Draws();
  const auto all = F::FindToExpandArea(*board, board->Random(), 64);
  EXPECT_EQ(Rows(all), (std::vector<std::int32_t>{7, 6, 5, 4, 4}));
  EXPECT_EQ(all[2], (Int2{1, 5}));
  EXPECT_EQ(Draws() - before, 5);
}

TEST_F(SearchTest, CountZeroStillMakesTheFixedPartsDraws) {
  Layout("A A\nA A\n");
  EXPECT_TRUE(F::FindAreaFar(*board, board->Random(), 0).empty());
  EXPECT_EQ(Draws(), 4);  // part I: four foods in the defend area
  EXPECT_TRUE(F::FindAreaFromTop(*board, board->Random(), 0).empty());
  EXPECT_EQ(Draws(), 8);
}

TEST_F(SearchTest, AreaAcrossRepeatsPartOneInPartTwo) {
  // No attack area: every food is far from it and in the defend area.
  Layout("A\nA\nA\n");
  const auto got = F::FindAreaAcross(*board, board->Random(), 5);
  EXPECT_EQ(Rows(got), (std::vector<std::int32_t>{2, 1, 0, 2, 1}));
  EXPECT_EQ(Draws(), 6);
}

TEST_F(SearchTest, TargetSearchesAndTheirRowOrders) {
  // A boss that is also a target is listed by both parts.
  Layout("T . .\n. K .\n. . .\nT . .\n");
  EXPECT_EQ(Rows(F::FindTargetPositions(*board, board->Random())), (std::vector<std::int32_t>{1, 3, 1, 0}));
  EXPECT_EQ(Rows(F::FindTargetPositionsFar(*board, board->Random())), (std::vector<std::int32_t>{1, 0, 1, 3}));
  // Defend area: bosses bottom first, targets top first; no attack area.
  EXPECT_EQ(Rows(F::FindTargetPositionsFarAreaMode(*board, board->Random())),
            (std::vector<std::int32_t>{1, 0, 1, 3}));
  // Without an attack area no cell is in or beside it.
  EXPECT_TRUE(F::FindTargetPositionsAreaMode(*board, board->Random()).empty());
  EXPECT_TRUE(F::FindObstaclePositionsAreaMode(*board, board->Random()).empty());
}

TEST_F(SearchTest, StickFoodSearchKeepsCellsDistinctInSlotOrder) {
  // The only food is an Apple beside a boss; the stick holds one Apple.
  Layout("A S\n");
  auto stick = [](std::int32_t slot) -> NullableKey {
    if (slot == 0) return std::string("Apple");
    return std::nullopt;
  };
  const auto got = F::FindStickFoodAttackPositions(*board, board->Random(), true, 3, stick);
  EXPECT_EQ(got, (std::vector<Int2>{{0, 0}}));
  // Slot 0: one draw. Slots 1 and 2: ten tries of one draw each.
  EXPECT_EQ(Draws(), 21);
  EXPECT_TRUE(F::FindStickFoodAttackPositions(*board, board->Random(), true, 0, stick).empty());
  EXPECT_EQ(Draws(), 21);
}

TEST_F(SearchTest, StickFoodSearchFallsBackDishThenPureThenAnyFood) {
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    std::optional<Int2> Expected;  // none: either food
  };
  const Case cases[] = {
      {"a compound-dish food first",
       [this] { At(1, 0)->MakeCompondDish_Hori(); }, Int2{1, 0}},
      {"else a pure food", [this] { At(0, 0)->SetWrap(Infos::PieceWrapType::Ice, false); }, Int2{1, 0}},
      {"else any food, whatever its wrap",
       [this] {
         At(0, 0)->SetWrap(Infos::PieceWrapType::Ice, false);
         At(1, 0)->SetWrap(Infos::PieceWrapType::Dark, false);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    board->LayerMain().Clear();
    Layout("A A\n");
    c.Arrange();
    // The slot wants a Bean: no attackable food of its type exists.
    const auto got = F::FindStickFoodAttackPositions(*board, board->Random(), false, 1,
                                                     [](std::int32_t) { return std::string("Bean"); });
    ASSERT_EQ(got.size(), 1u);
    if (c.Expected)
      EXPECT_EQ(got[0], *c.Expected);
    else
      EXPECT_TRUE(got[0] == (Int2{0, 0}) || got[0] == (Int2{1, 0}));
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
