#pragma once
// The fixture of the transport tests: a manual device whose main-thread
// queue the test runs until a condition holds, the client events seen, and
// the frames a loopback server reads and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/net/network_client.h"
#include "framework/net/packet_codec_records_test.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_loopback_server_test.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "testing/manual_device.h"

namespace Vessa::Networking::CodecTest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes FrameOf(PacketFormatter& codec, const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) {
  BinaryDataWriter buffer;
  return TcpPacketFrame::Frame(buffer, codec, obj, static_cast<std::int32_t>(method), channel);
}

// Reads frames until `count` have decoded with `codec`.
inline std::vector<std::shared_ptr<ObjectPackageInfo>> ReadPackets(asio::ip::tcp::socket& s, std::size_t count,
                                                                   std::shared_ptr<PacketFormatter> codec) {
  VessaPackageFilter filter;
  filter.SetFormatter(std::move(codec));
  std::vector<std::shared_ptr<ObjectPackageInfo>> packets;
  std::array<std::uint8_t, 4096> chunk{};
  while (packets.size() < count) {
    const std::size_t n = s.read_some(asio::buffer(chunk));
    filter.Filter(std::span(chunk.data(), n), [&](std::shared_ptr<ObjectPackageInfo> p) { packets.push_back(p); });
  }
  return packets;
}

// A server conversation for a reconnect: the first connection is closed
// once `drop` is set, every later one is read to its end.
inline LoopbackServer::Conversation CloseFirstConnectionOn(std::shared_future<void> drop) {
  auto accepted = std::make_shared<int>(0);
  return [drop = std::move(drop), accepted](asio::ip::tcp::socket& s) {
    if (++*accepted == 1) {
      drop.wait();
      s.close();
    } else {
      ReadToEnd(s);
    }
  };
}

inline Boxed Login(const char* account) {
  auto msg = std::make_shared<LoginRequest>();
  msg->Account = account;
  return Boxed(msg);
}

class TransportTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterCodecTestFamily();
    device = Vessa::Testing::ManualDevice::Install();
  }
  // Runs the main loop until `done` holds (at most twenty seconds).
  bool Pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      device->RunQueuedActions();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void Watch(NetworkClient& client) {
    client.Connected.Add([this](NetworkClient&) { events.push_back("Connected"); });
    client.Reconnected.Add([this](NetworkClient&) { events.push_back("Reconnected"); });
    client.Closed.Add([this](NetworkClient&) { events.push_back("Closed"); });
    client.NotifyPackageReceived.Add([this](NetworkClient&, const PackageEventArgs& args) {
      if (const auto msg = args.Package.TryGetRef<LoginRequest>()) pushes.push_back(msg->Account.value_or(""));
    });
  }
  bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
  bool Logged(LogMessageType type, const std::string& text) const {
    for (const auto& e : device->Logs(type))
      if (const auto* s = e.Message.TryGet<std::string>(); s && *s == text) return true;
    return false;
  }
  // Connects and runs the main loop until the client says so.
  void ConnectTo(NetworkClient& client, const IPEndPoint& endPoint) {
    const auto connected = std::make_shared<bool>(false);
    client.Connect(endPoint)->OnResult([connected](const Boxed&) { *connected = true; });
    ASSERT_TRUE(Pump([&] { return *connected; }));
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::vector<std::string> events;
  std::vector<std::string> pushes;
};

}  // namespace Vessa::Networking::CodecTest
