#pragma once
// A loopback TCP server for the socket and transport tests: it accepts
// connections on 127.0.0.1 one after another on its own thread and runs the
// test's conversation on each.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
// Asio's handler fences are std::atomic_thread_fence, which GCC's
// ThreadSanitizer build warns it cannot model. Handlers reach the I/O
// thread through the io_context's locked queue, which orders them anyway.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "framework/net/ip_end_point.h"

namespace Vessa::Networking::CodecTest {

// A loopback server that accepts one connection at a time on its own
// thread and runs the given conversation on it.
class LoopbackServer {
public:
  using Conversation = std::function<void(asio::ip::tcp::socket&)>;
  explicit LoopbackServer(Conversation conversation, int connections = 1)
      : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
        endPoint_("127.0.0.1", acceptor_.local_endpoint().port()) {
    thread_ = std::thread([this, conversation = std::move(conversation), connections] {
      for (int i = 0; i < connections; ++i) {
        asio::ip::tcp::socket socket(io_);
        asio::error_code ec;
        acceptor_.accept(socket, ec);
        if (ec) return;
        try {
          conversation(socket);
        } catch (const std::exception&) {
        }
      }
    });
  }
  ~LoopbackServer() { thread_.join(); }
  // Every conversation the server was made for must be started by the
  // test: the destructor waits for the last one to end.
  IPEndPoint EndPoint() const { return endPoint_; }

private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  IPEndPoint endPoint_;
  std::thread thread_;
};

inline std::vector<std::uint8_t> ReadExactly(asio::ip::tcp::socket& socket, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  asio::read(socket, asio::buffer(bytes));
  return bytes;
}

// Reads until the peer closes; what came.
inline std::vector<std::uint8_t> ReadToEnd(asio::ip::tcp::socket& socket) {
  std::vector<std::uint8_t> all;
  std::array<std::uint8_t, 1024> chunk{};
  asio::error_code ec;
  for (;;) {
    const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
    if (ec) return all;
    all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
  }
}

}  // namespace Vessa::Networking::CodecTest
