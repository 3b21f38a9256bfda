// What the begin window shows of a level.
#include "game/view/screens/begin_window.h"

#include <gtest/gtest.h>

#include "client/texts/res_path_helper.h"

namespace Vavovi::Game {
namespace {

using Model::ChestQuality;

TEST(BeginWindow, TheRewardPictureIsTheCurrencysOrTheChestsOpenOnceWon) {
  struct Case {
    ChestQuality quality;
    std::int32_t star;
    std::string want;
  };
  const Case cases[] = {
      {ChestQuality::Ring, 0, ResPathHelper::GetCurrencyTexture("Ring", false)},
      {ChestQuality::Gold, 2, ResPathHelper::GetCurrencyTexture("Gold", true)},
      {ChestQuality::Vitality, 1, ResPathHelper::GetCurrencyTexture("Vitality", true)},
      {ChestQuality::Diamond, 0, ResPathHelper::GetCurrencyTexture("Diamond", false)},
      {ChestQuality::Quality1, 0, ResPathHelper::GetChestTexture(ChestQuality::Quality1, false)},
      {ChestQuality::Quality5, 3, ResPathHelper::GetChestTexture(ChestQuality::Quality5, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.quality));
    EXPECT_EQ(BeginChestTexture(c.quality, c.star), c.want);
  }
  // Open and closed differ, so the star really chooses.
  EXPECT_NE(BeginChestTexture(ChestQuality::Gold, 0), BeginChestTexture(ChestQuality::Gold, 1));
}

TEST(BeginWindow, TheBestScoreAndTheCost) {
  EXPECT_EQ(BestScoreText(1234, "old"), "1234");
  EXPECT_EQ(BestScoreText(0, "old"), "-----");
  EXPECT_EQ(BestScoreText(-1, "old"), "old");
  EXPECT_EQ(BeginLevelCost(true, 6), 0);
  EXPECT_EQ(BeginLevelCost(false, 6), 6);
}

}  // namespace
}  // namespace Vavovi::Game
