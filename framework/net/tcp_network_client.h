#pragma once
// TcpNetworkClient: the transport of every server connection. It frames
// each packet with the 5-byte header (tcp_packet_frame.h) around the body
// its codec chain writes, cuts and decodes received frames with
// VessaPackageFilter, keeps the last ten round-trip times, and turns the
// socket's events into the client's notifications.
//
// LongTermTcpNetworkClient, for the long-lived game and guild connections,
// repairs a lost socket by itself while TryReconnect is set: the loss raises
// no Closed (pending requests still fail at once), and the client's
// reconnect policy opens the socket again, reported as Reconnected.
//
// Each connection has caps (ConnectionSettings): the body length a frame
// may state, the length an LZ4 frame may unpack to and the bytes queued for
// sending.
//
// Lifetime: hold either in a std::shared_ptr (NetworkClient). Each class
// stops the socket in its own destructor, so no socket event reaches a
// part of the object that is gone.
//
// Threads: the socket's events, the receive filter and decoding run on the
// connection's I/O thread; they reach the network client only through its
// notifications, which queue onto the main loop. Everything else is called
// on the main thread under the client's lock.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

#include "framework/net/connection_settings.h"
#include "framework/net/latency_record.h"
#include "framework/net/network_client.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_socket_client.h"
#include "framework/types/packet_formats.h"

namespace Vessa::Networking {

class AesKey;

class TcpNetworkClient : public NetworkClient {
public:
  VESSA_DECLARE_TYPE()

  // 32 channels, all of them result channels; the codec chain of `format`,
  // LZ4 when `compressed`, AES when `aesKey` is present; LogEvent and
  // LogErrorEvent set to `logEvent`. Received packets always reach the main
  // loop through NotifyPacket, which queues them, so `queueAction` only
  // records the caller's wish (QueueAction()).
  TcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey, bool logEvent,
                   bool queueAction);
  ~TcpNetworkClient() override;

  // The caps and time-outs of `settings` (the cipher key is the
  // constructor's: it makes the codec chain).
  void ApplySettings(const ConnectionSettings& settings);
  std::int32_t MaxBodyLength() const { return _filter->MaxBodyLength(); }
  void SetMaxBodyLength(std::int32_t length) { _filter->SetMaxBodyLength(length); }
  std::int32_t MaxUnpackedLength() const;
  void SetMaxUnpackedLength(std::int32_t length);
  std::size_t MaxOutgoingBytes() const { return _client->MaxQueuedBytes(); }
  void SetMaxOutgoingBytes(std::size_t bytes) { _client->SetMaxQueuedBytes(bytes); }
  // The mean of the last ten round-trip times in seconds, slots not yet
  // written counting as 0.
  float AverageLatency() const;
  // The round-trip time measured last, in seconds (0 before the first).
  float LastLatency() const;
  bool QueueAction() const { return queueAction_; }
  // Raised after each new round-trip time, on the main loop.
  NetworkEvent<TcpNetworkClient&> LatencyUpdated;

  // The receive filter, for its settings (MaxBodyLength).
  VessaPackageFilter& Filter() { return *_filter; }

protected:
  // With a receive filter of the transport's own kind.
  TcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey, bool logEvent,
                   bool queueAction, std::unique_ptr<VessaPackageFilter> filter);

  bool IsClientConnected() const override;
  void ClientScheduleWake(TimeSpan after) override;
  std::optional<IPEndPoint> GetClientRemoteEndPoint() const override;
  void ClientStart() override {}
  void ClientConnect(const IPEndPoint& endPoint, bool reconnecting) override;
  void ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) override;
  void ClientDisconnect(const NullableString& reason) override;
  void ClientShutdown(const NullableString& reason) override;
  void OnPacketFormatterUpdated() override;
  void OnLatencyUpdated(TimeSpan latency) override;

  // The socket's events, on its I/O thread, with the connection's token.
  virtual void _client_Connected(std::uint64_t token);
  virtual void _client_Error(std::uint64_t token, std::exception_ptr error);
  virtual void _client_Closed(std::uint64_t token);

  TcpSocketClient& Socket() { return *_client; }
  void StopSocket() { _client->Stop(); }

  // The transport's two lines for a failure: "TcpNetworkClient error", then
  // the end point it was for and the reason ("10.0.0.1:7000: Connection
  // refused"). Any thread.
  void LogTransportError(const std::exception_ptr& error);

private:
  void OnReceived(std::uint64_t token, std::span<const std::uint8_t> bytes);

  // The end point of the last connect, for the error lines the I/O thread
  // writes; its own lock, since the client's may be held by a main-thread
  // call that waits for the socket.
  mutable std::mutex endPointLock_;
  std::optional<IPEndPoint> connectingTo_;

  std::atomic<std::int32_t> maxUnpacked_{ConnectionSettings::DefaultMaxUnpackedLength};
  LatencyRecord _latencyRecord;
  std::unique_ptr<VessaPackageFilter> _filter;
  std::unique_ptr<TcpSocketClient> _client;
  bool queueAction_;
};

class LongTermTcpNetworkClient : public TcpNetworkClient {
public:
  VESSA_DECLARE_TYPE()

  LongTermTcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                           bool logEvent, bool queueAction);
  ~LongTermTcpNetworkClient() override;

  // The shortest wait between reconnect attempts (the policy's minimum).
  TimeSpan ReconnectTimeSpan() { return Reconnects().MinimumDelay(); }
  void SetReconnectTimeSpan(TimeSpan span) { Reconnects().SetMinimumDelay(span); }
  // The application's once-a-second call: NetworkClient::Update (the
  // transport's own wake-ups do the same in between).
  using NetworkClient::Update;

protected:
  LongTermTcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                           bool logEvent, bool queueAction, std::unique_ptr<VessaPackageFilter> filter);

  void _client_Error(std::uint64_t token, std::exception_ptr error) override;
  void _client_Closed(std::uint64_t token) override;
};

}  // namespace Vessa::Networking
