#pragma once
// TcpSocketClient: the stream socket under the TCP transport. It connects
// asynchronously to an IP end point, sends queued byte arrays in order,
// hands every received run of bytes to its receive handler, and reports
// connected, error and closed events. Each client runs one I/O thread of
// its own, on which every handler is called.
//
// A Connect ends in at most one of two events: Error (the connect failed,
// the socket failed, or the receive handler raised an error) or Closed (the
// peer closed the connection). A connection the owner ends (Close, a new
// Connect, Stop) ends without an event: the owner knows already. Connected
// comes first when the connect succeeds. Events of an earlier connection
// never reach a later one.
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/net/ip_end_point.h"

namespace Vessa::Networking {

class TcpSocketClient {
public:
  // Each handler receives the tag its connection was begun with (Connect),
  // so the owner can tell a late event of a connection it has left.
  struct Handlers {
    std::function<void(std::uint64_t tag)> Connected;
    // What failed: a std::system_error of the socket, or the error the
    // receive handler raised.
    std::function<void(std::uint64_t tag, std::exception_ptr error)> Error;
    std::function<void(std::uint64_t tag)> Closed;
    // Received bytes, valid for the call only. An error raised here is
    // reported as Error and ends the connection.
    std::function<void(std::uint64_t tag, std::span<const std::uint8_t> bytes)> Received;
    // The timer set by WakeAfter has run out (optional).
    std::function<void()> Wake;
  };

  enum class SendResults { Queued, NotConnected, QueueFull };

  explicit TcpSocketClient(Handlers handlers);
  // Stop().
  ~TcpSocketClient();
  TcpSocketClient(const TcpSocketClient&) = delete;
  TcpSocketClient& operator=(const TcpSocketClient&) = delete;

  // Begins a connect to the end point, dropping any earlier connection
  // without an event; the connection's events carry `tag`.
  void Connect(const IPEndPoint& endPoint, std::uint64_t tag = 0);
  // Queues one array for sending and returns at once; never raises. Refused
  // while not connected, and while the bytes queued and not yet written
  // would pass MaxQueuedBytes with this array (one array alone always fits
  // into an empty queue, so a large packet is not refused for ever).
  SendResults Send(std::vector<std::uint8_t> bytes);
  std::size_t MaxQueuedBytes() const;
  void SetMaxQueuedBytes(std::size_t bytes);
  // Calls Handlers::Wake on the I/O thread once `after` has passed; an
  // earlier wake-up already set is kept.
  void WakeAfter(std::chrono::steady_clock::duration after);
  // Ends the connection that is open or opening, without an event.
  void Close();
  // Closes the socket and stops the I/O thread for good; later calls do
  // nothing (Send still refuses). No handler starts after Stop has
  // returned, and one running on another thread is waited for. A class
  // whose handlers reach virtual functions stops the socket in its own
  // destructor, before its part of the object goes. Called from a handler,
  // it lets the thread end by itself once the handler returns.
  void Stop();
  bool IsConnected() const;
  // The peer of the open connection; nothing while not connected.
  std::optional<IPEndPoint> RemoteEndPoint() const;

  struct Impl;

private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace Vessa::Networking
