#pragma once
// A scripted TCP server on 127.0.0.1 for the transport scenario tests. It
// accepts up to a set number of connections, one after another on its own
// thread, and runs the test's conversation on each; a conversation reads
// and writes raw bytes, so it can also misbehave (stop mid-frame, never
// answer, answer unasked). The destructor wakes a waiting accept, so no
// test waits on a client that never came. A conversation blocked in a read
// ends when its client closes, so a test lets its client go before its
// server.
//
// Also: a refused end point (nothing listens) and a black-holed one (a
// listener whose backlog is full, so a connect is neither taken nor
// refused).
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
// Asio's handler fences are std::atomic_thread_fence, which GCC's
// ThreadSanitizer build warns it cannot model.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Vessa::Testing {

class ScriptedServer {
public:
  using Conversation = std::function<void(asio::ip::tcp::socket&)>;

  explicit ScriptedServer(Conversation conversation, int connections = 1)
      : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
        port_(acceptor_.local_endpoint().port()) {
    thread_ = std::thread([this, conversation = std::move(conversation), connections] {
      for (int i = 0; i < connections; ++i) {
        asio::ip::tcp::socket socket(io_);
        asio::error_code ec;
        acceptor_.accept(socket, ec);
        if (ec || stopping_.load()) return;
        try {
          conversation(socket);
        } catch (const std::exception&) {
          // The client went away: the conversation ends.
        }
      }
    });
  }
  // A conversation still under way ends when its client closes; an accept
  // still waiting is woken by a connection of our own.
  ~ScriptedServer() {
    stopping_.store(true);
    {
      asio::io_context io;
      asio::ip::tcp::socket wake(io);
      asio::error_code ignored;
      wake.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ignored);
      thread_.join();
    }
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  std::uint16_t Port() const { return port_; }

private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
inline std::uint16_t RefusedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  return acceptor.local_endpoint().port();
}

// A listener that never accepts, with its backlog filled, so a further
// connect to it hangs (its handshake is dropped) until the client gives up.
class BlackHole {
public:
  BlackHole() : acceptor_(io_) {
    const asio::ip::tcp::endpoint any(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(any.protocol());
    acceptor_.bind(any);
    acceptor_.listen(0);
    port_ = acceptor_.local_endpoint().port();
    // Fill the accept queue: a connect that returns within a short while was
    // taken into it; the first that does not is the one the queue is full at.
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port_);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < 8; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (fd < 0) break;
      fillers_.push_back(fd);
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) continue;
      if (errno != EINPROGRESS) break;
      pollfd entry{fd, POLLOUT, 0};
      // Not taken within a fifth of a second: the queue is full.
      if (::poll(&entry, 1, 200) == 0) break;
    }
  }
  ~BlackHole() {
    for (const int fd : fillers_) ::close(fd);
  }
  BlackHole(const BlackHole&) = delete;
  BlackHole& operator=(const BlackHole&) = delete;
  std::uint16_t Port() const { return port_; }

private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  std::vector<int> fillers_;
};

}  // namespace Vessa::Testing
