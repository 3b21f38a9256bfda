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
  ASSERT_TRUE(Pump([&] { return Logged(LogMessageType::Warning, "TcpNetworkClient closed"); }));
  EXPECT_EQ(events, std::vector<std::string>{"Connected"});
  client->SetTryReconnect(false);
  client->Close("done");
}

}  // namespace
}  // namespace Vessa::Networking
