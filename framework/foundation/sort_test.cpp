#include "framework/foundation/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vessa::Collections {
namespace {

// An element whose sort key ties with others; `id` tells where it came from.
struct Tagged {
  int key;
  int id;
};
int ByKey(const Tagged& a, const Tagged& b) { return a.key - b.key; }

std::vector<int> Ids(const std::vector<Tagged>& v) {
  std::vector<int> out;
  for (const auto& t : v) out.push_back(t.id);
  return out;
}

std::vector<Tagged> AllEqual(int n) {
  std::vector<Tagged> v;
  for (int i = 0; i < n; ++i) v.push_back({0, i});
  return v;
}

TEST(IntrospectiveSort, PlacesTiesAsThePlatformDoes) {
  struct Case {
    const char* name;
    std::vector<Tagged> input;
    std::vector<int> ids;
  };
  const Case cases[] = {
      // Three elements go through a fixed compare-and-swap network, which
      // moves the tied first element behind its twin.
      {"three", {{1, 0}, {1, 1}, {0, 2}}, {2, 1, 0}},
      // Up to 16 elements: insertion sort, which keeps ties in order.
      {"sixteen equal", AllEqual(16), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      // 17: one median-of-three partition, then insertion sorts of both sides.
      {"seventeen equal", AllEqual(17), {0, 14, 13, 12, 11, 10, 9, 15, 8, 6, 5, 4, 3, 2, 1, 7, 16}},
  };
  for (const auto& c : cases) {
    auto v = c.input;
    IntrospectiveSort(v.begin(), v.end(), ByKey);
    EXPECT_EQ(Ids(v), c.ids) << c.name;
  }
}

TEST(IntrospectiveSort, SortsEveryShapeOfInput) {
  // VESSA_TEST_SEED replays a failed run.
  const char* given = std::getenv("VESSA_TEST_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::stoul(given)) : std::random_device{}();
  SCOPED_TRACE("VESSA_TEST_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int n : {0, 1, 2, 3, 15, 16, 17, 100, 1000}) {
    for (int shape = 0; shape < 4; ++shape) {
      std::vector<int> v(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        v[static_cast<std::size_t>(i)] = shape == 0   ? static_cast<int>(rng() % 50)
                                         : shape == 1 ? i
                                         : shape == 2 ? n - i
                                                      : (i % 2 ? i : -i);
      }
      auto expected = v;
      std::sort(expected.begin(), expected.end());
      IntrospectiveSort(v);
      EXPECT_EQ(v, expected) << "n " << n << " shape " << shape;
    }
  }
}

TEST(IntrospectiveSort, DepthLimitFallsBackToHeapSort) {
  // A comparison that counts: quicksort's worst case would need about n*n/2
  // comparisons; the heapsort fallback keeps it near n log n.
  std::vector<int> v(4096);
  std::iota(v.begin(), v.end(), 0);
  // Median-of-three killer shape: interleave so every pivot is near the edge.
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) std::swap(v[i], v[i + 1]);
  long comparisons = 0;
  IntrospectiveSort(v.begin(), v.end(), [&](int a, int b) {
    ++comparisons;
    return a < b ? -1 : (a > b ? 1 : 0);
  });
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  EXPECT_LT(comparisons, 4096L * 12 * 4);
}

TEST(IntrospectiveSort, AnInconsistentComparisonStaysInsideTheRange) {
  std::mt19937 rng(7);
  std::vector<int> v(500);
  std::iota(v.begin(), v.end(), 0);
  IntrospectiveSort(v.begin(), v.end(), [&](int, int) { return static_cast<int>(rng() % 3) - 1; });
  std::sort(v.begin(), v.end());
  std::vector<int> all(500);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(v, all);  // a permutation of the input
}

TEST(IntrospectiveSort, SortsARangeOfAList) {
  std::vector<int> v{9, 8, 7, 6, 5};
  IntrospectiveSort(v, 1, 3);
  EXPECT_EQ(v, (std::vector<int>{9, 6, 7, 8, 5}));
  EXPECT_THROW(IntrospectiveSort(v, -1, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(IntrospectiveSort(v, 3, 3), ArgumentException);
}

}  // namespace
}  // namespace Vessa::Collections
