/*
 * Serves canned replies from a thread of its own, so a test can poll the download queue on its
 * main thread against a real socket. The constructor listens on a free port before it starts the
 * thread, so a request sent right after construction is not refused. Connections are handled one
 * after another, and a held reply delays the next one. Destruction ends a hold early through the
 * stop flag.
 */
#pragma once
// A small HTTP responder on loopback for the download tests: it answers
// each connection by the request path with canned bytes, then holds the
// connection open for a while before closing it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace Vavovi::Testing {

using namespace std::chrono_literals;

class Responder {
public:
  struct Reply {
    std::string Bytes;
    std::chrono::milliseconds HoldOpen{0};
  };
  explicit Responder(std::map<std::string, Reply> replies) : replies_(std::move(replies)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 16);
    // The port was left at zero, so the system picked a free one; it is read back here for Base.
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~Responder() {
    // The thread must be joined before the socket it polls is closed.
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      // Waking every 20 ms lets the loop notice the stop flag when no one connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const auto n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      // For "GET /Android/a.bytes HTTP/1.1" the first space is at 3, so the path starts at 4 and
      // runs to the next space.
      const auto start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      const auto it = replies_.find(path);
      const Reply reply =
          it == replies_.end() ? Reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"} : it->second;
      ::send(fd, reply.Bytes.data(), reply.Bytes.size(), MSG_NOSIGNAL);
      const auto until = std::chrono::steady_clock::now() + reply.HoldOpen;
      while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
      ::close(fd);
    }
  }
  std::map<std::string, Reply> replies_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

inline std::string Ok(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace Vavovi::Testing
