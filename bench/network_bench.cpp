// Request round trips of the game connection's chain (BSON, LZ4, AES)
// through TcpNetworkClient against a loopback echo server, beside a bare
// blocking socket doing the same writes, reads and codec work in the same
// run: one request at a time, and eight channels in flight at once against
// eight bare sockets. A third floor reads the bare socket's replies on a
// thread of its own and hands them to the loop, as any transport with an
// I/O thread must: it prices that hand-over apart from the client's code.
//
// Run it pinned to a few cores, e.g. `taskset -c 10-12`: the echo server,
// the client's I/O thread and the loop are threads of this process.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>

#include <sys/resource.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ratio_report.h"
#include "framework/inspector/state_monitor_model.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_formatter.h"
#include "framework/net/tcp_network_client.h"
#include "framework/net/tcp_packet_frame.h"
#include "framework/foundation/device.h"
#include "framework/foundation/environment.h"
#include "framework/types/binary_data.h"

namespace {

using Vessa::Boxed;
using namespace Vessa::Networking;
constexpr auto RO = NetworkDeliveryMethods::ReliableOrdered;

std::shared_ptr<const AesKey> Key() {
  return std::make_shared<AesKey>("0123456789abcdef0123456789abcdef", "fedcba9876543210");
}
std::shared_ptr<PacketFormatter> Chain() { return PacketFormatter::CreatePacketFormatter(Vessa::PacketFormats::Bson, true, Key()); }

Boxed Request() {
  auto login = std::make_shared<StateMonitoring::Login>();
  login->Name = std::string(200, 'n');
  return Boxed(login);
}

// Echoes every frame back on each connection it accepts (127.0.0.1 only).
class EchoServer {
public:
  EchoServer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    thread_ = std::thread([this] {
      for (;;) {
        auto socket = std::make_shared<asio::ip::tcp::socket>(io_);
        asio::error_code ec;
        acceptor_.accept(*socket, ec);
        if (ec || stopping_) return;
        socket->set_option(asio::ip::tcp::no_delay(true));
        const std::lock_guard g(lock_);
        sockets_.push_back(socket);
        workers_.emplace_back([socket] {
          std::vector<std::uint8_t> frame;
          asio::error_code e;
          for (;;) {
            std::array<std::uint8_t, 5> header{};
            asio::read(*socket, asio::buffer(header), e);
            if (e) return;
            std::int32_t n = 0;
            std::memcpy(&n, header.data() + 1, 4);
            frame.assign(header.begin(), header.end());
            frame.resize(5 + static_cast<std::size_t>(n));
            asio::read(*socket, asio::buffer(frame.data() + 5, static_cast<std::size_t>(n)), e);
            if (e) return;
            asio::write(*socket, asio::buffer(frame), e);
            if (e) return;
          }
        });
      }
    });
  }
  ~EchoServer() {
    asio::error_code ignored;
    // Closing the acceptor does not wake an accept blocked in another
    // thread: a last connection does, and the thread sees it is stopping.
    stopping_ = true;
    {
      asio::ip::tcp::socket wake(io_);
      wake.connect(acceptor_.local_endpoint(), ignored);
      thread_.join();
    }
    acceptor_.close(ignored);
    {
      const std::lock_guard g(lock_);
      for (auto& s : sockets_) s->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    }
    for (auto& w : workers_) w.join();
  }
  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::mutex lock_;
  std::vector<std::shared_ptr<asio::ip::tcp::socket>> sockets_;
  std::vector<std::thread> workers_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

EchoServer& Server() {
  static EchoServer server;
  return server;
}

// The host's main loop: what the socket threads queue runs on the
// benchmark thread, which sleeps until something is queued. So replies are
// dispatched and futures completed where the program does it, on the
// thread that attaches the continuations.
//
// The loop sleeps on an atomic counter (a futex) rather than a condition
// variable: a woken condition variable leaves its mutex marked contended,
// so each hand-over paid a futex wake on the next unlock as well, and a
// notify with nobody asleep costs no system call.
class LoopDevice : public Vessa::DefaultDevice {
public:
  void QueueAction(Vessa::Callback<void()> action) override {
    {
      const std::lock_guard g(lock_);
      actions_.push_back(std::move(action));
    }
    queued_.fetch_add(1, std::memory_order_release);
    queued_.notify_one();
  }
  // Runs queued actions until `done` holds.
  template <class F>
  void RunUntil(const F& done) {
    std::vector<Vessa::Callback<void()>> batch;
    while (!done()) {
      const std::uint32_t seen = queued_.load(std::memory_order_acquire);
      {
        const std::lock_guard g(lock_);
        batch.swap(actions_);
      }
      if (batch.empty()) {
        queued_.wait(seen, std::memory_order_acquire);
        continue;
      }
      for (auto& action : batch) action();
      batch.clear();
    }
  }

private:
  std::mutex lock_;
  std::atomic<std::uint32_t> queued_{0};
  std::vector<Vessa::Callback<void()>> actions_;
};

const std::shared_ptr<LoopDevice>& LoopShared() {
  static const auto device = std::make_shared<LoopDevice>();
  return device;
}
LoopDevice& Loop() { return *LoopShared(); }

std::shared_ptr<TcpNetworkClient> ConnectedClient() {
  auto client = std::make_shared<TcpNetworkClient>(Vessa::PacketFormats::Bson, true, Key(), false, true);
  client->SetTryReconnect(false);
  bool up = false;
  client->Connect(IPEndPoint("127.0.0.1", Server().Port()))->OnResult([&up](const Boxed&) { up = true; });
  Loop().RunUntil([&] { return up; });
  return client;
}

void RoundTrip(TcpNetworkClient& client, int channels) {
  int replies = 0;
  for (int c = 1; c <= channels; ++c) client.Send(Request(), RO, c)->OnResult([&replies](const Boxed&) { ++replies; });
  Loop().RunUntil([&] { return replies == channels; });
}

struct BareSocket {
  asio::io_context io;
  asio::ip::tcp::socket socket{io};
  std::shared_ptr<PacketFormatter> chain = Chain();
  Vessa::BinaryDataWriter buffer;
  std::vector<std::uint8_t> body;
  BareSocket() {
    socket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), Server().Port()));
    socket.set_option(asio::ip::tcp::no_delay(true));
  }
  void Write() { asio::write(socket, asio::buffer(TcpPacketFrame::Frame(buffer, *chain, Request(), 5, 1))); }
  void Read() {
    const std::int32_t n = ReadFrame([this](std::span<std::uint8_t> to) {
      asio::read(socket, asio::buffer(to.data(), to.size()));
      return true;
    });
    benchmark::DoNotOptimize(Decode(n));
  }
  // The reply as the hand-over floor's reader thread reads it: with recv on
  // the descriptor, since the benchmark thread writes to the same socket
  // object meanwhile. False once the socket is shut down.
  bool ReadOnReaderThread(Boxed& obj) {
    bool open = true;
    const auto n = ReadFrame([this, &open](std::span<std::uint8_t> to) {
      std::size_t done = 0;
      while (open && done < to.size()) {
        const ssize_t got = ::recv(socket.native_handle(), to.data() + done, to.size() - done, 0);
        if (got > 0) {
          done += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
          continue;
        } else {
          open = false;
        }
      }
      return open;
    });
    if (!open) return false;
    obj = Decode(n);
    return true;
  }

private:
  template <class ReadExactly>
  std::int32_t ReadFrame(const ReadExactly& readExactly) {
    std::array<std::uint8_t, 5> header{};
    if (!readExactly(std::span<std::uint8_t>(header))) return 0;
    std::int32_t n = 0;
    std::memcpy(&n, header.data() + 1, 4);
    body.resize(static_cast<std::size_t>(n));
    if (!readExactly(std::span<std::uint8_t>(body))) return 0;
    return n;
  }
  Boxed Decode(std::int32_t n) {
    Vessa::NullableString key;
    Boxed obj;
    chain->Decode(body, 0, n, key, obj);
    return obj;
  }
};

// The whole process's CPU time (every thread, user and kernel) and
// context switches per iteration: on a core shared with other programs
// these say what a round trip costs when real time cannot.
class ProcessCost {
public:
  explicit ProcessCost(benchmark::State& state) : state_(state) { getrusage(RUSAGE_SELF, &start_); }
  ~ProcessCost() {
    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    const auto micros = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
    const double cpu = micros(end.ru_utime) + micros(end.ru_stime) - micros(start_.ru_utime) - micros(start_.ru_stime);
    const double switches = static_cast<double>(end.ru_nvcsw + end.ru_nivcsw - start_.ru_nvcsw - start_.ru_nivcsw);
    state_.counters["cpu_us"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state_.counters["switches"] = benchmark::Counter(switches, benchmark::Counter::kAvgIterations);
  }

private:
  benchmark::State& state_;
  rusage start_{};
};

void BM_ClientRoundTrip(benchmark::State& state) {
  const auto client = ConnectedClient();
  const ProcessCost cost(state);
  for (auto _ : state) RoundTrip(*client, 1);
  client->Close("done");
}
BENCHMARK(BM_ClientRoundTrip)->UseRealTime();

void BM_BareSocketRoundTrip(benchmark::State& state) {
  BareSocket bare;
  const ProcessCost cost(state);
  for (auto _ : state) {
    bare.Write();
    bare.Read();
  }
}
BENCHMARK(BM_BareSocketRoundTrip)->UseRealTime();

// The bare socket's round trip with the reply read and decoded on a reader
// thread and queued to the loop, where the benchmark thread takes it: the
// three threads and two wake-ups of the client's reply path (the server
// wakes the reader, the reader wakes the loop), none of its code.
void BM_BareHandOverRoundTrip(benchmark::State& state) {
  BareSocket bare;
  int replies = 0;     // the loop's (the benchmark thread's) own
  bool ended = false;  // the reader has stopped (the loop's too)
  std::thread reader([&bare, &replies, &ended] {
    Boxed obj;
    while (bare.ReadOnReaderThread(obj)) {
      Loop().QueueAction(Vessa::Callback<void()>([&replies, obj]() {
        benchmark::DoNotOptimize(obj);
        ++replies;
      }));
    }
    Loop().QueueAction(Vessa::Callback<void()>([&ended]() { ended = true; }));
  });
  {
    const ProcessCost cost(state);
    for (auto _ : state) {
      const int expected = replies + 1;
      bare.Write();
      Loop().RunUntil([&] { return replies == expected || ended; });
      if (ended) {
        state.SkipWithError("The echo server closed the connection.");
        break;
      }
    }
  }
  asio::error_code ignored;
  bare.socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  reader.join();
  // The reader's last action names this function's locals: it runs here,
  // not in the next benchmark's loop.
  Loop().RunUntil([&] { return ended; });
}
BENCHMARK(BM_BareHandOverRoundTrip)->UseRealTime();

void BM_ClientEightChannels(benchmark::State& state) {
  const auto client = ConnectedClient();
  const ProcessCost cost(state);
  for (auto _ : state) RoundTrip(*client, 8);
  client->Close("done");
}
BENCHMARK(BM_ClientEightChannels)->UseRealTime();

void BM_BareEightSockets(benchmark::State& state) {
  std::vector<std::unique_ptr<BareSocket>> bare;
  for (int i = 0; i < 8; ++i) bare.push_back(std::make_unique<BareSocket>());
  const ProcessCost cost(state);
  for (auto _ : state) {
    for (auto& b : bare) b->Write();
    for (auto& b : bare) b->Read();
  }
}
BENCHMARK(BM_BareEightSockets)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The client's goal is against the hand-over floor: its transport reads
  // replies on an I/O thread and hands them to the loop, so one thread
  // more than the bare socket's is in every reply's path, whatever the
  // client's code costs (on this kind of machine that hand-over alone is
  // 1.2-1.4x the bare socket's round trip). The two rows against the bare
  // socket are printed for reading the first: what the whole costs, and
  // what the hand-over alone costs.
  const Bench::Goal goals[] = {{"BM_ClientRoundTrip", "BM_BareHandOverRoundTrip", 1.3},
                               {"BM_ClientRoundTrip", "BM_BareSocketRoundTrip", Bench::kNoGoal},
                               {"BM_BareHandOverRoundTrip", "BM_BareSocketRoundTrip", Bench::kNoGoal},
                               {"BM_ClientEightChannels", "BM_BareEightSockets", 1.6}};
  return Bench::RunWithRatios(argc, argv, goals, [] {
    StateMonitoring::StateMonitorModelFormatter::Initialize();
    Vessa::Environment::InitializeDevice(LoopShared());
    Server();
  });
}
