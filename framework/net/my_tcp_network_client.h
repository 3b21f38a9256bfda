#pragma once
// MyTcpNetworkClient: the TCP transport (tcp_network_client.h) without a
// cipher. It differs only in its receive filter, which logs a body that does
// not decode before dropping it. MyLongTermTcpNetworkClient is the same for
// a long-lived connection that repairs a lost socket by itself.
//
// Lifetime and threads: as TcpNetworkClient. Each class stops the socket in
// its own destructor: a socket thread still inside a handler (logging a body
// that did not decode, reporting the peer's close) reaches the client through
// virtual calls, which must not meet the base destructors rewriting the
// object's type under it.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/net/tcp_network_client.h"

namespace Vessa::Networking {

class MyObjectPackageInfo final : public ObjectPackageInfo {
public:
  // An empty packet: no key, no body, Default on channel 0.
  MyObjectPackageInfo() : ObjectPackageInfo(NullableString(), Boxed(), NetworkDeliveryMethods::Default, 0) {}
  MyObjectPackageInfo(NullableString key, Boxed body, NetworkDeliveryMethods method, std::int32_t channel)
      : ObjectPackageInfo(std::move(key), std::move(body), method, channel) {}
};

class MyVessaPackageFilter final : public VessaPackageFilter {
public:
  // What the transports log for a body that does not decode.
  static constexpr const char* DecodeFailedText = "Decode package failed.";

  // `decodeFailed` runs on the receive thread for every body that does not
  // decode.
  explicit MyVessaPackageFilter(std::function<void()> decodeFailed) : decodeFailed_(std::move(decodeFailed)) {}

protected:
  std::shared_ptr<ObjectPackageInfo> MakePackage(NullableString key, Boxed body, NetworkDeliveryMethods method,
                                                 std::int32_t channel) override;
  void OnDecodeFailed() override;

private:
  std::function<void()> decodeFailed_;
};

class MyTcpNetworkClient : public TcpNetworkClient {
public:
  VESSA_DECLARE_TYPE()

  static constexpr std::int32_t ChannelCount = 32;
  static constexpr std::int32_t ResultChannelCount = 32;

  MyTcpNetworkClient(PacketFormats format, bool compressed, bool logEvent, bool queueAction);
  ~MyTcpNetworkClient() override;

private:
  void LogDecodeFailed();
};

class MyLongTermTcpNetworkClient : public LongTermTcpNetworkClient {
public:
  VESSA_DECLARE_TYPE()

  static constexpr std::int32_t ChannelCount = 32;
  static constexpr std::int32_t ResultChannelCount = 32;

  MyLongTermTcpNetworkClient(PacketFormats format, bool compressed, bool logEvent, bool queueAction);
  ~MyLongTermTcpNetworkClient() override;

private:
  void LogDecodeFailed();
};

}  // namespace Vessa::Networking
