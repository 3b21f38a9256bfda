// The advert counter updaters against a logged-in cache.
#include "protocol/core/ad_updaters.h"

#include <gtest/gtest.h>

#include "protocol/core/domain_updaters_test.h"

namespace Vavovi::Protocol::Testing {
namespace {

std::vector<UpdaterCase> AdCases() {
  return {
      {.name = "AdViewTimesNotifyStoresBothCounters",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<AdViewTimesNotify>([](auto& m) {
           m.ViewTimes = 3;
           m.TotalDailyAdsCount = 5;
         });
         AdViewTimesNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"AdViewTimesUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.save->AdViewTimesDaily, 3);
             EXPECT_EQ(t.save->TotalDailyAdsCount, 5);
           },
       .raisesReceived = true},
      {.name = "DailyAdsNotifyStoresTheRewardPosition",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<DailyAdsNotify>([](auto& m) {
           m.AdsRewardClaimIndex = 2;
           m.AdsRewardGroup = 1;
         });
         DailyAdsNotifyUpdater::Apply(cache, r);
         return r;
       },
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
