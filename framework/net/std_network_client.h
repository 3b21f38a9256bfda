#pragma once
// StdNetworkClient: a transport over a plain TCP client socket of our own
// (asynchronous connect and read on one I/O thread per transport, blocking
// writes bounded by a 5,000 ms time-out, no-delay on). Every connect makes a
// new socket; the received bytes are gathered in the transport's own receive
// buffer and cut into frames (tcp_packet_frame.h), whose packets are queued
// to the main loop. A connection lost (the server closes it, or a read
// fails) closes the network client, failing its pending requests.
//
// Its latency ring is never written: AverageLatency and LastLatency stay 0
// and LatencyUpdated is never raised.
//
// LongTermStdNetworkClient, for a long-lived connection: Update, called
// once a second, connects again at most every ReconnectTimeSpan through the
// network client's normal connect.
//
// Lifetime: hold either in a std::shared_ptr. The destructor stops and
// joins the I/O thread before anything else goes; the socket callbacks hold
// the transport by a plain pointer and never outlive that thread, and what
// they hand to the main loop holds the client weakly.
//
// Threads: socket operations (connect, completions, reads, writes, closes)
// are serialised on the transport's own lock, apart from the network
// client's. All completions run on the one I/O thread, so appending to the
// receive buffer and decoding from it never overlap.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "framework/net/latency_record.h"
#include "framework/net/network_client.h"
#include "framework/net/reconnect_timer.h"
#include "framework/net/tcp_package_filter.h"
#include "framework/types/packet_formats.h"

namespace Vessa::Networking {

class AesKey;

class StdNetworkClient : public NetworkClient {
public:
  VESSA_DECLARE_TYPE()

  static constexpr std::int32_t ChannelCount = 32;
  static constexpr std::int32_t ResultChannelCount = 32;
  static constexpr std::size_t MAX_READ = 65536;
  static constexpr int TimeOutMilliseconds = 5000;

  // As HiNetworkClient; `queueAction` is unused.
  StdNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey, bool logEvent,
                   bool queueAction);
  ~StdNetworkClient() override;

  bool IsClientConnected() const override;
  float AverageLatency() const;
  float LastLatency() const;
  NetworkEvent<StdNetworkClient&> LatencyUpdated;

  // The largest body length a received header may state; a larger one (or
  // one below 0) ends the connection as a read error.
  std::int32_t MaxBodyLength() const { return maxBodyLength_.load(); }
  void SetMaxBodyLength(std::int32_t length) { maxBodyLength_.store(length); }
  // Received bytes not decoded yet (the start of an incomplete frame).
  std::size_t Buffered() const;

  struct TcpClient;

protected:
  // The TCP client's peer; the last connect target when there is none.
  std::optional<IPEndPoint> GetClientRemoteEndPoint() const override;
  void ClientStart() override {}
  void ClientConnect(const IPEndPoint& endPoint, bool reconnecting) override;
  void ClientSendMessage(const Boxed& obj, NetworkDeliveryMethods method, std::int32_t channel) override;
  void ClientDisconnect(const NullableString& reason) override;
  void ClientShutdown(const NullableString& reason) override;

  // Stops the I/O thread for good; no callback starts after it returns.
  void StopIo();

private:
  struct Io;

  void ReleaseClient();
  void OnConnect(const std::shared_ptr<TcpClient>& client, const std::error_code& error);
  void BeginRead(const std::shared_ptr<TcpClient>& client);
  void OnRead(const std::shared_ptr<TcpClient>& client, const std::error_code& error, std::size_t n);
  // Decodes the whole frames buffered; false when a header states a length
  // out of range.
  bool Decode();
  // Ends a lost connection: the network client is closed on the main loop
  // if `client` is still the current one then.
  void Lost(const std::shared_ptr<TcpClient>& client, const char* reason);
  // Runs `work` on the main loop if `client` is still the current socket
  // then; holds neither the transport nor the socket.
  void IfStillCurrent(const std::shared_ptr<TcpClient>& client,
                      std::function<void(StdNetworkClient&, const std::shared_ptr<TcpClient>&)> work);

  std::unique_ptr<Io> io_;
  mutable std::mutex _lockObj;
  std::shared_ptr<TcpClient> _client;
  bool _connectingFlag = false;
  std::optional<IPEndPoint> _endPoint;
  // Touched on the I/O thread only.
  std::vector<std::uint8_t> _buffer;
  std::size_t bufferRead_ = 0;
  std::atomic<std::size_t> buffered_{0};
  BinaryDataWriter _bufferSend;
  std::atomic<std::int32_t> maxBodyLength_{VessaPackageFilter::DefaultMaxBodyLength};
  LatencyRecord _latencyRecord;
};

class LongTermStdNetworkClient : public StdNetworkClient {
public:
  VESSA_DECLARE_TYPE()

  LongTermStdNetworkClient(PacketFormats format, bool compressed, std::shared_ptr<const AesKey> aesKey,
                           bool logEvent, bool queueAction);
  ~LongTermStdNetworkClient() override;

  TimeSpan ReconnectTimeSpan() const { return _lastUpdateTime.Span(); }
  void SetReconnectTimeSpan(TimeSpan span) { _lastUpdateTime.SetSpan(span); }
  // The reconnect check, once a second on the main loop: a connection that
  // is down is opened again through Connect(EndPoint).
  void Update();

private:
  ReconnectTimer _lastUpdateTime;
};

}  // namespace Vessa::Networking
