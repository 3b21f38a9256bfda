#pragma once
// The wrapping layers of the chain: LZ4 compression and AES encipherment of
// what the layers inside wrote. A wrapper owns its inner codec.
#include <memory>

#include "framework/net/aes_transform.h"
#include "framework/net/packet_formatter.h"
#include "framework/types/lz4_codec.h"

namespace Vessa::Networking {

// Replaces the inner codec's output by its LZ4 frame (the length as a
// signed 32-bit little-endian number, then one LZ4 block). The frame's
// stated length is checked against what the block can hold before anything
// is allocated.
class LZ4PacketFormatter final : public PacketFormatter {
public:
  VESSA_DECLARE_TYPE()
  // An absent formatter is an argument-null error for "formatter".
  explicit LZ4PacketFormatter(std::shared_ptr<PacketFormatter> formatter);
  bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
              NullableString& typeName, Boxed& obj) override;
  void Encode(BinaryDataWriter& writer, const Boxed& obj) override;
  // LZ4Codec::MaxUnpickledLength until set; never above it.
  void SetMaxUnpackedLength(std::int32_t length) override;
  std::int32_t MaxUnpackedLength() const { return maxUnpacked_; }

private:
  std::shared_ptr<PacketFormatter> _inner;
  std::int32_t maxUnpacked_ = LZ4Codec::MaxUnpickledLength;
};

// Replaces the inner codec's output by its AES ciphertext: CBC with PKCS7
// padding, so n bytes become 16 * (n / 16 + 1). Every packet starts again
// from the key's IV, in both directions; nothing chains across packets.
class AesPacketFormatter final : public PacketFormatter {
public:
  VESSA_DECLARE_TYPE()
  // An absent key is an argument-null error for "key", then an absent
  // formatter one for "formatter"; a key of other than 16, 24 or 32 bytes or
  // an IV of other than 16 a CryptographicException.
  AesPacketFormatter(std::shared_ptr<const AesKey> key, std::shared_ptr<PacketFormatter> formatter);
  bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
              NullableString& typeName, Boxed& obj) override;
  void Encode(BinaryDataWriter& writer, const Boxed& obj) override;
  void SetMaxUnpackedLength(std::int32_t length) override;

private:
  std::shared_ptr<const AesKey> _key;
  std::shared_ptr<PacketFormatter> _inner;
  AesCbcTransform _encryptor;
  AesCbcTransform _decryptor;
};

}  // namespace Vessa::Networking
