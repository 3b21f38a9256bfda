// The guild request sender: every operation sends its own request with the
// guild connection's method and channel and answers a future of its own
// answer type; every event hears exactly its own type, once, after the
// request's continuations; and what a subscriber may do to senders while a
// packet is handed out.
#include "protocol/guild/guild_protocol_sender.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "model/guild/guild_protocol_formatter.h"
#include "protocol/guild/guild_connection_test.h"

namespace Vavovi::GuildProtocol {
namespace {

using Testing::GuildConnectionTest;
using Vessa::Networking::NetworkDeliveryMethods;

// Gives these tests their own suite name; the connection, the bound sender, the log and the Push,
// Reply, Watch and Drain helpers come from the base fixture.
class GuildProtocolSenderTest : public GuildConnectionTest {};

// One send operation, called with its default method and channel: it
// answers whether the connection received that very request.
struct SendCase {
  const char* Name;
  std::function<bool(GuildConnectionTest& test, GuildProtocolSender& sender)> Send;
  const Vessa::Type* RequestType;
  std::int32_t Channel;
  Vessa::Boxed Answer;
};

// Req is named by the caller, while Res follows from the answer and Op from the lambda. The same
// Res types the result callback, so a row whose answer does not fit its operation's future does
// not compile.
template <class Req, class Res, class Op>
SendCase Row(const char* name, Op op, std::int32_t channel, std::shared_ptr<Res> answer) {
  return SendCase{name,
                  [op, name](GuildConnectionTest& test, GuildProtocolSender& sender) {
                    auto request = std::make_shared<Req>();
                    auto future = op(sender, request);
                    // A null result is logged as ":null", so a test that expects ":ok" also proves
                    // that a record arrived.
                    future->OnResult([&test, name](const std::shared_ptr<Res>& r) {
                      test.log.push_back(std::string(name) + (r ? ":ok" : ":null"));
                    });
                    future->OnError([&test, name](const std::shared_ptr<Vessa::ErrorResult>& e) {
                      test.log.push_back(std::string(name) + ":" + e->StatusCode.value_or("null"));
                    });
                    // The cast holds only for a sender bound to a LoopbackTransport, as the
                    // fixture's is.
                    auto& sent = static_cast<Testing::LoopbackTransport&>(*sender.Request()).Sent;
                    // Compares the shared pointers, so an equal copy of the request would not
                    // pass.
                    return !sent.empty() && sent.back().Body.template TryGetRef<Req>() == request;
                  },
                  &Vessa::TypeOf<Req>(), channel, Vessa::Boxed(std::move(answer))};
}

// One row for each of the eight send operations. The channels are written as 1 and 3 instead of
// the sender's constants, so a changed default channel fails the tests. A new send operation needs
// a row here to be covered by the tests that loop over the table.
std::vector<SendCase> SendCases() {
  auto empty = Vessa::EmptyResult::Empty();
  auto login = [] { return std::make_shared<GuildLoginResult>(); };
  return {
      Row<GuildLogin>("GuildLogin", [](auto& s, auto r) { return s.SendGuildLogin(r); }, 1, login()),
      Row<GuildJoinLogin>("GuildJoinLogin", [](auto& s, auto r) { return s.SendGuildJoinLogin(r); }, 1, login()),
      Row<GuildCreateLogin>("GuildCreateLogin", [](auto& s, auto r) { return s.SendGuildCreateLogin(r); }, 1,
                            login()),
      Row<AddGuildChatMessage>("AddGuildChatMessage", [](auto& s, auto r) { return s.SendAddGuildChatMessage(r); },
                               1, empty),
      Row<AddGuildReplayMessage>("AddGuildReplayMessage",
                                 [](auto& s, auto r) { return s.SendAddGuildReplayMessage(r); }, 1, empty),
      Row<AddGuildCardRequestMessage>("AddGuildCardRequestMessage",
                                      [](auto& s, auto r) { return s.SendAddGuildCardRequestMessage(r); }, 1, empty),
      Row<RemoveGuildMessage>("RemoveGuildMessage", [](auto& s, auto r) { return s.SendRemoveGuildMessage(r); }, 1,
                              empty),
      Row<GuildHeartBeat>("GuildHeartBeat", [](auto& s, auto r) { return s.SendGuildHeartBeat(r); }, 3,
                          std::make_shared<GuildHeartBeatResult>()),
  };
}

TEST_F(GuildProtocolSenderTest, EachRequestGoesOutOnItsChannelAndItsAnswerCompletesTheFuture) {
  for (const auto& c : SendCases()) {
    SCOPED_TRACE(c.Name);
    // All rows share one connection and one log, so both records are emptied before each send.
    log.clear();
    connection->Sent.clear();
    ASSERT_TRUE(c.Send(*this, *sender));
    ASSERT_EQ(connection->Sent.size(), 1u);
    EXPECT_EQ(connection->Sent[0].Body.GetType(), c.RequestType);
    EXPECT_EQ(connection->Sent[0].Channel, c.Channel);
    // Default is sent as ReliableOrdered, the method that pairs the answer.
    EXPECT_EQ(connection->Sent[0].Method, NetworkDeliveryMethods::ReliableOrdered);
    // The channel stays busy from the send until the answer is dispatched. The next row on channel
    // 1 relies on that release; without it, its send would be refused as the second login is in
    // RefusalsOfTheConnection.
    EXPECT_TRUE(connection->IsChannelBusy(c.Channel));
    connection->Reply(c.Answer, c.Channel);
    Drain();
    EXPECT_EQ(log, std::vector<std::string>{std::string(c.Name) + ":ok"});
    EXPECT_FALSE(connection->IsChannelBusy(c.Channel));
  }
}

TEST_F(GuildProtocolSenderTest, FailuresComeBackThroughEachRequestsFuture) {
  struct Case {
    const char* Name;
    std::function<void(GuildConnectionTest&, std::int32_t channel)> Answer;
    const char* Status;
  };
  // Each of the three failures is tried with each of the eight requests, 24 runs in all. The
  // status is the one carried by the error reply, or the one the connection gives for a wrong type
  // or a drop.
  const Case cases[] = {
      {"an error reply",
       [](GuildConnectionTest& t, std::int32_t ch) {
         t.connection->Reply(Vessa::Boxed(Vessa::Networking::MakeErrorResult("OutOfTime")), ch);
       },
       "OutOfTime"},
      {"an answer of another type",
       [](GuildConnectionTest& t, std::int32_t ch) {
         // No guild request is answered with GuildMessageRemovedNotify, so this one body is the
         // wrong type for every row.
         t.connection->Reply(Vessa::Boxed(std::make_shared<GuildMessageRemovedNotify>()), ch);
       },
       "InvalidCast"},
      {"the connection dropped", [](GuildConnectionTest& t, std::int32_t) { t.connection->Drop(); },
       "ConnectionClosed"},
  };
  for (const auto& c : cases)
    for (const auto& send : SendCases()) {
      SCOPED_TRACE(std::string(c.Name) + " to " + send.Name);
      // A drop leaves the connection closed for the next row, which would then fail at the send
      // and not through the drop under test. So it is connected again first, and the log is
      // cleared only after that.
      if (!connection->IsConnected()) {
        connection->Connect("10.0.0.5", 7100);
        Drain();
      }
      log.clear();
      ASSERT_TRUE(send.Send(*this, *sender));
      c.Answer(*this, send.Channel);
      Drain();
      EXPECT_EQ(log, std::vector<std::string>{std::string(send.Name) + ":" + c.Status});
    }
}

TEST_F(GuildProtocolSenderTest, RefusalsOfTheConnection) {
  // The channel still waits for the first login: the second is refused and
  // not sent, and the first still gets its answer.
  Watch(sender->SendGuildLogin(std::make_shared<GuildLogin>()), "first");
  Watch(sender->SendGuildLogin(std::make_shared<GuildLogin>()), "second");
  // The heartbeat has a channel of its own, so a pending login does not hold it up.
  Watch(sender->SendGuildHeartBeat(std::make_shared<GuildHeartBeat>()), "heartbeat");
  // The first login and the heartbeat; the refused login is not among them.
  EXPECT_EQ(connection->Sent.size(), 2u);
  Reply(std::make_shared<GuildHeartBeatResult>(), 3);
  Reply(std::make_shared<GuildLoginResult>(), 1);
  // The refusal stands first because it was logged before either answer came. The answers then
  // complete in the order they arrive, not in the order of the sends.
  EXPECT_EQ(log, (std::vector<std::string>{"second:ChannelNotIdle", "heartbeat:ok", "first:ok"}));

  // Closed: refused at once, nothing sent.
  connection->Close("bye");
  log.clear();
  Watch(sender->SendAddGuildChatMessage(std::make_shared<AddGuildChatMessage>()), "chat");
  // Watch alone is enough to log the refusal; no reply is needed.
  EXPECT_EQ(log, std::vector<std::string>{"chat:ConnectionClosed"});
  // Sent was not cleared, so the same two entries as before show that the chat message did not go
  // out.
  EXPECT_EQ(connection->Sent.size(), 2u);

  // A channel out of range is thrown to the caller and does not come back as a failed future. The
  // connection is closed at this point, yet the error names the channel, so the range is checked
  // before the connection's state.
  try {
    sender->SendGuildHeartBeat(std::make_shared<GuildHeartBeat>(), NetworkDeliveryMethods::Default, 8);
    ADD_FAILURE() << "accepted";
  } catch (const Vessa::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Channel number out of range : 8");
  }
}

TEST_F(GuildProtocolSenderTest, TheCallersMethodAndChannelPassUnchanged) {
  // Channels 6 and 2 differ from the defaults 1 and 3, so a sender that ignored its arguments
  // would be caught.
  sender->SendRemoveGuildMessage(std::make_shared<RemoveGuildMessage>(), NetworkDeliveryMethods::ReliableUnordered, 6);
  sender->SendGuildHeartBeat(std::make_shared<GuildHeartBeat>(), NetworkDeliveryMethods::ReliableOrdered, 2);
  ASSERT_EQ(connection->Sent.size(), 2u);
  EXPECT_EQ(connection->Sent[0].Method, NetworkDeliveryMethods::ReliableUnordered);
  EXPECT_EQ(connection->Sent[0].Channel, 6);
  EXPECT_EQ(connection->Sent[1].Method, NetworkDeliveryMethods::ReliableOrdered);
  EXPECT_EQ(connection->Sent[1].Channel, 2);
}

TEST_F(GuildProtocolSenderTest, AnAbsentRequestOrAnUnboundSenderIsRefusedBeforeAnythingIsSent) {
  EXPECT_THROW(sender->SendGuildLogin(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW(sender->SendGuildHeartBeat(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW(sender->SendRemoveGuildMessage(nullptr), Vessa::ArgumentNullException);
  EXPECT_TRUE(connection->Sent.empty());
  GuildProtocolSender unbound;
  // The request must be present here: a null one would be refused as an argument-null error before
  // the missing connection is noticed.
  EXPECT_THROW(unbound.SendGuildLogin(std::make_shared<GuildLogin>()), Vessa::InvalidOperationException);
}

// One recorder per event: each received type raises its own event once with
// the very record, and no other.
TEST_F(GuildProtocolSenderTest, EachReceivedTypeRaisesOnlyItsOwnEventOnceWithTheRecord) {
  const void* heardRecord = nullptr;
  std::vector<std::string> heard;
  auto hear = [&](const char* name) {
    // name is copied because it is a parameter of hear, which has returned by the time the event
    // is raised. The other two are locals of the test and are captured by reference.
    return [&, name](const auto& record) {
      heard.push_back(name);
      heardRecord = record.get();
    };
  };
  std::vector<std::shared_ptr<Vessa::IDisposable>> subscriptions{
      sender->GuildLoginResultNotify.Add(hear("GuildLoginResult")),
      sender->GuildMessageAddedNotifyNotify.Add(hear("GuildMessageAddedNotify")),
      sender->GuildMessageRemovedNotifyNotify.Add(hear("GuildMessageRemovedNotify")),
      sender->GuildHeartBeatResultNotify.Add(hear("GuildHeartBeatResult")),
      sender->GuildReceiveCardSupplyNotifyNotify.Add(hear("GuildReceiveCardSupplyNotify")),
  };
  struct Case {
    const char* Name;
    Vessa::Boxed Body;
    const void* Record;
  };
  // The record is copied into the Boxed, not moved, so record.get() still answers its address. The
  // body then keeps the record alive for the comparison.
  auto of = [](const char* name, auto record) { return Case{name, Vessa::Boxed(record), record.get()}; };
  const Case cases[] = {
      of("GuildLoginResult", std::make_shared<GuildLoginResult>()),
      of("GuildMessageAddedNotify", std::make_shared<GuildMessageAddedNotify>()),
      of("GuildMessageRemovedNotify", std::make_shared<GuildMessageRemovedNotify>()),
      of("GuildHeartBeatResult", std::make_shared<GuildHeartBeatResult>()),
      of("GuildReceiveCardSupplyNotify", std::make_shared<GuildReceiveCardSupplyNotify>()),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    heard.clear();
    PushBody(c.Body);
    EXPECT_EQ(heard, std::vector<std::string>{c.Name});
    // heardRecord is not reset between cases. A stale value cannot match, because all five records
    // are alive at once and so have different addresses.
    EXPECT_EQ(heardRecord, c.Record);
  }
  // Bodies the guild family does not receive raise nothing.
  heard.clear();
  // A request, an answer without a receiver and an error: none of them is one of the five
  // registered types.
  Push(std::make_shared<GuildLogin>());
  Push(Vessa::EmptyResult::Empty());
  Push(Vessa::Networking::MakeErrorResult("Kicked"));
  EXPECT_TRUE(heard.empty());
}

TEST_F(GuildProtocolSenderTest, AnAnswerCompletesItsFutureBeforeItsEventAndAnErrorRaisesNothing) {
  auto raised = sender->GuildLoginResultNotify.Add([this](const auto&) { log.push_back("GuildLoginResultNotify"); });
  auto beat = sender->GuildHeartBeatResultNotify.Add([this](const auto&) { log.push_back("GuildHeartBeatResultNotify"); });
  // Both requests are pending together on channels 1 and 3, so each answer must find its own
  // future.
  Watch(sender->SendGuildLogin(std::make_shared<GuildLogin>()), "login");
  Watch(sender->SendGuildHeartBeat(std::make_shared<GuildHeartBeat>()), "heartbeat");
  Reply(std::make_shared<GuildLoginResult>(), 1);
  Reply(std::make_shared<GuildHeartBeatResult>(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"login:ok", "GuildLoginResultNotify", "heartbeat:ok",
                                           "GuildHeartBeatResultNotify"}));
  log.clear();
  Watch(sender->SendGuildLogin(std::make_shared<GuildLogin>()), "login");
  // The error takes the place of a GuildLoginResult, so the future fails and
  // GuildLoginResultNotify has no record to raise.
  Reply(Vessa::Networking::MakeErrorResult("GuildNotFound"), 1);
  EXPECT_EQ(log, std::vector<std::string>{"login:GuildNotFound"});
}

TEST_F(GuildProtocolSenderTest, SubscribersInOrderLateSubscribersAndRemovalDuringARaise) {
  auto push = std::make_shared<GuildMessageAddedNotify>();
  // Nobody listens: dropped without error, and not kept for a later subscriber.
  Push(push);
  std::vector<const void*> records;
  // Declared before the first subscriber, whose callback captures it by reference, and filled
  // further down. The push must come after that assignment, or the callback would call Dispose on
  // a null pointer.
  std::shared_ptr<Vessa::IDisposable> second;
  auto first = sender->GuildMessageAddedNotifyNotify.Add([&](const auto& r) {
    log.push_back("first");
    records.push_back(r.get());
    second->Dispose();  // removed during the raise: not called in it
  });
  second = sender->GuildMessageAddedNotifyNotify.Add([&](const auto&) { log.push_back("second"); });
  auto third = sender->GuildMessageAddedNotifyNotify.Add([&](const auto& r) {
    log.push_back("third");
    records.push_back(r.get());
  });
  // The push sent before anyone subscribed is not replayed to the new subscribers.
  EXPECT_TRUE(log.empty());
  Push(push);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  // Both remaining subscribers get the same record, not copies of it.
  EXPECT_EQ(records, (std::vector<const void*>{push.get(), push.get()}));
}

// Two senders on one connection, b bound after a: what a's subscriber does
// to the senders while the push is handed out.
TEST_F(GuildProtocolSenderTest, ASubscriberMayRebindOrDestroySendersDuringTheHandOut) {
  struct Case {
    const char* Name;
    std::function<void(std::shared_ptr<GuildProtocolSender>& a, std::shared_ptr<GuildProtocolSender>& b,
                       const std::shared_ptr<Testing::LoopbackTransport>& other)>
        Act;
    std::vector<std::string> Expected;
  };
  // Expected holds what is heard from two pushes, the first on the shared connection and the
  // second on other. When b is re-bound during the first, it misses that one and hears the second,
  // "b:other". When a re-binds itself, it has already heard the first, b still hears it, and only
  // a hears the second.
  const Case cases[] = {
      {"b destroyed", [](auto&, auto& b, auto&) { b.reset(); }, {"a1"}},
      {"b re-bound", [](auto&, auto& b, auto& other) { b->SetRequester(other); }, {"a1", "b:other"}},
      {"b detached", [](auto&, auto& b, auto&) { b->SetRequester(nullptr); }, {"a1"}},
      {"a destroyed by its own subscriber", [](auto& a, auto&, auto&) { a.reset(); }, {"a1", "b"}},
      {"a re-binds itself", [](auto& a, auto&, auto& other) { a->SetRequester(other); }, {"a1", "b", "a1:other"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    log.clear();
    auto other = std::make_shared<Testing::LoopbackTransport>();
    other->Connect("10.0.0.6", 7100);
    Drain();
    auto a = std::make_shared<GuildProtocolSender>();
    auto b = std::make_shared<GuildProtocolSender>();
    // a is bound first so that it is handed the push before b; in the other order b would have
    // heard it before a's subscriber acts. The fixture's own sender is on this connection too, but
    // has no subscribers here.
    a->SetRequester(connection);
    b->SetRequester(connection);
    // Chooses the suffix the callbacks append. It is switched between the two pushes, so an entry
    // tells which connection brought it.
    const std::string* from = nullptr;
    const std::string here, there = ":other";
    from = &here;
    bool acted = false;
    auto a1 = a->GuildMessageRemovedNotifyNotify.Add([&](const auto&) {
      log.push_back("a1" + *from);
      // Lets the act run only once: after a re-binds itself, this callback is called again by the
      // second push.
      if (!acted) {
        acted = true;
        c.Act(a, b, other);
      }
    });
    // a's second subscriber: never called once a is gone.
    auto a2 = a->GuildMessageRemovedNotifyNotify.Add([&](const auto&) {
      // Silent while a exists. Once a is gone, any call adds an entry that no case expects.
      if (!a) log.push_back("a2 after a was destroyed");
    });
    auto bs = b->GuildMessageRemovedNotifyNotify.Add([&](const auto&) { log.push_back("b" + *from); });
    Push(std::make_shared<GuildMessageRemovedNotify>());
    from = &there;
    // Sent on channel 0 with no request waiting, so it arrives as a push. Only a sender the act
    // has moved to other can hear it.
    other->Reply(Vessa::Boxed(std::make_shared<GuildMessageRemovedNotify>()), 0, NetworkDeliveryMethods::Unreliable);
    Drain();
    EXPECT_EQ(log, c.Expected);
    // Either sender may have been destroyed by the act. Those left are detached before other is
    // disposed, and the shared connection goes on to the next case without them.
    if (a) a->SetRequester(nullptr);
    if (b) b->SetRequester(nullptr);
    other->Dispose();
  }
}

TEST_F(GuildProtocolSenderTest, ASenderDestroyedBeforeAQueuedPushIsDispatchedHearsNothing) {
  auto kept = sender->GuildReceiveCardSupplyNotifyNotify.Add([this](const auto&) { log.push_back("heard"); });
  connection->Reply(Vessa::Boxed(std::make_shared<GuildReceiveCardSupplyNotify>()), 0,
                    NetworkDeliveryMethods::Unreliable);  // queued for the main loop
  // Destroyed between queueing and dispatch. The registered receiver refers to an event inside the
  // sender, so the dispatch must not call it any more. The subscription handle outlives the sender
  // here.
  sender.reset();
  Drain();
  EXPECT_TRUE(log.empty());
}

TEST(GuildProtocolSenderInitializer, OffersTheSenderUnderTheFamilyKeyOnce) {
  GuildProtocolSenderInitializer first;
  GuildProtocolSenderInitializer second;
  const auto* entries = Vessa::ObjectType::GetAssetImplements(std::string(GuildProtocolFormatter::FamilyKey));
  ASSERT_NE(entries, nullptr);
  int senders = 0;
  // Counts only this type, because GuildProtocolUpdaterInitializer registers under the same key.
  // Types are compared by address, as StaticType answers one object per type.
  for (const auto& entry : *entries) senders += &entry->ServiceType() == &GuildProtocolSender::StaticType() ? 1 : 0;
  EXPECT_EQ(senders, 1);
  EXPECT_EQ(GuildProtocolSender::StaticType().FullName(), "Vavovi.GuildProtocol.GuildProtocolSender");
}

}  // namespace
}  // namespace Vavovi::GuildProtocol
