/*
 * Turns TCP reads of whatever size into packets: Filter appends the bytes, moves start_ over each
 * complete frame, decodes its body and passes the result through MakePackage to the handler. The
 * formatter pointer is guarded by a lock, while buffer_, start_ and error_ have none and so belong
 * to the receiving thread. A formatter must be set before the first complete frame arrives, and
 * after a bad length only Reset makes the filter take bytes again.
 */
#include "framework/net/tcp_package_filter.h"

#include "framework/foundation/errors.h"
#include "framework/net/packet_formatter.h"

namespace Vessa::Networking {

void VessaPackageFilter::SetFormatter(std::shared_ptr<PacketFormatter> formatter) {
  const std::lock_guard lock(formatterLock_);
  _packetFormatter = std::move(formatter);
}

std::shared_ptr<PacketFormatter> VessaPackageFilter::Formatter() const {
  const std::lock_guard lock(formatterLock_);
  return _packetFormatter;
}

std::shared_ptr<ObjectPackageInfo> VessaPackageFilter::MakePackage(NullableString key, Boxed body,
                                                                   NetworkDeliveryMethods method,
                                                                   std::int32_t channel) {
  return std::make_shared<ObjectPackageInfo>(std::move(key), std::move(body), method, channel);
}

void VessaPackageFilter::Reset() {
  buffer_.clear();
  start_ = 0;
  error_ = false;
}

bool VessaPackageFilter::Filter(std::span<const std::uint8_t> received, const PackageHandler& handler) {
  if (error_) return false;
  // Drop what earlier calls consumed before appending, so the buffer holds
  // at most one incomplete frame plus what just arrived.
  if (start_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), received.begin(), received.end());
  constexpr auto kHeader = static_cast<std::size_t>(TcpPacketFrame::HeaderSize);
  // One read may complete several frames, hence the loop; with fewer than 5 bytes left the header
  // itself is partial and waits.
  while (buffer_.size() - start_ >= kHeader) {
    const std::span<const std::uint8_t, TcpPacketFrame::HeaderSize> header(buffer_.data() + start_, kHeader);
    const std::int32_t length = GetBodyLengthFromHeader(header);
    if (length < 0 || length > maxBodyLength_.load()) {
      error_ = true;
      buffer_.clear();
      start_ = 0;
      return false;
    }
    // The loop condition keeps this subtraction from wrapping. If 3 of 300 body bytes are here,
    // start_ stays at the header and the next call parses it again.
    if (buffer_.size() - start_ - kHeader < static_cast<std::size_t>(length)) break;
    const std::uint8_t headerByte = header[0];
    // The body is decoded where it lies: nothing touches the buffer until
    // the decoder returns, and the handler runs after it.
    const auto body = std::span<const std::uint8_t>(buffer_).subspan(start_ + kHeader, static_cast<std::size_t>(length));
    // Steps past the frame before decoding, so after an exception from the codec or the handler
    // the next call begins at the following frame.
    start_ += kHeader + static_cast<std::size_t>(length);
    // Holding a copy of the pointer keeps the formatter alive through Decode even if SetFormatter
    // replaces it meanwhile.
    const std::shared_ptr<PacketFormatter> formatter = Formatter();
    if (!formatter) throw InvalidOperationException("The package filter has no packet formatter.");
    NullableString key;
    Boxed obj;
    if (formatter->Decode(body, 0, length, key, obj)) {
      handler(MakePackage(std::move(key), std::move(obj),
                          static_cast<NetworkDeliveryMethods>(TcpPacketFrame::MethodOf(headerByte)),
                          TcpPacketFrame::ChannelOf(headerByte)));
    } else {
      OnDecodeFailed();
    }
  }
  return true;
}

}  // namespace Vessa::Networking
