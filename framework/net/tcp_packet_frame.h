#pragma once
// The frame of every packet on a TCP connection, the same both ways:
//
//   offset 0  1 byte   delivery method * 32 + channel (method 0 to 7 in the
//                      top three bits, channel 0 to 31 in the low five)
//   offset 1  4 bytes  body length N, signed 32-bit little-endian
//   offset 5  N bytes  the body, as the packet codec chain wrote it
//
// The client sends every request as ReliableOrdered (5), so its first byte
// is 0xA0 plus the channel.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/foundation/boxed.h"

namespace Vessa {
class BinaryDataWriter;
}

namespace Vessa::Networking {

class PacketFormatter;

struct TcpPacketFrame {
  static constexpr std::int32_t HeaderSize = 5;

  // The header byte of a method and a channel: (channel + method * 32)
  // truncated to 8 bits.
  static constexpr std::uint8_t HeaderByte(std::int32_t method, std::int32_t channel) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(channel + method * 32) & 0xFF);
  }
  static constexpr std::int32_t MethodOf(std::uint8_t headerByte) { return headerByte / 32; }
  static constexpr std::int32_t ChannelOf(std::uint8_t headerByte) { return headerByte % 32; }
  // The body length the header states; negative lengths are answered as
  // they are, for the caller to refuse.
  static std::int32_t BodyLength(std::span<const std::uint8_t, HeaderSize> header);

  // One whole frame of `obj`, encoded by `formatter` in `buffer` (reset
  // first; the body is written from offset 5, then the header in front of
  // it), copied out as a new array. An error of the codec passes on.
  static std::vector<std::uint8_t> Frame(BinaryDataWriter& buffer, PacketFormatter& formatter, const Boxed& obj,
                                         std::int32_t method, std::int32_t channel);
};

}  // namespace Vessa::Networking
