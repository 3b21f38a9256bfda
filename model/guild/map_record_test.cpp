// The adventure's progress share from the recorded board.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/guild/map_record.h"

namespace Vavovi::GuildModel {
namespace {

TEST(MapRecordRate, ShareOfTowersDestroyedInFloat) {
  const struct {
    bool Win;
    std::int32_t Total, Rest;
    float Rate;
  } cases[] = {
      {true, 10, 10, 1.0f},  {true, 0, 0, 1.0f},   // a win is full whatever the towers
      {false, 0, 0, 0.0f},   {false, 0, 5, 0.0f},  // no towers: no division
      {false, 10, 4, 0.6f},  {false, 3, 1, 2.0f / 3.0f}, {false, 7, 0, 1.0f},
      {false, 10, 12, -0.2f},  // more left than in total: negative, not clamped
      {false, INT32_MIN, 1, static_cast<float>(INT32_MAX) / static_cast<float>(INT32_MIN)},  // the difference wraps
  };
  for (const auto& c : cases) {
    MapRecordInfo r;
    r.Win = c.Win;
    r.TowerTotal = c.Total;
    r.TowerRest = c.Rest;
    EXPECT_EQ(r.GetRate(), c.Rate) << c.Win << " " << c.Total << " " << c.Rest;
  }
}

}  // namespace
}  // namespace Vavovi::GuildModel
