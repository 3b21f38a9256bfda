#include "game/pieces/finder_extensions.h"

#include <algorithm>

#include "game/pieces/tiles_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::AreaModes;
using F = PieceFinderExtensions;
using Vessa::Helpers::RandomHelper;
using Vessa::Helpers::SeededRandom;

class FinderTest : public PiecesTest {
protected:
  // The board random's twin, advanced by every draw made so far.
  SeededRandom Twin() {
    SeededRandom twin(kSeed);
    const std::int32_t n = Draws();
    for (std::int32_t i = 0; i < n; ++i) twin.NextInt();
    return twin;
  }
};

std::vector<Int2> CellsOf(const std::vector<PiecePtr>& pieces) {
  std::vector<Int2> out;
  for (const auto& p : pieces) out.push_back({p->U(), p->V()});
  return out;
}

TEST_F(FinderTest, FindMainPiecesStopsAtTheFirstLayerThatFillsCount) {
  Layout(R"(
    A B A
    . A .
  )");
  std::int32_t secondAsked = 0;
  const auto got = F::FindMainPieces(*board, 2, board->Random(), AreaModes::All,
                                     [](const DudodPiece& p) { return p.TypeId() == "Apple"; },
                                     [&](const DudodPiece&) { return ++secondAsked, true; });
  EXPECT_EQ(Draws(), 3);
  EXPECT_EQ(secondAsked, 0);
  ASSERT_EQ(got.size(), 2u);
  for (const auto& p : got) EXPECT_EQ(p->TypeId(), "Apple");

  // The same pick by hand: column order (0,0), (1,1), (2,0), shuffled.
  SeededRandom twin(kSeed);
  std::vector<Int2> apples{{0, 0}, {1, 1}, {2, 0}};
  RandomHelper::Shuffle(apples, twin);
  EXPECT_EQ(CellsOf(got), (std::vector<Int2>{apples[0], apples[1]}));
}

TEST_F(FinderTest, AreaModesDecideTheCellsOfEachLayer) {
  // Column 0 is the attack area; Bean only grows outside it.
  Layout(R"(
    W . . .
    W . . .
  )");
  Layout(R"(
    A B A .
    A . . B
  )");
  auto isBean = [](Int2 c) { return c.x == 1 || c.x == 3; };
  auto isApple = [this](Int2 c) { return board->LayerMain().GetPiece(c.x, c.y) &&
                                         board->LayerMain().GetPiece(c.x, c.y)->TypeId() == "Apple"; };
  auto sorted = [](std::vector<Int2> v) {
    std::sort(v.begin(), v.end(), [](Int2 a, Int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return v;
  };
  auto beanCells = [&](Int2 c) { return isBean(c) && board->LayerMain().GetPiece(c.x, c.y) != nullptr; };

  // The fallback to the defend area is decided per layer: the Bean layer
  // falls back, the Apple layer keeps to the attack area.
  const auto both = F::FindPositions(*board, 64, board->Random(), AreaModes::AttackThenDefend, beanCells, isApple);
  EXPECT_EQ(sorted(both), (std::vector<Int2>{{0, 0}, {0, 1}, {1, 0}, {3, 1}}));
  EXPECT_EQ(Draws(), 4);

  // No attack-area cell in a board without one; nothing drawn.
  board->LayerArea().Clear();
  const std::int32_t before = Draws();
  EXPECT_TRUE(F::FindPositions(*board, 5, board->Random(), [](Int2) { return true; }, AreaModes::Attack).empty());
  EXPECT_EQ(Draws(), before);
}

TEST_F(FinderTest, DefendThenTopHasNoFallback) {
  std::string area;
  for (int v = 0; v < 8; ++v) area += "W W W W W W W W\n";
  Layout(area);
  Layout("A A A A A A A A\n");
  EXPECT_TRUE(
      F::FindPositions(*board, 64, board->Random(), [](Int2) { return true; }, AreaModes::DefendThenTop).empty());
  // AttackThenTop falls back to the top row when the area has no match.
  board->LayerArea().Clear();
  const auto top = F::FindPositions(*board, 64, board->Random(), AreaModes::AttackThenTop,
                                    [](Int2 c) { return c.x < 2; }, [](Int2) { return false; });
  EXPECT_EQ(std::count(top.begin(), top.end(), Int2{0, 0}) + std::count(top.begin(), top.end(), Int2{1, 0}), 2);
  EXPECT_EQ(top.size(), 2u);
  EXPECT_EQ(Draws(), 2);
}

TEST_F(FinderTest, ReplaceEnergyLayersAndTheirRepeats) {
  struct Case {
    const char* Name;
    const char* Board;
    std::int32_t Count;
    NullableKey Hint;
    std::vector<Int2> Cells;  // the expected picks where the order is forced
    std::int32_t Draws;
  };
  const Case cases[] = {
      // Layers 1, 4 and 5 each list the only candidate.
      {"one level-3 food of the hinted type", "3 M\n", 3, std::string("Level3Food"), {{0, 0}, {0, 0}, {0, 0}}, 3},
      {"a null hint leaves layer 4 empty", "Q\n", 3, std::nullopt, {{0, 0}}, 1},
      {"a hinted non-food is listed by layer 4", "Q\n", 3, std::string("Level3Rock"), {{0, 0}, {0, 0}}, 2},
      {"levels come in order 3, 2, 1", "1 2 3\n", 3, std::nullopt, {{2, 0}, {1, 0}, {0, 0}}, 3},
      {"energy pieces are never picked", "M SpecialRainBow\n", 3, std::nullopt, {}, 0},
      {"count zero", "A 3\n", 0, std::nullopt, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    board->LayerMain().Clear();
    const std::int32_t before = Draws();
    Layout(c.Board);
    const auto got = F::FindPiecesToReplaceEnergy(*board, board->Random(), c.Count, AreaModes::All, c.Hint);
    EXPECT_EQ(CellsOf(got), c.Cells);
    EXPECT_EQ(Draws() - before, c.Draws);
  }
}

TEST_F(FinderTest, OperatingPiecesAndTheCallersConditionAreTested) {
  Layout("A B 3\n");
  At(2, 0)->IsOperating = true;
  const auto got = F::FindPiecesToReplaceEnergy(*board, board->Random(), 5, AreaModes::All,
                                                [](const DudodPiece& p) { return p.TypeId() != "Bean"; },
                                                std::nullopt);
  EXPECT_EQ(CellsOf(got), (std::vector<Int2>{{0, 0}}));
}

TEST_F(FinderTest, NestedReplaceEnergyShufflesEachInnerPickAgain) {
  Layout("A A B\n");
  std::int32_t thirdAsked = 0;
  auto apple = [](const DudodPiece& p) { return p.TypeId() == "Apple"; };
  auto bean = [](const DudodPiece& p) { return p.TypeId() == "Bean"; };
  auto third = [&](const DudodPiece&) { return ++thirdAsked, true; };

  // Count 2: the Apple pick fills it (inner: layer 5 with two foods, two
  // draws), the outer layer draws two more, Bean is never used.
  const auto got = F::FindPiecesToReplaceEnergy(*board, board->Random(), 2, AreaModes::All, apple, bean, third,
                                                std::nullopt);
  EXPECT_EQ(Draws(), 4);
  EXPECT_EQ(thirdAsked, 0);
  SeededRandom twin(kSeed);
  std::vector<Int2> inner{{0, 0}, {1, 0}};
  RandomHelper::Shuffle(inner, twin);
  RandomHelper::Shuffle(inner, twin);
  EXPECT_EQ(CellsOf(got), inner);

  // Count 3: the Bean pick runs after the Apple layer (inner one draw,
  // outer one draw); the third condition still not asked.
  const std::int32_t before = Draws();
  const auto all = F::FindPiecesToReplaceEnergy(*board, board->Random(), 3, AreaModes::All, apple, bean,
                                                std::nullopt);
  EXPECT_EQ(Draws() - before, 6);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2]->TypeId(), "Bean");
}

TEST_F(FinderTest, DefendPickTakesTheHintThenFoods) {
  Layout("A B R B\n");
  // An empty hint searches nothing for layer 1.
  auto got = F::FindPiecesToReplaceEnergyDefend(*board, board->Random(), 5, AreaModes::All, std::string());
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(Draws(), 3);
  // A hint filling count: layer 2 is not built.
  got = F::FindPiecesToReplaceEnergyDefend(*board, board->Random(), 2, AreaModes::All, std::string("Bean"));
  EXPECT_EQ(Draws(), 5);
  for (const auto& p : got) EXPECT_EQ(p->TypeId(), "Bean");
  // A hinted obstacle comes first, then every food again (repeats kept).
  got = F::FindPiecesToReplaceEnergyDefend(*board, board->Random(), 9, AreaModes::All, std::string("Rock1"));
  EXPECT_EQ(CellsOf(got).front(), (Int2{2, 0}));
  EXPECT_EQ(got.size(), 4u);
  EXPECT_TRUE(F::FindPiecesToReplaceEnergyDefend(*board, board->Random(), 0, AreaModes::All, std::nullopt).empty());
  EXPECT_EQ(Draws(), 9);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
