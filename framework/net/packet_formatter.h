#pragma once
// PacketFormatter: the codec chain that turns one message into the body of
// one packet and back. A chain is a body codec (binary, BSON or JSON), an
// optional LZ4 layer around it and an optional AES layer outermost. Every
// network client owns one chain as its Formatter; the transport encodes into
// the client's packet buffer and decodes every received body with it.
//
// Encoding works in place: the body codec appends the body at the writer's
// position, and each wrapping layer rewinds to the body's start and
// overwrites it with its compressed or enciphered form. Bytes before the
// start (the frame header the transport reserves) are never touched.
#include <cstdint>
#include <memory>
#include <span>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/packet_formats.h"

namespace Vessa {
class BinaryDataWriter;
}

namespace Vessa::Networking {

class AesKey;

// Threads: one chain never encodes on two threads at once (the client's lock
// serialises sends); one decode may run beside one encode (the AES layer has
// a transform per direction), but never two decodes at once.
class PacketFormatter : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  ~PacketFormatter() override = default;

  // Decodes the body held in the `length` bytes of `data` from `offset`:
  // true with the body's type name and its object, or false for a body that
  // names no known type, holds a list, or whose fields do not read. An
  // empty body is true with neither name nor object. Nothing outside the
  // given bytes is read. A malformed BSON document or JSON text, a corrupt
  // LZ4 frame and a ciphertext that does not decipher raise their errors. An
  // offset or length outside `data` is an out-of-range error.
  virtual bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                      NullableString& typeName, Boxed& obj) = 0;
  // Appends the encoded body of `obj` at the writer's position, which then
  // stands right after it. An error while writing the object passes on.
  virtual void Encode(BinaryDataWriter& writer, const Boxed& obj) = 0;
  // The largest content an LZ4 layer of the chain unpacks; a frame that
  // claims more is refused before anything is allocated. Wrapping layers
  // pass it on; a chain without LZ4 ignores it. Set before the chain is in
  // use (it is not synchronised with a decode).
  virtual void SetMaxUnpackedLength(std::int32_t /*length*/) {}

  // Json gives the JSON codec, Bson the BSON codec, every other value the
  // binary codec.
  static std::shared_ptr<PacketFormatter> CreatePacketFormatter(PacketFormats packetFormat);
  // That body codec, wrapped in LZ4 when `compressed`, and then in AES when
  // `aesKey` is present. A key or IV of a length AES does not take is a
  // CryptographicException.
  static std::shared_ptr<PacketFormatter> CreatePacketFormatter(PacketFormats packetFormat, bool compressed,
                                                                std::shared_ptr<const AesKey> aesKey);
  // `inner` wrapped in LZ4; an absent inner is an argument-null error for
  // "inner".
  static std::shared_ptr<PacketFormatter> CreateCompressedPacketFormatter(std::shared_ptr<PacketFormatter> inner);

protected:
  PacketFormatter() = default;
  // The given bytes, or an out-of-range error naming "offset" or "length".
  static std::span<const std::uint8_t> Body(std::span<const std::uint8_t> data, std::int32_t offset,
                                            std::int32_t length);
};

}  // namespace Vessa::Networking
