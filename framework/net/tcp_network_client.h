#pragma once
// TcpNetworkClient: the transport of every server connection. It frames
// each packet with the 5-byte header (tcp_packet_frame.h) around the body
// its codec chain writes, cuts and decodes received frames with
// VessaPackageFilter, keeps the last ten round-trip times, and turns the
// socket's events into the client's notifications.
//
// LongTermTcpNetworkClient, for the long-lived game and guild connections,
// repairs a lost socket by itself while TryReconnect is set: the network
// client is not told of the loss, and Update, called once a second, opens
// the socket again at most every ReconnectTimeSpan.
//
// Lifetime: hold either in a std::shared_ptr (NetworkClient). Each class
// stops the socket in its own destructor, so no socket event reaches a
// part of the object that is gone.
//
// Threads: the socket's events, the receive filter and decoding run on the
// connection's I/O thread; they reach the network client only through its
// notifications, which queue onto the main loop. Everything else is called
// on the main thread under the client's lock.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "framework/net/latency_record.h"
#include "framework/net/network_client.h"
#include "framework/net/reconnect_timer.h"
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

  bool IsConnected() const override;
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

  std::optional<IPEndPoint> GetClientRemoteEndPoint() const override;
  void ClientStart() override {}
  void ClientConnect(const IPEndPoint& endPoint, bool reconnecting) override;
  void ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) override;
  void ClientDisconnect(const NullableString& reason) override;
  void ClientShutdown(const NullableString& reason) override;
  void OnPacketFormatterUpdated() override;
  void OnLatencyUpdated(TimeSpan latency) override;

  // The socket's events, on its I/O thread.
  virtual void _client_Connected();
  virtual void _client_Error(std::exception_ptr error);
  virtual void _client_Closed();

  TcpSocketClient& Socket() { return *_client; }
  void StopSocket() { _client->Stop(); }

private:
  void OnReceived(std::span<const std::uint8_t> bytes);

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

  TimeSpan ReconnectTimeSpan() const { return _lastUpdateTime.Span(); }
  void SetReconnectTimeSpan(TimeSpan span) { _lastUpdateTime.SetSpan(span); }
  // The reconnect check, once a second on the main loop: at most every
  // ReconnectTimeSpan, a socket that is down is opened again to EndPoint
  // while TryReconnect is set.
  void Update();

protected:
  LongTermTcpNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                           bool logEvent, bool queueAction, std::unique_ptr<VessaPackageFilter> filter);

  void _client_Error(std::exception_ptr error) override;
  void _client_Closed() override;

private:
  ReconnectTimer _lastUpdateTime;
};

}  // namespace Vessa::Networking
