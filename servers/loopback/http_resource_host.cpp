/*
 * Serves files over HTTP from one I/O thread, as a chain of Asio handlers: Accept hands a
 * connection to Read, Answer picks the response, Write sends it, Trickle may feed out the body,
 * and End closes. Start binds the port on the caller's thread before the I/O thread exists, and
 * Stop posts the closing to that thread and then joins it. The session set is touched only by the
 * I/O thread once that runs. Faults and recorded paths are shared with the owner under mutex_, and
 * the connection count through an atomic.
 */
#include "servers/loopback/http_resource_host.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
// Asio's handler fences are std::atomic_thread_fence, which GCC's
// ThreadSanitizer build warns it cannot model.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <asio.hpp>

#include <algorithm>
#include <atomic>
#include <future>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/file_read.h"

namespace Vavovi::Servers {
namespace {

// A request's head larger than this is refused: nothing here needs more.
constexpr std::size_t MaxHeadBytes = 16 * 1024;

// `extra` is whole header lines, each with its own "\r\n", because the Connection line follows it
// directly.
std::string Head(int status, const char* reason, const std::string& extra) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra + "Connection: close\r\n\r\n";
}

// The length counts the added newline: "Not Found" is 9 characters, so 10 is stated.
std::string TextAnswer(int status, const char* reason) {
  const std::string body = std::string(reason) + "\n";
  return Head(status, reason, "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n") +
         body;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// Writes chunk sizes, lowest digit first, each put in front: 26 gives "a", then "1a". The do-while
// makes 0 come out as "0", not as an empty string.
std::string Hex(std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), digits[n % 16]);
    n /= 16;
  } while (n);
  return out;
}

}  // namespace

struct HttpResourceHost::Io {
  // Kept alive by the set and by the handlers that capture it, so the buffers and the socket
  // outlast an operation still pending when End drops the session from the set.
  struct Session {
    explicit Session(asio::ip::tcp::socket s) : socket(std::move(s)), timer(socket.get_executor()) {}
    asio::ip::tcp::socket socket;
    asio::steady_timer timer;
    std::string in;
    std::string out;         // what is still to be written
    std::string trickle;     // the body still to be trickled
    std::size_t trickleStep = 1;
    std::chrono::milliseconds trickleWait{0};
  };

  explicit Io(HttpResourceHost& owner) : host(owner) {}

  HttpResourceHost& host;
  // Declared before the acceptor and the sessions so that it is destroyed after them; their
  // sockets and timers must not outlive it.
  asio::io_context context;
  std::unique_ptr<asio::ip::tcp::acceptor> acceptor;
  std::set<std::shared_ptr<Session>> sessions;
  // Mirrors sessions.size() for OpenConnections, which runs on another thread and must not read
  // the set.
  std::atomic<std::size_t> open{0};
  std::thread thread;

  // Uses Asio's throwing calls, so a port that cannot be bound makes Start throw.
  std::uint16_t Listen(std::uint16_t port) {
    acceptor = std::make_unique<asio::ip::tcp::acceptor>(context);
    const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), port);
    acceptor->open(at.protocol());
    // Set before bind, so that a restart can take the same port while old connections linger in
    // TIME_WAIT.
    acceptor->set_option(asio::socket_base::reuse_address(true));
    acceptor->bind(at);
    acceptor->listen();
    const std::uint16_t bound = acceptor->local_endpoint().port();
    // Queued before the thread calls run(), which would return at once if it found no work.
    Accept();
    return bound;
  }

  // Takes one connection and arms itself again. The pending accept also keeps run() from returning
  // while no client is connected.
  void Accept() {
    acceptor->async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
      if (ec) return;  // closed
      auto s = std::make_shared<Session>(std::move(socket));
      sessions.insert(s);
      open.store(sessions.size());
      Read(s);
      Accept();
    });
  }

  // Socket errors are ignored because the peer may already be gone. Handlers still pending run
  // later and find the session missing from the set, which is why they check it first.
  void End(const std::shared_ptr<Session>& s) {
    asio::error_code ignored;
    s->timer.cancel();
    s->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    s->socket.close(ignored);
    // CloseAll passes a reference to the set's own element, so `s` must not be used after this
    // erase.
    sessions.erase(s);
    open.store(sessions.size());
  }

  void CloseAll() {
    asio::error_code ignored;
    if (acceptor) acceptor->close(ignored);
    while (!sessions.empty()) End(*sessions.begin());
  }

  // Reads up to the blank line that ends the head. A head that outgrows MaxHeadBytes ends in an
  // error here, so the connection is closed without an answer.
  void Read(const std::shared_ptr<Session>& s) {
    asio::async_read_until(s->socket, asio::dynamic_buffer(s->in, MaxHeadBytes), "\r\n\r\n",
                           [this, s](const asio::error_code& ec, std::size_t) {
                             if (!sessions.count(s)) return;
                             if (ec) {
                               End(s);
                               return;
                             }
                             Answer(s);
                           });
  }

  // Takes "GET /a.bytes?v=2 HTTP/1.1" apart at its first two spaces, drops the query and the
  // leading slash, and looks up "a.bytes".
  void Answer(const std::shared_ptr<Session>& s) {
    const std::string line = s->in.substr(0, s->in.find("\r\n"));
    const auto first = line.find(' ');
    const auto second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    if (second == std::string::npos) return Write(s, TextAnswer(400, Reason(400)));
    const std::string method = line.substr(0, first);
    std::string target = line.substr(first + 1, second - first - 1);
    if (const auto q = target.find('?'); q != std::string::npos) target.resize(q);
    if (target.empty() || target.front() != '/') return Write(s, TextAnswer(400, Reason(400)));
    const std::string path = target.substr(1);
    // Recorded before the method and path checks, so requests refused with 405 or for an
    // unservable path are listed too; a malformed request line is not.
    host.Record(path);
    if (method != "GET") return Write(s, TextAnswer(405, Reason(405)));
    // Must come before the path is joined to the folder: joining a rooted path such as
    // "/etc/passwd" would replace the folder altogether.
    if (!IsServablePath(path)) return Write(s, TextAnswer(400, Reason(400)));

    const HttpFault fault = host.FaultFor(path);
    // No handler is pending now; the set alone holds the session, and it still counts as open.
    if (fault.Kind == HttpFaultKind::NeverAnswer) return;  // held open until Stop
    // Decided before the disk is read, so this fault works for a file that does not exist. The
    // faults further down need a readable file.
    if (fault.Kind == HttpFaultKind::Status) {
      const int status = fault.Status;
      return Write(s, TextAnswer(status, Reason(status)));
    }

    // One read through one open file: a folder swapped in after a check of
    // the path would make a stream over it throw on the I/O thread.
    Engine::FileReadResult file = Engine::ReadRegularFile(host.folder_ / path);
    if (file.Status == Engine::FileReadStatus::Missing || file.Status == Engine::FileReadStatus::NotAFile)
      return Write(s, TextAnswer(404, Reason(404)));
    if (!file.Ok()) return Write(s, TextAnswer(500, Reason(500)));
    std::string body = std::move(file.Bytes);

    const std::string type = "Content-Type: application/octet-stream\r\n";
    // Clamped at zero: a 10-byte file with ShorterLength 4 states 6, and with 12 states 0 rather
    // than -2.
    const auto length = [&](std::int64_t n) {
      return "Content-Length: " + std::to_string(std::max<std::int64_t>(n, 0)) + "\r\n";
    };
    // Taken before the Trickle case moves the body away.
    const auto size = static_cast<std::int64_t>(body.size());
    switch (fault.Kind) {
      case HttpFaultKind::TruncatedChunked: {
        const std::string half = body.substr(0, body.size() / 2);
        std::string out = Head(200, "OK", type + "Transfer-Encoding: chunked\r\n");
        // A body of 10 bytes sends "5", then its first 5 bytes. For a body of 0 or 1 byte the half
        // is empty and no chunk is written, since a chunk of size 0 would mark a proper end.
        if (!half.empty()) out += Hex(half.size()) + "\r\n" + half + "\r\n";
        return Write(s, std::move(out));  // no last chunk: the body is cut
      }
      case HttpFaultKind::LongerLength:
        return Write(s, Head(200, "OK", type + length(size + fault.Bytes)) + body);
      case HttpFaultKind::ShorterLength:
        return Write(s, Head(200, "OK", type + length(size - fault.Bytes)) + body);
      case HttpFaultKind::Trickle:
        s->trickle = std::move(body);
        // At least one byte per step; with zero the trickle would never run out.
        s->trickleStep = static_cast<std::size_t>(std::max<std::int64_t>(fault.Bytes, 1));
        s->trickleWait = fault.Wait;
        return Write(s, Head(200, "OK", type + length(size)));
      default:
        return Write(s, Head(200, "OK", type + length(size)) + body);
    }
  }

  // Writes `out`, then the trickle (if any), then closes.
  void Write(const std::shared_ptr<Session>& s, std::string out) {
    // Asio does not copy the buffer, so the bytes live in the session until the write completes.
    s->out = std::move(out);
    asio::async_write(s->socket, asio::buffer(s->out), [this, s](const asio::error_code& ec, std::size_t) {
      if (!sessions.count(s)) return;
      if (ec || s->trickle.empty()) {
        End(s);
        return;
      }
      Trickle(s);
    });
  }

  // Waits before each piece, the first included, and starts the next round only when the write is
  // done, so s->out is free to reuse. Ten bytes in steps of 3 go out as 3, 3, 3 and 1.
  void Trickle(const std::shared_ptr<Session>& s) {
    s->timer.expires_after(s->trickleWait);
    s->timer.async_wait([this, s](const asio::error_code& ec) {
      if (ec || !sessions.count(s)) return;
      const std::size_t n = std::min(s->trickleStep, s->trickle.size());
      s->out = s->trickle.substr(0, n);
      s->trickle.erase(0, n);
      asio::async_write(s->socket, asio::buffer(s->out), [this, s](const asio::error_code& werr, std::size_t) {
        if (!sessions.count(s)) return;
        if (werr || s->trickle.empty()) {
          End(s);
          return;
        }
        Trickle(s);
      });
    });
  }
};

HttpResourceHost::HttpResourceHost(std::filesystem::path folder, std::uint16_t port)
    : folder_(std::move(folder)), port_(port) {}

HttpResourceHost::~HttpResourceHost() { Stop(); }

// A second call while running does nothing. io_ is set last, so a failed Listen leaves the host
// stopped, and port_ keeps the bound port for later starts.
void HttpResourceHost::Start() {
  if (io_) return;
  auto io = std::make_unique<Io>(*this);
  port_ = io->Listen(port_);
  Io* raw = io.get();
  io->thread = std::thread([raw] { raw->context.run(); });
  io_ = std::move(io);
}

// Must not be called from the I/O thread, which would then wait for itself.
void HttpResourceHost::Stop() {
  if (!io_) return;
  // Closed on the I/O thread, which owns the sessions; then the thread ends.
  std::promise<void> closed;
  asio::post(io_->context, [this, &closed] {
    io_->CloseAll();
    closed.set_value();
  });
  // Waiting comes before stop(), which could otherwise end run() before the posted closing had its
  // turn; the handler also refers to the local promise.
  closed.get_future().wait();
  io_->context.stop();
  io_->thread.join();
  io_.reset();
}

bool HttpResourceHost::Running() const { return io_ != nullptr; }

std::string HttpResourceHost::Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void HttpResourceHost::SetFault(const std::string& path, HttpFault fault) {
  std::lock_guard lock(mutex_);
  faults_[path] = fault;
}

void HttpResourceHost::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

// A path's own fault wins over the catch-all, so setting a path to None exempts it. With neither,
// the default fault means a normal answer.
HttpFault HttpResourceHost::FaultFor(const std::string& path) const {
  std::lock_guard lock(mutex_);
  if (const auto it = faults_.find(path); it != faults_.end()) return it->second;
  if (const auto it = faults_.find(std::string()); it != faults_.end()) return it->second;
  return {};
}

void HttpResourceHost::Record(const std::string& path) {
  std::lock_guard lock(mutex_);
  requests_.push_back(path);
}

std::vector<std::string> HttpResourceHost::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t HttpResourceHost::OpenConnections() const { return io_ ? io_->open.load() : 0; }

// Percent signs are refused because paths are never decoded here, and colons because they can name
// a drive on Windows.
bool HttpResourceHost::IsServablePath(const std::string& path) {
  if (path.empty()) return false;
  for (const char c : path)
    if (c == '\\' || c == '\0' || c == '%' || c == ':') return false;
  std::size_t start = 0;
  // The `<=` gives a trailing slash its empty last part: "a/" has size 2, the second round starts
  // at 2, and the path is refused.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Whole parts are compared, so "a..b" passes while "a/../b" does not.
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace Vavovi::Servers
