// The stoves' and hotpot slots' arithmetic: the bars' fills, the rank level
// bands and the slot grid. The views themselves are driven from the pages'
// tests, where their templates and mediators are all registered.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/ui/items/cooking_items.h"
#include "client/ui/items/hotpot_items.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vessa::TimeSpan;

// Elapsed is total minus rest: 60 - 45 = 15 seconds, a fill of 0.25. A rest of 90 gives -30 and is
// raised to 0; a rest of -600 gives 660 / 60 = 11 and is cut to 1.
TEST(CookingBarFill, IsElapsedOverTotalClampedAndSafeWithoutATotal) {
  struct Case {
    const char* name;
    std::int64_t total, rest;
    float fill;
  };
  for (const auto& c : {Case{"a quarter done", 60, 45, 0.25f}, Case{"not begun yet", 60, 90, 0.0f},
                        Case{"done", 60, 0, 1.0f}, Case{"long past", 60, -600, 1.0f},
                        Case{"no cooking time, still waiting", 0, 30, 0.0f},
                        Case{"no cooking time, finish passed", 0, 0, 1.0f}}) {
    EXPECT_FLOAT_EQ(CookingFill(TimeSpan::FromSeconds(c.total), TimeSpan::FromSeconds(c.rest)), c.fill) << c.name;
  }
}

TEST(ProtectionBarFill, CountsDownRaisedToZeroAndNeverDrawnFull) {
  struct Case {
    const char* name;
    std::int64_t total, rest;
    float fill;
  };
  // With 250 seconds left of 100, elapsed is -150 and 1 - (-1.5) = 2.5, which is drawn as 0.9999;
  // a fill of exactly 1 passes unchanged.
  for (const auto& c : {Case{"three quarters left", 100, 75, 0.75f}, Case{"exactly the duration", 100, 100, 1.0f},
                        Case{"further away than the duration", 100, 250, 0.9999f},
                        Case{"no duration", 0, 30, 0.0f}}) {
    EXPECT_FLOAT_EQ(ProtectionFill(TimeSpan::FromSeconds(c.total), TimeSpan::FromSeconds(c.rest)), c.fill) << c.name;
  }
}

TEST(HotpotRankBands, AreTheFirstBandAboveTheRankOneBased) {
  std::vector<std::shared_ptr<Vavovi::Model::RankConfig>> ranks;
  for (int r : {10, 20, 30}) {
    auto band = std::make_shared<Vavovi::Model::RankConfig>();
    band->Rank = r;
    ranks.push_back(band);
  }
  struct Case {
    std::int32_t rank, level;
  };
  // A band's Rank is its exclusive upper end: 10 is not below 10, so it falls to the band ending
  // at 20, level 2. From 30 up no band is left and the level is 0, as with an empty list.
  for (const auto& c : {Case{0, 1}, Case{5, 1}, Case{10, 2}, Case{29, 3}, Case{30, 0}, Case{99, 0}})
    EXPECT_EQ(HotpotRankLevel(ranks, c.rank), c.level) << c.rank;
  EXPECT_EQ(HotpotRankLevel({}, 5), 0);
}

TEST(HotpotSlotGrid, IsFourColumnsNinetyApartAndRowsAHundredDown) {
  struct Case {
    std::int32_t index;
    Engine::Vector3 position;
  };
  // Index 9 is column 9 % 4 = 1 and row 9 / 4 = 2, so x = -135 + 90 = -45 and y = -315 - 200 =
  // -515.
  for (const auto& c : {Case{0, {-135, -315, 0}}, Case{2, {45, -315, 0}}, Case{3, {135, -315, 0}},
                        Case{4, {-135, -415, 0}}, Case{9, {-45, -515, 0}}}) {
    const Engine::Vector3 p = HotpotSlotPosition(c.index);
    EXPECT_EQ(p.x, c.position.x) << c.index;
    EXPECT_EQ(p.y, c.position.y) << c.index;
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
