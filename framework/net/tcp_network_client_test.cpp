/*
 * Runs the TCP clients against a real loopback socket while the test itself drives the main loop
 * and the clock. The server's conversation runs on its own thread and hands results over through
 * promises; client events arrive when Pump or Settle runs the queued actions. Real time bounds the
 * waits for the network, while the manual device's clock decides latencies and reconnect times.
 * Each server is declared before its client, so the client is destroyed first and the server's
 * join can finish.
 */
#include "framework/net/tcp_network_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "framework/net/crypto_keys.h"
#include "framework/net/packet_codec_records_test.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_loopback_server_test.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/types/binary_data.h"
#include "framework/types/object_type.h"
#include "testing/manual_device.h"

namespace Vessa::Networking {
namespace {

using Bytes = std::vector<std::uint8_t>;
using CodecTest::Heartbeat;
using CodecTest::LoginRequest;
using CodecTest::LoopbackServer;
using CodecTest::ReadToEnd;
using Vessa::Testing::ManualDevice;
using namespace std::chrono_literals;

// Makes a new object with the same key text on each call, so client and server hold equal keys
// without sharing one.
std::shared_ptr<const AesKey> Key() {
  return std::make_shared<AesKey>("0123456789abcdef0123456789abcdef", "fedcba9876543210");
}

// The server's half of the game connection's codec chain.
std::shared_ptr<PacketFormatter> ServerCodec() {
  // Format, compression and key must equal those given to the client under test, or neither side
  // can decode the other's packets.
  return PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, Key());
}

// Reads frames until `count` have decoded; their packets, and the raw bytes.
std::vector<std::shared_ptr<ObjectPackageInfo>> ReadPackets(asio::ip::tcp::socket& s, std::size_t count,
                                                            Bytes* raw = nullptr) {
  // Lives for one call, so bytes read beyond the wanted frames are lost to a later call. The
  // result may hold more than count packets when one read brings several frames.
  VessaPackageFilter filter;
  filter.SetFormatter(ServerCodec());
  std::vector<std::shared_ptr<ObjectPackageInfo>> packets;
  std::array<std::uint8_t, 4096> chunk{};
  while (packets.size() < count) {
    // Returns whatever has arrived, which may be part of a frame. Without an error code argument
    // it throws when the peer closes, which ends the conversation in LoopbackServer's catch.
    const std::size_t n = s.read_some(asio::buffer(chunk));
    if (raw) raw->insert(raw->end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    filter.Filter(std::span(chunk.data(), n), [&](std::shared_ptr<ObjectPackageInfo> p) { packets.push_back(p); });
  }
  return packets;
}

void WriteFrame(asio::ip::tcp::socket& s, const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) {
  BinaryDataWriter buffer;
  asio::write(s, asio::buffer(TcpPacketFrame::Frame(buffer, *ServerCodec(), obj, static_cast<std::int32_t>(method),
                                                    channel)));
}

// Holds the device and the list of client events. The list needs no lock: its handlers run on the
// test's thread, inside RunQueuedActions.
class TcpNetworkClientThreads : public ::testing::Test {
protected:
  void SetUp() override {
    CodecTest::RegisterCodecTestFamily();
    device = ManualDevice::Install();
  }
  // Runs the main loop until `done` holds, within twenty seconds of real
  // time: a bound for a hang, never reached by a loaded machine.
  bool Pump(const std::function<bool()>& done) {
    // Uses the steady clock because the device's clock moves only when a test advances it.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
      device->RunQueuedActions();
      // Checked after the queue has run and before the deadline, so a condition met during a slow
      // last round still counts.
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
  }
  // Runs the main loop for a while, for notices that must not come.
  void Settle() {
    // A hundred rounds of at least 1 ms give a wrong notice about a tenth of a second to show up.
    for (int i = 0; i < 100; ++i) {
      device->RunQueuedActions();
      std::this_thread::sleep_for(1ms);
    }
  }
  // Must be called before Connect, so that the list holds the events from the first one on, in
  // order.
  void Watch(NetworkClient& client) {
    client.Connected.Add([this](NetworkClient&) { events.push_back("Connected"); });
    client.Reconnected.Add([this](NetworkClient&) { events.push_back("Reconnected"); });
    client.Closed.Add([this](NetworkClient&) { events.push_back("Closed"); });
  }
  bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
  std::vector<std::string> LogTexts(LogMessageType type) const {
    std::vector<std::string> texts;
    // Messages that are not strings are skipped.
    for (const auto& e : device->Logs(type))
      if (const auto* s = e.Message.TryGet<std::string>()) texts.push_back(*s);
    return texts;
  }

  std::shared_ptr<ManualDevice> device;
  std::vector<std::string> events;
};

// Follows one request, its reply and an unasked push through framing, compression and encryption.
// The promises are declared before the server, so they outlive the thread that fills them.
TEST_F(TcpNetworkClientThreads, RequestsRepliesAndPushesTravelFramedAndEnciphered) {
  std::promise<Bytes> requestBytes;
  std::promise<std::shared_ptr<ObjectPackageInfo>> request;
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    Bytes raw;
    const auto packets = ReadPackets(s, 1, &raw);
    requestBytes.set_value(raw);
    request.set_value(packets[0]);
    // Answers on channel 1, where the request was sent, and so completes it. The packet on channel
    // 3 has no request waiting and reaches NotifyPackageReceived instead.
    WriteFrame(s, Boxed(std::make_shared<Heartbeat>()), NetworkDeliveryMethods::ReliableOrdered, 1);
    auto push = std::make_shared<LoginRequest>();
    push->Account = "pushed";
    WriteFrame(s, Boxed(push), NetworkDeliveryMethods::Unreliable, 3);
    // Keeps the socket open until the client closes. Returning here would destroy it, and the
    // client would see a loss the event check does not expect.
    ReadToEnd(s);
  });
  const auto client = std::make_shared<TcpNetworkClient>(PacketFormats::Bson, true, Key(), true, true);
  Watch(*client);
  std::vector<std::string> pushes;
  client->NotifyPackageReceived.Add([&](NetworkClient&, const PackageEventArgs& args) {
    if (const auto msg = args.Package.TryGetRef<LoginRequest>()) pushes.push_back(msg->Account.value_or(""));
  });
  int latencyEvents = 0;
  client->LatencyUpdated.Add([&](TcpNetworkClient&) { ++latencyEvents; });
  bool connected = false;
  client->Connect(server.EndPoint())->OnResult([&](const Boxed&) { connected = true; });
  ASSERT_TRUE(Pump([&] { return connected; }));

  auto msg = std::make_shared<LoginRequest>();
  msg->Account = "ana";
  msg->Numbers = {1, 2, 3};
  bool replied = false;
  // Sent with the Default method, which the first byte checked below shows to travel as
  // ReliableOrdered.
  client->Send<LoginRequest, Heartbeat>(msg, NetworkDeliveryMethods::Default, 1)
      ->OnResult([&](const std::shared_ptr<Heartbeat>& h) { replied = h != nullptr; });
  // The reply is dispatched on the main loop, a quarter second later by the
  // device's clock.
  device->AdvanceUtc(TimeSpan::FromMilliseconds(250));
  ASSERT_TRUE(Pump([&] { return replied && !pushes.empty(); }));

  // Holds exactly one frame, because the client sends nothing else before the reply; the length
  // checks below depend on that.
  const Bytes raw = requestBytes.get_future().get();
  ASSERT_GE(raw.size(), 5u);
  EXPECT_EQ(raw[0], 0xA1);  // ReliableOrdered on channel 1
  EXPECT_EQ(static_cast<std::size_t>(TcpPacketFrame::BodyLength(std::span<const std::uint8_t, 5>(raw.data(), 5))),
            raw.size() - 5);
  // AES works in blocks of 16 bytes, so a 33-byte plaintext, for example, is padded to 48.
  EXPECT_EQ((raw.size() - 5) % 16, 0u);  // an AES body
  const auto got = request.get_future().get();
  EXPECT_EQ(got->Key(), NullableString("NetTest.LoginRequest"));
  EXPECT_TRUE(ObjectType::ObjectEquals(got->Body(), Boxed(msg)));
  EXPECT_EQ(pushes, std::vector<std::string>{"pushed"});
  EXPECT_EQ(latencyEvents, 1);
  // One sample of 0.25 s spread over ten slots: 0.25 / 10 = 0.025.
  EXPECT_FLOAT_EQ(client->AverageLatency(), 0.025f);
  EXPECT_EQ(events, std::vector<std::string>{"Connected"});
  client->Close("done");
}

// Exposes the latency hook the network client calls after each reply.
class LatencyProbe final : public TcpNetworkClient {
public:
  LatencyProbe() : TcpNetworkClient(PacketFormats::Bson, false, nullptr, false, true) {}
  // Seconds become ticks of 100 ns: 0.5 gives 5,000,000.
  void Measure(double seconds) { OnLatencyUpdated(TimeSpan(static_cast<std::int64_t>(seconds * 1e7))); }
};

TEST_F(TcpNetworkClientThreads, AverageLatencyIsTheMeanOfTheLastTenSlots) {
  // The sum is divided by ten however few samples there are: 0.5 / 10 = 0.05, and 0.1 to 1.0 add
  // up to 5.5, giving 0.55. In the last case 5.0 drops out and 0.1 comes in, so the sum is 5.5
  // again; had 5.0 stayed in place of 0.1, the mean would be 1.04.
  const struct {
    std::vector<double> measured;
    float average;
  } cases[] = {
      {{}, 0.0f},
      {{0.5}, 0.05f},
      {{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}, 0.55f},
      // The eleventh replaces the first.
      {{5.0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 0.1}, 0.55f},
  };
  for (const auto& c : cases) {
    const auto probe = std::make_shared<LatencyProbe>();
    for (const double s : c.measured) probe->Measure(s);
    EXPECT_NEAR(probe->AverageLatency(), c.average, 1e-6f) << c.measured.size();
  }
}

// With TryReconnect off, a close by the server must reach the Closed event and the log.
TEST_F(TcpNetworkClientThreads, APlainClientReportsTheServersCloseAtOnce) {
  std::promise<void> release;
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    // Holds the close back until the test has seen Connected, so the two events cannot run
    // together.
    release.get_future().wait();
    s.close();
  });
  const auto client = std::make_shared<TcpNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
  client->SetTryReconnect(false);
  Watch(*client);
  client->Connect(server.EndPoint());
  ASSERT_TRUE(Pump([&] { return Has("Connected"); }));
  release.set_value();
  ASSERT_TRUE(Pump([&] { return Has("Closed"); }));
  EXPECT_FALSE(client->IsConnected());
  const auto warnings = LogTexts(LogMessageType::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "TcpNetworkClient closed."), warnings.end());
}

// Loses the first connection in two ways, one for each overridden handler: a close arrives at
// _client_Closed and logs a warning, a bad frame at _client_Error and logs an error. Both must
// lead to the same silent reconnect.
TEST_F(TcpNetworkClientThreads, ALongTermClientReopensALostSocketEveryFiveSeconds) {
  const struct {
    const char* what;
    std::function<void(asio::ip::tcp::socket&)> lose;
    LogMessageType logged;
    const char* text;
  } losses[] = {
      {"server closes", [](asio::ip::tcp::socket& s) { s.close(); }, LogMessageType::Warning,
       "TcpNetworkClient closed"},
      {"bad frame",
       [](asio::ip::tcp::socket& s) {
         // Four 0xFF bytes read as a signed length are -1, which the filter refuses. The read that
         // follows keeps the server's end open, so the client is the one to end the connection.
         asio::write(s, asio::buffer(Bytes{0xA1, 0xFF, 0xFF, 0xFF, 0xFF}));
         ReadToEnd(s);
       },
       LogMessageType::Error, "TcpNetworkClient error"},
  };
  for (const auto& loss : losses) {
    SCOPED_TRACE(loss.what);
    // Each case starts with a new device and an empty event list, so neither can meet its checks
    // with what the other left.
    device = ManualDevice::Install();
    events.clear();
    std::promise<void> drop;
    std::promise<void> second;
    int accepted = 0;
    LoopbackServer server(
        [&](asio::ip::tcp::socket& s) {
          // The counter is used by the server's thread alone, which runs one conversation after
          // the other, so it needs no lock.
          if (++accepted == 1) {
            drop.get_future().wait();
            loss.lose(s);
          } else {
            second.set_value();
            ReadToEnd(s);
          }
        },
        2);
    const auto client = std::make_shared<LongTermTcpNetworkClient>(PacketFormats::Bson, true, Key(), true, true);
    EXPECT_EQ(client->ReconnectTimeSpan(), TimeSpan::FromSeconds(5));
    Watch(*client);
    client->Connect(server.EndPoint());
    ASSERT_TRUE(Pump([&] { return Has("Connected"); }));
    drop.set_value();
    ASSERT_TRUE(Pump([&] { return !client->IsConnected(); }));
    Settle();
    EXPECT_EQ(events, std::vector<std::string>{"Connected"});  // the loss stays below the client
    const auto logged = LogTexts(loss.logged);
    EXPECT_NE(std::find(logged.begin(), logged.end(), loss.text), logged.end());

    client->Update();  // not due: the policy waits at least five seconds
    // Four seconds are still short of the five-second minimum, so the Update after this must not
    // connect.
    device->AdvanceUtc(TimeSpan::FromSeconds(4));
    client->Update();
    // Real time, in case an attempt was wrongly started: it would need a moment to connect and be
    // noticed.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(client->IsConnected());
    // Five seconds plus up to a fifth of jitter.
    device->AdvanceUtc(TimeSpan::FromSeconds(2));
    // The clock now stands at 4 + 2 = 6 seconds, the latest the attempt can be due: 5 plus a fifth
    // of 5.
    client->Update();
    ASSERT_TRUE(Pump([&] { return Has("Reconnected"); }));
    // The kernel completes a connect before the server's thread accepts it.
    EXPECT_EQ(second.get_future().wait_for(20s), std::future_status::ready);
    EXPECT_EQ(events, (std::vector<std::string>{"Connected", "Reconnected"}));
    // Closed, it stays closed: TryReconnect is still set, but neither its
    // timer nor a health check opens it again.
    client->Close("done");
    // Steps of a minute are far beyond the six-second limit, so a timer left running would fire
    // here.
    for (int minute = 0; minute < 3; ++minute) {
      device->AdvanceUtc(TimeSpan::FromSeconds(60));
      client->Update();
      client->HealthCheck();
    }
    Settle();
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(client->State(), ConnectionState::Closed);
    EXPECT_EQ(events, (std::vector<std::string>{"Connected", "Reconnected"}));
  }
}

// Checks the same bad header on a plain client, where the loss is final and must leave both an
// error line and a closed connection.
TEST_F(TcpNetworkClientThreads, AFrameOfNegativeLengthEndsTheConnectionWithAnError) {
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    asio::write(s, asio::buffer(Bytes{0xA1, 0xFF, 0xFF, 0xFF, 0xFF}));
    ReadToEnd(s);
  });
  const auto client = std::make_shared<TcpNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
  client->SetTryReconnect(false);
  Watch(*client);
  client->Connect(server.EndPoint());
  ASSERT_TRUE(Pump([&] {
    const auto errors = LogTexts(LogMessageType::Error);
    return std::find(errors.begin(), errors.end(), "TcpNetworkClient error") != errors.end();
  }));
  // Waited for separately, because _client_Error writes the log lines before it notifies the
  // client of the failure.
  ASSERT_TRUE(Pump([&] { return !client->IsConnected(); }));
}

}  // namespace
}  // namespace Vessa::Networking
