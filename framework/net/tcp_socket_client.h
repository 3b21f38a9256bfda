#pragma once
// TcpSocketClient: the stream socket under the TCP transport. It connects
// asynchronously to an IP end point, sends queued byte arrays in order,
// hands every received run of bytes to its receive handler, and reports
// connected, error and closed events. Each client runs one I/O thread of
// its own, on which every handler is called.
//
// Every Connect ends in exactly one of two events: Error (the connect
// failed, the socket failed, or the receive handler raised an error) or
// Closed (the peer closed the connection, or Close was called). Connected
// comes before either when the connect succeeds. Events of an earlier
// connection never reach a later one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Vessa::Networking {

// An IP address text and a port.
struct TcpEndPoint {
  std::string Address;
  std::uint16_t Port = 0;
  bool operator==(const TcpEndPoint&) const = default;
};

class TcpSocketClient {
public:
  struct Handlers {
    std::function<void()> Connected;
    // The message of what failed.
    std::function<void(const std::string& message)> Error;
    std::function<void()> Closed;
    // Received bytes, valid for the call only. An error raised here is
    // reported as Error and ends the connection.
    std::function<void(std::span<const std::uint8_t> bytes)> Received;
  };

  explicit TcpSocketClient(Handlers handlers);
  // Closes the socket and stops the I/O thread. No handler starts after the
  // destructor has returned; one running on another thread is waited for.
  ~TcpSocketClient();
  TcpSocketClient(const TcpSocketClient&) = delete;
  TcpSocketClient& operator=(const TcpSocketClient&) = delete;

  // Begins a connect to the end point, dropping any earlier connection
  // without an event. An address that is not an IP address is reported as
  // Error.
  void Connect(const TcpEndPoint& endPoint);
  // Queues one array for sending and returns at once. Refused with an
  // invalid-operation error while not connected.
  void Send(std::vector<std::uint8_t> bytes);
  // Closes the socket; a connection that was open or opening ends with
  // Closed.
  void Close();
  bool IsConnected() const;
  // The peer of the open connection; nothing while not connected.
  std::optional<TcpEndPoint> RemoteEndPoint() const;

  struct Impl;

private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace Vessa::Networking
