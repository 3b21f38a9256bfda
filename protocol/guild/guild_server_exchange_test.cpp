// What the client relies on of the guild server, played over the in-memory
// connection: the login answer carries the whole list, posts are answered
// without data and come back only as pushes, a removal is answered and then
// pushed, the heartbeat has channel 3 to itself, and the card-supply signal
// reaches its event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/guild/guild_connection_test.h"
#include "protocol/guild/guild_message_list.h"

namespace Vavovi::GuildProtocol {
namespace {

// The client's side as the guild network module wires it: the list follows
// the login answer and the pushes.
class GuildServerExchangeTest : public Testing::GuildConnectionTest {
protected:
  void SetUp() override {
    GuildConnectionTest::SetUp();
    subscriptions = {
        sender->GuildMessageAddedNotifyNotify.Add(
            [this](const std::shared_ptr<GuildMessageAddedNotify>& p) { list.Apply(*p, ViewCount); }),
        sender->GuildMessageRemovedNotifyNotify.Add(
            [this](const std::shared_ptr<GuildMessageRemovedNotify>& p) { list.Apply(*p); }),
        sender->GuildReceiveCardSupplyNotifyNotify.Add(
            [this](const std::shared_ptr<GuildReceiveCardSupplyNotify>&) { log.push_back("collect supplies"); }),
    };
  }
  void LogIn(std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> messages) {
    auto login = std::make_shared<GuildLogin>();
    login->PlayerId = 900;
    login->GuildId = "g1";
    login->MD5 = "digest";
    sender->SendGuildLogin(login)->OnResult([this](const std::shared_ptr<GuildLoginResult>& r) { list.Reset(*r); });
    ASSERT_EQ(connection->Sent.back().Body.TryGetRef<GuildLogin>(), login);
    auto answer = std::make_shared<GuildLoginResult>();
    answer->Messages = std::move(messages);
    Reply(answer, 1);
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> out;
    for (const auto& m : list.Messages()) out.push_back(m->Id.value_or("null"));
    return out;
  }

  static constexpr std::int32_t ViewCount = 3;
  GuildMessageList list;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subscriptions;
};

TEST_F(GuildServerExchangeTest, TheLoginAnswerCarriesTheWholeList) {
  LogIn({Message("m2"), Message("m1")});
  EXPECT_EQ(Ids(), (std::vector<std::string>{"m2", "m1"}));
}

TEST_F(GuildServerExchangeTest, AFailedLoginLeavesTheClientWithoutList) {
  Watch(sender->SendGuildLogin(std::make_shared<GuildLogin>()), "login");
  Reply(Vessa::Networking::MakeErrorResult("LoginDigestInvalid"), 1);
  EXPECT_EQ(log, std::vector<std::string>{"login:LoginDigestInvalid"});
  EXPECT_TRUE(list.Messages().empty());
}

TEST_F(GuildServerExchangeTest, APostIsAnsweredWithoutDataAndShowsOnlyAsAPush) {
  LogIn({Message("m1")});
  auto chat = std::make_shared<AddGuildChatMessage>();
  chat->Message = "hello";
  Watch(sender->SendAddGuildChatMessage(chat), "chat");
  Reply(Vessa::EmptyResult::Empty(), 1);
  EXPECT_EQ(log, std::vector<std::string>{"chat:ok"});
  EXPECT_EQ(Ids(), std::vector<std::string>{"m1"}) << "the answer adds nothing";

  auto pushed = std::make_shared<GuildMessageAddedNotify>();
  pushed->Message = Message("m2", "hello");
  Push(pushed);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"m2", "m1"}));

  // A card request posted again after a supply replaces its entry in place.
  auto request = std::make_shared<AddGuildCardRequestMessage>();
  request->CardRequestId = "r1";
  Watch(sender->SendAddGuildCardRequestMessage(request), "card request");
  Reply(Vessa::EmptyResult::Empty(), 1);
  auto again = std::make_shared<GuildMessageAddedNotify>();
  again->Message = Message("m1", "supplied");
  Push(again);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"m2", "m1"}));
  EXPECT_EQ(list.Messages()[1]->Message, "supplied");
  EXPECT_EQ(log, (std::vector<std::string>{"chat:ok", "card request:ok"}));
}

TEST_F(GuildServerExchangeTest, ARemovalIsAnsweredThenPushedAndAnOutOfTimeRemovalFails) {
  LogIn({Message("m2"), Message("m1")});
  auto remove = std::make_shared<RemoveGuildMessage>();
  remove->Id = "m1";
  Watch(sender->SendRemoveGuildMessage(remove), "remove");
  Reply(Vessa::EmptyResult::Empty(), 1);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"m2", "m1"})) << "the answer removes nothing";
  auto removed = std::make_shared<GuildMessageRemovedNotify>();
  removed->Id = "m1";
  Push(removed);
  EXPECT_EQ(Ids(), std::vector<std::string>{"m2"});

  Watch(sender->SendRemoveGuildMessage(remove), "late remove");
  Reply(Vessa::Networking::MakeErrorResult("OutOfTime"), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"remove:ok", "late remove:OutOfTime"}));
}

TEST_F(GuildServerExchangeTest, TheHeartBeatIsAnsweredOnChannelThreeWhileARequestWaitsOnOne) {
  LogIn({});
  Watch(sender->SendAddGuildReplayMessage(std::make_shared<AddGuildReplayMessage>()), "replay");
  Watch(sender->SendGuildHeartBeat(std::make_shared<GuildHeartBeat>()), "heartbeat");
  EXPECT_EQ(connection->Sent.back().Channel, 3);
  Reply(std::make_shared<GuildHeartBeatResult>(), 3);
  Reply(Vessa::EmptyResult::Empty(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"heartbeat:ok", "replay:ok"}));
}

TEST_F(GuildServerExchangeTest, TheCardSupplySignalReachesItsEvent) {
  LogIn({});
  Push(std::make_shared<GuildReceiveCardSupplyNotify>());
  EXPECT_EQ(log, std::vector<std::string>{"collect supplies"});
}

}  // namespace
}  // namespace Vavovi::GuildProtocol
