// The guild updaters against a logged-in cache.
#include "protocol/core/guild_updaters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "protocol/core/domain_updaters_test.h"

namespace Vavovi::Protocol::Testing {
namespace {

std::vector<UpdaterCase> GuildCases() {
  return {
      {.name = "GuildRequestCardResultStoresTheRequestCount",
       .arrange = [](UpdaterFixture& t) { t.save->GuildCardRequestTimes = 5; },
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<GuildRequestCardResult>([](auto& m) { m.GuildCardRequestTimes = 2; });
         GuildRequestCardResultUpdater::Apply(cache, r);
         return r;
       },
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->GuildCardRequestTimes, 2); }},
      {.name = "GuildDataNotifyKeepsTheGuildAndThePlayersEntry",
       .arrange = [](UpdaterFixture& t) { t.save->Id = 41; },
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<GuildDataNotify>([](auto& m) {
           m.Guild = std::make_shared<GuildModel::GuildData>();
           m.Guild->Id = "Guild_7";
           m.Guild->Members.push_back(std::make_shared<GuildModel::GuildMemberInfo>());
           m.Guild->Members.back()->Id = 41;
         });
         GuildDataNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"GuildDataUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             const auto& guild = std::static_pointer_cast<GuildDataNotify>(sent)->Guild;
             EXPECT_EQ(t.cache.Guild(), guild);
             EXPECT_EQ(t.cache.MyGuildMember(), guild->Members.back());
             EXPECT_EQ(t.save->Guild->GuildId, "Guild_7");
             const auto lines = t.DebugLines();
             EXPECT_NE(std::find(lines.begin(), lines.end(), "Guild updated"), lines.end());
           }},
      {.name = "PlayerGuildDataNotifyReplacesThePlayersGuildRecord",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<PlayerGuildDataNotify>(
             [](auto& m) { m.Data = std::make_shared<Model::PlayerGuildData>(); });
         PlayerGuildDataNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"PlayerGuildDataUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             EXPECT_EQ(t.save->Guild, std::static_pointer_cast<PlayerGuildDataNotify>(sent)->Data);
           }},
  };
}

DUDOD_UPDATER_CASES(Guild, GuildCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
