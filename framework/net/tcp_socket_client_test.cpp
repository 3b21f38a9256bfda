#include "framework/net/tcp_socket_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/net/tcp_loopback_server_test.h"

namespace Vessa::Networking {
namespace {

using Bytes = std::vector<std::uint8_t>;
using CodecTest::LoopbackServer;
using CodecTest::ReadExactly;
using CodecTest::ReadToEnd;
using namespace std::chrono_literals;

// How long a wait for a socket's event may take before the test calls it a
// hang: far beyond what a loaded machine under a sanitizer needs.
constexpr auto kPatience = 20s;

// What a socket client reported, in order, with a wait for what is expected.
class EventLog {
public:
  TcpSocketClient::Handlers Handlers() {
    return {[this](std::uint64_t) { Add("connected"); },
            [this](std::uint64_t, std::exception_ptr e) { Add("error", Message(e)); },
            [this](std::uint64_t) { Add("closed"); },
            [this](std::uint64_t, std::span<const std::uint8_t> b) {
              const std::lock_guard g(lock_);
              received_.insert(received_.end(), b.begin(), b.end());
              if (throwOnReceive_) throw std::runtime_error("bad frame");
              changed_.notify_all();
            },
            {}};
  }
  static std::string Message(const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      return x.what();
    } catch (...) {
      return "?";
    }
  }
  std::string LastMessage() {
    const std::lock_guard g(lock_);
    return lastMessage_;
  }
  void Add(std::string event, std::string message = {}) {
    const std::lock_guard g(lock_);
    events_.push_back(std::move(event));
    if (!message.empty()) lastMessage_ = std::move(message);
    changed_.notify_all();
  }
  bool WaitEvents(std::size_t n) {
    std::unique_lock g(lock_);
    return changed_.wait_for(g, kPatience, [&] { return events_.size() >= n; });
  }
  bool WaitReceived(std::size_t n) {
    std::unique_lock g(lock_);
    return changed_.wait_for(g, kPatience, [&] { return received_.size() >= n; });
  }
  std::vector<std::string> Events() {
    const std::lock_guard g(lock_);
    return events_;
  }
  Bytes Received() {
    const std::lock_guard g(lock_);
    return received_;
  }
  void ThrowOnReceive() {
    const std::lock_guard g(lock_);
    throwOnReceive_ = true;
  }

private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  std::string lastMessage_;
  Bytes received_;
  bool throwOnReceive_ = false;
};

TEST(TcpSocketClientThreads, SendsInOrderReceivesAndReportsThePeersClose) {
  std::promise<Bytes> serverGot;
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    serverGot.set_value(ReadExactly(s, 7));
    asio::write(s, asio::buffer(Bytes{9, 8, 7}));
    asio::write(s, asio::buffer(Bytes(100000, 6)));
    s.close();
  });
  EventLog log;
  TcpSocketClient client(log.Handlers());
  EXPECT_FALSE(client.IsConnected());
  EXPECT_EQ(client.Send({1}), TcpSocketClient::SendResults::NotConnected);
  client.Connect(server.EndPoint());
  ASSERT_TRUE(log.WaitEvents(1));
  EXPECT_TRUE(client.IsConnected());
  EXPECT_EQ(client.RemoteEndPoint(), server.EndPoint());
  client.Send({1, 2, 3});
  client.Send({4});
  client.Send({5, 6, 7});
  EXPECT_EQ(serverGot.get_future().get(), (Bytes{1, 2, 3, 4, 5, 6, 7}));
  ASSERT_TRUE(log.WaitEvents(2));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected", "closed"}));
  ASSERT_TRUE(log.WaitReceived(100003));
  Bytes expected = {9, 8, 7};
  expected.resize(100003, 6);
  EXPECT_EQ(log.Received(), expected);
  EXPECT_FALSE(client.IsConnected());
  EXPECT_FALSE(client.RemoteEndPoint().has_value());
  EXPECT_EQ(client.Send({1}), TcpSocketClient::SendResults::NotConnected);
}

// A send written at once on the caller's thread and sends left for the I/O
// thread once the socket's buffer is full must reach the peer whole and in
// order: arrays far larger than the buffer alternate with small ones, sent
// while the peer reads nothing, then while it reads.
TEST(TcpSocketClientThreads, LargeAndSmallSendsArriveWholeAndInOrder) {
  std::vector<Bytes> arrays;
  for (int i = 0; i < 12; ++i) {
    const std::size_t size = i % 2 == 0 ? 700000 + 13 * static_cast<std::size_t>(i) : 1 + static_cast<std::size_t>(i);
    Bytes a(size);
    for (std::size_t k = 0; k < size; ++k) a[k] = static_cast<std::uint8_t>(k * 7 + static_cast<std::size_t>(i) * 31);
    arrays.push_back(std::move(a));
  }
  Bytes expected;
  for (const auto& a : arrays) expected.insert(expected.end(), a.begin(), a.end());

  std::promise<void> firstHalfSent;
  std::promise<Bytes> serverGot;
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    firstHalfSent.get_future().wait();
    serverGot.set_value(ReadExactly(s, expected.size()));
  });
  EventLog log;
  TcpSocketClient client(log.Handlers());
  client.Connect(server.EndPoint());
  ASSERT_TRUE(log.WaitEvents(1));
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    if (i == arrays.size() / 2) firstHalfSent.set_value();
    EXPECT_EQ(client.Send(arrays[i]), TcpSocketClient::SendResults::Queued) << i;
  }
  auto got = serverGot.get_future();
  ASSERT_EQ(got.wait_for(kPatience), std::future_status::ready);
  EXPECT_TRUE(got.get() == expected);
  // The server closes once it has read everything.
  ASSERT_TRUE(log.WaitEvents(2));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected", "closed"}));
}

TEST(TcpSocketClientThreads, AFailedConnectIsAnErrorAlone) {
  // A port that was just free: nothing listens there now.
  std::uint16_t port = 0;
  {
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    port = probe.local_endpoint().port();
  }
  EventLog log;
  TcpSocketClient client(log.Handlers());
  client.Connect(IPEndPoint("127.0.0.1", port));
  ASSERT_TRUE(log.WaitEvents(1));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(log.Events(), std::vector<std::string>{"error"});
  EXPECT_FALSE(log.LastMessage().empty());
  EXPECT_FALSE(client.IsConnected());
}

TEST(TcpSocketClientThreads, CloseEndsTheConnectionSilentlyAndTheClientConnectsAgain) {
  std::promise<Bytes> secondGot;
  int accepted = 0;
  LoopbackServer server(
      [&](asio::ip::tcp::socket& s) {
        ++accepted;
        if (accepted == 1) {
          ReadToEnd(s);
        } else {
          secondGot.set_value(ReadExactly(s, 2));
          ReadToEnd(s);  // the client ends this one
        }
      },
      2);
  EventLog log;
  TcpSocketClient client(log.Handlers());
  client.Connect(server.EndPoint());
  ASSERT_TRUE(log.WaitEvents(1));
  client.Close();
  client.Connect(server.EndPoint());
  ASSERT_TRUE(log.WaitEvents(2));
  client.Send({42, 43});
  EXPECT_EQ(secondGot.get_future().get(), (Bytes{42, 43}));
  client.Close();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected", "connected"}));
  EXPECT_FALSE(client.IsConnected());
}

TEST(TcpSocketClientThreads, AnErrorOfTheReceiveHandlerEndsTheConnection) {
  std::promise<Bytes> rest;
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    asio::write(s, asio::buffer(Bytes{1}));
    rest.set_value(ReadToEnd(s));
  });
  EventLog log;
  log.ThrowOnReceive();
  TcpSocketClient client(log.Handlers());
  client.Connect(server.EndPoint());
  ASSERT_TRUE(log.WaitEvents(2));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"connected", "error"}));
  EXPECT_EQ(log.LastMessage(), "bad frame");
  // The server sees the connection end.
  EXPECT_EQ(rest.get_future().get(), Bytes());
  EXPECT_FALSE(client.IsConnected());
}

TEST(TcpSocketClientThreads, NoEventOutlivesTheClient) {
  std::promise<void> done;
  LoopbackServer server([&](asio::ip::tcp::socket& s) {
    ReadToEnd(s);
    done.set_value();
  });
  auto log = std::make_unique<EventLog>();
  {
    TcpSocketClient client(log->Handlers());
    client.Connect(server.EndPoint());
    ASSERT_TRUE(log->WaitEvents(1));
    client.Send(Bytes(1000, 1));
  }
  done.get_future().get();
  EXPECT_EQ(log->Events(), std::vector<std::string>{"connected"});
  log.reset();

  // A client destroyed by its own handler.
  LoopbackServer closing([](asio::ip::tcp::socket& s) { s.close(); });
  std::promise<void> destroyed;
  std::unique_ptr<TcpSocketClient> self;
  self = std::make_unique<TcpSocketClient>(TcpSocketClient::Handlers{
      {}, {}, [&](std::uint64_t) {
        self.reset();
        destroyed.set_value();
      },
      {},
      {}});
  self->Connect(closing.EndPoint());
  EXPECT_EQ(destroyed.get_future().wait_for(kPatience), std::future_status::ready);
}

// The owner asks for a wake-up with every request it sends; only the
// earliest one in force runs, and one that has run never keeps a later
// ask from arming again.
TEST(TcpSocketClientThreads, WakeUpsKeepTheEarliestAndArmAgainOnceRun) {
  struct Case {
    const char* name;
    std::vector<std::chrono::milliseconds> asks;
    std::chrono::milliseconds due;  // when the first wake-up may come
  };
  const Case cases[] = {
      {"one ask", {30ms}, 30ms},
      {"a later ask keeps the earlier", {30ms, 60s}, 30ms},
      {"an earlier ask replaces the later", {60s, 30ms}, 30ms},
      {"many asks, each later than the one before", {30ms, 31ms, 32ms, 33ms, 60s}, 30ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventLog log;
    auto handlers = log.Handlers();
    handlers.Wake = [&log] { log.Add("wake"); };
    TcpSocketClient client(std::move(handlers));
    const auto start = std::chrono::steady_clock::now();
    for (const auto ask : c.asks) client.WakeAfter(ask);
    ASSERT_TRUE(log.WaitEvents(1));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, c.due);
    EXPECT_LT(waited, 30s);
    // Run once, the wake-up is no longer in force: the next ask arms anew.
    client.WakeAfter(10ms);
    ASSERT_TRUE(log.WaitEvents(2));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"wake", "wake"}));
  }
}

}  // namespace
}  // namespace Vessa::Networking
