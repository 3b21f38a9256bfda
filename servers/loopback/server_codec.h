#pragma once
// The codec chain of one server session. It reads as the client's chain
// does (the framework's LZ4 and BSON layers decode every request, after the
// codec's own AES-CBC) and writes the same bytes the client's chain would,
// BSON, then LZ4, then AES when the server has a key, with its LZ4 stream,
// cipher contexts and output kept from packet to packet. An answer may also come as a document the server encoded itself
// (PreparedDocument), so that a large record that rarely changes is encoded
// once and its bytes reused.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"
#include "framework/net/packet_formatter.h"

namespace Vessa {
class BsonDataWriter;
}

namespace Vessa::Networking {
class AesKey;
}  // namespace Vessa::Networking

namespace Vavovi::Servers {

// A BSON document the server made itself, sent as it is. Its first
// StableLength bytes (the document's length included) are expected to come
// again in later answers of the session: the codec keeps their packed and
// enciphered form and reuses it while they do. 0: nothing is kept.
struct PreparedDocument final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  PreparedDocument() = default;
  PreparedDocument(std::vector<std::uint8_t> bytes, std::size_t stableLength)
      : Bytes(std::move(bytes)), StableLength(stableLength) {}
  std::vector<std::uint8_t> Bytes;
  std::size_t StableLength = 0;
};

// The BSON document of a body: a prepared one's bytes, else the record
// writer's. A null body has no document (empty bytes), as the client's
// codec sends it.
std::vector<std::uint8_t> BsonOf(Vessa::BsonDataWriter& writer, const Vessa::Boxed& body);

// The whole top-level element `key` of a BSON document (type byte, key and
// value), or nothing when the document holds no such element or does not
// walk as a document.
std::optional<std::span<const std::uint8_t>> TopElement(std::span<const std::uint8_t> document, std::string_view key);
// The document with its top-level element `key` replaced by `element` (a
// whole element of the same key) and its length set again, and where the
// new element ends; nothing when the element is not there.
struct Replaced {
  std::vector<std::uint8_t> Bytes;
  std::size_t ElementEnd = 0;
};
std::optional<Replaced> ReplaceTopElement(std::span<const std::uint8_t> document, std::string_view key,
                                          std::span<const std::uint8_t> element);

class ServerCodec final : public Vessa::Networking::PacketFormatter {
public:
  VESSA_DECLARE_TYPE()
  // `key` null: BSON+LZ4 without cipher (the login connection).
  explicit ServerCodec(std::shared_ptr<const Vessa::Networking::AesKey> key);
  ~ServerCodec() override;

  bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
              Vessa::NullableString& typeName, Vessa::Boxed& obj) override;
  void Encode(Vessa::BinaryDataWriter& writer, const Vessa::Boxed& obj) override;
  void SetMaxUnpackedLength(std::int32_t length) override;

  // Whether the last prepared document's stable bytes were found kept (for
  // the tests).
  bool ReusedHead() const { return reused_; }

private:
  struct Lz4Stream;
  struct Head;
  class Cbc;
  // The kept form of `stable`, made again when it differs from the last.
  const Head& HeadOf(std::span<const std::uint8_t> stable);
  // Packs `content` as one independent block at the writer's position;
  // content shorter than SmallContent goes as one run of literals.
  static constexpr std::size_t SmallContent = 128;
  void Pack(Vessa::BinaryDataWriter& writer, std::span<const std::uint8_t> content);

  // The unpacking and reading layers; the cipher layer is the codec's own.
  std::shared_ptr<Vessa::Networking::PacketFormatter> reader_;
  std::unique_ptr<Vessa::BsonDataWriter> bson_;
  std::unique_ptr<Lz4Stream> lz4_;
  std::unique_ptr<Cbc> encryptor_;
  std::unique_ptr<Cbc> decryptor_;
  std::vector<std::uint8_t> plain_;
  std::unique_ptr<Head> head_;
  bool reused_ = false;
};

}  // namespace Vavovi::Servers
