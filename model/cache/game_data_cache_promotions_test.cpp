// Advertising counters, daily reward indexes, season claims and promotions
// in the cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "model/cache/cache_updates_test.h"
#include "model/config/ads_config.h"
#include "model/config/season_config.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/season_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;

class CachePromotions : public CacheUpdateTest {
protected:
  void SetUp() override {
    CacheUpdateTest::SetUp();
    // The maximum of 5 is the base of the expected rests below. The configuration is added here so
    // that it is present before a test calls Login().
    ads = std::make_shared<Model::AdsConfig>();
    ads->MaxAdsViewTimesDaily = 5;
    data.Add("Ads", ads);
  }

  // Season record of the configured season (the rebuild replaces another).
  void SetSeason(std::int32_t level, std::int32_t claimed, std::int32_t claimedEx) {
    save->SeasonData = std::make_shared<Model::PlayerSeasonData>();
    save->SeasonData->SeasonId = season->SeasonId;
    save->SeasonData->Level = level;
    save->SeasonData->ClaimedLevel = claimed;
    save->SeasonData->ClaimedLevelEx = claimedEx;
  }
  // The rewards stay empty because the claim checks look only at how many there are.
  void SetSeasonRewards(int count) {
    season->ExpRewards.clear();
    for (int i = 0; i < count; ++i) season->ExpRewards.push_back(std::make_shared<Model::ExperienceRewardItem>());
  }
  static std::shared_ptr<Model::PromotionItem> Promotion(const std::string& name, bool purchased = false) {
    auto item = std::make_shared<Model::PromotionItem>();
    item->ProductName = name;
    item->Purchased = purchased;
    return item;
  }

  std::shared_ptr<Model::AdsConfig> ads;
};

TEST_F(CachePromotions, AdvertsAreOfferedWhileTheDailyMaximumIsNotReached) {
  // The ads configuration already allows 5 views at this point; it is the missing save that makes
  // the answer 0.
  EXPECT_FALSE(cache.CanViewAds());
  EXPECT_EQ(cache.RestAdViewTimes(), 0);
  Login();
  struct Case {
    std::int32_t viewed;
    bool canView;
    std::int32_t rest;
  };
  // 5 - 4 leaves 1, and 5 - 7 is raised to 0. The INT32_MIN row gives 2147483653, which must come
  // out as INT32_MAX and not wrap to a negative rest.
  for (const Case& c : {Case{0, true, 5}, Case{4, true, 1}, Case{5, false, 0}, Case{7, false, 0},
                        Case{INT32_MIN, true, INT32_MAX}}) {
    save->AdViewTimesDaily = c.viewed;
    EXPECT_EQ(cache.CanViewAds(), c.canView) << c.viewed;
    EXPECT_EQ(cache.RestAdViewTimes(), c.rest) << c.viewed;
  }
}

TEST_F(CachePromotions, AdvertCountersAndDailyIndexesAreStoredAndRaised) {
  // Both indexes read -1 until there is a save. The sign index is then set to 4 to tell a stored
  // value from that default.
  EXPECT_EQ(cache.CurrentDailyAdsRewardIndex(), -1);
  EXPECT_EQ(cache.CurrentDailySignRewardIndex(), -1);
  save->DailySignRewardIndex = 4;
  Login();
  EXPECT_EQ(cache.CurrentDailySignRewardIndex(), 4);

  Heard<P::AdViewTimesNotify> views(cache.AdViewTimesUpdated);
  cache.UpdateAdViewTimes(2, 6);
  cache.UpdateAdViewTimes(2, 6);
  EXPECT_EQ(save->AdViewTimesDaily, 2);
  EXPECT_EQ(save->TotalDailyAdsCount, 6);
  ASSERT_EQ(views.Count(), 2u) << "raised always";
  EXPECT_EQ(views.Last().ViewTimes, 2);
  EXPECT_EQ(views.Last().TotalDailyAdsCount, 6);

  Heard<P::DailyAdsNotify> daily(cache.DailyAdsUpdated);
  auto push = std::make_shared<P::DailyAdsNotify>();
  push->AdsRewardClaimIndex = 2;
  // A negative group is stored and passed on unchanged; no range is applied to it.
  push->AdsRewardGroup = -1;
  cache.UpdateDailyAdsReward(push);
  EXPECT_EQ(cache.CurrentDailyAdsRewardIndex(), 2);
  EXPECT_EQ(save->DailyAdsRewardGroup, -1);
  ASSERT_EQ(daily.Count(), 1u);
  // The push overload hands its argument itself to the listeners. The call with plain values below
  // has to build its own push, so there only the fields can be compared.
  EXPECT_EQ(daily.pushes[0], push);
  cache.UpdateDailyAdsReward(3, 1);
  EXPECT_EQ(daily.Last().AdsRewardClaimIndex, 3);
  EXPECT_EQ(daily.Last().AdsRewardGroup, 1);
}

TEST_F(CachePromotions, SeasonLevelRewardsWaitForAReachedLevelWithAReward) {
  SetSeasonRewards(10);
  struct Case {
    const char* name;
    std::int32_t level, claimed, claimedEx;
    bool reward, rewardEx;
  };
  // There are 10 rewards. In the third row claimed 10 asks for reward 11, which does not exist,
  // while 9 asks for the last one. In the fourth row the level is reached, but the next reward
  // lies far past the list. Each row gives the two tracks opposite answers, so reading the wrong
  // claimed level would fail.
  const Case cases[] = {
      {"behind the reached level", 5, 3, 5, true, false},
      {"caught up", 5, 5, 4, false, true},
      {"past the last reward", 12, 10, 9, false, true},
      {"at the top of the range", INT32_MAX, INT32_MAX - 1, 0, false, true},
  };
  Login();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetSeason() is not called in this test: it relies on the save having a season record after
    // Login().
    save->SeasonData->Level = c.level;
    save->SeasonData->ClaimedLevel = c.claimed;
    save->SeasonData->ClaimedLevelEx = c.claimedEx;
    EXPECT_EQ(cache.CanClaimSeasonLevelReward(), c.reward);
    EXPECT_EQ(cache.CanClaimSeasonLevelRewardEx(), c.rewardEx);
  }
}

TEST_F(CachePromotions, SeasonClaimsAnswerFalseWithoutASeasonRecord) {
  SetSeasonRewards(10);
  // Nobody is logged in yet, so both answers must be false although the rewards are configured.
  EXPECT_FALSE(cache.CanClaimSeasonLevelReward());
  EXPECT_FALSE(cache.CanClaimSeasonChestReward());
  SetSeason(5, 3, 3);
  Login();
  Heard<P::SeasonDataNotify> heard(cache.SeasonDataUpdated);
  // The typed empty pointer selects the overload that takes a record. Storing null is a real
  // update: it is raised, and it turns both level claims false.
  cache.UpdateSeasonData(std::shared_ptr<Model::PlayerSeasonData>());
  EXPECT_EQ(save->SeasonData, nullptr) << "a null record is stored too";
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_FALSE(cache.CanClaimSeasonLevelReward());
  EXPECT_FALSE(cache.CanClaimSeasonLevelRewardEx());
  auto record = std::make_shared<Model::PlayerSeasonData>();
  record->Level = 2;
  cache.UpdateSeasonData(record);
  EXPECT_EQ(save->SeasonData, record);
  // Level 2 is above the claimed level of the new record, and the next reward is within the 10
  // configured.
  EXPECT_TRUE(cache.CanClaimSeasonLevelReward());
}

TEST_F(CachePromotions, TheSeasonChestOpensWithEnoughItems) {
  season->ChestInventoryItem = "Key_Season";
  season->ChestItemCount = 3;
  Login();
  // No key is held yet, and 3 are needed.
  EXPECT_FALSE(cache.CanClaimSeasonChestReward());
  cache.UpdateInventoryItem(Vessa::NullableString("Key_Season"), 3);
  EXPECT_TRUE(cache.CanClaimSeasonChestReward());
  season->ChestItemCount = 0;
  // An update to 0 removes the entry, so the item count reads 0. That is enough when the chest
  // asks for 0 items.
  cache.UpdateInventoryItem(Vessa::NullableString("Key_Season"), 0);
  EXPECT_TRUE(cache.CanClaimSeasonChestReward());
}

TEST_F(CachePromotions, PromotionsAreFoundByTheirExactName) {
  EXPECT_EQ(cache.GetPromotion("Pass"), nullptr);
  auto pass = Promotion("Pass");
  // The null entry and the lower-case "pass" stand in front of the right one, so the search must
  // step over a null and must compare case exactly.
  save->Promotions = {nullptr, Promotion("pass"), pass};
  Login();
  EXPECT_EQ(cache.GetPromotion("Pass"), pass);
  EXPECT_EQ(cache.GetPromotion(""), nullptr);
  EXPECT_EQ(cache.GetPromotion("Other"), nullptr);
}

TEST_F(CachePromotions, APromotionIsAvailableUntilBoughtOrEnded) {
  const Vessa::DateTime end(2026, 12, 31, 0, 0, 0, 0, Vessa::DateTimeKind::Utc);
  auto timed = Promotion("Timed");
  timed->HasEndTime = true;
  timed->EndTime = end;
  auto bought = Promotion("Bought", true);
  bought->HasEndTime = true;
  bought->EndTime = end;
  save->Promotions = {timed, bought, Promotion("Open")};
  Login();
  const Vessa::DateTime before = end - Vessa::TimeSpan::FromHours(1);
  struct Case {
    const char* name;
    Vessa::DateTime now;
    bool available, purchased;
  };
  // The second row asks at exactly the end time, which already counts as over. The bought
  // promotion is refused although its time still runs, and an unknown product is neither available
  // nor purchased.
  const Case cases[] = {
      {"Timed", before, true, false}, {"Timed", end, false, false}, {"Bought", before, false, true},
      {"Open", end + Vessa::TimeSpan::FromHours(99), true, false}, {"Missing", before, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cache.GetIsPromotionAvailable(c.name, c.now), c.available);
    EXPECT_EQ(cache.GetIsPromotionPurchased(c.name), c.purchased);
  }
}

TEST_F(CachePromotions, APurchaseIsRecordedAndRaisedOnce) {
  Login();
  Heard<P::PromotionNotify> heard(cache.PromotionUpdated);
  // The first call creates the entry and raises it. The second finds it already purchased, and the
  // last two name no product, so one entry and one event remain.
  cache.AddPurchasedPromotion(Vessa::NullableString("Pass"));
  cache.AddPurchasedPromotion(Vessa::NullableString("Pass"));
  cache.AddPurchasedPromotion(Vessa::NullableString(""));
  cache.AddPurchasedPromotion(Vessa::NullableString());
  ASSERT_EQ(save->Promotions.size(), 1u);
  EXPECT_TRUE(save->Promotions[0]->Purchased);
  EXPECT_FALSE(save->Promotions[0]->HasEndTime);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Promotion, save->Promotions[0]);
}

TEST_F(CachePromotions, APromotionPushLeavesOneEntryPerProductTheNewestLast) {
  // "Pass" is there twice, and the later entry is marked purchased. Both give way to the pushed
  // item, whose flag is false, so an update can also take back the purchased state. "Other" keeps
  // its place in front.
  save->Promotions = {Promotion("Pass"), Promotion("Other"), Promotion("Pass", true)};
  Login();
  Heard<P::PromotionNotify> heard(cache.PromotionUpdated);
  auto item = Promotion("Pass");
  cache.UpdatePromotion(item);
  ASSERT_EQ(save->Promotions.size(), 2u);
  EXPECT_EQ(save->Promotions[0]->ProductName, "Other");
  EXPECT_EQ(save->Promotions[1], item);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last().Promotion, item);
  // An item without a product name and a null item are both refused, so the event count stays at
  // 1.
  cache.UpdatePromotion(Promotion(""));
  cache.UpdatePromotion(nullptr);
  EXPECT_EQ(heard.Count(), 1u);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
