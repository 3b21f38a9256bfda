/*
 * Builds codec chains from the inside out and checks the byte range a codec is asked to decode.
 * The body codec is made first and each optional layer takes over the chain so far, so the last
 * layer added is the outermost.
 */
#include "framework/net/packet_formatter.h"

#include <string>

#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/packet_body_codecs.h"
#include "framework/net/packet_wrap_codecs.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(PacketFormatter, "Vessa.Networking.PacketFormatter", nullptr)

std::shared_ptr<PacketFormatter> PacketFormatter::CreatePacketFormatter(PacketFormats packetFormat) {
  switch (packetFormat) {
    case PacketFormats::Json: return std::make_shared<JsonPacketFormatter>();
    case PacketFormats::Bson: return std::make_shared<BsonPacketFormatter>();
    default: return std::make_shared<BinaryPacketFormatter>();
  }
}

std::shared_ptr<PacketFormatter> PacketFormatter::CreatePacketFormatter(PacketFormats packetFormat, bool compressed,
                                                                        std::shared_ptr<const AesKey> aesKey) {
  std::shared_ptr<PacketFormatter> chain = CreatePacketFormatter(packetFormat);
  // Ciphertext hardly compresses, so LZ4 has to go on before AES to be of use.
  if (compressed) chain = std::make_shared<LZ4PacketFormatter>(std::move(chain));
  if (aesKey) chain = std::make_shared<AesPacketFormatter>(std::move(aesKey), std::move(chain));
  return chain;
}

std::shared_ptr<PacketFormatter> PacketFormatter::CreateCompressedPacketFormatter(
    std::shared_ptr<PacketFormatter> inner) {
  // Checked here so that the error names "inner"; the LZ4 constructor would name "formatter".
  ThrowIfNull(inner, "inner");
  return std::make_shared<LZ4PacketFormatter>(std::move(inner));
}

std::span<const std::uint8_t> PacketFormatter::Body(std::span<const std::uint8_t> data, std::int32_t offset,
                                                    std::int32_t length) {
  if (offset < 0 || static_cast<std::size_t>(offset) > data.size()) throw ArgumentOutOfRangeException("offset");
  // The offset has passed by now, so the subtraction cannot wrap. With 10 bytes and offset 4,
  // length 6 passes and 7 throws.
  if (length < 0 || static_cast<std::size_t>(length) > data.size() - static_cast<std::size_t>(offset))
    throw ArgumentOutOfRangeException("length");
  return data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

}  // namespace Vessa::Networking
