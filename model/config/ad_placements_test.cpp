// The ad placement table: units of the ad network and reward amounts.
#include <gtest/gtest.h>

#include "model/config/ad_placements.h"
#include "model/config/ads_config.h"
#include "model/config/config_test_support_test.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;

// Gives each test one filled TouTiaoConfig and one AdsConfig, which the lookup reaches through
// Default().
class AdPlacementTest : public ConfigTest {
protected:
  void SetUp() override {
    ConfigTest::SetUp();
    auto units = std::make_shared<TouTiaoConfig>();
    units->VitalityRecoverName = "vit";
    units->VitalityRecoverCodeId = "vit-id";
    units->CookingSpeedUpName = "cook";
    units->CookingSpeedUpCodeId = "cook-id";
    // No table row leads to these texts, so a row pointed at this unit by mistake would show up as
    // "cookchest" in the case table.
    units->CookChestAdditionName = "cookchest";
    units->CookChestAdditionCodeId = "cookchest-id";
    units->SiteChestAdditionName = "site";
    units->SiteChestAdditionCodeId = "site-id";
    units->StarChestAdditionName = "star";
    units->StarChestAdditionCodeId = "star-id";
    units->AdShopChestName = "shop";
    units->AdShopChestCodeId = "shop-id";
    units->RespawnName = "respawn";
    units->RespawnCodeId = "respawn-id";
    units->SeasonRewadExName = "season";
    units->SeasonRewardExCodeId = "season-id";
    units->InterstitialName = "inter";
    units->InterstitialCodeId = "inter-id";
    // Differs from "vit-id", so reading the iOS field in place of the Android one would fail the
    // first case.
    units->VitalityRecoverCodeId_IOS = "ios";
    data.Add("units", units);
    ads = std::make_shared<AdsConfig>();
    ads->VitalityRecoverCount = 20;
    ads->CookingSpeedUpM = 15;
    ads->SiteChestAdditionRate = 0.5f;
    data.Add("ads", ads);
  }
  // Kept as a member because a test changes the rate after SetUp, on the same object that was
  // added to the data.
  std::shared_ptr<AdsConfig> ads;
};

// Walks every row of the placement table. Rows that share a unit expect identical texts and
// amounts: the four site chest ids all give 50 from the rate 0.5, and the two respawn ids both
// give 1.
TEST_F(AdPlacementTest, EachPlacementReadsItsUnitAndAmount) {
  struct Case {
    const char* Placement;
    const char* CodeId;
    const char* RewardName;
    std::int32_t Amount;
  };
  const Case cases[] = {
      {"ViewAdVitalityRecover", "vit-id", "vit", 20},    {"ViewAdCookingSpeedUp", "cook-id", "cook", 15},
      {"ViewAdSiteChestAddition", "site-id", "site", 50}, {"ViewAdQuestAddition", "site-id", "site", 50},
      {"ViewAdMoreCard", "site-id", "site", 50},          {"ViewAdSign", "site-id", "site", 50},
      {"ViewAdStarChest", "star-id", "star", 1},          {"ViewAdOpenShopChest", "shop-id", "shop", 1},
      {"ViewAdRespawn", "respawn-id", "respawn", 1},      {"ViewAdMainLevelAddition", "respawn-id", "respawn", 1},
      {"ViewAdSeasonLevelRewardEx", "season-id", "season", 1}, {"ViewAdInterstitial", "inter-id", "inter", 1},
  };
  for (const Case& c : cases) {
    // Puts the placement id into any failure message, since the checks below are the same lines
    // for every case.
    SCOPED_TRACE(c.Placement);
    AdPlacement placement;
    // An unknown id ends the test here, as the texts of a cleared placement would tell nothing
    // more.
    ASSERT_TRUE(AdId::TryGetPlacement(c.Placement, placement));
    EXPECT_EQ(placement.CodeId, c.CodeId);
    EXPECT_EQ(placement.RewardName, c.RewardName);
    EXPECT_EQ(placement.Amount, c.Amount);
  }
}

// The site chest unit's amount is the rate × 100 in float, truncated.
TEST_F(AdPlacementTest, TheSiteChestAmountIsTheRateInHundredths) {
  // 0.375 becomes 37.5 and must give 37, where rounding would give 38. The negative rate shows
  // that no lower bound of 0 is applied. 1e30 × 100 still fits a float but not an int32, so it
  // must stop at INT32_MAX.
  const std::pair<float, std::int32_t> cases[] = {{0.5f, 50}, {0.375f, 37}, {0.004f, 0}, {-0.5f, -50}, {1e30f, INT32_MAX}};
  for (const auto& [rate, amount] : cases) {
    ads->SiteChestAdditionRate = rate;
    AdPlacement placement;
    ASSERT_TRUE(AdId::TryGetPlacement("ViewAdSign", placement));
    EXPECT_EQ(placement.Amount, amount) << rate;
  }
}

TEST_F(AdPlacementTest, UnknownPlacementsAndMissingConfigurations) {
  AdPlacement placement;
  // A leftover value, so that the 0 expected below proves the lookup clears `placement` even when
  // it fails.
  placement.Amount = 9;
  EXPECT_FALSE(AdId::TryGetPlacement("ViewAdCookChest", placement)) << "no placement uses the cooking chest unit";
  EXPECT_EQ(placement.CodeId, std::nullopt);
  EXPECT_EQ(placement.RewardName, std::nullopt);
  EXPECT_EQ(placement.Amount, 0);

  // The stored objects and both defaults are dropped, so that Default() has nothing to answer with
  // in the lookups below.
  data.Clear();
  TouTiaoConfig::SetDefault(nullptr);
  AdsConfig::SetDefault(nullptr);
  ASSERT_TRUE(AdId::TryGetPlacement("ViewAdVitalityRecover", placement));
  EXPECT_EQ(placement.CodeId, std::nullopt);
  EXPECT_EQ(placement.Amount, 0);
  // Contrast with the vitality placement: this amount does not come from AdsConfig, so it stays 1
  // where the other falls to 0.
  ASSERT_TRUE(AdId::TryGetPlacement("ViewAdRespawn", placement));
  EXPECT_EQ(placement.Amount, 1);
}

}  // namespace
}  // namespace Vavovi::Model
