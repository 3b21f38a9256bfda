// The guild server's card-request posts: a request goes to the board with
// its own record, posting it again pushes the same message (same Id, same
// place) with the record brought up to date, and requests nobody made, or
// another member's, are refused instead of drawn as empty rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/guild/guild_messages.h"
#include "model/guild/guild_protocol.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

// Checks how the guild server answers and pushes a card request that the client names by id alone.
// The fixture logs one member in to the game server, then to the guild server with that login's
// result, and collects message pushes in arrival order. The tests put a record in the shared book,
// directly or through the game server, post its id, and compare the pushed message with the record
// or the stored board. The last test drives a book of its own without any server.
class GuildCardRequestPosts : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    book = cardRequests;
    gameClient = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*gameClient, game->EndPoint()));
    gameSender.SetRequester(gameClient);
    // A member of the sample guild, whose board takes the requests.
    std::shared_ptr<LoginModel::UserLoginResultV2> account;
    const auto entered = MemberLogIn(gameSender, "dev-card-request", &account);
    ASSERT_TRUE(account);
    ASSERT_TRUE(entered->Ok()) << entered->Status;
    playerId = account->PlayerId;
    guildClient = LongTermClient("Guild");
    ASSERT_TRUE(ConnectTo(*guildClient, guild->EndPoint()));
    guildSender.SetRequester(guildClient);
    // Subscribed before the guild login, so a push sent from the login on is not missed. The
    // handler captures this and writes to pushes, so TearDown has to end it.
    subscription = guildSender.GuildMessageAddedNotifyNotify.Add(
        [this](const std::shared_ptr<GuildProtocol::GuildMessageAddedNotify>& p) { pushes.push_back(p->Message); });
    const auto in = GuildLogIn(guildSender, playerId, *entered->Result);
    ASSERT_TRUE(in->Ok()) << in->Status;
    guildId = entered->Result->Data->Guild->GuildId.value_or("");
    login = entered->Result;
  }
  void TearDown() override {
    // Still null when an ASSERT stopped SetUp early, because gtest runs TearDown even then.
    if (subscription) subscription->Dispose();
    ServerWorld::TearDown();
  }
  // Two records built with the same id and requester differ in the supplied count alone, which is
  // how a test tells a refreshed record from a stale one.
  GuildModel::GuildCardRequestData Request(const char* id, std::int64_t requester, std::int32_t supplied) const {
    GuildModel::GuildCardRequestData r;
    r.Id = id;
    r.PlayerId = requester;
    r.Card = "Pet.Cat";
    r.CardNumRequest = 6;
    r.CardNumSupply = supplied;
    return r;
  }
  // Returns the bare status, which is empty on success. The message carries no card or count, so
  // the record must be in the book before the call. This waits for the answer, not for the push,
  // so callers pump for that themselves.
  std::string Post(const char* id) {
    auto r = std::make_shared<GuildProtocol::AddGuildCardRequestMessage>();
    r->CardRequestId = id;
    return Await(guildSender.SendAddGuildCardRequestMessage(r))->Status;
  }

  std::shared_ptr<GuildCardRequestBook> book;
  // The game login's result, kept for its pets. The name hides the fixture's login server inside
  // this class.
  std::shared_ptr<::Vavovi::Protocol::GameLoginResult> login;
  std::shared_ptr<LongTermTcpNetworkClient> gameClient, guildClient;
  ::Vavovi::Protocol::ProtocolSender gameSender;
  GuildProtocol::GuildProtocolSender guildSender;
  std::shared_ptr<Vessa::IDisposable> subscription;
  // Not cleared between posts, so indexes and sizes count from the start of the test.
  std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> pushes;
  std::int64_t playerId = 0;
  std::string guildId;
};

TEST_F(GuildCardRequestPosts, ARequestIsPostedWithItsRecordAndPostedAgainInPlace) {
  book->Record(Request("CR-1", playerId, 0));
  const auto before = guild->MessagesOf(guildId).size();
  ASSERT_EQ(Post("CR-1"), "");
  ASSERT_TRUE(Pump([&] { return pushes.size() == 1; }));
  // A copy of the pointer, not a reference into pushes: later pushes may make the vector
  // reallocate, and first is still read after them.
  const auto first = pushes[0];
  ASSERT_TRUE(first->CardRequest);
  EXPECT_EQ(first->MessageType, GuildModel::GuildMessageType::CardRequest);
  EXPECT_EQ(first->CardRequest->Id, Vessa::NullableString("CR-1"));
  EXPECT_EQ(first->CardRequest->Card, Vessa::NullableString("Pet.Cat"));
  EXPECT_EQ(first->CardRequest->CardNumRequest, 6);
  EXPECT_EQ(first->SenderPlayerId, playerId);
  EXPECT_EQ(guild->MessagesOf(guildId).size(), before + 1);

  // A chat line on top, then a supply: the request is posted again.
  auto chat = std::make_shared<GuildProtocol::AddGuildChatMessage>();
  chat->Message = "thanks";
  ASSERT_TRUE(Await(guildSender.SendAddGuildChatMessage(chat))->Ok());
  // Recording the same id again replaces the book's entry, so the next post reads a supply of 3
  // instead of 0.
  book->Record(Request("CR-1", playerId, 3));
  ASSERT_EQ(Post("CR-1"), "");
  // Three pushes by now: the request, the chat line and the request again, so the repost is
  // pushes[2].
  ASSERT_TRUE(Pump([&] { return pushes.size() == 3; }));
  const auto again = pushes[2];
  EXPECT_EQ(again->Id, first->Id) << "the board replaces it in place";
  ASSERT_TRUE(again->CardRequest);
  EXPECT_EQ(again->CardRequest->CardNumSupply, 3);
  const auto stored = guild->MessagesOf(guildId);
  // The board lists the newest first. With the request and the chat line added it holds before +
  // 2, the chat at index 0 and the request at index 1; a repost added as a new message would give
  // before + 3.
  ASSERT_EQ(stored.size(), before + 2) << "no second message";
  EXPECT_EQ(stored[1]->Id, first->Id) << "it keeps its place under the chat line";
  EXPECT_EQ(stored[1]->CardRequest->CardNumSupply, 3);
}

// A request made on the game server is the one the guild server posts:
// the player, the card and the count the game server worked out.
TEST_F(GuildCardRequestPosts, ARequestMadeOnTheGameServerIsPostedWithItsOwnRecord) {
  ASSERT_FALSE(login->Data->Pets.empty());
  const auto pet = login->Data->Pets[0]->Pet;
  auto ask = std::make_shared<::Vavovi::Protocol::GuildRequestCard>();
  ask->Card = pet;
  const auto made = Await(gameSender.SendGuildRequestCard(ask, Default, 1));
  ASSERT_TRUE(made->Ok()) << made->Status;
  // A missing id becomes an empty one and stops at the next check, instead of showing up later as
  // a refused post.
  const auto id = made->Result->CardRequestId.value_or("");
  ASSERT_FALSE(id.empty());
  // Nothing was recorded by the test here, so the post succeeds only if the game server put the
  // request in the book the guild server reads.
  ASSERT_EQ(Post(id.c_str()), "");
  ASSERT_TRUE(Pump([&] { return pushes.size() == 1; }));
  ASSERT_TRUE(pushes[0]->CardRequest);
  EXPECT_EQ(pushes[0]->CardRequest->Card, pet);
  EXPECT_EQ(pushes[0]->CardRequest->PlayerId, playerId);
  EXPECT_GE(pushes[0]->CardRequest->CardNumRequest, 1);
}

TEST_F(GuildCardRequestPosts, RequestsNobodyMadeOrOfAnotherMemberAreRefused) {
  book->Record(Request("CR-other", playerId + 1, 0));
  struct Case {
    const char* id;
    const char* status;
  };
  // One case for each refusal: no id to look up, an id the book lacks, and a record that is found
  // but belongs to playerId + 1.
  const Case cases[] = {{"", "RequestIsInvalid"}, {"CR-unknown", "DataNotFound"}, {"CR-other", "NotAllowed"}};
  for (const auto& c : cases) EXPECT_EQ(Post(c.id), c.status) << c.id;
  // A push that must not come cannot be waited for, so the loop runs for a short while to let a
  // wrong one arrive.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(pushes.empty());
}

// A book asked to keep more than its most drops the oldest requests.
TEST(GuildCardRequestBookTest, KeepsTheNewestRequestsUpToItsMost) {
  GuildCardRequestBook book;
  GuildModel::GuildCardRequestData r;
  // The bound is inclusive, so one request too many is recorded. With a most of 3, the ids run
  // from CR-0 to CR-3, CR-0 is dropped, and CR-1 to CR-3 stay.
  for (std::size_t i = 0; i <= kMaxCardRequests; ++i) {
    r.Id = "CR-" + std::to_string(i);
    // Each request is one second younger than the one before, so insertion order and time agree on
    // which is the oldest.
    r.Time = Vessa::DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc).AddSeconds(static_cast<double>(i));
    book.Record(r);
  }
  EXPECT_EQ(book.Count(), kMaxCardRequests);
  EXPECT_EQ(book.Find("CR-0"), nullptr) << "the oldest went";
  EXPECT_NE(book.Find("CR-1"), nullptr);
  EXPECT_NE(book.Find("CR-" + std::to_string(kMaxCardRequests)), nullptr);
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
