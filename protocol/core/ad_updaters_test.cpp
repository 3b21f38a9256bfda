// The advert counter updaters against a logged-in cache.
#include "protocol/core/ad_updaters.h"

#include <gtest/gtest.h>

#include "protocol/core/domain_updaters_test.h"

namespace Vavovi::Protocol::Testing {
namespace {

std::vector<UpdaterCase> AdCases() {
  return {
      {.name = "AdViewTimesNotifyStoresBothCounters",
       .apply = Sends<AdViewTimesNotifyUpdater>([](auto& m) {
         m.ViewTimes = 3;
         m.TotalDailyAdsCount = 5;
       }),
       .events = {"AdViewTimesUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.save->AdViewTimesDaily, 3);
             EXPECT_EQ(t.save->TotalDailyAdsCount, 5);
           },
       .raisesReceived = true},
      {.name = "DailyAdsNotifyStoresTheRewardPosition",
       .apply = Sends<DailyAdsNotifyUpdater>([](auto& m) {
         m.AdsRewardClaimIndex = 2;
         m.AdsRewardGroup = 1;
       }),
       .events = {"DailyAdsUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.save->DailyAdsRewardIndex, 2);
             EXPECT_EQ(t.save->DailyAdsRewardGroup, 1);
           },
       .raisesReceived = true},
  };
}

DUDOD_UPDATER_CASES(Ad, AdCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
