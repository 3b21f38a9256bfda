// The TCP client at the end of its connections, over real sockets on
// 127.0.0.1: one table of server behaviours, each with the events, statuses
// and state the client must end in. Every wait is bounded (Pump: twenty
// seconds at most); time-outs are driven by the test's clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/net/tcp_network_client.h"
#include "framework/net/transport_fixture_test.h"
#include "framework/types/lz4_codec.h"
#include "testing/loopback_server.h"

namespace Vessa::Networking::CodecTest {
namespace {

using Vessa::Testing::ScriptedServer;
constexpr auto RO = NetworkDeliveryMethods::ReliableOrdered;

// Has the same format and flag as the client from MakeClient, and likewise no key, so the server
// can read its requests and the client can read the replies.
std::shared_ptr<PacketFormatter> LoginCodec() { return PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true, nullptr); }

// A whole Heartbeat packet as the server sends it. With the default method it counts as the reply
// to a request on that channel; with Unreliable it is a push, which goes to the updater.
Bytes ReplyFrame(std::int32_t channel, NetworkDeliveryMethods method = RO) {
  const auto codec = LoginCodec();
  return FrameOf(*codec, Boxed(std::make_shared<Heartbeat>()), method, channel);
}

IPEndPoint Local(std::uint16_t port) { return IPEndPoint("127.0.0.1", port); }

// Counts the updater runs of Heartbeat, the type every reply here carries.
class CountingUpdater final : public NetworkUpdater<Heartbeat> {
public:
  // Atomic, so that a test can read it without relying on which thread runs Execute.
  std::atomic<int> Runs{0};

protected:
  void Execute(NetworkClient&, const Boxed&, const std::shared_ptr<Heartbeat>&, const INetworkInfo&) override {
    ++Runs;
  }
};

class TcpScenarioThreads : public TransportTest {
public:
  // The scenarios' client steps drive the fixture.
  using TransportTest::device;
  using TransportTest::Has;
  using TransportTest::Logged;
  using TransportTest::Pump;

  std::shared_ptr<TcpNetworkClient> MakeClient(bool tryReconnect = false) {
    auto client = std::make_shared<TcpNetworkClient>(PacketFormats::Bson, true, nullptr, true, true);
    client->SetName("Login");
    client->SetTryReconnect(tryReconnect);
    // One updater serves every client of a test, so Runs has to be zeroed between scenarios.
    client->AddUpdater(updater);
    Watch(*client);
    return client;
  }
  // The status a request ends with ("" while it waits).
  std::shared_ptr<std::string> Request(NetworkClient& client, std::int32_t channel = 1) {
    // Both callbacks share ownership of the string, since they may run long after this function
    // has returned; a captured reference to a local would dangle.
    auto status = std::make_shared<std::string>();
    client.Send<LoginRequest, Heartbeat>(Login("ana").TryGetRef<LoginRequest>(), NetworkDeliveryMethods::Default, channel)
        ->OnResult([status](const std::shared_ptr<Heartbeat>&) { *status = "result"; })
        .OnError([status](const std::shared_ptr<ErrorResult>& e) { *status = e->StatusCode.value_or("?"); });
    return status;
  }
  std::shared_ptr<CountingUpdater> updater = std::make_shared<CountingUpdater>();
};

// Each row gets its own device, server and client. The server's part plays out on the socket while
// the client's part runs on the test thread, and afterwards the status, state, events and updater
// runs are compared.
TEST_F(TcpScenarioThreads, EndsOfAConnection) {
  struct Scenario {
    const char* Name;
    // The server's side of the one connection (none: nothing listens).
    ScriptedServer::Conversation Server;
    // The client's side: what it does once connected; answers the status
    // of the request it watches.
    std::function<std::string(TcpScenarioThreads&, TcpNetworkClient&)> Client;
    // What Client must return; "-" stands in rows that watch no request.
    std::string Status;
    // Compared as a whole and in order, so an extra event fails the row just as a missing one
    // does.
    std::vector<std::string> Events;
    ConnectionState State;
    int Updates;
  };
  const Scenario scenarios[] = {
      {"closes mid-frame",
       [](asio::ip::tcp::socket& s) {
         // Waiting for the request first makes sure it is pending at the client when the
         // connection breaks.
         ReadPackets(s, 1, LoginCodec());
         const Bytes frame = ReplyFrame(1);
         // Half a frame leaves the client holding an incomplete packet; the request must end as
         // ConnectionClosed, not with a result.
         asio::write(s, asio::buffer(frame.data(), frame.size() / 2));
         s.close();
       },
       [](TcpScenarioThreads& t, TcpNetworkClient& c) {
         const auto status = t.Request(c);
         EXPECT_TRUE(t.Pump([&] { return !status->empty(); }));
         return *status;
       },
       "ConnectionClosed", {"Connected", "Closed"}, ConnectionState::Disconnected, 0},
      {"sends a frame longer than the connection's cap",
       [](asio::ip::tcp::socket& s) {
         ReadPackets(s, 1, LoginCodec());
         // A header claiming 64 MiB: refused before anything is allocated.
         const Bytes header = {0xA1, 0x00, 0x00, 0x00, 0x04};
         asio::write(s, asio::buffer(header));
         // Keeps the server's side open until the client hangs up, so it is the client that has to
         // end this connection.
         ReadToEnd(s);
       },
       [](TcpScenarioThreads& t, TcpNetworkClient& c) {
         const auto status = t.Request(c);
         EXPECT_TRUE(t.Pump([&] { return !status->empty(); }));
         return *status;
       },
       "ConnectionClosed", {"Connected", "Closed"}, ConnectionState::Disconnected, 0},
      {"sends an LZ4 frame that unpacks past the cap",
       [](asio::ip::tcp::socket& s) {
         ReadPackets(s, 1, LoginCodec());
         // 1 MiB of zeros packs to a few KiB; the cap is set to 64 KiB.
         const Bytes zeros(1024 * 1024, 0);
         const std::vector<std::uint8_t> packed = LZ4Codec::Pickle(zeros);
         // The length filled in below is true and small, so the length check passes and the
         // refusal has to come from unpacking: 1 MiB is sixteen times the cap of 64 KiB.
         Bytes frame = {0xA1, 0, 0, 0, 0};
         const auto n = static_cast<std::int32_t>(packed.size());
         // Copies the length in the host's byte order, which is that of the frame on a
         // little-endian machine.
         std::memcpy(frame.data() + 1, &n, 4);
         frame.insert(frame.end(), packed.begin(), packed.end());
         asio::write(s, asio::buffer(frame));
         ReadToEnd(s);
       },
       [](TcpScenarioThreads& t, TcpNetworkClient& c) {
         // Set before the request goes out, and so before the packed frame can arrive, because the
         // server reads one packet before it answers.
         c.SetMaxUnpackedLength(64 * 1024);
         const auto status = t.Request(c);
         EXPECT_TRUE(t.Pump([&] { return !status->empty(); }));
         return *status;
       },
       "ConnectionClosed", {"Connected", "Closed"}, ConnectionState::Disconnected, 0},
      {"never answers",
       [](asio::ip::tcp::socket& s) { ReadToEnd(s); },
       [](TcpScenarioThreads& t, TcpNetworkClient& c) {
         const auto status = t.Request(c);
         // No time-out is set in this row, so the seven seconds are the one the client comes with.
         t.device->AdvanceUtc(TimeSpan::FromSeconds(7));
         c.Update();
         EXPECT_EQ(*status, "");  // exactly the time-out is not past it
         // One tick more is enough, as a request times out only when the elapsed time is greater
         // than the span.
         t.device->AdvanceUtc(TimeSpan(1));
         c.Update();
         // The time-out frees the channel for another request while the connection stays up.
         EXPECT_FALSE(c.IsChannelBusy(1));
         return *status;
       },
       "TimeOut", {"Connected"}, ConnectionState::Connected, 0},
      {"never answers, and nobody calls Update or HealthCheck",
       [](asio::ip::tcp::socket& s) { ReadToEnd(s); },
       [](TcpScenarioThreads& t, TcpNetworkClient& c) {
         // The transport's own wake-up timer runs the time-out.
         c.SetChannelTimeOutSpan(TimeSpan::FromMilliseconds(50));
         const auto status = t.Request(c);
         // Puts the request well past its 50 ms by the test's clock, which does not move by
         // itself.
         t.device->AdvanceUtc(TimeSpan::FromSeconds(1));
         EXPECT_TRUE(t.Pump([&] { return !status->empty(); }));
         return *status;
       },
       "TimeOut", {"Connected"}, ConnectionState::Connected, 0},
      {"answers on a channel with no request",
       [](asio::ip::tcp::socket& s) {
         // The stray reply is written ahead of the push. TCP keeps that order, so once the push
         // has been counted the reply has been dealt with and its warning can be checked without
         // another wait.
         asio::write(s, asio::buffer(ReplyFrame(2)));
         asio::write(s, asio::buffer(ReplyFrame(3, NetworkDeliveryMethods::Unreliable)));
         ReadToEnd(s);
       },
       [](TcpScenarioThreads& t, TcpNetworkClient&) {
         // The push behind the stray reply is dispatched; the reply is not.
         EXPECT_TRUE(t.Pump([&] { return t.updater->Runs.load() == 1; }));
         EXPECT_TRUE(t.Logged(LogMessageType::Warning,
                              "Login receive NetTest.Heartbeat Channel=2, but no request is waiting."));
         return std::string("-");
       },
       "-", {"Connected"}, ConnectionState::Connected, 1},
      {"closes during a stream of sends",
       [](asio::ip::tcp::socket& s) {
         // Takes only the first 256 bytes and then closes, so the connection ends while the client
         // is still pushing.
         std::array<std::uint8_t, 256> some{};
         asio::read(s, asio::buffer(some));
         s.close();
       },
       [](TcpScenarioThreads& t, TcpNetworkClient& c) {
         int refused = 0;
         for (int i = 0; i < 5000 && !t.Has("Closed"); ++i) {
           // Never throws: a push the socket no longer takes is refused.
           if (!c.Push(Login("stream"), RO, 5)) ++refused;
           // Lets queued callbacks run between pushes, so the loop can notice Closed once it is
           // reported.
           t.device->RunQueuedActions();
           // A pause after every fifty pushes gives the server time to read and close before the
           // 5000 are used up.
           if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
         }
         EXPECT_TRUE(t.Pump([&] { return t.Has("Closed"); }));
         EXPECT_FALSE(c.Push(Login("after"), RO, 5));
         return std::string("-");
       },
       "-", {"Connected", "Closed"}, ConnectionState::Disconnected, 0},
      {"Close then Send",
       [](asio::ip::tcp::socket& s) { ReadToEnd(s); },
       [](TcpScenarioThreads& t, TcpNetworkClient& c) {
         const auto pending = t.Request(c);
         // A close the client asks for ends in the state Closed and reports no Closed event,
         // whereas a lost connection ends as Disconnected and does report one.
         c.Close("done");
         // Nothing is pumped between Close and this check, so the waiting request must be ended
         // inside Close itself.
         EXPECT_EQ(*pending, "ConnectionClosed");
         EXPECT_FALSE(c.Push(Login("late"), RO, 5));
         // A request made after the close has to fail in the same way, and must not leave channel
         // 1 marked as busy.
         const auto status = t.Request(c);
         EXPECT_FALSE(c.IsChannelBusy(1));
         // No later health check opens a closed client again.
         t.device->AdvanceUtc(TimeSpan::FromSeconds(120));
         c.HealthCheck();
         t.Pump([] { return true; });
         return *status;
       },
       "ConnectionClosed", {"Connected"}, ConnectionState::Closed, 0},
      {"Close while the socket thread delivers",
       [](asio::ip::tcp::socket& s) {
         const Bytes push = ReplyFrame(3, NetworkDeliveryMethods::Unreliable);
         Bytes burst;
         // 2000 pushes in one burst make it likely that deliveries are still under way when Close
         // is called.
         for (int i = 0; i < 2000; ++i) burst.insert(burst.end(), push.begin(), push.end());
         // The client may close in the middle of this write; taking the error code keeps that from
         // throwing on the server's side.
         asio::error_code ignored;
         asio::write(s, asio::buffer(burst), ignored);
         ReadToEnd(s);
       },
       [](TcpScenarioThreads& t, TcpNetworkClient& c) {
         EXPECT_TRUE(t.Pump([&] { return t.updater->Runs.load() > 0; }));
         c.Close("done");
         const int atClose = t.updater->Runs.load();
         // Gives the socket thread time to queue whatever it still would, before the queue is run
         // once more.
         std::this_thread::sleep_for(std::chrono::milliseconds(50));
         t.device->RunQueuedActions();
         // Nothing queued before the close reaches an updater after it.
         EXPECT_EQ(t.updater->Runs.load(), atClose);
         // How many pushes ran before the close depends on timing, so the counter is zeroed to
         // match the 0 updates of this row.
         t.updater->Runs = 0;
         return std::string("-");
       },
       "-", {"Connected"}, ConnectionState::Closed, 0},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.Name);
    // Earlier rows have moved the clock and written logs, so each row starts with a new device.
    device = Vessa::Testing::ManualDevice::Install();
    events.clear();
    updater->Runs = 0;
    ScriptedServer server(s.Server);
    const auto client = MakeClient();
    ConnectTo(*client, Local(server.Port()));
    EXPECT_EQ(s.Client(*this, *client), s.Status);
    // The state may change a little after the request has ended, so it is waited for; a row that
    // expects Connected has no change to wait for.
    if (s.State != ConnectionState::Connected) {
      EXPECT_TRUE(Pump([&] { return client->State() == s.State; })) << ToString(client->State());
    }
    EXPECT_EQ(events, s.Events);
    EXPECT_EQ(updater->Runs.load(), s.Updates);
    // Ends the connection for the rows that are still connected, so that a server waiting in
    // ReadToEnd can finish before it is destroyed.
    client->Close("end of scenario");
  }
}

// Runs both kinds of failure with and without reconnecting. Without it the connect ends with an
// error status and the client is Disconnected; with it no error is reported and the client goes to
// Waiting for the next attempt.
TEST_F(TcpScenarioThreads, ConnectsThatDoNotSucceed) {
  struct Scenario {
    const char* Name;
    // True for a port where a connect gets no answer, false for one that refuses it at once.
    bool BlackHoled;
    bool TryReconnect;
    std::string Status;
    ConnectionState State;
  };
  const Scenario scenarios[] = {
      {"refused, no reconnect", false, false, "ClientError", ConnectionState::Disconnected},
      {"refused, reconnecting", false, true, "", ConnectionState::Waiting},
      {"black-holed, no reconnect", true, false, "TimeOut", ConnectionState::Disconnected},
      {"black-holed, reconnecting", true, true, "", ConnectionState::Waiting},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.Name);
    device = Vessa::Testing::ManualDevice::Install();
    // Declared outside the branch so that the black hole lasts until the row is over, through its
    // later attempts too.
    std::unique_ptr<Vessa::Testing::BlackHole> hole;
    std::uint16_t port = 0;
    if (s.BlackHoled) {
      hole = std::make_unique<Vessa::Testing::BlackHole>();
      port = hole->Port();
    } else {
      port = Vessa::Testing::RefusedPort();
    }
    const auto client = MakeClient(s.TryReconnect);
    auto status = std::make_shared<std::string>();
    client->Connect(Local(port))->OnError([status](const std::shared_ptr<ErrorResult>& e) {
      *status = e->StatusCode.value_or("?");
    });
    if (s.BlackHoled) {
      // Fifty real milliseconds pass while the test's clock stands still, and the attempt must
      // still be under way.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      device->RunQueuedActions();
      EXPECT_EQ(client->State(), ConnectionState::Connecting);
      // One tick more than ten seconds is enough to end the attempt at the next Update.
      device->AdvanceUtc(TimeSpan::FromSeconds(10) + TimeSpan(1));
      client->Update();
    }
    EXPECT_TRUE(Pump([&] { return client->State() == s.State; })) << ToString(client->State());
    EXPECT_EQ(*status, s.Status);
    if (!s.BlackHoled) {
      // Regression: one refused attempt wrote four error lines, the client
      // repeating what the transport had said. Now the transport's two.
      std::vector<std::string> errors;
      for (const auto& e : device->Logs(LogMessageType::Error))
        errors.push_back(e.Message.TryGet<std::string>() ? *e.Message.TryGet<std::string>() : "(not a text)");
      EXPECT_EQ(errors, (std::vector<std::string>{"TcpNetworkClient error",
                                                  "127.0.0.1:" + std::to_string(port) + ": Connection refused"}));
    }
    if (s.TryReconnect) {
      // One line per attempt: the attempt's own, nothing from its failure.
      device->ClearLogs();
      for (int attempt = 1; attempt <= 3; ++attempt) {
        // Six seconds outlast the wait between attempts, so this Update starts a new one. A
        // black-holed attempt then needs eleven more, past its ten-second limit, before it fails.
        device->AdvanceUtc(TimeSpan::FromSeconds(6));
        client->Update();
        if (s.BlackHoled) {
          device->AdvanceUtc(TimeSpan::FromSeconds(11));
          client->Update();
        }
        EXPECT_TRUE(Pump([&] { return client->State() == ConnectionState::Waiting; }));
      }
      std::size_t lines = 0;
      for (const auto type : {LogMessageType::Debug, LogMessageType::Info, LogMessageType::Warning, LogMessageType::Error})
        lines += device->Logs(type).size();
      // Three attempts, three lines, summed over four log levels so that a line moved to another
      // level would still be counted.
      EXPECT_EQ(lines, 3u);
      // Until a wait has passed, nothing is tried.
      client->Update();
      // The clock has not moved since the last attempt failed, so this Update must leave the
      // client waiting.
      EXPECT_EQ(client->State(), ConnectionState::Waiting);
    }
    client->Close("end of scenario");
  }
}

TEST_F(TcpScenarioThreads, CloseThenConnectMakesANewConnection) {
  std::atomic<int> accepted{0};
  ScriptedServer server(
      [&](asio::ip::tcp::socket& s) {
        ++accepted;
        // Returns when the client closes, which lets the same server go on to the second of its
        // two connections.
        ReadToEnd(s);
      },
      2);
  const auto client = MakeClient();
  ConnectTo(*client, Local(server.Port()));
  client->Close("bye");
  EXPECT_FALSE(client->IsConnected());
  ConnectTo(*client, Local(server.Port()));
  // A client can be connected before the server's code has taken up the connection, so the count
  // is waited for and not read at once.
  EXPECT_TRUE(Pump([&] { return accepted.load() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"Connected", "Connected"}));
  client->Close("done");
}

TEST_F(TcpScenarioThreads, AFullOutgoingQueueRefusesTheSend) {
  std::promise<void> release;
  // A shared_future can be copied into the server's lambda, where a plain future could only be
  // moved.
  auto released = release.get_future().share();
  ScriptedServer server([released](asio::ip::tcp::socket& s) {
    released.wait();
    ReadToEnd(s);
  });
  const auto client = MakeClient();
  client->SetMaxOutgoingBytes(64 * 1024);
  ConnectTo(*client, Local(server.Port()));
  auto big = std::make_shared<LoginRequest>();
  big->Numbers.assign(20000, 7);
  bool refused = false;
  // The server reads nothing: the kernel's buffers fill, then the queue.
  for (int i = 0; i < 2000 && !refused; ++i) refused = !client->Push(Boxed(big), RO, 5);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(client->IsConnected());  // a full queue is not a lost connection
  // This has to be reached before the server is destroyed: until then its conversation sits in the
  // wait and reads nothing.
  release.set_value();
  client->Close("done");
}

}  // namespace
}  // namespace Vessa::Networking::CodecTest
