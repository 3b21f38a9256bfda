/*
 * Runs both transports against real loopback TCP servers and checks what reaches the main loop.
 * Server handlers read and write frames with the same codec settings as the clients, while the
 * transport's I/O thread decodes and queues results. The test body pumps that queue until a
 * condition holds, so replies, pushes and connection events are observed there. Time for latency
 * and reconnecting comes from the fixture's device clock, which the tests advance by hand.
 * Promises hold a server back until the test has reached a given point.
 */
#include "framework/net/std_network_client.h"

#include <future>

#include "framework/net/transport_fixture_test.h"

namespace Vessa::Networking {
namespace {

using namespace CodecTest;
using namespace std::chrono_literals;

// Must match the format, compression flag and null key given to the clients below, since each side
// decodes what the other framed.
std::shared_ptr<PacketFormatter> Codec() { return PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, nullptr); }

class StdNetworkClientThreads : public TransportTest {};

// Records why the transport was asked to drop its connection (on the main
// loop only).
class ReasonProbe final : public StdNetworkClient {
public:
  ReasonProbe() : StdNetworkClient(PacketFormats::Bson, true, nullptr, true, true) {}
  std::vector<std::string> reasons;

protected:
  // The base call has to stay: it releases the socket. A null reason is recorded as an empty
  // string.
  void ClientDisconnect(const NullableString& reason) override {
    reasons.push_back(reason.value_or(""));
    StdNetworkClient::ClientDisconnect(reason);
  }
};

TEST_F(StdNetworkClientThreads, ARequestIsAnsweredAndLatencyStaysZero) {
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    const auto request = ReadPackets(s, 1, Codec());
    // The account is echoed in the push, so the comparison with "ana" also proves that the request
    // was decoded correctly; a body of another type would come back as "?".
    const auto login = request[0]->Body().TryGetRef<LoginRequest>();
    asio::write(s, asio::buffer(FrameOf(*Codec(), Boxed(std::make_shared<Heartbeat>()),
                                        NetworkDeliveryMethods::ReliableOrdered, 1)));
    asio::write(s, asio::buffer(FrameOf(*Codec(), Login(login ? login->Account.value_or("").c_str() : "?"),
                                        NetworkDeliveryMethods::Unreliable, 3)));
    ReadToEnd(s);
  });
  const auto client = std::make_shared<StdNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
  Watch(*client);
  ConnectTo(*client, server.EndPoint());
  bool replied = false;
  client->Send<LoginRequest, Heartbeat>(Login("ana").TryGetRef<LoginRequest>(), NetworkDeliveryMethods::Default, 1)
      ->OnResult([&](const std::shared_ptr<Heartbeat>& h) { replied = h != nullptr; });
  // The clock moves while the request is outstanding, so a measured round trip could show up as
  // non-zero; the zero checks below then mean that nothing was recorded.
  device->AdvanceUtc(TimeSpan::FromMilliseconds(250));
  // Reply and push are separate frames and may arrive in separate reads, so both are awaited.
  ASSERT_TRUE(Pump([&] { return replied && !pushes.empty(); }));
  EXPECT_EQ(pushes, std::vector<std::string>{"ana"});
  EXPECT_EQ(client->AverageLatency(), 0.0f);
  EXPECT_EQ(client->LastLatency(), 0.0f);
  EXPECT_EQ(StdNetworkClient::ChannelCount, 32);
  EXPECT_EQ(StdNetworkClient::ResultChannelCount, 32);
  client->Close("done");
}

TEST_F(StdNetworkClientThreads, HalfAFrameStaysBufferedUntilTheRestArrives) {
  // Declared before the server, and so destroyed after it, because the handler uses it by
  // reference.
  std::promise<void> checked;
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    Bytes all = FrameOf(*Codec(), Login("one"), NetworkDeliveryMethods::Unreliable, 3);
    const Bytes two = FrameOf(*Codec(), Login("two"), NetworkDeliveryMethods::Unreliable, 3);
    const Bytes three = FrameOf(*Codec(), Login("three"), NetworkDeliveryMethods::Unreliable, 3);
    all.insert(all.end(), two.begin(), two.end());
    // Integer division is harmless here, as the second write sends size minus half: a 41-byte
    // frame would go as 20 bytes and then 21.
    const std::size_t half = three.size() / 2;
    all.insert(all.end(), three.begin(), three.begin() + static_cast<std::ptrdiff_t>(half));
    // One write carries two whole frames and the start of a third. Decode delivers the first two
    // in its loop, then stops at the incomplete one and moves its bytes to the front of the
    // buffer.
    asio::write(s, asio::buffer(all));
    checked.get_future().wait();
    asio::write(s, asio::buffer(three.data() + half, three.size() - half));
    ReadToEnd(s);
  });
  const auto client = std::make_shared<StdNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
  Watch(*client);
  ConnectTo(*client, server.EndPoint());
  ASSERT_TRUE(Pump([&] { return pushes.size() == 2; }));
  EXPECT_EQ(pushes, (std::vector<std::string>{"one", "two"}));
  EXPECT_GT(client->Buffered(), 0u);
  checked.set_value();
  ASSERT_TRUE(Pump([&] { return pushes.size() == 3; }));
  EXPECT_EQ(pushes.back(), "three");
  EXPECT_EQ(client->Buffered(), 0u);
  client->Close("done");
}

TEST_F(StdNetworkClientThreads, ALostConnectionClosesTheClientAndFailsPendingRequests) {
  const struct {
    const char* what;
    std::function<void(asio::ip::tcp::socket&)> lose;
    const char* reason;
  } losses[] = {
      {"server closes", [](asio::ip::tcp::socket& s) { s.close(); }, "bytesRead < 1"},
      {"negative length",
       [](asio::ip::tcp::socket& s) {
         // Four 0xFF bytes give a length of -1 in either byte order, which Decode rejects. The
         // trailing byte matters: a header is examined only once more than a header's worth of
         // bytes is buffered.
         asio::write(s, asio::buffer(Bytes{0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
         ReadToEnd(s);
       },
       "error"},
  };
  for (const auto& loss : losses) {
    SCOPED_TRACE(loss.what);
    events.clear();
    LoopbackServer server([&](asio::ip::tcp::socket& s) {
      // Waiting for the request first ensures that it is already pending when the connection is
      // lost.
      ReadPackets(s, 1, Codec());
      loss.lose(s);
    });
    const auto client = std::make_shared<ReasonProbe>();
    client->SetTryReconnect(false);
    Watch(*client);
    ConnectTo(*client, server.EndPoint());
    // Shared with the error callback by value, so the callback does not depend on this iteration's
    // locals.
    auto failure = std::make_shared<NullableString>();
    client->Send<LoginRequest, Heartbeat>(Login("ana").TryGetRef<LoginRequest>(), NetworkDeliveryMethods::Default, 1)
        ->OnError([failure](const std::shared_ptr<ErrorResult>& e) { *failure = e->StatusCode; });
    ASSERT_TRUE(Pump([&] { return failure->has_value(); }));
    EXPECT_EQ(*failure, NullableString("ConnectionClosed"));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_FALSE(client->IsStarted());  // closed, not reconnecting
    // Exactly one entry: the reason passed to Lost travels through Close to ClientDisconnect, and
    // the loss asks for a single disconnect.
    EXPECT_EQ(client->reasons, std::vector<std::string>{loss.reason});
  }
}

// A connect made while the former socket is still there drops that socket
// only: closing the network client there would drop the new connect's
// future, which then never completed.
TEST_F(StdNetworkClientThreads, AConnectWhileAnotherIsUnderWayCompletes) {
  LoopbackServer first([](asio::ip::tcp::socket& s) { ReadToEnd(s); });
  LoopbackServer second([](asio::ip::tcp::socket& s) { ReadToEnd(s); });
  const auto client = std::make_shared<StdNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
  // Not waited for, so the next connect replaces this socket early. A completion or queued notice
  // for it then fails the current-socket check and cannot complete the second connect.
  client->Connect(first.EndPoint());
  ConnectTo(*client, second.EndPoint());
  EXPECT_TRUE(client->IsConnected());
  EXPECT_EQ(client->LastEndPoint(), second.EndPoint());
  client->Close("done");
}

TEST_F(StdNetworkClientThreads, AClientDestroyedWhileConnectedOrConnectingIsNeverReachedAgain) {
  std::promise<void> gone;
  LoopbackServer server(
      [&](asio::ip::tcp::socket& s) {
        gone.get_future().wait();
        // Whatever still arrives finds no client.
        asio::error_code ignored;
        // The error-code overload is used because the peer is already gone, and a failed write
        // must not throw out of the handler.
        asio::write(s, asio::buffer(FrameOf(*Codec(), Login("late"), NetworkDeliveryMethods::Unreliable, 3)), ignored);
      },
      1);
  {
    auto client = std::make_shared<StdNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
    Watch(*client);
    ConnectTo(*client, server.EndPoint());
    // A read is pending and a notice may be queued.
    client.reset();
  }
  {
    // Destroyed with its connect under way.
    auto client = std::make_shared<StdNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
    // Leaving the scope at once runs the destructor, which stops and joins the I/O thread whether
    // or not the connect has completed.
    client->Connect(IPEndPoint("127.0.0.1", server.EndPoint().Port()));
  }
  // Released only after both clients are destroyed, so the server's frame is late for either of
  // them.
  gone.set_value();
  // Notices still queued hold the transport weakly; they fail to lock it and return without doing
  // anything.
  device->RunQueuedActions();
  EXPECT_TRUE(pushes.empty());
}

TEST_F(StdNetworkClientThreads, ALongTermClientConnectsAgainThroughItsConnect) {
  std::promise<void> drop;
  LoopbackServer server(CloseFirstConnectionOn(drop.get_future().share()), 2);
  const auto client = std::make_shared<LongTermStdNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
  EXPECT_EQ(client->ReconnectTimeSpan(), TimeSpan::FromSeconds(5));
  client->SetTryReconnect(false);  // the loss closes the client, reconnecting stays with Update
  Watch(*client);
  ConnectTo(*client, server.EndPoint());
  drop.set_value();
  // The loss closes the network client itself: no Closed event, as when
  // the owner closes it.
  ASSERT_TRUE(Pump([&] { return !client->IsStarted(); }));
  client->SetTryReconnect(true);
  // Four seconds fall short of the five-second span, so the first Update should not connect; one
  // more second makes 4 + 1 = 5, and reaching the span exactly is enough.
  device->AdvanceUtc(TimeSpan::FromSeconds(4));
  client->Update();
  EXPECT_FALSE(client->IsConnected());
  device->AdvanceUtc(TimeSpan::FromSeconds(1));
  client->Update();
  // The first "Connected" comes from ConnectTo and the second from Update's own Connect, with no
  // "Closed" between them.
  ASSERT_TRUE(Pump([&] { return client->IsConnected() && events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"Connected", "Connected"}));
  client->SetTryReconnect(false);
  client->Close("done");
}

}  // namespace
}  // namespace Vessa::Networking
