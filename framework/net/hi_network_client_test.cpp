/*
 * Tests the framing object on hand-written byte chunks, and both clients against a scripted server
 * on a real loopback socket. In the socket tests the server script runs beside the test body, and
 * promises hold it back until the client has reached the wanted state. Pump runs the client's
 * queued work until a condition holds, while time moves only through the device's AdvanceUtc, so
 * reconnect waits take no real time. The events, pushes and log entries that the assertions read
 * are gathered by the fixture after Watch.
 */
#include "framework/net/hi_network_client.h"

#include <future>

#include "framework/net/crypto_keys.h"
#include "framework/net/transport_fixture_test.h"
#include "framework/types/data_exception.h"

namespace Vessa::Networking {
namespace {

using namespace CodecTest;

std::shared_ptr<const AesKey> Key() {
  return std::make_shared<AesKey>("0123456789abcdef0123456789abcdef", "fedcba9876543210");
}
// Must match the format, compression and key the clients below are built with, or neither side
// could decode the other's packets.
std::shared_ptr<PacketFormatter> Codec() { return PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, Key()); }

// Unpacks the chunks one after another; the sizes of the frames delivered
// after each chunk.
std::vector<std::vector<std::size_t>> UnpackChunks(VessaHiPackage& package, const std::vector<Bytes>& chunks) {
  std::vector<std::vector<std::size_t>> delivered;
  for (const Bytes& chunk : chunks) {
    // Each chunk gets its own list before it is unpacked, so a chunk that completes no frame shows
    // up as an empty entry.
    delivered.emplace_back();
    package.Unpack(chunk, [&](std::span<const std::uint8_t> frame) { delivered.back().push_back(frame.size()); });
  }
  return delivered;
}

TEST(VessaHiPackage, CutsFramesAsTheyComplete) {
  // A length of 0 makes a complete frame of 5 bytes, yet Unpack wants more than 5 buffered. The
  // sixth byte, 0x23, releases the frame and stays behind itself, hence one byte buffered.
  const Bytes headerOnly{0xA1, 0, 0, 0, 0};
  const struct {
    const char* what;
    std::vector<Bytes> chunks;
    std::vector<std::vector<std::size_t>> delivered;
    std::size_t buffered;
  } cases[] = {
      {"a header-only frame waits for another byte", {headerOnly, {0x23}}, {{}, {5}}, 1},
      {"two frames in one chunk", {{0x23, 2, 0, 0, 0, 7, 8, 0x23, 2, 0, 0, 0, 7, 8}}, {{7, 7}}, 0},
      {"a frame split over three chunks", {{0x23, 2}, {0, 0, 0, 7}, {8}}, {{}, {}, {7}}, 0},
      {"a frame and half of the next", {{0x23, 2, 0, 0, 0, 7, 8, 0x23, 2, 0}}, {{7}}, 3},
  };
  // In the three-chunk case 2, then 6, then 7 bytes are buffered. At 6 the length of 2 can be read
  // but the frame needs 7, so only the last chunk delivers.
  for (const auto& c : cases) {
    VessaHiPackage package;
    EXPECT_EQ(UnpackChunks(package, c.chunks), c.delivered) << c.what;
    EXPECT_EQ(package.Buffered(), c.buffered) << c.what;
  }
}

TEST(VessaHiPackage, RefusesLengthsOutOfRangeWithoutAllocatingThem) {
  // The length is little-endian: FF FF FF FF is -1, and 00 00 00 7F is 2,130,706,432, far above
  // the cap of 1024 set below. Each chunk has one byte beyond the header because Unpack does not
  // look at the length before that.
  const struct {
    const char* what;
    Bytes chunk;
  } cases[] = {
      {"negative", {0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
      {"above the cap", {0xA1, 0x00, 0x00, 0x00, 0x7F, 0}},
  };
  for (const auto& c : cases) {
    VessaHiPackage package;
    package.SetMaxBodyLength(1024);
    EXPECT_THROW(package.Unpack(c.chunk, [](std::span<const std::uint8_t>) {}), DataException) << c.what;
    EXPECT_EQ(package.Buffered(), 0u) << c.what;
  }
}

TEST(VessaHiPackage, PackHandsTheBytesOnUnchanged) {
  const VessaHiPackage package;
  EXPECT_EQ(package.Pack({1, 2, 3}), (Bytes{1, 2, 3}));
}

class HiNetworkClientThreads : public TransportTest {};

TEST_F(HiNetworkClientThreads, ARequestIsAnsweredEncipheredAndLatencyStaysZero) {
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    const auto request = ReadPackets(s, 1, Codec());
    const auto login = request[0]->Body().TryGetRef<LoginRequest>();
    // The answer goes back on channel 1, the channel the request was sent on. The second packet,
    // on channel 3, carries the account name the server decoded, so the push "ana" shows that the
    // request arrived readable; "?" would mean it did not.
    asio::write(s, asio::buffer(FrameOf(*Codec(), Boxed(std::make_shared<Heartbeat>()),
                                        NetworkDeliveryMethods::ReliableOrdered, 1)));
    asio::write(s, asio::buffer(FrameOf(*Codec(), Login(login ? login->Account.value_or("").c_str() : "?"),
                                        NetworkDeliveryMethods::Unreliable, 3)));
    ReadToEnd(s);
  });
  const auto client = std::make_shared<HiNetworkClient>(PacketFormats::Bson, true, Key(), true, true);
  Watch(*client);
  int latencyEvents = 0;
  client->LatencyUpdated.Add([&](HiNetworkClient&) { ++latencyEvents; });
  ConnectTo(*client, server.EndPoint());
  EXPECT_TRUE(Logged(LogMessageType::Info, "HiNetworkClient connected."));
  bool replied = false;
  client->Send<LoginRequest, Heartbeat>(Login("ana").TryGetRef<LoginRequest>(), NetworkDeliveryMethods::Default, 1)
      ->OnResult([&](const std::shared_ptr<Heartbeat>& h) { replied = h != nullptr; });
  // Time passes before the reply is pumped, so a client that measured round trips would show a
  // latency above zero here.
  device->AdvanceUtc(TimeSpan::FromMilliseconds(250));
  ASSERT_TRUE(Pump([&] { return replied && !pushes.empty(); }));
  EXPECT_EQ(pushes, std::vector<std::string>{"ana"});
  EXPECT_EQ(client->AverageLatency(), 0.0f);
  EXPECT_EQ(client->LastLatency(), 0.0f);
  EXPECT_EQ(latencyEvents, 0);
  client->Close("done");
}

TEST_F(HiNetworkClientThreads, TheServersCloseOrABadFrameIsReportedAsADisconnect) {
  const struct {
    const char* what;
    std::function<void(asio::ip::tcp::socket&)> lose;
  } losses[] = {
      {"server closes", [](asio::ip::tcp::socket& s) { s.close(); }},
      {"negative length",
       [](asio::ip::tcp::socket& s) {
         asio::write(s, asio::buffer(Bytes{0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
         // The server keeps its own end open, so the disconnect has to come from the client
         // refusing the length of -1.
         ReadToEnd(s);
       }},
  };
  for (const auto& loss : losses) {
    SCOPED_TRACE(loss.what);
    // The fixture's list outlives one round; a "Closed" left from the first loss would satisfy the
    // second at once.
    events.clear();
    // Holds the loss back until the client is connected, so that it hits an open connection and
    // not the connect itself.
    std::promise<void> drop;
    LoopbackServer server([&](asio::ip::tcp::socket& s) {
      drop.get_future().wait();
      loss.lose(s);
    });
    const auto client = std::make_shared<HiNetworkClient>(PacketFormats::Bson, true, Key(), true, true);
    client->SetTryReconnect(false);
    Watch(*client);
    ConnectTo(*client, server.EndPoint());
    drop.set_value();
    ASSERT_TRUE(Pump([&] { return Has("Closed"); }));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_TRUE(Logged(LogMessageType::Warning, "HiNetworkClient closed."));
  }
}

TEST_F(HiNetworkClientThreads, ALongTermClientReopensALostSocketEveryFiveSeconds) {
  std::promise<void> drop;
  LoopbackServer server(CloseFirstConnectionOn(drop.get_future().share()), 2);
  const auto client = std::make_shared<LongTermHiNetworkClient>(PacketFormats::Bson, true, Key(), true, true);
  EXPECT_EQ(client->ReconnectTimeSpan(), TimeSpan::FromSeconds(5));
  Watch(*client);
  ConnectTo(*client, server.EndPoint());
  drop.set_value();
  // The socket thread logs the close before the loss reaches the main loop:
  // the policy's wait starts once the client has heard of it.
  ASSERT_TRUE(Pump([&] { return client->State() == ConnectionState::Waiting; })) << ToString(client->State());
  EXPECT_TRUE(Logged(LogMessageType::Warning, "TcpNetworkClient closed"));
  EXPECT_FALSE(client->IsConnected());
  // Four seconds is below the five-second minimum, so this Update must not open the socket yet.
  device->AdvanceUtc(TimeSpan::FromSeconds(4));
  client->Update();
  EXPECT_FALSE(client->IsConnected());
  // The policy's first wait is 5 s plus up to a fifth of jitter.
  device->AdvanceUtc(TimeSpan::FromSeconds(2));
  // 4 s and 2 s make 6 s, the longest first wait possible: 5 s plus a fifth of it.
  client->Update();
  ASSERT_TRUE(Pump([&] { return Has("Reconnected"); }));
  // No "Closed" stands between the two: the long-term client reports the loss as a lost connection
  // only.
  EXPECT_EQ(events, (std::vector<std::string>{"Connected", "Reconnected"}));
  client->SetTryReconnect(false);
  client->Close("done");
}

TEST_F(HiNetworkClientThreads, AClientDestroyedWhileConnectedIsNeverReachedAgain) {
  std::promise<void> gone;
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    asio::write(s, asio::buffer(FrameOf(*Codec(), Login("early"), NetworkDeliveryMethods::Unreliable, 3)));
    gone.get_future().wait();
    // The client is already gone at this write, so it may fail; the error code overload keeps that
    // from throwing in the server script.
    asio::error_code ignored;
    asio::write(s, asio::buffer(FrameOf(*Codec(), Login("late"), NetworkDeliveryMethods::Unreliable, 3)), ignored);
  });
  {
    auto client = std::make_shared<HiNetworkClient>(PacketFormats::Bson, true, Key(), true, true);
    Watch(*client);
    ConnectTo(*client, server.EndPoint());
  }
  // "early" may or may not have been handled while connecting, so the count is compared with
  // itself and not with a fixed number.
  const std::size_t before = pushes.size();
  gone.set_value();
  device->RunQueuedActions();
  // "early" may still have been queued when the client went: it is dropped.
  EXPECT_EQ(pushes.size(), before);
}

}  // namespace
}  // namespace Vessa::Networking
