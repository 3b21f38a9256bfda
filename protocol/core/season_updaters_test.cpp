// The season progress updater against a logged-in cache.
#include "protocol/core/season_updaters.h"

#include <gtest/gtest.h>

#include "model/player/statistics_records.h"
#include "protocol/core/domain_updaters_test.h"

namespace Vavovi::Protocol::Testing {
namespace {

std::vector<UpdaterCase> SeasonCases() {
  return {
      {.name = "SeasonDataNotifyReplacesTheSeasonRecord",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<SeasonDataNotify>(
             [](auto& m) { m.Data = std::make_shared<Model::PlayerSeasonData>(); });
         SeasonDataNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"SeasonDataUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             EXPECT_EQ(t.save->SeasonData, std::static_pointer_cast<SeasonDataNotify>(sent)->Data);
           },
       .raisesReceived = true},
  };
}

DUDOD_UPDATER_CASES(Season, SeasonCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
