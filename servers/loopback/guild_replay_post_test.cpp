// The guild server's replay posts: a shared replay goes to the board with
// the battle report it came from (the names, levels, pets and stars its row
// shows, and the storage id its Replay plays), and a replay the poster has
// no report of is refused instead of drawn as a blank row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/battle/notify_records.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_protocol.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

// Checks that sharing a replay by its storage id posts the poster's own battle report, and that
// other ids are refused. The fixture logs the seasoned sample player in to both servers and
// collects the pushes. One test shares each report of the login's history and compares the push
// and the board with it; the other sends ids that must leave both untouched. Encoded serves the
// first: it serializes a report to bytes, so two separate objects can be compared by their whole
// written content rather than field by field.
std::vector<std::uint8_t> Encoded(const std::shared_ptr<Model::BattleNotifyItem>& item) {
  Vessa::BsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, Vessa::Boxed(item), false);
  return writer.ToBytes();
}

// The seasoned sample player, a member of the sample guild, logged in to
// the game and the guild server.
class GuildReplayPosts : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    ASSERT_TRUE(samples.SeasonedPlayer);
    playerId = samples.SeasonedPlayer->Id;
    // Has to come before DeviceLogin below, which then signs this device in as the seasoned
    // player.
    ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, playerId));
    gameClient = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*gameClient, game->EndPoint()));
    gameSender.SetRequester(gameClient);
    const auto account = DeviceLogin(SeasonedDeviceCode);
    ASSERT_TRUE(account);
    const auto entered = GameLogIn(gameSender, *account);
    ASSERT_TRUE(entered->Ok()) << entered->Status;
    entry = entered->Result;
    // The guild id is read through both pointers next, so a player without a guild stops here
    // instead of crashing.
    ASSERT_TRUE(entry->Data && entry->Data->Guild);
    guildId = entry->Data->Guild->GuildId.value_or("");
    guildClient = LongTermClient("Guild");
    ASSERT_TRUE(ConnectTo(*guildClient, guild->EndPoint()));
    guildSender.SetRequester(guildClient);
    subscription = guildSender.GuildMessageAddedNotifyNotify.Add(
        [this](const std::shared_ptr<GuildProtocol::GuildMessageAddedNotify>& p) { pushes.push_back(p->Message); });
    const auto in = GuildLogIn(guildSender, playerId, *entry);
    ASSERT_TRUE(in->Ok()) << in->Status;
  }
  void TearDown() override {
    if (subscription) subscription->Dispose();
    ServerWorld::TearDown();
  }
  // Gives "ok" or the refusal's status. The id stays nullable down to the message, so a test can
  // send a missing id and an empty one as different requests.
  std::string Share(const Vessa::NullableString& id) {
    auto r = std::make_shared<GuildProtocol::AddGuildReplayMessage>();
    r->ReplayStorageId = id;
    const auto o = Await(guildSender.SendAddGuildReplayMessage(r));
    return o->Ok() ? "ok" : o->Status;
  }

  std::shared_ptr<::Vavovi::Protocol::GameLoginResult> entry;
  std::shared_ptr<LongTermTcpNetworkClient> gameClient, guildClient;
  ::Vavovi::Protocol::ProtocolSender gameSender;
  GuildProtocol::GuildProtocolSender guildSender;
  std::shared_ptr<Vessa::IDisposable> subscription;
  std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> pushes;
  std::int64_t playerId = 0;
  std::string guildId;
};

TEST_F(GuildReplayPosts, EachSharedReportIsPostedWithTheReportItCameFrom) {
  // With no history the loop below would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(entry->BattleNotifyItems.empty()) << "the seasoned sample's battle history";
  for (const auto& report : entry->BattleNotifyItems) {
    ASSERT_TRUE(report && report->StorageId);
    SCOPED_TRACE(*report->StorageId);
    // Read again in each round, because the previous share has already made the board one message
    // longer.
    const auto before = guild->MessagesOf(guildId).size();
    // Emptied so that a size of 1 means this share's push and not one left from the previous
    // report.
    pushes.clear();
    ASSERT_EQ(Share(report->StorageId), "ok");
    ASSERT_TRUE(Pump([&] { return pushes.size() == 1; }));
    // A reference into pushes is enough here: the loop is not pumped again before the next round,
    // so the vector does not change while it is read.
    const auto& posted = pushes[0];
    EXPECT_EQ(posted->MessageType, GuildModel::GuildMessageType::Replay);
    EXPECT_EQ(posted->SenderPlayerId, playerId);
    ASSERT_TRUE(posted->Replay) << "a blank row";
    EXPECT_EQ(Encoded(posted->Replay), Encoded(report)) << "the row reads as the battle row it came from";
    const auto stored = guild->MessagesOf(guildId);
    ASSERT_EQ(stored.size(), before + 1);
    // Index 0 is the message just posted, since the board lists the newest first.
    ASSERT_TRUE(stored[0]->Replay);
    EXPECT_EQ(stored[0]->Replay->StorageId, report->StorageId) << "the board's newest row";
  }
}

TEST_F(GuildReplayPosts, AReplayThePosterHasNoReportOfIsRefusedAndPostsNothing) {
  // A report on the board already (another member's), a public replay and
  // an unknown id are no battle of the poster's.
  std::string othersReport;
  // The last match wins. Messages sent by the poster are skipped, because a report of their own
  // could be shared and would not be refused.
  for (const auto& m : guild->MessagesOf(guildId))
    if (m && m->Replay && m->SenderPlayerId != playerId) othersReport = m->Replay->StorageId.value_or("");
  // If this stayed empty, the case below would turn into a second empty id and be answered
  // RequestIsInvalid instead of DataNotFound.
  ASSERT_FALSE(othersReport.empty()) << "the sample board holds another member's replay";
  ASSERT_FALSE(samples.TVReplays.empty());
  struct Case {
    const char* Name;
    Vessa::NullableString Id;
    const char* Answer;
  };
  // The first two fail for want of an id. The other three carry one, and get the same DataNotFound
  // whether the replay exists elsewhere or not, because the poster has no report of it.
  const Case cases[] = {
      {"no id", std::nullopt, "RequestIsInvalid"},
      {"an empty id", std::string(), "RequestIsInvalid"},
      {"an unknown id", std::string("replay-none"), "DataNotFound"},
      {"another member's report", othersReport, "DataNotFound"},
      {"a public replay", samples.TVReplays[0]->StorageId, "DataNotFound"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto before = guild->MessagesOf(guildId).size();
    pushes.clear();
    EXPECT_EQ(Share(c.Id), c.Answer);
    // Gives a wrongly sent push time to arrive before pushes is checked to be empty.
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_TRUE(pushes.empty());
    // Checked apart from the pushes, since a message could be stored without being pushed.
    EXPECT_EQ(guild->MessagesOf(guildId).size(), before);
  }
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
