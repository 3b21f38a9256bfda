#pragma once
// VessaPackageFilter: the receive side of a TCP connection. It gathers the
// bytes of the stream, cuts them into frames (tcp_packet_frame.h) and
// decodes each body with the connection's codec chain.
//
// A stated body length is never trusted: nothing is allocated for it ahead
// of the bytes that arrive, and a length below 0 or above MaxBodyLength
// puts the filter into its error state, after which the connection must be
// closed (the stream can no longer be cut into frames).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/net/network_types.h"
#include "framework/net/tcp_packet_frame.h"

namespace Vessa::Networking {

class PacketFormatter;

// One received packet: the key and body the codec decoded, the method and
// channel of the header byte (byte / 32 and byte % 32).
class ObjectPackageInfo : public INetworkInfo {
public:
  ObjectPackageInfo(NullableString key, Boxed body, NetworkDeliveryMethods method, std::int32_t channel)
      : Key_(std::move(key)), Body_(std::move(body)), Method_(method), Channel_(channel) {}
  NetworkDeliveryMethods Method() const override { return Method_; }
  std::int32_t Channel() const override { return Channel_; }
  const NullableString& Key() const override { return Key_; }
  const Boxed& Body() const override { return Body_; }
  Boxed GetArgs(std::string_view) const override { return Boxed(); }

private:
  NullableString Key_;
  Boxed Body_;
  NetworkDeliveryMethods Method_;
  std::int32_t Channel_;
};

// Threads: one receive thread feeds a filter; the formatter and the length
// cap may be set from another thread and take effect from the next frame.
class VessaPackageFilter {
public:
  // The largest body accepted by default: what an LZ4 frame may hold at
  // most, plus room for its header and the cipher's padding.
  static constexpr std::int32_t DefaultMaxBodyLength = 256 * 1024 * 1024 + 64;

  using PackageHandler = std::function<void(std::shared_ptr<ObjectPackageInfo> package)>;

  VessaPackageFilter() = default;
  virtual ~VessaPackageFilter() = default;
  VessaPackageFilter(const VessaPackageFilter&) = delete;
  VessaPackageFilter& operator=(const VessaPackageFilter&) = delete;

  void SetFormatter(std::shared_ptr<PacketFormatter> formatter);
  // Readable and settable from any thread; takes effect from the next frame.
  std::int32_t MaxBodyLength() const { return maxBodyLength_.load(); }
  void SetMaxBodyLength(std::int32_t length) { maxBodyLength_.store(length); }

  // Takes received bytes and hands every frame they complete to `handler`,
  // in stream order; a frame whose body does not decode (Decode answers
  // false) yields no packet and the stream goes on with the next. An error
  // raised by the codec passes out; the frame it came from is consumed.
  // Returns false once the filter is in its error state (bytes are then
  // ignored).
  bool Filter(std::span<const std::uint8_t> received, const PackageHandler& handler);
  bool IsError() const { return error_; }
  // Bytes of an incomplete frame held back.
  std::size_t Pending() const { return buffer_.size() - start_; }
  // Forgets held bytes and the error state, for a new connection.
  void Reset();

  // The length the header states, for the filter's own use and its tests.
  static std::int32_t GetBodyLengthFromHeader(std::span<const std::uint8_t, TcpPacketFrame::HeaderSize> header) {
    return TcpPacketFrame::BodyLength(header);
  }

  // The codec chain frames are decoded with (readable for derived filters
  // and tests).
  std::shared_ptr<PacketFormatter> Formatter() const;

protected:
  // The packet of one decoded frame.
  virtual std::shared_ptr<ObjectPackageInfo> MakePackage(NullableString key, Boxed body,
                                                         NetworkDeliveryMethods method, std::int32_t channel);
  // A body the codec answered false for; the frame yields no packet.
  virtual void OnDecodeFailed() {}

private:
  mutable std::mutex formatterLock_;
  std::shared_ptr<PacketFormatter> _packetFormatter;
  std::atomic<std::int32_t> maxBodyLength_{DefaultMaxBodyLength};
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  bool error_ = false;
};

}  // namespace Vessa::Networking
