// The season progress updater against a logged-in cache.
#include "protocol/core/season_updaters.h"

#include <gtest/gtest.h>

#include "model/player/statistics_records.h"
#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/season_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

// One case covers the domain's effects: the other five season updaters are EmptyProtocolUpdater
// aliases, which change nothing.
std::vector<UpdaterCase> SeasonCases() {
  return {
      {.name = "SeasonDataNotifyReplacesTheSeasonRecord",
       .apply = Sends<SeasonDataNotifyUpdater>(
           [](auto& m) { m.Data = std::make_shared<Model::PlayerSeasonData>(); }),
       .events = {"SeasonDataUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // Compares pointers, not contents: the save must hold the very Data object that was
             // sent, so an equal copy would fail.
             EXPECT_EQ(t.save->SeasonData, Sent<SeasonDataNotify>(sent)->Data);
           },
       .raisesReceived = true},
  };
}

DUDOD_UPDATER_CASES(Season, SeasonCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
