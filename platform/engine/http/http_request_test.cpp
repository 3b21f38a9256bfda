// The polled HTTP GET against a small responder of its own on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "platform/engine/http/http_request.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Answers each connection by the request path: the raw bytes to send, then
// an optional pause before closing. "/silent" never answers.
class Responder {
public:
  // The bytes go out exactly as written, headers included, so a reply can announce a length that
  // its body does not have.
  struct Reply {
    std::string Bytes;
    std::chrono::milliseconds HoldOpen{0};
  };

  // The port is left at 0, so the system picks a free one, and getsockname reads it back for Url.
  // The thread starts last, once the socket and replies it uses are ready.
  explicit Responder(std::map<std::string, Reply> replies) : replies_(std::move(replies)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  // The thread still uses the listening socket, so it is told to stop and joined before the socket
  // is closed.
  ~Responder() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      // Waits at most 20 ms at a time so that stop_ is noticed soon even when nobody connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request;
      char buf[1024];
      // A GET has no body, so the blank line after the headers ends the request.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const auto n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      // The path lies between the first two spaces: in "GET /ok HTTP/1.1" start is 4 and the path
      // is "/ok". If the client closes without sending anything, find gives npos, start wraps to 0
      // and the empty path gets the 404 reply.
      const auto start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      const auto it = replies_.find(path);
      const Reply reply = it == replies_.end() ? Reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"} : it->second;
      if (path != "/silent") ::send(fd, reply.Bytes.data(), reply.Bytes.size(), MSG_NOSIGNAL);
      // Connections are served one at a time, so a held one delays the next until it is closed or
      // the responder is stopped.
      const auto until = std::chrono::steady_clock::now() + (path == "/silent" ? 3000ms : reply.HoldOpen);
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

std::string Ok(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Polls as a frame loop would; the deadline only guards against a hang.
void RunToEnd(HttpRequest& request) {
  const auto guard = std::chrono::steady_clock::now() + 20s;
  while (!request.Poll() && std::chrono::steady_clock::now() < guard) std::this_thread::sleep_for(1ms);
  // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
  ASSERT_TRUE(request.IsDone());
}

TEST(HttpRequestThreads, OutcomesOfOneGet) {
  // 100 bytes is twice the limit set below, and is the 64 in hexadecimal that opens the chunk of
  // "/bigchunked".
  const std::string big(100, 'x');
  Responder host({
      {"/ok", {Ok("hello")}},
      {"/500", {"HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n"}},
      {"/cut", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"}},
      {"/excess", {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\nhello"}},
      {"/redirect", {"HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n"}},
      {"/big", {Ok(big)}},
      {"/bigchunked", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n64\r\n" + big + "\r\n0\r\n\r\n"}},
      {"/stall", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello", 4000ms}},
  });
  HttpSettings settings;
  settings.MaxBodyBytes = 50;
  // Shorter than the 4000 ms and 3000 ms for which "/stall" and "/silent" are held open, so the
  // time-out can end those requests before the responder closes them.
  settings.StallTimeout = 1000ms;
  struct Case {
    std::string Url;
    bool Succeeds;
    std::string Body;
  };
  // "/missing" has no entry and gets the 404. The address with port 1 counts on nothing listening
  // there, and the file URL on the protocol limit.
  const Case cases[] = {
      {host.Url("/ok"), true, "hello"},
      {host.Url("/missing"), false, ""},
      {host.Url("/500"), false, ""},
      {host.Url("/cut"), false, ""},
      {host.Url("/excess"), false, ""},
      {host.Url("/redirect"), false, ""},
      {host.Url("/big"), false, ""},
      {host.Url("/bigchunked"), false, ""},
      {host.Url("/stall"), false, ""},
      {host.Url("/silent"), false, ""},
      {"http://127.0.0.1:1/refused", false, ""},
      {"file:///etc/hostname", false, ""},
  };
  for (const Case& c : cases) {
    HttpRequest request(c.Url, settings);
    RunToEnd(request);
    EXPECT_EQ(request.Error().empty(), c.Succeeds) << c.Url << ": " << request.Error();
    // "/cut" and "/stall" do receive "hello" before they fail, so this also checks that a failure
    // empties the body.
    EXPECT_EQ(request.Text(), c.Body) << c.Url;
    EXPECT_EQ(request.Progress(), c.Succeeds ? 1.0f : 0.0f) << c.Url;
  }
}

// Uses the default stall time-out of 15 seconds, and the reply is held open for 2 seconds. The 20
// polls take roughly 40 ms, so the request is still waiting for its last 5 bytes when it is
// destroyed.
TEST(HttpRequestThreads, DestroyingARequestUnderWayCancelsIt) {
  Responder host({{"/stall", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello", 2000ms}}});
  auto request = std::make_unique<HttpRequest>(host.Url("/stall"));
  for (int i = 0; i < 20; ++i) {
    request->Poll();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_FALSE(request->IsDone());
  request.reset();
}

}  // namespace
}  // namespace Engine
