// The condition dialog's progress and the rank-detail pages.
#include "game/view/screens/small_dialogs.h"

#include <gtest/gtest.h>

#include "model/config/battle_config.h"

namespace Vavovi::Game {
namespace {

TEST(ConditionProgress, TheValueIsCappedAtTheRequiredNumberWhichIsAtLeastOne) {
  struct Case {
    std::int32_t current, required, shown, shownRequired;
    float fill;
    const char* text;
  };
  for (const Case& c : {Case{5, 3, 3, 3, 1.0f, "3/3"}, Case{0, 3, 0, 3, 0.0f, "0/3"}, Case{-2, 3, 0, 3, 0.0f, "0/3"},
                        Case{1, 0, 1, 1, 1.0f, "1/1"}, Case{0, -5, 0, 1, 0.0f, "0/1"}, Case{1, 4, 1, 4, 0.25f, "1/4"}}) {
    SCOPED_TRACE(c.text);
    const auto p = MakeConditionProgress(c.current, c.required);
    EXPECT_EQ(p.Shown, c.shown);
    EXPECT_EQ(p.Required, c.shownRequired);
    EXPECT_EQ(p.Fill, c.fill);
    EXPECT_EQ(p.Text, c.text);
  }
}

TEST(RankDetail, PagesStayInsideTheBandsAndNoBandsShowNothing) {
  std::vector<std::shared_ptr<Model::RankConfig>> bands;
  EXPECT_FALSE(MakeRankDetailPage(1, bands).Visible);
  for (std::int32_t rank : {0, 100, 250}) {
    auto band = std::make_shared<Model::RankConfig>();
    band->Rank = rank;
    bands.push_back(band);
  }
  struct Case {
    std::int32_t asked, level;
    const char* text;
    bool next, previous;
  };
  for (const Case& c : {Case{1, 1, "0+", true, false}, Case{2, 2, "100+", true, true}, Case{3, 3, "250+", false, true},
                        Case{9, 3, "250+", false, true}, Case{0, 1, "0+", true, false}, Case{-4, 1, "0+", true, false}}) {
    SCOPED_TRACE(c.asked);
    const auto page = MakeRankDetailPage(c.asked, bands);
    EXPECT_TRUE(page.Visible);
    EXPECT_EQ(page.Level, c.level);
    EXPECT_EQ(page.RankText, c.text);
    EXPECT_EQ(page.NextEnabled, c.next);
    EXPECT_EQ(page.PreviousEnabled, c.previous);
  }
}

}  // namespace
}  // namespace Vavovi::Game
