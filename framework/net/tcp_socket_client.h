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
  struct Handlers {
    std::function<void()> Connected;
    // What failed: a std::system_error of the socket, or the error the
    // receive handler raised.
    std::function<void(std::exception_ptr error)> Error;
    std::function<void()> Closed;
    // Received bytes, valid for the call only. An error raised here is
    // reported as Error and ends the connection.
    std::function<void(std::span<const std::uint8_t> bytes)> Received;
  };

  explicit TcpSocketClient(Handlers handlers);
  // Stop().
  ~TcpSocketClient();
  TcpSocketClient(const TcpSocketClient&) = delete;
  TcpSocketClient& operator=(const TcpSocketClient&) = delete;

  // Begins a connect to the end point, dropping any earlier connection
  // without an event.
  void Connect(const IPEndPoint& endPoint);
  // Queues one array for sending and returns at once. Refused with an
  // invalid-operation error while not connected.
  void Send(std::vector<std::uint8_t> bytes);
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
