// The network client over an in-memory transport: connecting, pairing
// replies with requests by channel, refusals, time-outs, the dispatch order,
// dropped connections and reconnection, and what outlives what.
#include "framework/net/network_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/logs.h"
#include "framework/net/network_client_test_support.h"
#include "framework/net/packet_codec_records_test.h"
#include "framework/net/packet_formatter.h"
#include "framework/types/binary_data.h"
#include "testing/manual_device.h"

namespace Vessa::Networking {
namespace {

using Testing::LoopbackTransport;
using Testing::MakeErrorUpdater;
using Testing::MakeNoticeUpdater;
using Testing::MakePongUpdater;
using Testing::Notice;
using Testing::Ping;
using Testing::Pong;
using Testing::RO;
using Testing::TestSender;
using Vessa::Testing::ManualDevice;

// Each test gets its own device and client. Nothing here waits on a real clock or main loop: time
// passes when a test calls AdvanceUtc, and queued notifications run when it calls Drain, so the
// tests decide exactly when a time-out or a dispatch can happen.
class NetworkClientTest : public ::testing::Test {
protected:
  // Also called again inside the table tests to start a case on a fresh device and client. It does
  // not clear `log`, which those loops do themselves right afterwards.
  void SetUp() override {
    device = ManualDevice::Install();
    // The location turns up as ErrorResult::Location in errors the client makes itself, which
    // tells them apart from errors a server sent.
    device->SetLocation("VavoviClient");
    client = std::make_shared<LoopbackTransport>();
    client->SetName("Game");
  }

  // Connect only begins the attempt; the state becomes Connected when the transport's queued
  // notification runs, hence the Drain before the check. A failed ASSERT in this helper returns
  // from the helper alone, so the calling test would carry on.
  void ConnectNow() {
    client->Connect("10.0.0.1", 7000);
    Drain();
    ASSERT_TRUE(client->IsConnected());
  }
  // Plays one turn of the main loop. Packets, connects, drops and errors reported by the transport
  // have no effect on the client before this runs.
  void Drain() { device->RunQueuedActions(); }

  // Records the outcome of a future as "<name>:<value>" or "<name>:<status>".
  void Watch(const std::shared_ptr<IFuture<Pong>>& future, const std::string& name) {
    // A refused request comes back as a future that has already failed, and a handler attached
    // then still runs at once. That is why tests can read `log` right after Watch, without a
    // Drain.
    future->OnResult([this, name](const std::shared_ptr<Pong>& p) {
      log.push_back(name + ":" + (p ? std::to_string(p->Value) : std::string("null")));
    });
    future->OnError([this, name](const std::shared_ptr<ErrorResult>& e) {
      log.push_back(name + ":" + e->StatusCode.value_or("null"));
    });
  }
  // In this client channels 0 to 3 are among the result channels, while 5 and 6 carry pushes. With
  // the defaults two pings in a row collide on channel 1, which the refusal tests rely on.
  std::shared_ptr<IFuture<Pong>> SendPing(std::int32_t value, std::int32_t channel = 1,
                                          NetworkDeliveryMethods method = RO) {
    return client->Send<Ping, Pong>(std::make_shared<Ping>(value), method, channel);
  }
  std::vector<std::string> NetworkLogTexts() const {
    std::vector<std::string> texts;
    for (const auto& e : device->NetworkLogs())
      if (const auto* s = e.Message.TryGet<std::string>()) texts.push_back(*s);
    return texts;
  }
  // Collects plain texts and the message of logged exceptions. Entries of other kinds are left
  // out, so a position in this list need not match the one in device->Logs(type).
  std::vector<std::string> LogTexts(LogMessageType type) const {
    std::vector<std::string> texts;
    for (const auto& e : device->Logs(type)) {
      if (const auto* s = e.Message.TryGet<std::string>()) texts.push_back(*s);
      else if (auto item = e.Message.TryGetRef<ExceptionLogItem>()) texts.push_back(item->Message.value_or(""));
    }
    return texts;
  }

  // Declared first and so released last: members go in the order client, log, device, and the
  // client's destructor still fails pending requests while the other two exist.
  std::shared_ptr<ManualDevice> device;
  // Before the client: continuations that write to it run when the client
  // fails its pending requests at destruction.
  std::vector<std::string> log;
  std::shared_ptr<LoopbackTransport> client;
};

TEST_F(NetworkClientTest, ConstructionRefusesBadSizes) {
  struct Case {
    std::int32_t ChannelSize, ResultChannelSize;
    const char* Message;
  };
  // In {0, 1} both arguments are out of range, and the check of channelSize is the one reported.
  // In {2, 3} the size is fine but 3 result channels do not fit into 2.
  const Case cases[] = {
      {0, 0, "channelSize value invalid"},
      {0, 1, "channelSize value invalid"},  // the first message wins
      {2, 3, "sendOnlyIndexStart value invalid"},
      {2, -1, "sendOnlyIndexStart value invalid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      LoopbackTransport bad(c.ChannelSize, c.ResultChannelSize);
      ADD_FAILURE() << "accepted";
    } catch (const ArgumentException& e) {
      EXPECT_STREQ(e.what(), c.Message);
      // The parameter named is "channelSize" even when the second argument is the bad one, so
      // callers have to tell the two cases apart by the message.
      EXPECT_EQ(e.ParamName(), "channelSize");
    }
  }
  // The limits of what is accepted: no result channel at all, and every channel a result channel.
  EXPECT_NO_THROW(LoopbackTransport(1, 0));
  EXPECT_NO_THROW(LoopbackTransport(32, 32));
}

TEST_F(NetworkClientTest, ConnectingSharesOneFutureAndRaisesConnected) {
  // Hang keeps the attempt open until FinishConnect, so the second Connect below really meets one
  // that is still under way.
  client->NextConnect = LoopbackTransport::ConnectOutcomes::Hang;
  client->Connected.Add([this](NetworkClient&) { log.push_back("Connected"); });
  client->Reconnected.Add([this](NetworkClient&) { log.push_back("Reconnected"); });
  auto first = client->Connect("10.0.0.1", 7000);
  auto second = client->Connect("10.0.0.1", 7000);
  EXPECT_EQ(first, second);
  first->OnResult([this](const Boxed& r) { log.push_back(r.IsNull() ? "first" : "first:?"); });
  second->OnResult([this](const Boxed&) { log.push_back("second"); });
  client->FinishConnect();
  Drain();
  // The future's handlers run before the event, in the order they were attached. Reconnected stays
  // silent because this is the first connection the client has made.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "Connected"}));
  // The second caller joins the attempt under way; no second connect.
  EXPECT_EQ(client->Calls, (std::vector<std::string>{"start", "connect 10.0.0.1:7000"}));
  // Forgotten once called: a late callback never runs.
  first->OnResult([this](const Boxed&) { log.push_back("late"); });
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(client->LastEndPoint(), IPEndPoint("10.0.0.1", 7000));
  // A malformed address throws out of the call itself, so there is no future for the caller to
  // watch.
  EXPECT_THROW(client->Connect("10.0.0.300", 1), FormatException);
}

TEST_F(NetworkClientTest, ConnectWhileConnectedKeepsOrSwitchesTheConnection) {
  ConnectNow();
  client->Calls.clear();
  bool succeeded = false;
  // No Drain is needed here: connecting to the current end point touches no transport, and the
  // returned future has already succeeded when the handler is attached.
  client->Connect("10.0.0.1", 7000)->OnResult([&](const Boxed&) { succeeded = true; });
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(client->Calls.empty());

  // Another end point: the request pending at the former server fails
  // rather than being paired with a reply of the new one.
  Watch(SendPing(1), "old");
  client->Connect("10.0.0.2", 7001);
  // Switching servers fails the old request inside Connect, before any queued work runs. The old
  // connection is dropped before the new one is begun, and channel 1 is free again for the new
  // server.
  EXPECT_EQ(log, (std::vector<std::string>{"old:ConnectionClosed"}));
  EXPECT_EQ(client->Calls, (std::vector<std::string>{"disconnect Client connect to the another end point",
                                                     "connect 10.0.0.2:7001"}));
  EXPECT_FALSE(client->IsChannelBusy(1));
}

TEST_F(NetworkClientTest, RepliesArePairedWithRequestsByChannel) {
  ConnectNow();
  std::vector<std::string> updates;
  client->AddUpdater(MakePongUpdater(updates));
  Watch(SendPing(1, 1), "ch1");
  Watch(SendPing(2, 2), "ch2");
  EXPECT_TRUE(client->IsChannelBusy(1));
  EXPECT_TRUE(client->IsChannelBusy(2));
  // Channel 2 is answered first although channel 1 asked first: the channel alone decides which
  // request a reply belongs to, not the order of sending.
  client->Reply(Boxed(std::make_shared<Pong>(20)), 2);
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"ch2:20"}));
  EXPECT_FALSE(client->IsChannelBusy(2));
  // A reply of another type on channel 1 still answers channel 1's request.
  client->Reply(Boxed(std::make_shared<Notice>("n")), 1);
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"ch2:20", "ch1:InvalidCast"}));
  // Regression: a reply with no request pending reached its updater as a
  // push would. It is dropped with a warning.
  client->Reply(Boxed(std::make_shared<Pong>(30)), 3);
  Drain();
  // Only the Pong 20 got here. The Notice has another key and so misses this updater, and the Pong
  // 30 was dropped before the updater step. "with request" shows that the updater is also handed
  // the request being answered.
  EXPECT_EQ(updates, (std::vector<std::string>{"updater:20:with request"}));
  EXPECT_EQ(LogTexts(LogMessageType::Warning),
            (std::vector<std::string>{"Game receive Test.Protocol.Pong Channel=3, but no request is waiting."}));
  EXPECT_EQ(client->Sent.size(), 2u);
  // One latency for each reply that met a request, the one of the wrong type included; the
  // unpaired reply on channel 3 gives none.
  EXPECT_EQ(client->Latencies.size(), 2u);
}

TEST_F(NetworkClientTest, RefusedRequestsFailAtOnceAndAreNotSent) {
  // Sent before any connection exists: the request is not kept for later but fails with
  // ConnectionClosed, and connecting afterwards does not send it.
  Watch(SendPing(1), "closed");
  ConnectNow();
  Watch(SendPing(2), "first");
  Watch(SendPing(3), "busy");
  EXPECT_EQ(log, (std::vector<std::string>{"closed:ConnectionClosed", "busy:ChannelNotIdle"}));
  EXPECT_EQ(client->Sent.size(), 1u);
  std::shared_ptr<ErrorResult> error;
  SendPing(4)->OnError([&](const std::shared_ptr<ErrorResult>& e) { error = e; });
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->Location, "VavoviClient");
  EXPECT_EQ(error->Message, std::nullopt);

  // A channel number outside the range is treated as a caller's error and throws, whereas a closed
  // connection or a busy channel is reported through the future.
  for (const std::int32_t channel : {-1, 8}) {
    try {
      SendPing(1, channel);
      ADD_FAILURE() << "channel " << channel << " accepted";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(std::string(e.what()), "Channel number out of range : " + std::to_string(channel));
    }
  }
  const auto texts = NetworkLogTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Game send Ping Channel=1, but connection is closed."), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Game send Ping Channel=1, but channel is not idle."), texts.end());
}

TEST_F(NetworkClientTest, MethodAndChannelDecideWhetherARequestWaits) {
  ConnectNow();
  struct Case {
    const char* Name;
    NetworkDeliveryMethods Method;
    std::int32_t Channel;
    bool Waits;
    const char* ChannelId;
  };
  // A request waits only if both conditions hold: the method is ReliableOrdered once Default has
  // been resolved, and the channel is a result channel. The last two rows each break one of them.
  const Case cases[] = {
      {"Default is ReliableOrdered", NetworkDeliveryMethods::Default, 1, true, "ReliableOrdered:1"},
      {"ReliableOrdered on a result channel", RO, 2, true, "ReliableOrdered:2"},
      {"above the result channels", RO, 5, false, "ReliableOrdered:5"},
      {"another method", NetworkDeliveryMethods::Unreliable, 3, false, "Unreliable:3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clearing here lets the check below demand exactly one network log entry for this send.
    device->ClearLogs();
    const std::size_t sentBefore = client->Sent.size();
    auto future = SendPing(1, c.Channel, c.Method);
    ASSERT_EQ(client->Sent.size(), sentBefore + 1);
    // Default is resolved before the packet reaches the transport, so ClientSendMessage and the
    // log's channel id both see ReliableOrdered.
    EXPECT_EQ(client->Sent.back().Method, c.Method == NetworkDeliveryMethods::Default ? RO : c.Method);
    EXPECT_EQ(client->IsChannelBusy(c.Channel), c.Waits);
    // A send that waits for no reply returns the one shared empty future, so comparing pointers is
    // enough to recognise it.
    EXPECT_EQ(future == EmptyFuture<Pong>::Empty(), !c.Waits);
    const auto logs = device->NetworkLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].ChannelId, c.ChannelId);
    EXPECT_EQ(logs[0].Direction, NetworkDirection::Upload);
    EXPECT_EQ(logs[0].SessionId, "Game");
  }
  // Push never waits, takes any channel, and reports a closed connection.
  EXPECT_TRUE(client->Push(Boxed(std::make_shared<Notice>("p")), RO, 40));
  EXPECT_FALSE(client->IsChannelBusy(3));
  EXPECT_THROW(client->Push(Boxed(), RO, 1), ArgumentNullException);
  client->Close("bye");
  // Push has no future to fail, so its return value is how the caller learns that the connection
  // is closed.
  EXPECT_FALSE(client->Push(Boxed(std::make_shared<Notice>("p")), RO, 1));
}

TEST_F(NetworkClientTest, ASendToATimedOutChannelClosesAndReconnects) {
  struct Case {
    const char* Name;
    TimeSpan Age;
    std::vector<std::string> Expected;
    std::vector<std::string> Calls;
  };
  // The limit is exclusive. At an age of exactly 7 s the first request is still valid and merely
  // blocks the second; the smallest step beyond it makes the request stale. The second send is
  // refused in both cases, since the connection is being dropped in the latter.
  const Case cases[] = {
      {"exactly the time-out", TimeSpan::FromSeconds(7), {"second:ChannelNotIdle"}, {}},
      // The stale request fails with "TimeOut"; the connection is dropped
      // and made again after the reconnect policy's wait.
      {"past the time-out",
       TimeSpan::FromSeconds(7) + TimeSpan(1),
       {"first:TimeOut", "second:ChannelNotIdle"},
       {"disconnect Channel time out"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    // Must come after SetUp. The first case ends with "first" still pending, and replacing the
    // client there destroys the old one, which writes "first:ConnectionClosed" into `log`.
    log.clear();
    ConnectNow();
    Watch(SendPing(1), "first");
    client->Calls.clear();
    // Only the clock moves; neither Update nor HealthCheck is called. It is the second send itself
    // that finds the stale request on its channel.
    device->AdvanceUtc(c.Age);
    Watch(SendPing(2), "second");
    EXPECT_EQ(log, c.Expected);
    EXPECT_EQ(client->Calls, c.Calls);
  }
}

TEST_F(NetworkClientTest, HealthCheckMarksAWeakSignalAndReconnectsAStaleChannel) {
  client->Reconnected.Add([this](NetworkClient&) { log.push_back("Reconnected"); });
  ConnectNow();
  client->HealthCheck();
  EXPECT_FALSE(client->IsSignalWeak());
  Watch(SendPing(1), "first");
  // 3.5 s lies between the weak-signal limit of 3 s and the time-out of 7 s, so the check marks
  // the signal but leaves the request waiting.
  device->AdvanceUtc(TimeSpan::FromMilliseconds(3500));
  client->HealthCheck();
  EXPECT_TRUE(client->IsSignalWeak());
  client->Reply(Boxed(std::make_shared<Pong>(1)), 1);
  Drain();
  // The mark reflects the last check, so it takes another check after the reply to clear it.
  client->HealthCheck();
  EXPECT_FALSE(client->IsSignalWeak());

  Watch(SendPing(2), "second");
  device->AdvanceUtc(TimeSpan::FromSeconds(8));
  client->HealthCheck();
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:TimeOut"}));
  // The reconnect comes after the policy's wait (5 s and up to a fifth).
  device->AdvanceUtc(TimeSpan::FromSeconds(6));
  // HealthCheck runs Update, which starts the attempt now due. The Drain then lets the transport's
  // report in, and that raises Reconnected.
  client->HealthCheck();
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:TimeOut", "Reconnected"}));
  EXPECT_EQ(LogTexts(LogMessageType::Warning), (std::vector<std::string>{"Game channel 1 time out, reconnecting..."}));
}

TEST_F(NetworkClientTest, DispatchOrderOfARepliesAndAPush) {
  ConnectNow();
  client->AddUpdater(MakePongUpdater(log));
  client->AddUpdater(MakeNoticeUpdater(log));
  TestSender sender(log);
  sender.SetRequester(client);
  client->ChannelSending.Add([this](NetworkClient&, const ChannelPackageEventArgs& a) {
    log.push_back("ChannelSending:" + std::to_string(a.Channel));
  });
  client->ChannelReceived.Add([this](NetworkClient&, const ChannelPackageEventArgs& a) {
    log.push_back("ChannelReceived:" + std::to_string(a.Channel));
  });
  client->NotifyPackageReceived.Add(
      [this](NetworkClient&, const PackageEventArgs&) { log.push_back("NotifyPackageReceived"); });
  // The continuation finds the channel free: it may send again on it.
  bool resent = false;
  sender.SendPing(1)->OnResult([&](const std::shared_ptr<Pong>& p) {
    log.push_back("continuation:" + std::to_string(p->Value));
    sender.SendPing(2);
    resent = client->IsChannelBusy(1);
  });
  // Both packets are queued before the Drain. The push is therefore dispatched after the reply has
  // gone through all its steps, including the second ping sent from the continuation.
  client->Reply(Boxed(std::make_shared<Pong>(5)), 1);
  client->Reply(Boxed(std::make_shared<Notice>("push")), 6, NetworkDeliveryMethods::ReliableUnordered);
  Drain();
  // The second "ChannelSending:1" comes from the ping sent inside the continuation, so it precedes
  // "sender:5", the last step of the reply. The push has no ChannelReceived, and the reply has no
  // NotifyPackageReceived.
  EXPECT_EQ(log, (std::vector<std::string>{"ChannelSending:1", "ChannelReceived:1", "updater:5:with request",
                                           "continuation:5", "ChannelSending:1", "sender:5", "updater:push",
                                           "sender:push", "NotifyPackageReceived"}));
  EXPECT_TRUE(resent);
}

// A transport that hands on bytes: they are decoded with the client's
// formatter, and what does not decode never reaches the dispatch.
TEST_F(NetworkClientTest, EncodedPacketsAreDecodedWithTheFormatterOrDropped) {
  CodecTest::RegisterCodecTestFamily();
  ConnectNow();
  std::vector<std::string> heard;
  client->NotifyPackageReceived.Add([&](NetworkClient&, const PackageEventArgs& a) {
    const Type* type = a.Package.GetType();
    heard.push_back(type ? std::string(type->FullName()) : "none");
  });
  // Decoding happens inside NotifyPacket with the formatter set at that moment, so the formatter
  // goes first. The Drain afterwards only dispatches what was decoded.
  const auto push = [&](PacketFormats format, const std::vector<std::uint8_t>& bytes) {
    client->SetFormatter(PacketFormatter::CreatePacketFormatter(format));
    client->NotifyPacket(bytes, 0, static_cast<std::int32_t>(bytes.size()), NetworkDeliveryMethods::ReliableUnordered,
                         6);
    Drain();
  };
  BinaryDataWriter writer;
  PacketFormatter::CreatePacketFormatter(PacketFormats::Bson)->Encode(
      writer, Boxed(std::make_shared<CodecTest::Heartbeat>()));
  // The content only: the buffer's unused tail is no part of the document.
  const std::vector<std::uint8_t> encoded = writer.ToBytes();
  push(PacketFormats::Bson, encoded);
  ASSERT_EQ(heard.size(), 1u);
  push(PacketFormats::Bson, {0x05, 0x00, 0x00});                       // a document cut short
  push(PacketFormats::Binary, {0xff, 0xff, 0xff, 0xff, 0x7f, 0x01});   // names no known type
  EXPECT_EQ(heard.size(), 1u) << "undecodable packets are dropped";
  // A packet that does not decode costs only itself; it is not treated as a transport error that
  // would end the connection.
  EXPECT_TRUE(client->IsConnected());
  client->NotifyPacket(encoded, 4, 1000, NetworkDeliveryMethods::ReliableUnordered, 6);  // past the bytes
  Drain();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(NetworkClientTest, AnErrorReplyOnlyFailsItsRequest) {
  ConnectNow();
  client->AddUpdater(MakeErrorUpdater(log));
  TestSender sender(log);
  sender.SetRequester(client);
  client->NotifyPackageReceived.Add(
      [this](NetworkClient&, const PackageEventArgs&) { log.push_back("NotifyPackageReceived"); });
  auto serverError = MakeErrorResult("DataNotFound", "no such pet", "server-3");
  std::shared_ptr<ErrorResult> seen;
  sender.SendPing(1)->OnError([&](const std::shared_ptr<ErrorResult>& e) { seen = e; });
  client->Reply(Boxed(serverError), 1);
  Drain();
  // The caller receives the very object the server sent, so its own status, message and location
  // survive. The client does not wrap it or put its own location in.
  EXPECT_EQ(seen, serverError);
  EXPECT_TRUE(log.empty());
  // Pushed, it reaches its updater only.
  client->Reply(Boxed(MakeErrorResult("Kicked")), 6);
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"updater:error Kicked"}));
}

TEST_F(NetworkClientTest, DisableUpdaterStillCompletesAndRaises) {
  ConnectNow();
  client->AddUpdater(MakePongUpdater(log));
  client->SetDisableUpdater(true);
  client->NotifyPackageReceived.Add(
      [this](NetworkClient&, const PackageEventArgs&) { log.push_back("NotifyPackageReceived"); });
  Watch(SendPing(1), "reply");
  client->Reply(Boxed(std::make_shared<Pong>(1)), 1);
  client->Reply(Boxed(std::make_shared<Pong>(2)), 6);
  Drain();
  // The Pong updater writes to the same log, so its absence shows it was skipped for the reply and
  // the push alike, while the continuation and the event still ran.
  EXPECT_EQ(log, (std::vector<std::string>{"reply:1", "NotifyPackageReceived"}));
}

TEST_F(NetworkClientTest, AFailingUpdaterOrReceiverIsLoggedAndTheDispatchGoesOn) {
  ConnectNow();
  auto updater = MakePongUpdater(log);
  updater->Throw = true;
  client->AddUpdater(updater);
  TestSender sender(log);
  sender.SetRequester(client);
  sender.OnPong = [] { throw InvalidOperationException("receiver broke"); };
  // Sent through the client, not through `sender`. The sender still hears the reply, because it
  // listens to PackageReceived, which is raised for packets whoever asked for them.
  Watch(SendPing(1), "reply");
  client->Reply(Boxed(std::make_shared<Pong>(7)), 1);
  client->Reply(Boxed(std::make_shared<Pong>(8)), 6);
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"updater:7:with request", "reply:7", "sender:7", "updater:8", "sender:8"}));
  // The updater counts and logs before it throws, so failed runs are included: one for the reply
  // and one for the push.
  EXPECT_EQ(updater->Counter(), 2);
  EXPECT_EQ(LogTexts(LogMessageType::Error),
            (std::vector<std::string>{"Game dispatch of Test.Protocol.Pong failed in the updater.",
                                      "Game dispatch of Test.Protocol.Pong failed in the package receivers.",
                                      "Game dispatch of Test.Protocol.Pong failed in the updater.",
                                      "Game dispatch of Test.Protocol.Pong failed in the package receivers."}));
  // The lock was released: another thread can take it.
  bool locked = false;
  // The lock is re-entrant, so try_lock on this thread would succeed even if the dispatch had left
  // it held. Only another thread can tell, and the one that locked must also unlock.
  std::thread([&] {
    locked = client->Lock().try_lock();
    if (locked) client->Lock().unlock();
  }).join();
  EXPECT_TRUE(locked);
}

TEST_F(NetworkClientTest, ADroppedConnectionFailsPendingRequestsInChannelOrderThenReconnects) {
  ConnectNow();
  client->Closed.Add([this](NetworkClient&) { log.push_back("Closed"); });
  client->Reconnected.Add([this](NetworkClient&) { log.push_back("Reconnected"); });
  client->Connected.Add([this](NetworkClient&) { log.push_back("Connected"); });
  // Sent on channels 3, 0, 1 but failed in the order 0, 1, 3. Channel 0 throws instead of logging,
  // so "ch1" then "ch3" is what remains visible.
  Watch(SendPing(3, 3), "ch3");
  // A failing continuation does not keep the later requests from failing.
  SendPing(0, 0)->OnError([](const std::shared_ptr<ErrorResult>&) { throw InvalidOperationException("broke"); });
  Watch(SendPing(1, 1), "ch1");
  client->Drop();
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"ch1:ConnectionClosed", "ch3:ConnectionClosed", "Closed"}));
  EXPECT_EQ(client->State(), ConnectionState::Waiting);
  // The reconnect waits for the policy: 5 s and up to a fifth more.
  device->AdvanceUtc(TimeSpan::FromSeconds(4));
  client->Update();
  EXPECT_EQ(client->State(), ConnectionState::Waiting);
  // Now 6 s after the loss, the longest wait the policy can choose (5 s plus a fifth of it), so
  // the attempt is due whatever share was added.
  device->AdvanceUtc(TimeSpan::FromSeconds(2));
  client->Update();
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"ch1:ConnectionClosed", "ch3:ConnectionClosed", "Closed", "Reconnected"}));
  EXPECT_FALSE(client->IsChannelBusy(1));
  EXPECT_EQ(LogTexts(LogMessageType::Error),
            (std::vector<std::string>{"Game error continuation of a closed request failed."}));

  // After Close the next connection raises Connected again.
  log.clear();
  // Close starts the count of connections afresh, so the next one counts as a first. It does not
  // raise Closed either: that event tells of a lost connection, and the log below holds
  // "Connected" alone.
  client->Close("bye");
  ConnectNow();
  EXPECT_EQ(log, (std::vector<std::string>{"Connected"}));
}

TEST_F(NetworkClientTest, TransportErrorsWhileConnecting) {
  struct Case {
    const char* Name;
    bool TryReconnect;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"no automatic reconnect", false, {"error:ClientError:VavoviClient"}},
      // The connect future is dropped by the close and never completes.
      {"automatic reconnect", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    log.clear();
    client->SetTryReconnect(c.TryReconnect);
    client->NextConnect = LoopbackTransport::ConnectOutcomes::Fail;
    auto future = client->Connect("10.0.0.1", 7000);
    future->OnResult([this](const Boxed&) { log.push_back("result"); });
    future->OnError([this](const std::shared_ptr<ErrorResult>& e) {
      log.push_back("error:" + e->StatusCode.value_or("") + ":" + e->Location.value_or(""));
    });
    // Set after the failing attempt has been begun but before its report runs, so any further
    // attempt would stay open instead of adding errors to the log.
    client->NextConnect = LoopbackTransport::ConnectOutcomes::Hang;
    Drain();
    EXPECT_EQ(log, c.Expected);
    const auto errors = device->Logs(LogMessageType::Error);
    // One failure writes two entries: a text naming the exception's type, then the exception
    // itself.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Message.Get<std::string>(), "Game encounter runtime_error");
    EXPECT_NE(errors[1].Message.TryGetRef<LoggedException>(), nullptr);
    // With automatic reconnection the next attempt waits for the policy.
    EXPECT_EQ(client->State(), c.TryReconnect ? ConnectionState::Waiting : ConnectionState::Disconnected);
  }
  // A transport that reports no exception at all.
  client->NextConnect = LoopbackTransport::ConnectOutcomes::Hang;
  client->Connect("10.0.0.1", 7000);
  device->ClearLogs();
  // With no exception there is no type to name, and the text falls back to "Exception".
  client->NotifyClientError(nullptr);
  Drain();
  EXPECT_EQ(LogTexts(LogMessageType::Error).front(), "Game encounter Exception");
}

TEST_F(NetworkClientTest, CloseDropsAPendingConnect) {
  // Closing a client that never connected does not touch the transport: it is neither started nor
  // asked to disconnect.
  client->Close("never started");
  EXPECT_TRUE(client->Calls.empty());
  client->NextConnect = LoopbackTransport::ConnectOutcomes::Hang;
  auto future = client->Connect("10.0.0.1", 7000);
  future->OnResult([this](const Boxed&) { log.push_back("result"); });
  future->OnError([this](const std::shared_ptr<ErrorResult>&) { log.push_back("error"); });
  client->Connected.Add([this](NetworkClient&) { log.push_back("Connected"); });
  client->Close("bye");
  // The transport reports the connection it had begun after the close.
  client->FinishConnect();
  Drain();
  // Neither handler runs: Close forgets the connect future without failing it, so code waiting on
  // that future must not count on hearing about the close. The late report belongs to a connection
  // already left and raises no event.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(client->IsStarted());
}

TEST_F(NetworkClientTest, UpdaterTableAndServices) {
  std::vector<std::string> first, second;
  auto a = MakePongUpdater(first);
  auto b = MakePongUpdater(second);
  client->AddUpdater(a);
  client->AddUpdater(b);  // the same key: replaces
  EXPECT_THROW(client->AddUpdater(nullptr), ArgumentNullException);
  EXPECT_THROW(client->RegisterUpdaterFamily(nullptr), ArgumentNullException);
  ConnectNow();
  client->Reply(Boxed(std::make_shared<Pong>(1)), 6);
  // The key alone selects the updater, so a packet without a body still reaches it, with null, and
  // is noted in the network log as empty.
  client->NotifyPacket(NullableString("Test.Protocol.Pong"), Boxed(), NetworkDeliveryMethods::Unreliable, 6);
  Drain();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<std::string>{"updater:1", "updater:null"}));
  EXPECT_EQ(b->Counter(), 2);
  const auto texts = NetworkLogTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Game receive empty package."), texts.end());
  // The null is refused on the calling thread, before anything is queued.
  EXPECT_THROW(client->NotifyPacket(std::shared_ptr<INetworkInfo>()), ArgumentNullException);

  // Services are filed under the static type given to AddService, so even a type local to this
  // test has an entry of its own.
  struct Cache {
    int Value;
  };
  EXPECT_EQ(client->GetService<Cache>(), nullptr);
  client->AddService(std::make_shared<Cache>(Cache{1}));
  auto replacement = std::make_shared<Cache>(Cache{2});
  client->AddService(replacement);
  EXPECT_EQ(client->GetService<Cache>(), replacement);
}

TEST_F(NetworkClientTest, TrafficAndLogTexts) {
  // Without a name the log texts keep the blank that follows it, which is why the expected lines
  // below begin with a space.
  client->SetName(std::nullopt);
  client->ReportDataTraffic(NetworkDirection::Upload, 100);
  client->ReportDataTraffic(NetworkDirection::Upload, 0);
  client->ReportDataTraffic(NetworkDirection::Download, 40);
  client->ReportDataTraffic(NetworkDirection::None, 999);
  EXPECT_EQ(client->BytesSentTotal(), 100);
  EXPECT_EQ(client->BytesReceivedTotal(), 40);
  client->HealthCheck();  // the first check measures from the earliest time: about 0
  EXPECT_LT(client->BytesSentPerSecond(), 1e-6);
  client->ReportDataTraffic(NetworkDirection::Upload, 300);
  device->AdvanceUtc(TimeSpan::FromSeconds(2));
  // Each check starts a new period. The 100 bytes sent earlier belong to the previous one, so the
  // rate is 300 / 2 s = 150, not 400 / 2 s = 200; the 40 received do not count here either.
  client->HealthCheck();
  EXPECT_DOUBLE_EQ(client->BytesSentPerSecond(), 150.0);
  EXPECT_DOUBLE_EQ(client->BytesReceivedPerSecond(), 0.0);

  ConnectNow();
  client->SetTryReconnect(false);
  client->Drop();
  Drain();
  EXPECT_EQ(LogTexts(LogMessageType::Info),
            (std::vector<std::string>{" connecting to 10.0.0.1:7000...", " connected.", " connection closed."}));
  // Being disconnected counts as a weak signal only while the client means to reconnect. Switching
  // TryReconnect on changes the answer at once, without a health check.
  EXPECT_FALSE(client->IsSignalWeak());
  client->SetTryReconnect(true);
  EXPECT_TRUE(client->IsSignalWeak());
}

TEST_F(NetworkClientTest, AClientDestroyedWithARequestPendingFailsItAndHearsNothingMore) {
  ConnectNow();
  std::vector<std::string> updates;
  client->AddUpdater(MakePongUpdater(updates));
  // Weak, so the handler below can look at the client without keeping it alive.
  std::weak_ptr<LoopbackTransport> weak = client;
  SendPing(1)->OnError([&](const std::shared_ptr<ErrorResult>& e) {
    log.push_back("error:" + e->StatusCode.value_or(""));
    log.push_back(weak.expired() ? "client gone" : "client alive");
  });
  client->Reply(Boxed(std::make_shared<Pong>(1)), 1);  // queued, not yet dispatched
  client.reset();
  Drain();
  // The request fails from within the destructor, when the last owner has already let go, so a
  // continuation can no longer lock a weak pointer to the client. The queued reply then finds no
  // client and is dropped.
  EXPECT_EQ(log, (std::vector<std::string>{"error:ConnectionClosed", "client gone"}));
  EXPECT_TRUE(updates.empty());
}

TEST_F(NetworkClientTest, AContinuationMayReleaseTheClient) {
  ConnectNow();
  TestSender sender(log);
  sender.SetRequester(client);
  std::weak_ptr<LoopbackTransport> weak = client;
  SendPing(1)->OnResult([&](const std::shared_ptr<Pong>&) {
    // Unbinding here, before PackageReceived is raised for this reply, also means that the sender
    // does not hear it: the log holds no "sender:1".
    sender.SetRequester(nullptr);
    client.reset();
    log.push_back(weak.expired() ? "gone during the dispatch" : "released");
  });
  client->Reply(Boxed(std::make_shared<Pong>(1)), 1);
  Drain();
  // The dispatch kept the client alive to its end, then let it go.
  EXPECT_EQ(log, (std::vector<std::string>{"released"}));
  EXPECT_TRUE(weak.expired());
}

TEST_F(NetworkClientTest, ASenderReboundDuringTheDispatchHearsOnlyItsNewClient) {
  ConnectNow();
  auto other = std::make_shared<LoopbackTransport>();
  std::vector<std::string> first, second;
  TestSender a(first), b(second);
  a.SetRequester(client);
  b.SetRequester(client);
  // `a` was bound first and so is called first, while the event is still going through its
  // receivers. `b` was subscribed when the event began, yet must not hear a packet of the client
  // it has just left.
  a.OnPong = [&] { b.SetRequester(other); };
  client->Reply(Boxed(std::make_shared<Pong>(1)), 6);
  Drain();
  EXPECT_EQ(first, (std::vector<std::string>{"sender:1"}));
  EXPECT_TRUE(second.empty());
  // The outcome of this connect is queued ahead of the packet below, so a single Drain opens the
  // connection and then dispatches.
  other->Connect("10.0.0.9", 1);
  other->Reply(Boxed(std::make_shared<Pong>(2)), 6);
  Drain();
  EXPECT_EQ(second, (std::vector<std::string>{"sender:2"}));
}

// A separate fixture name puts the threaded tests into a suite of their own, which a test filter
// can select or leave out.
class NetworkClientThreads : public NetworkClientTest {};

TEST_F(NetworkClientThreads, SocketThreadsOnlyQueuePacketsForTheMainLoop) {
  ConnectNow();
  // Needs no lock although four threads send: the updater writes to it only during a Drain, on
  // this thread.
  std::vector<std::string> updates;
  client->AddUpdater(MakeNoticeUpdater(updates));
  constexpr int kThreads = 4, kPackets = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([this, t] {
      for (int i = 0; i < kPackets; ++i) {
        client->Reply(Boxed(std::make_shared<Notice>(std::to_string(t))), 6, NetworkDeliveryMethods::ReliableUnordered);
        client->ReportDataTraffic(NetworkDirection::Download, 1);
      }
    });
  }
  // The main loop keeps working meanwhile; nothing is dispatched off it.
  for (int i = 0; i < 20; ++i) {
    Drain();
    // Works on the period's counters while the socket threads add to them. The total checked at
    // the end must lose nothing: 4 threads with 50 packets of 1 byte each make 200.
    client->HealthCheck();
  }
  // Join before the last Drain: once the threads have ended, all their packets are queued and this
  // one run empties the queue.
  for (auto& th : threads) th.join();
  Drain();
  EXPECT_EQ(updates.size(), static_cast<std::size_t>(kThreads * kPackets));
  EXPECT_EQ(client->BytesReceivedTotal(), kThreads * kPackets);
}

}  // namespace
}  // namespace Vessa::Networking
