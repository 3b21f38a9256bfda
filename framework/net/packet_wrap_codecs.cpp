/*
 * Encodes a message in layers and decodes it again: each wrapper lets its inner formatter do its
 * part and transforms what that produced. On encoding, the inner formatter appends to the shared
 * writer first, then the wrapper replaces those bytes where they stand and leaves what came before
 * them alone. On decoding the order is reversed: the wrapper undoes its own layer and passes the
 * result inward from offset 0. The cap on unpacked length is handed through both wrappers to the
 * formatters inside.
 */
#include "framework/net/packet_wrap_codecs.h"

#include <algorithm>

#include <cstdint>

#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/types/binary_data.h"
#include "framework/types/lz4_codec.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(LZ4PacketFormatter, "Vessa.Networking.LZ4PacketFormatter", &PacketFormatter::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(AesPacketFormatter, "Vessa.Networking.AesPacketFormatter", &PacketFormatter::StaticType())

namespace {
// The bytes an inner codec appended from `start` on.
std::span<const std::uint8_t> WrittenSince(const BinaryDataWriter& writer, std::int32_t start) {
  // The view borrows the writer's buffer, so it must be used up before the writer is written to
  // again.
  return writer.Buffer().subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(writer.Offset() - start));
}
}  // namespace

LZ4PacketFormatter::LZ4PacketFormatter(std::shared_ptr<PacketFormatter> formatter) : _inner(std::move(formatter)) {
  ThrowIfNull(_inner, "formatter");
}

bool LZ4PacketFormatter::Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                                NullableString& typeName, Boxed& obj) {
  const std::span<const std::uint8_t> frame = Body(data, offset, length);
  // The connection's own cap, below the codec's general one: a frame from
  // outside states its length, and a small frame of zeros may claim a lot.
  if (LZ4Codec::UnpickledLength(frame) > maxUnpacked_)
    throw ArgumentException("LZ4 block is corrupted, or invalid length has been given.");
  const std::vector<std::uint8_t> content = LZ4Codec::Unpickle(frame);
  return _inner->Decode(content, 0, static_cast<std::int32_t>(content.size()), typeName, obj);
}

void LZ4PacketFormatter::SetMaxUnpackedLength(std::int32_t length) {
  // A negative length counts as 0 here; the inner formatter gets the number unclamped.
  maxUnpacked_ = std::clamp(length, 0, LZ4Codec::MaxUnpickledLength);
  _inner->SetMaxUnpackedLength(length);
}

void LZ4PacketFormatter::Encode(BinaryDataWriter& writer, const Boxed& obj) {
  const std::int32_t start = writer.Offset();
  _inner->Encode(writer, obj);
  // The frame is a vector of its own, so after the rewind it can overwrite the inner output it was
  // made from.
  const std::vector<std::uint8_t> frame = LZ4Codec::Pickle(WrittenSince(writer, start));
  writer.SetOffset(start);
  writer.WriteRawBytes(frame);
}

namespace {
// Runs inside the initializer list, because the transforms there read the key before a constructor
// body could check it. The formatter comes by reference, so it is checked before it is moved into
// _inner.
std::shared_ptr<const AesKey> CheckedKey(std::shared_ptr<const AesKey> key,
                                         const std::shared_ptr<PacketFormatter>& inner) {
  ThrowIfNull(key, "key");
  ThrowIfNull(inner, "formatter");
  return key;
}
}  // namespace

AesPacketFormatter::AesPacketFormatter(std::shared_ptr<const AesKey> key, std::shared_ptr<PacketFormatter> formatter)
    : _key(CheckedKey(std::move(key), formatter)),
      _inner(std::move(formatter)),
      _encryptor(_key->Key(), _key->Iv(), AesCbcTransform::Direction::Encrypt),
      _decryptor(_key->Key(), _key->Iv(), AesCbcTransform::Direction::Decrypt) {}

bool AesPacketFormatter::Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                                NullableString& typeName, Boxed& obj) {
  const std::vector<std::uint8_t> plain = _decryptor.Transform(Body(data, offset, length));
  return _inner->Decode(plain, 0, static_cast<std::int32_t>(plain.size()), typeName, obj);
}

void AesPacketFormatter::Encode(BinaryDataWriter& writer, const Boxed& obj) {
  const std::int32_t start = writer.Offset();
  _inner->Encode(writer, obj);
  const auto plainLength = static_cast<std::size_t>(writer.Offset() - start);
  const std::size_t cipherLength = AesCbcTransform::EncryptedLength(plainLength);
  // Keeps start plus the padded length within a signed 32-bit offset. A body of 20 bytes becomes
  // 32, and so does one of 16, since a full block still gets padding.
  if (cipherLength > static_cast<std::size_t>(INT32_MAX - start)) throw OverflowException();
  // Grow the buffer to hold the padding, then encipher where the body is.
  writer.SetOffset(start + static_cast<std::int32_t>(cipherLength));
  writer.EnsureBufferOffset();
  _encryptor.EncryptInPlace(writer.MutableBuffer().subspan(static_cast<std::size_t>(start), cipherLength),
                            plainLength);
}

void AesPacketFormatter::SetMaxUnpackedLength(std::int32_t length) { _inner->SetMaxUnpackedLength(length); }

}  // namespace Vessa::Networking
