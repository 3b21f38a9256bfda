#pragma once
// A small HTTP/1.1 host on 127.0.0.1 that serves the files of one folder,
// for the resource downloads' tests and the local mode: GET only, one
// request per connection ("Connection: close"), and scripted faults that
// make the answers for one path (or for every path) misbehave the ways a
// real network does: an error status, a cut body, a length that lies, a
// trickle, or no answer at all.
//
// A request path never leaves the folder: a rooted part, "..", ".", a
// backslash, a NUL or a percent sign is answered 400 without touching the
// disk.
//
// Threads: Start, Stop, SetFault, ClearFaults and the readers may be called
// from any one owner thread; requests are served on the host's I/O thread.
// The real-time waits of the trickle are the only clock it reads.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vavovi::Servers {

enum class HttpFaultKind {
  None,
  // Answers with Status and a short text body.
  Status,
  // A chunked body cut after its first chunk (half the file), then closed.
  TruncatedChunked,
  // Content-Length states Bytes more than the body, which is sent whole.
  LongerLength,
  // Content-Length states Bytes less than the body, which is sent whole.
  ShorterLength,
  // The headers at once, then Bytes of the body every Wait.
  Trickle,
  // Reads the request and never answers; the connection stays open.
  NeverAnswer,
};

struct HttpFault {
  HttpFaultKind Kind = HttpFaultKind::None;
  std::int32_t Status = 500;
  std::int64_t Bytes = 1;
  std::chrono::milliseconds Wait{0};
};

class HttpResourceHost {
public:
  // Port 0: an ephemeral port, chosen at the first Start and kept after.
  explicit HttpResourceHost(std::filesystem::path folder, std::uint16_t port = 0);
  ~HttpResourceHost();
  HttpResourceHost(const HttpResourceHost&) = delete;
  HttpResourceHost& operator=(const HttpResourceHost&) = delete;

  // Listens (again) on the port; a stopped host refuses connections.
  void Start();
  // Closes the listener and every connection, and waits for the I/O thread.
  void Stop();
  bool Running() const;

  std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port>/".
  std::string Base() const;

  // The fault for requests of `path` (without the leading "/"); the empty
  // path stands for every request that has no fault of its own. Kept until
  // cleared.
  void SetFault(const std::string& path, HttpFault fault);
  void ClearFaults();

  // The request paths in arrival order.
  std::vector<std::string> Requests() const;
  // Connections accepted and not yet closed.
  std::size_t OpenConnections() const;

  // Whether a request path may be served: a relative name whose parts are
  // neither empty, "." nor "..", without backslash, NUL or "%".
  static bool IsServablePath(const std::string& path);

private:
  struct Io;
  HttpFault FaultFor(const std::string& path) const;
  void Record(const std::string& path);

  const std::filesystem::path folder_;
  std::uint16_t port_;
  mutable std::mutex mutex_;
  std::map<std::string, HttpFault> faults_;
  std::vector<std::string> requests_;
  std::unique_ptr<Io> io_;
};

}  // namespace Vavovi::Servers
