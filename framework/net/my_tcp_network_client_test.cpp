#include "framework/net/my_tcp_network_client.h"

#include "framework/net/transport_fixture_test.h"
#include "framework/types/bson_data.h"
#include "framework/types/lz4_codec.h"

namespace Vessa::Networking {
namespace {

using namespace CodecTest;

// A frame whose BSON body names a type nobody registered.
Bytes UnknownTypeFrame(bool compressed) {
  BsonDataWriter w;
  w.WriteEmpty(false);
  w.WriteTypeName("NetTest.NoSuchMessage");
  Bytes body = w.ToBytes();
  if (compressed) body = LZ4Codec::Pickle(body);
  const auto n = static_cast<std::uint32_t>(body.size());
  Bytes frame(5 + body.size());
  frame[0] = 0x23;
  for (int i = 0; i < 4; ++i) frame[1 + i] = static_cast<std::uint8_t>(n >> (8 * i));
  std::copy(body.begin(), body.end(), frame.begin() + 5);
  return frame;
}

std::shared_ptr<PacketFormatter> Codec() { return PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, nullptr); }

TEST(MyObjectPackageInfo, StartsEmpty) {
  const MyObjectPackageInfo info;
  EXPECT_FALSE(info.Key().has_value());
  EXPECT_TRUE(info.Body().IsNull());
  EXPECT_EQ(info.Method(), NetworkDeliveryMethods::Default);
  EXPECT_EQ(info.Channel(), 0);
}

TEST(MyVessaPackageFilter, ReportsABodyThatDoesNotDecodeAndGoesOn) {
  RegisterCodecTestFamily();
  int failed = 0;
  MyVessaPackageFilter filter([&] { ++failed; });
  filter.SetFormatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, false, nullptr));
  // A body of an unknown type does not decode; the frame after it does.
  Bytes stream = UnknownTypeFrame(false);
  const Bytes good = FrameOf(*filter.Formatter(), Login("ana"), NetworkDeliveryMethods::Unreliable, 3);
  stream.insert(stream.end(), good.begin(), good.end());
  std::vector<std::shared_ptr<ObjectPackageInfo>> packets;
  ASSERT_TRUE(filter.Filter(stream, [&](std::shared_ptr<ObjectPackageInfo> p) { packets.push_back(std::move(p)); }));
  EXPECT_EQ(failed, 1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<MyObjectPackageInfo>(packets[0]), nullptr);
  EXPECT_EQ(packets[0]->Channel(), 3);
}

class MyTcpNetworkClientThreads : public TransportTest {};

TEST_F(MyTcpNetworkClientThreads, ARequestIsAnsweredWithoutACipherAndItsLatencyKept) {
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    ReadPackets(s, 1, Codec());
    // An undecodable frame first: logged and skipped.
    asio::write(s, asio::buffer(UnknownTypeFrame(true)));
    asio::write(s, asio::buffer(FrameOf(*Codec(), Boxed(std::make_shared<Heartbeat>()),
                                        NetworkDeliveryMethods::ReliableOrdered, 1)));
    ReadToEnd(s);
  });
  const auto client = std::make_shared<MyTcpNetworkClient>(PacketFormats::Bson, true, true, true);
  Watch(*client);
  ConnectTo(*client, server.EndPoint());
  bool replied = false;
  client->Send<LoginRequest, Heartbeat>(Login("ana").TryGetRef<LoginRequest>(), NetworkDeliveryMethods::Default, 1)
      ->OnResult([&](const std::shared_ptr<Heartbeat>& h) { replied = h != nullptr; });
  device->AdvanceUtc(TimeSpan::FromMilliseconds(500));
  ASSERT_TRUE(Pump([&] { return replied; }));
  EXPECT_TRUE(Logged(LogMessageType::Error, "Decode package failed."));
  EXPECT_FLOAT_EQ(client->LastLatency(), 0.5f);
  EXPECT_FLOAT_EQ(client->AverageLatency(), 0.05f);
  client->Close("done");
}

TEST_F(MyTcpNetworkClientThreads, TheLongTermVariantKeepsALostSocketBelowTheClient) {
  LoopbackServer server([&](asio::ip::tcp::socket& s) { s.close(); });
  const auto client = std::make_shared<MyLongTermTcpNetworkClient>(PacketFormats::Bson, true, true, true);
  EXPECT_EQ(client->ReconnectTimeSpan(), TimeSpan::FromSeconds(5));
  Watch(*client);
  ConnectTo(*client, server.EndPoint());
  // The socket thread logs the close before the loss reaches the main loop:
  // only once the client waits for its reconnect has it heard of the loss.
  ASSERT_TRUE(Pump([&] { return client->State() == ConnectionState::Waiting; })) << ToString(client->State());
  EXPECT_TRUE(Logged(LogMessageType::Warning, "TcpNetworkClient closed"));
  EXPECT_EQ(events, std::vector<std::string>{"Connected"});
  client->SetTryReconnect(false);
  client->Close("done");
}

// A body codec that holds the socket thread in its decode until the test
// lets it go, then fails: the filter's hook logs the failure from there.
class HeldDecode final : public PacketFormatter {
public:
  bool Decode(std::span<const std::uint8_t>, std::int32_t, std::int32_t, NullableString&, Boxed&) override {
    reached.set_value();
    release.wait();
    return false;
  }
  void Encode(BinaryDataWriter&, const Boxed&) override {}

  std::promise<void> reached;
  std::shared_future<void> release;
};

// The owner may let a client go while its socket thread is still inside
// the client (here: logging a body that did not decode). Its destructor
// waits for the thread before any part of the client goes, the most derived
// one included.
TEST_F(MyTcpNetworkClientThreads, AClientLetGoWhileItsSocketThreadLogsWaitsForIt) {
  const struct {
    const char* what;
    std::function<std::shared_ptr<NetworkClient>()> make;
  } kinds[] = {
      {"plain", [] { return std::make_shared<MyTcpNetworkClient>(PacketFormats::Bson, false, true, true); }},
      {"long-lived", [] { return std::make_shared<MyLongTermTcpNetworkClient>(PacketFormats::Bson, false, true, true); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    device = Vessa::Testing::ManualDevice::Install();
    LoopbackServer server([&](asio::ip::tcp::socket& s) {
      // One frame of a one-byte body.
      asio::write(s, asio::buffer(Bytes{0x23, 1, 0, 0, 0, 0}));
      ReadToEnd(s);
    });
    auto client = kind.make();
    const auto codec = std::make_shared<HeldDecode>();
    std::promise<void> release;
    codec->release = release.get_future().share();
    client->SetFormatter(codec);
    ConnectTo(*client, server.EndPoint());
    auto reached = codec->reached.get_future();
    const bool held = reached.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Let go at once: the destructor meets the thread inside the client.
    release.set_value();
    client.reset();
    ASSERT_TRUE(held) << "the frame never reached the codec";
    EXPECT_TRUE(Logged(LogMessageType::Error, MyVessaPackageFilter::DecodeFailedText));
  }
}

}  // namespace
}  // namespace Vessa::Networking
