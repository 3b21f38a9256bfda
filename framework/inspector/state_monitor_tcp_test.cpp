// StateMonitor over a real loopback TCP connection with the default
// transport: the host sees the login first, then a log batch on channel 2.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/inspector/state_monitor.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_loopback_server_test.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "framework/types/error_result.h"
#include "testing/manual_device.h"

namespace StateMonitoring {
namespace {

using namespace std::chrono_literals;
using Vessa::Boxed;
using Vessa::Networking::NetworkDeliveryMethods;
using Vessa::Networking::ObjectPackageInfo;

// The format must match the monitor's PacketFormat set in the test, or the two ends could not read
// each other.
std::shared_ptr<Vessa::Networking::PacketFormatter> HostCodec() {
  return Vessa::Networking::PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, false, nullptr);
}

// Returns the next packet in arrival order. One read may bring several packets or part of one:
// extra packets wait in backlog, and a part makes the loop read again. So filter and backlog must
// live as long as the connection. A closed connection makes read_some throw, which also ends the
// caller's endless loop.
std::shared_ptr<ObjectPackageInfo> ReadPacket(asio::ip::tcp::socket& s, Vessa::Networking::VessaPackageFilter& filter,
                                              std::vector<std::shared_ptr<ObjectPackageInfo>>& backlog) {
  std::array<std::uint8_t, 4096> chunk{};
  while (backlog.empty()) {
    const std::size_t n = s.read_some(asio::buffer(chunk));
    filter.Filter(std::span(chunk.data(), n), [&](std::shared_ptr<ObjectPackageInfo> p) { backlog.push_back(p); });
  }
  auto first = backlog.front();
  backlog.erase(backlog.begin());
  return first;
}

void Write(asio::ip::tcp::socket& s, const Boxed& obj, std::int32_t channel) {
  Vessa::BinaryDataWriter buffer;
  // The write returns only when the whole frame is sent, so the local buffer lives long enough.
  asio::write(s, asio::buffer(Vessa::Networking::TcpPacketFrame::Frame(
                     buffer, *HostCodec(), obj, static_cast<std::int32_t>(NetworkDeliveryMethods::ReliableOrdered),
                     channel)));
}

TEST(StateMonitorTcpThreads, StreamsALogBatchAfterLoggingIn) {
  const auto device = Vessa::Testing::ManualDevice::Install();
  StateMonitorModelFormatter::Initialize();
  // The host's handler fills seen while the test thread runs, hence the lock; batchSeen is atomic
  // so that it can be polled without it.
  std::mutex mutex;
  std::vector<std::string> seen;  // "<key>@<channel>" as the host read them
  std::atomic<bool> batchSeen{false};

  Vessa::Networking::CodecTest::LoopbackServer server([&](asio::ip::tcp::socket& s) {
    Vessa::Networking::VessaPackageFilter filter;
    filter.SetFormatter(HostCodec());
    std::vector<std::shared_ptr<ObjectPackageInfo>> backlog;
    for (;;) {
      const auto packet = ReadPacket(s, filter, backlog);
      {
        std::lock_guard lock(mutex);
        seen.push_back(packet->Key().value_or("?") + "@" + std::to_string(packet->Channel()));
      }
      // The first wait below depends on this answer, which makes LoginResultUpdater mark the
      // monitor logged in.
      if (packet->Body().Is<Login>()) Write(s, Boxed(std::make_shared<LoginResult>()), 1);
      if (auto batch = packet->Body().TryGetRef<AddLog>()) {
        Write(s, Boxed(std::make_shared<Vessa::EmptyResult>()), 2);
        // A string value is labelled with its quotes, so hello arrives as seven characters. Other
        // batches are answered too, but the loop goes on.
        if (batch->Items.size() == 1 && batch->Items[0]->Value->Text == "\"hello\"") {
          batchSeen = true;
          Vessa::Networking::CodecTest::ReadToEnd(s);
          return;
        }
      }
    }
  });

  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  auto update = std::make_shared<Vessa::Rez::RezAction<>>(tree, Vessa::Rez::RezPath("UpdateAction"));
  auto monitor = StateMonitor::Create(tree, std::make_shared<Vessa::Rez::RezMapper>(), update);
  monitor->PacketFormat = Vessa::PacketFormats::Bson;
  monitor->LoginName = "Development";
  // The server picks the port, so it must exist before the monitor is set up and started.
  monitor->LoginPort = server.EndPoint().Port();
  monitor->Start();

  // Plays the main loop: run queued actions, invoke the update action, test the condition. With
  // 5000 rounds of at least 1 ms, it gives up after five seconds or more and returns false.
  const auto pump = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      device->RunQueuedActions();
      update->Invoke();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  };
  EXPECT_TRUE(pump([&] { return monitor->IsLoggedIn(); }));
  // The only log the test adds, matching the host's check for exactly one item.
  monitor->AddLog(Vessa::LogMessageType::Info, Boxed(std::string("hello")));
  EXPECT_TRUE(pump([&] { return batchSeen.load(); }));
  monitor->Stop();
  {
    std::lock_guard lock(mutex);
    ASSERT_FALSE(seen.empty());
    // Only the first packet is compared; the number and order of later ones are left open.
    EXPECT_EQ(seen.front(), "StateMonitoring.Login@1");
  }
}

}  // namespace
}  // namespace StateMonitoring
