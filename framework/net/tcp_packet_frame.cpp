/*
 * Writes a packet's body first and its header second, because the length is known only once the
 * codec has finished, and reads that length back from a received header.
 */
#include "framework/net/tcp_packet_frame.h"

#include <cstring>

#include "framework/net/packet_formatter.h"
#include "framework/types/binary_data.h"

namespace Vessa::Networking {

std::int32_t TcpPacketFrame::BodyLength(std::span<const std::uint8_t, HeaderSize> header) {
  // Widening to unsigned first keeps a high byte of 0x80 from overflowing a signed shift.
  const std::uint32_t raw = static_cast<std::uint32_t>(header[1]) | static_cast<std::uint32_t>(header[2]) << 8 |
                            static_cast<std::uint32_t>(header[3]) << 16 | static_cast<std::uint32_t>(header[4]) << 24;
  return static_cast<std::int32_t>(raw);
}

std::vector<std::uint8_t> TcpPacketFrame::Frame(BinaryDataWriter& buffer, PacketFormatter& formatter,
                                                const Boxed& obj, std::int32_t method, std::int32_t channel) {
  buffer.Reset();
  buffer.SetOffset(HeaderSize);
  formatter.Encode(buffer, obj);
  const std::int32_t end = buffer.Offset();
  buffer.SetOffset(0);
  buffer.WriteByte(HeaderByte(method, channel));
  // For a body of 300 bytes end is 305, and 300 is written.
  buffer.WriteInt32(end - HeaderSize);
  buffer.SetOffset(end);
  return buffer.ToBytes();
}

}  // namespace Vessa::Networking
