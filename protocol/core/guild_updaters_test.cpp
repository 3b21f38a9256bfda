// The guild updaters against a logged-in cache.
#include "protocol/core/guild_updaters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

// The first row starts the count at 5 and sends 2, which shows that a lower count overwrites a
// higher one. It lists no events, so raising one would fail the row.
std::vector<UpdaterCase> GuildCases() {
  return {
      {.name = "GuildRequestCardResultStoresTheRequestCount",
       .arrange = [](UpdaterFixture& t) { t.save->GuildCardRequestTimes = 5; },
       .apply = Sends<GuildRequestCardResultUpdater>([](auto& m) { m.GuildCardRequestTimes = 2; }),
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->GuildCardRequestTimes, 2); }},
      {.name = "GuildDataNotifyKeepsTheGuildAndThePlayersEntry",
       .arrange = [](UpdaterFixture& t) { t.save->Id = 41; },
       .apply = Sends<GuildDataNotifyUpdater>([](auto& m) {
         m.Guild = std::make_shared<GuildModel::GuildData>();
         m.Guild->Id = "Guild_7";
         m.Guild->Members.push_back(std::make_shared<GuildModel::GuildMemberInfo>());
         // The same Id that arrange gave the save, so the check can expect this member as the
         // player's own entry.
         m.Guild->Members.back()->Id = 41;
       }),
       .events = {"GuildDataUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             const auto& guild = Sent<GuildDataNotify>(sent)->Guild;
             // These compare shared pointers: the cache must hold the very guild and member
             // objects that were sent, not equal copies.
             EXPECT_EQ(t.cache.Guild(), guild);
             EXPECT_EQ(t.cache.MyGuildMember(), guild->Members.back());
             // The guild's Id must also reach the player's own guild record in the save, not just
             // the guild kept by the cache.
             EXPECT_EQ(t.save->Guild->GuildId, "Guild_7");
             const auto lines = t.DebugLines();
             EXPECT_NE(std::find(lines.begin(), lines.end(), "Guild updated"), lines.end());
           }},
      {.name = "PlayerGuildDataNotifyReplacesThePlayersGuildRecord",
       .apply = Sends<PlayerGuildDataNotifyUpdater>(
           [](auto& m) { m.Data = std::make_shared<Model::PlayerGuildData>(); }),
       .events = {"PlayerGuildDataUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // Pointer equality again: the old record is replaced as a whole, not updated field by
             // field.
             EXPECT_EQ(t.save->Guild, Sent<PlayerGuildDataNotify>(sent)->Data);
           }},
  };
}

// All three rows also run before login. There the card-request updater writes its own warning, and
// its text must keep the words "before login" that the shared test searches for.
DUDOD_UPDATER_CASES(Guild, GuildCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
