/*
 * Checks the layered pick against a scripted source and a second generator with the same seed. The
 * twin repeats the expected shuffles by hand, so no shuffled order is written down, and one extra
 * draw from each generator shows whether both stand at the same point. The last test pins the
 * order in which the sibling helper lists neighbouring cells.
 */
#include "game/pieces/layerd_filter.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/pieces/sibling_helper.h"

namespace Vavovi::Helpers {
namespace {

using Vessa::Helpers::RandomHelper;
using Vessa::Helpers::SeededRandom;
using Game::Int2;

// Generators that are compared must start from this same value; no expectation depends on which
// value it is.
constexpr std::int32_t kSeed = 777;

// A source whose condition k (1-based) yields the given items; records
// which conditions were asked.
struct Source {
  std::vector<std::vector<int>> Layers;
  std::vector<int> Asked;
  // Returns a copy, so the filter's shuffle leaves Layers as scripted. A condition must lie in 1
  // .. Layers.size().
  std::vector<int> operator()(int condition) {
    Asked.push_back(condition);
    return Layers[static_cast<std::size_t>(condition - 1)];
  }
};

TEST(LayerdFilterTest, QueriesDrawsAndCutFollowTheLayerRule) {
  struct Case {
    const char* Name;
    std::int32_t Count;
    std::vector<std::vector<int>> Layers;
    std::vector<int> Asked;  // conditions queried, in order
    // The summed sizes of the queried layers: in the "sum of earlier layers" case, 1 + 2 = 3 items
    // reach the count, so layer 3 is neither asked nor drawn for.
    std::int32_t Draws;
  };
  const Case cases[] = {
      {"count zero queries nothing", 0, {{1, 2}}, {}, 0},
      {"negative count queries nothing", -3, {{1, 2}}, {}, 0},
      {"a large first layer stops the pick", 1, {{1, 2, 3, 4, 5}, {6}}, {1}, 5},
      {"an empty first layer costs nothing", 2, {{}, {7, 8, 9}, {10}}, {1, 2}, 3},
      {"too few items ask every condition", 10, {{1}, {2, 3}, {}, {4}}, {1, 2, 3, 4}, 4},
      {"the test is on the sum of earlier layers", 3, {{1}, {2, 3}, {4, 5}, {6}}, {1, 2}, 3},
      {"an item of two layers is kept twice", 5, {{1, 2}, {2, 3}}, {1, 2}, 4},
      {"six conditions", 9, {{1}, {2}, {3}, {4}, {5}, {6}}, {1, 2, 3, 4, 5, 6}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Source source{c.Layers, {}};
    SeededRandom rnd(kSeed);
    std::vector<int> got;
    // Filter takes its conditions as separate arguments, so their number is fixed at compile time.
    // The default branch passes six; a case with five layers would need a branch of its own.
    switch (c.Layers.size()) {
      case 1: got = LayerdFilter::Filter<int>(std::ref(source), rnd, c.Count, 1); break;
      case 2: got = LayerdFilter::Filter<int>(std::ref(source), rnd, c.Count, 1, 2); break;
      case 3: got = LayerdFilter::Filter<int>(std::ref(source), rnd, c.Count, 1, 2, 3); break;
      case 4: got = LayerdFilter::Filter<int>(std::ref(source), rnd, c.Count, 1, 2, 3, 4); break;
      default: got = LayerdFilter::Filter<int>(std::ref(source), rnd, c.Count, 1, 2, 3, 4, 5, 6); break;
    }
    EXPECT_EQ(source.Asked, c.Asked);

    // The twin shuffles the queried layers in order with the game's
    // shuffle; both must then have drawn the same number of values.
    SeededRandom twin(kSeed);
    std::vector<int> expected;
    std::int32_t draws = 0;
    for (int k : c.Asked) {
      std::vector<int> layer = c.Layers[static_cast<std::size_t>(k - 1)];
      RandomHelper::Shuffle(layer, twin);
      draws += static_cast<std::int32_t>(layer.size());
      expected.insert(expected.end(), layer.begin(), layer.end());
    }
    // Tested before the cast, because -3 as a size_t would be a huge size.
    if (c.Count < 1)
      expected.clear();
    else if (expected.size() > static_cast<std::size_t>(c.Count))
      expected.resize(static_cast<std::size_t>(c.Count));
    EXPECT_EQ(draws, c.Draws);
    EXPECT_EQ(got, expected);
    // Catches a missing or extra draw that the items cannot show: shuffling a one-item layer costs
    // a draw but changes no order.
    EXPECT_EQ(rnd.NextInt(), twin.NextInt());

    // The list form makes the same queries and draws.
    Source again{c.Layers, {}};
    // Starts from the seed again, as rnd has already moved on.
    SeededRandom rnd2(kSeed);
    std::vector<int> conditions;
    for (std::size_t k = 1; k <= c.Layers.size(); ++k) conditions.push_back(static_cast<int>(k));
    EXPECT_EQ(LayerdFilter::FilterList<int>(std::ref(again), rnd2, c.Count, conditions), got);
  }
}

TEST(LayerdFilterTest, RepeatedItemReachesTheResultTwice) {
  Source source{{{5}, {5, 6}}, {}};
  SeededRandom rnd(kSeed);
  const auto got = LayerdFilter::Filter<int>(std::ref(source), rnd, 3, 1, 2);
  ASSERT_EQ(got.size(), 3u);
  // Layer 1 holds only 5, so the first item is certain; the second 5 may land at index 1 or 2 and
  // is therefore counted.
  EXPECT_EQ(got[0], 5);
  EXPECT_EQ(std::count(got.begin(), got.end(), 5), 2);
}

TEST(SiblingHelperTest, NeighboursComeAboveFirstThenClockwise) {
  using V = std::vector<Int2>;
  auto list = [](const auto& a) { return V(a.begin(), a.end()); };
  // Up is y - 1. Cells are not clipped to a board: (0, 0) yields (0, -1) and (-1, 0).
  EXPECT_EQ(list(SiblingHelper::GetSibling4(0, 0)), (V{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}));
  EXPECT_EQ(list(SiblingHelper::GetSibling8AndSelf(3, 4)),
            (V{{3, 4}, {3, 3}, {4, 3}, {4, 4}, {4, 5}, {3, 5}, {2, 5}, {2, 4}, {2, 3}}));
  EXPECT_EQ(list(SiblingHelper::GetSibling8(3, 4)),
            (V{{3, 3}, {4, 3}, {4, 4}, {4, 5}, {3, 5}, {2, 5}, {2, 4}, {2, 3}}));
  EXPECT_EQ(list(SiblingHelper::GetSibling4AndSelf(3, 4)), (V{{3, 4}, {3, 3}, {4, 4}, {3, 5}, {2, 4}}));
}

}  // namespace
}  // namespace Vavovi::Helpers
