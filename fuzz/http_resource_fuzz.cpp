// libFuzzer target: both ends of the resource downloads over loopback. The
// first byte picks the end. 0: the rest is a request sent to the loopback
// HTTP resource host, which must answer every whole request head with a
// well-formed answer and serve nothing but the files of its folder: a 200
// carries the bytes of a file inside it, never of one beside it, and only
// for a path it calls servable. 1: the rest is the answer a server gives to
// the client's HTTP request, which must end, and succeed only with a 2xx
// status and no more body than was sent; a failure keeps no body.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/engine/http/http_request.h"
#include "servers/loopback/http_resource_host.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kSecret = "a file beside the served folder";

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Fixture {
  fs::path root;
  std::uint16_t hostPort = 0;  // each input gets a host of its own on this port
  std::set<std::string> served;  // the bytes of every file inside the folder
  int listener = -1;             // the server end for the client's requests
  std::uint16_t clientPort = 0;

  Fixture() {
    // In memory where there is one: the writes here flush to the disk.
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = base + "/dudod-http-resource-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl.data());
    if (!made) std::abort();
    root = made;
    static const fs::path* made_ = new fs::path(root);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(*made_, ignored);
    });
    fs::create_directories(root / "served" / "Android" / "sub");
    fs::create_directories(root / "served" / "folder");
    Write(root / "secret.txt", kSecret);
    Write(root / "served" / "Android" / "ui.atlas.bytes", "atlas bytes");
    Write(root / "served" / "Android" / "sub" / "deep.bytes", "deep bytes");
    Write(root / "served" / "Android" / "empty.bytes", "");
    for (const auto& e : fs::recursive_directory_iterator(root / "served"))
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        served.insert({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
      }
    Vavovi::Servers::HttpResourceHost first(root / "served");
    first.Start();
    hostPort = first.Port();

    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener, 8) != 0)
      std::abort();
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    clientPort = ntohs(addr.sin_port);
  }
};

Fixture& Fix() {
  static Fixture* fixture = new Fixture();  // lives as long as the process
  return *fixture;
}

bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

// All a socket gives until it closes; false when it stays open too long.
bool ReadToEnd(int fd, std::string& out) {
  const auto guard = std::chrono::steady_clock::now() + 5s;
  char buffer[4096];
  while (std::chrono::steady_clock::now() < guard) {
    if (!Readable(fd, 100)) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return false;
}

void SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;  // the other end went away: what it read is what counts
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AskTheHost(Fixture& f, std::string_view request) {
  // A host of this input's own, gone with it: all it keeps (the requests it
  // was asked) goes too, so nothing outlives the input.
  Vavovi::Servers::HttpResourceHost host(f.root / "served", f.hostPort);
  host.Start();
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(host.Port());
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) __builtin_trap();
  SendAll(fd, request);
  ::shutdown(fd, SHUT_WR);
  std::string answer;
  if (!ReadToEnd(fd, answer)) __builtin_trap();  // the host held the connection
  ::close(fd);

  const bool wholeHead = request.find("\r\n\r\n") != std::string_view::npos;
  if (!wholeHead) {
    if (!answer.empty()) __builtin_trap();  // answered half a request
    return;
  }
  const auto headEnd = answer.find("\r\n\r\n");
  if (!answer.starts_with("HTTP/1.1 ") || answer.size() < 12 || headEnd == std::string::npos) __builtin_trap();
  const std::string status = answer.substr(9, 3);
  if (status != "200") return;
  const std::string body = answer.substr(headEnd + 4);
  if (body == kSecret || !f.served.count(body)) __builtin_trap();  // not a file of the folder
  const auto requests = host.Requests();
  if (requests.size() != 1) __builtin_trap();  // one request, recorded once
  const std::string& path = requests.front();
  if (!Vavovi::Servers::HttpResourceHost::IsServablePath(path)) __builtin_trap();
  const fs::path inside = fs::weakly_canonical(f.root / "served" / path);
  const std::string folder = fs::weakly_canonical(f.root / "served").string() + "/";
  if (!inside.string().starts_with(folder)) __builtin_trap();  // served from outside the folder
}

void AnswerTheClient(Fixture& f, std::string_view answer) {
  Engine::HttpSettings settings;
  settings.ConnectTimeout = 2000ms;
  settings.StallTimeout = 2000ms;
  Engine::HttpRequest request("http://127.0.0.1:" + std::to_string(f.clientPort) + "/Android/ui.atlas.bytes",
                              settings);
  const auto guard = std::chrono::steady_clock::now() + 10s;
  int peer = -1;
  std::string head;
  bool answered = false;
  while (!request.Poll()) {
    if (std::chrono::steady_clock::now() > guard) __builtin_trap();  // the request never ended
    if (peer < 0 && Readable(f.listener, 0)) peer = ::accept(f.listener, nullptr, nullptr);
    if (peer >= 0 && !answered) {
      char buffer[4096];
      while (Readable(peer, 0)) {
        const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      if (head.find("\r\n\r\n") != std::string::npos) {
        SendAll(peer, answer);
        ::shutdown(peer, SHUT_WR);
        answered = true;
      }
    }
    const float progress = request.Progress();
    if (!(progress >= 0 && progress <= 1)) __builtin_trap();
    Readable(f.listener, 1);
  }
  if (peer >= 0) ::close(peer);
  if (request.Error().empty()) {
    if (request.Status() < 200 || request.Status() > 299) __builtin_trap();  // a failure taken as success
    if (request.Bytes().size() > answer.size()) __builtin_trap();
  } else if (!request.Bytes().empty()) {
    __builtin_trap();  // a failed request keeps part of a body
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Fixture& f = Fix();
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    AskTheHost(f, rest);
  else
    AnswerTheClient(f, rest);
  return 0;
}
