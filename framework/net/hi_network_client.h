#pragma once
// HiNetworkClient: a transport over a socket layer that frames through a
// pack and unpack object. The socket is our TcpSocketClient; the framing
// object VessaHiPackage gathers received bytes and cuts them into frames
// (tcp_packet_frame.h), which the client decodes and queues to the main
// loop. Connection events reach the network client through its
// notifications, queued to the main loop as well.
//
// It keeps a latency ring for the look of the other transports, but never
// writes it: AverageLatency and LastLatency stay 0 and LatencyUpdated is
// never raised.
//
// LongTermHiNetworkClient, for a long-lived connection: while TryReconnect
// is set a lost socket is only logged, and Update, called once a second,
// opens it again at most every ReconnectTimeSpan.
//
// Lifetime: hold either in a std::shared_ptr. Each class stops the socket in
// its own destructor, so no socket event reaches a part that is gone.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "framework/net/latency_record.h"
#include "framework/net/network_client.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/net/tcp_socket_client.h"
#include "framework/types/packet_formats.h"

namespace Vessa::Networking {

class AesKey;

// Not thread-safe: one receive thread unpacks.
class VessaHiPackage {
public:
  using FrameHandler = std::function<void(std::span<const std::uint8_t> frame)>;

  VessaHiPackage() { _bytes.reserve(1024); }

  // The client frames its packets itself: the bytes go out unchanged.
  std::vector<std::uint8_t> Pack(std::vector<std::uint8_t> bytes) const { return bytes; }
  // Appends received bytes and hands on, in order, every whole frame (header
  // and body) while more than a header's worth is buffered; a frame that is
  // only a header therefore waits for the next byte. A stated length below 0
  // or above MaxBodyLength raises a data error: the stream can no longer be
  // cut, and the buffer is dropped.
  void Unpack(std::span<const std::uint8_t> received, const FrameHandler& deliver);
  // Bytes held back.
  std::size_t Buffered() const { return _bytes.size(); }
  void Reset() { _bytes.clear(); }

  std::int32_t MaxBodyLength() const { return maxBodyLength_.load(); }
  void SetMaxBodyLength(std::int32_t length) { maxBodyLength_.store(length); }

private:
  std::vector<std::uint8_t> _bytes;
  std::atomic<std::int32_t> maxBodyLength_{VessaPackageFilter::DefaultMaxBodyLength};
};

class HiNetworkClient : public NetworkClient {
public:
  VESSA_DECLARE_TYPE()

  static constexpr std::int32_t ChannelCount = 32;
  static constexpr std::int32_t ResultChannelCount = 32;

  // 32 result channels; the codec chain of `format`, LZ4 when `compressed`,
  // AES when `aesKey` is present; LogEvent and LogErrorEvent set to
  // `logEvent`. Packets always reach the main loop: `queueAction` is unused.
  HiNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey, bool logEvent,
                  bool queueAction);
  ~HiNetworkClient() override;

  bool IsClientConnected() const override;
  void ClientScheduleWake(TimeSpan after) override;
  float AverageLatency() const;
  float LastLatency() const;
  NetworkEvent<HiNetworkClient&> LatencyUpdated;

  // The framing object, for its settings (MaxBodyLength).
  VessaHiPackage& Package() { return _package; }

protected:
  std::optional<IPEndPoint> GetClientRemoteEndPoint() const override;
  void ClientStart() override {}
  void ClientConnect(const IPEndPoint& endPoint, bool reconnecting) override;
  void ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) override;
  void ClientDisconnect(const NullableString& reason) override;
  void ClientShutdown(const NullableString& reason) override;

  // The socket's events, on its I/O thread.
  virtual void _client_OnConnected();
  virtual void _client_OnDisconnected();

  // Connects the socket, logging an error raised at once.
  void ConnectSocket(const IPEndPoint& endPoint);
  void StopSocket() { _client->Stop(); }

private:
  void OnFrame(std::span<const std::uint8_t> frame);

  LatencyRecord _latencyRecord;
  VessaHiPackage _package;
  std::unique_ptr<TcpSocketClient> _client;
};

class LongTermHiNetworkClient : public HiNetworkClient {
public:
  VESSA_DECLARE_TYPE()

  LongTermHiNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                          bool logEvent, bool queueAction);
  ~LongTermHiNetworkClient() override;

  // The shortest wait between reconnect attempts (the policy's minimum).
  TimeSpan ReconnectTimeSpan() { return Reconnects().MinimumDelay(); }
  void SetReconnectTimeSpan(TimeSpan span) { Reconnects().SetMinimumDelay(span); }
  // The once-a-second call: NetworkClient::Update.
  using NetworkClient::Update;

protected:
  void _client_OnDisconnected() override;
};

}  // namespace Vessa::Networking
