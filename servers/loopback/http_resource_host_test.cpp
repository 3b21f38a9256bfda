// The loopback resource host: what it serves, what it refuses, and the
// bytes each scripted fault puts on the wire.
#include <gtest/gtest.h>

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
// Asio's handler fences are std::atomic_thread_fence, which GCC's
// ThreadSanitizer build warns it cannot model.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "servers/loopback/http_resource_host.h"

namespace Vavovi::Servers {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One request over a blocking socket; everything the host sent until it
// closed. A host that never answers is given up on after `patience`.
std::string Fetch(std::uint16_t port, const std::string& head, std::chrono::milliseconds patience = 5s) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), port});
  asio::write(socket, asio::buffer(head));
  std::string got;
  std::array<char, 4096> chunk{};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  socket.non_blocking(true);
  for (;;) {
    asio::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
    if (ec == asio::error::would_block) {
      if (std::chrono::steady_clock::now() > deadline) return got + "<no end>";
      std::this_thread::sleep_for(2ms);
      continue;
    }
    if (ec) return got;
    got.append(chunk.data(), n);
  }
}

std::string Get(std::uint16_t port, const std::string& path, std::chrono::milliseconds patience = 5s) {
  return Fetch(port, "GET /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", patience);
}

// Whether the host comes to count `n` open connections within a bound only
// a hang passes: it counts a connection in and out on its own thread, a
// little after the peer's connect and the host's close.
bool OpenConnectionsBecome(const HttpResourceHost& host, std::size_t n) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (host.OpenConnections() != n) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class HttpResourceHostThreads : public ::testing::Test {
protected:
  void SetUp() override {
    // One folder per process as well as per test: two runs of the suite at
    // once (two build trees, a repeated run) must not share it.
    folder = fs::temp_directory_path() /
             ("dudod-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Android");
    std::ofstream(folder / "Android" / "a.bytes", std::ios::binary) << "0123456789";
    std::ofstream(folder / "secret.txt") << "outside";
    // A folder, and a link to one, where a bundle's file would be.
    fs::create_directories(folder / "Android" / "folder.bytes");
    fs::create_directory_symlink(folder / "Android" / "folder.bytes", folder / "Android" / "linked.bytes");
    host = std::make_unique<HttpResourceHost>(folder / "Android");
    host->Start();
  }
  void TearDown() override {
    host.reset();
    fs::remove_all(folder);
  }
  fs::path folder;
  std::unique_ptr<HttpResourceHost> host;
};

TEST_F(HttpResourceHostThreads, ServesTheFolderAndRefusesTheRest) {
  const std::string ok = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 10\r\n"
                         "Connection: close\r\n\r\n0123456789";
  struct Case {
    std::string head;
    std::string starts;
  };
  const Case cases[] = {
      {"GET /a.bytes HTTP/1.1\r\n\r\n", ok},
      {"GET /a.bytes?v=2 HTTP/1.1\r\n\r\n", ok},
      {"GET /b.bytes HTTP/1.1\r\n\r\n", "HTTP/1.1 404 "},
      {"GET /folder.bytes HTTP/1.1\r\n\r\n", "HTTP/1.1 404 "},
      {"GET /linked.bytes HTTP/1.1\r\n\r\n", "HTTP/1.1 404 "},
      {"POST /a.bytes HTTP/1.1\r\n\r\n", "HTTP/1.1 405 "},
      {"GET /../secret.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
      {"GET /%2e%2e/secret.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
      {"GET //etc/passwd HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
      {"GET a.bytes HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
      {"nonsense\r\n\r\n", "HTTP/1.1 400 "},
  };
  for (const Case& c : cases) {
    const std::string got = Fetch(host->Port(), c.head);
    EXPECT_EQ(got.substr(0, c.starts.size()), c.starts) << c.head;
  }
  EXPECT_EQ(host->Requests().front(), "a.bytes");
}

TEST_F(HttpResourceHostThreads, FaultsPutTheirBytesOnTheWire) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
  struct Case {
    const char* what;
    HttpFault fault;
    std::string want;
  };
  const Case cases[] = {
      {"status", {HttpFaultKind::Status, 503}, "HTTP/1.1 503 Service Unavailable\r\n"},
      {"cut chunked body", {HttpFaultKind::TruncatedChunked},
       head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n5\r\n01234\r\n"},
      {"longer length", {HttpFaultKind::LongerLength, 500, 3},
       head + "Content-Length: 13\r\nConnection: close\r\n\r\n0123456789"},
      {"shorter length", {HttpFaultKind::ShorterLength, 500, 4},
       head + "Content-Length: 6\r\nConnection: close\r\n\r\n0123456789"},
      {"trickle", {HttpFaultKind::Trickle, 500, 3, 1ms},
       head + "Content-Length: 10\r\nConnection: close\r\n\r\n0123456789"},
      {"never answering", {HttpFaultKind::NeverAnswer}, "<no end>"},
  };
  for (const Case& c : cases) {
    host->SetFault("a.bytes", c.fault);
    const std::string got = Get(host->Port(), "a.bytes", c.fault.Kind == HttpFaultKind::NeverAnswer ? 200ms : 5s);
    EXPECT_EQ(got.substr(0, c.want.size()), c.want) << c.what;
  }
  EXPECT_TRUE(OpenConnectionsBecome(*host, 1)) << "the unanswered one: " << host->OpenConnections();
  host->ClearFaults();
  host->SetFault("", {HttpFaultKind::Status, 500});
  EXPECT_EQ(Get(host->Port(), "a.bytes").substr(0, 12), "HTTP/1.1 500");
}

TEST_F(HttpResourceHostThreads, AStoppedHostRefusesAndARestartKeepsThePort) {
  const std::uint16_t port = host->Port();
  host->SetFault("a.bytes", {HttpFaultKind::NeverAnswer});
  asio::io_context io;
  asio::ip::tcp::socket held(io);
  held.connect({asio::ip::make_address("127.0.0.1"), port});
  asio::write(held, asio::buffer(std::string("GET /a.bytes HTTP/1.1\r\n\r\n")));
  host->Stop();  // closes the held connection too
  EXPECT_FALSE(host->Running());
  asio::ip::tcp::socket refused(io);
  asio::error_code ec;
  refused.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
  EXPECT_EQ(ec, asio::error::connection_refused);
  host->Start();
  EXPECT_EQ(host->Port(), port);
  host->ClearFaults();
  EXPECT_NE(Get(port, "a.bytes").find("0123456789"), std::string::npos);
}

TEST(HttpResourceHostPaths, OnlyPlainRelativeNamesAreServable) {
  for (const char* ok : {"a.bytes", "Version/VersionNum.xml", "a..b"}) EXPECT_TRUE(HttpResourceHost::IsServablePath(ok)) << ok;
  const std::vector<std::string> bad = {"",    "/a",  "../a",     "a/../b", "a/./b", "a//b",
                                       "a\\b", "%2e%2e/a", "c:x", "a/", std::string("a\0b", 3)};
  for (const std::string& path : bad)
    EXPECT_FALSE(HttpResourceHost::IsServablePath(path)) << path;
}

}  // namespace
}  // namespace Vavovi::Servers
