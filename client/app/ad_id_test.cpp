// The client's placement ids and their translation through the ad
// configuration records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/app/ad_id.h"
#include "model/config/ads_config.h"

namespace Vavovi {
namespace {

class AdIdTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto units = std::make_shared<Model::TouTiaoConfig>();
    units->SiteChestAdditionCodeId = "site-id";
    units->SiteChestAdditionName = "site";
    units->SiteChestAdditionCodeId_IOS = "site-ios";
    units->RespawnCodeId = "respawn-id";
    units->RespawnName = "respawn";
    Model::TouTiaoConfig::SetDefault(units);
    ads = std::make_shared<Model::AdsConfig>();
    ads->SiteChestAdditionRate = 0.155f;
    Model::AdsConfig::SetDefault(ads);
  }
  void TearDown() override {
    Model::TouTiaoConfig::SetDefault(nullptr);
    Model::AdsConfig::SetDefault(nullptr);
  }
  std::shared_ptr<Model::AdsConfig> ads;
};

TEST_F(AdIdTest, PlacementsReadTheirUnitsAndAmounts) {
  struct Case {
    std::string_view Id;
    const char* Code;
    const char* Name;
    std::int32_t Amount;
  };
  // The site chest unit serves four placements and the respawn unit two;
  // only the unsuffixed (Android) code is read.
  const Case cases[] = {
      {AdId::ViewAdMoreCard, "site-id", "site", 15},      {AdId::ViewAdDailySign, "site-id", "site", 15},
      {AdId::ViewAdQuestAddition, "site-id", "site", 15}, {AdId::ViewAdSiteChestAddition, "site-id", "site", 15},
      {AdId::ViewAdRespawn, "respawn-id", "respawn", 1},  {AdId::ViewAdMainLevelAddition, "respawn-id", "respawn", 1},
  };
  for (const Case& c : cases) {
    Vessa::NullableString code, name;
    std::int32_t amount = -1;
    ASSERT_TRUE(AdId::ReadAdConfig(c.Id, code, name, amount)) << c.Id;
    EXPECT_EQ(code, c.Code) << c.Id;
    EXPECT_EQ(name, c.Name) << c.Id;
    EXPECT_EQ(amount, c.Amount) << c.Id;
  }
}

TEST_F(AdIdTest, TheRecordsAreReadAtEachCall) {
  Vessa::NullableString code, name;
  std::int32_t amount = 0;
  ads->SiteChestAdditionRate = 0.5f;
  ASSERT_TRUE(AdId::ReadAdConfig("ViewAdSign", code, name, amount));
  EXPECT_EQ(amount, 50);
}

TEST_F(AdIdTest, AnythingButTheTwelveIdsIsUnknown) {
  EXPECT_EQ(AdId::ViewAdDailySign, "ViewAdSign");
  for (std::string_view id : {"ViewAdDailySign", "viewadrespawn", "", "ViewAdRespawn "}) {
    Vessa::NullableString code = "stale", name = "stale";
    std::int32_t amount = 7;
    EXPECT_FALSE(AdId::ReadAdConfig(id, code, name, amount)) << id;
    EXPECT_EQ(code, std::nullopt);
    EXPECT_EQ(name, std::nullopt);
    EXPECT_EQ(amount, 0);
  }
}

}  // namespace
}  // namespace Vavovi
