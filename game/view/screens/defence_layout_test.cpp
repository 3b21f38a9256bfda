// Whether the defence layout counts as changed.
#include "game/view/screens/defence_layout.h"

#include <gtest/gtest.h>

namespace Vavovi::Game {
namespace {

TEST(DefenceLayout, ModifiedWhenRequiredMovedOrOutnumberingTheRecordedCells) {
  const std::vector<DefenceCell> recorded = {{1, 2}, {3, 4}};
  struct Case {
    const char* name;
    bool towersRequired;
    std::vector<DefenceCell> pieces;
    bool modified;
  };
  const Case cases[] = {
      {"as recorded", false, {{1, 2}, {3, 4}}, false},
      {"fewer, unmoved", false, {{1, 2}}, false},
      {"one moved by V", false, {{1, 2}, {3, 5}}, true},
      {"one moved by U", false, {{0, 2}, {3, 4}}, true},
      {"swapped", false, {{3, 4}, {1, 2}}, true},
      {"more pieces than cells", false, {{1, 2}, {3, 4}, {5, 6}}, true},
      {"towers required", true, {{1, 2}, {3, 4}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DefenseTowersModified(c.towersRequired, c.pieces, recorded), c.modified);
  }
}

}  // namespace
}  // namespace Vavovi::Game
