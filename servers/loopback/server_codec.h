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
#include <typeinfo>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"
#include "framework/net/packet_formatter.h"
#include "framework/types/lz4_codec.h"

namespace Vessa {
class BinaryDataWriter;
class BsonDataWriter;
}

namespace Vessa::Networking {
class AesKey;
class BsonPacketFormatter;
}  // namespace Vessa::Networking

namespace Vavovi::Servers {

// A BSON document the server made itself, sent as it is. Changing lists
// the bytes that differ from one answer to the next (a time, a digest), in
// order and apart; the stretches around them are expected to come again in
// the session's later answers, and the codec keeps their packed form (and
// the first stretch's enciphered form) and reuses it while their bytes do.
// The changing bytes go as literals. No changing bytes: packed whole,
// nothing kept.
//
// Stamp: documents that carry the same nonzero stamp hold the same bytes
// outside their changing ranges, and the same ranges. The owner takes a new
// stamp (NewStamp) for every document it builds and keeps it only while it
// writes nothing but the changing bytes in place; the codec then takes its
// kept stretches as they are instead of comparing them again. Stamp 0 (the
// default) promises nothing: the stretches are compared byte for byte.
struct PreparedDocument final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  struct Range {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    bool operator==(const Range&) const = default;
  };
  PreparedDocument() = default;
  PreparedDocument(std::vector<std::uint8_t> bytes, std::vector<Range> changing, std::uint64_t stamp = 0)
      : Bytes(std::move(bytes)), Changing(std::move(changing)), Stamp(stamp) {}
  std::vector<std::uint8_t> Bytes;
  std::vector<Range> Changing;
  std::uint64_t Stamp = 0;
  // A stamp no other document of this process has had (never 0).
  static std::uint64_t NewStamp();
};

// The body as T when it is exactly a T, else the cast through the record
// hierarchy: a type test costs a fraction of a failed or even a successful
// cast, and a decoded request or a prepared answer is exactly its type.
template <class T>
std::shared_ptr<T> ExactlyAs(const Vessa::Boxed& body) {
  if (const auto* ref = body.TryGetObject(); ref != nullptr && *ref != nullptr) {
    const Vessa::RootObject& object = **ref;
    if (typeid(object) == typeid(T)) return std::static_pointer_cast<T>(*ref);
  }
  return body.TryGetRef<T>();
}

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
// Moves the top-level element `key` to the end of the document, in place
// (the length stays); false, and the document unchanged, when the element is
// not there. A reader that finds elements by name reads the same record.
bool MoveTopElementLast(std::vector<std::uint8_t>& document, std::string_view key);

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
  // The whole frame of `body` (TcpPacketFrame's header with `headerByte`,
  // then Encode's bytes) into `frame`, whose room is reused.
  void WriteFrame(std::vector<std::uint8_t>& frame, const Vessa::Boxed& body, std::uint8_t headerByte);

  // Whether the last prepared document's first stretch was found kept, and
  // how many of its stretches were; how many were taken by their stamp,
  // without comparing (for the tests).
  bool ReusedHead() const { return reusedHead_; }
  std::size_t ReusedStretches() const { return reusedStretches_; }
  std::size_t StampedStretches() const { return stampedStretches_; }

private:
  struct Lz4Stream;
  struct Stretch;
  class Cbc;
  // The kept form of the stretch `index` of a prepared document, made again
  // when its place or bytes differ from the last.
  // `stamped`: the caller knows the bytes to be the kept stretch's when its
  // place is the same.
  const Stretch& StretchOf(std::size_t index, std::size_t offset, std::span<const std::uint8_t> bytes, bool stamped);
  // Writes the prepared document's block from its kept stretches; false
  // when its changing ranges are out of order or out of the document.
  bool PackStretches(Vessa::BinaryDataWriter& writer, const PreparedDocument& prepared);
  // Packs `content` as one independent block at the writer's position;
  // content shorter than `literalsBelow` goes as one run of literals.
  // SmallContent for a prepared document's stretches; a whole document
  // below SmallDocument (a push, a short answer) goes as literals too: the
  // search for its few repeats costs more than the cipher work they save.
  static constexpr std::size_t SmallContent = 128;
  static constexpr std::size_t SmallDocument = 1024;
  void Pack(Vessa::BinaryDataWriter& writer, std::span<const std::uint8_t> content,
            std::size_t literalsBelow = SmallContent);
  // Encode's bytes, except the kept cipher blocks the frame starts with:
  // those are returned, valid until the next call, and stand for the
  // writer's bytes from where Encode started for their length, which are
  // not written.
  std::span<const std::uint8_t> EncodeLeavingHead(Vessa::BinaryDataWriter& writer, const Vessa::Boxed& obj);

  // The framework's BSON body codec reads each request; the cipher layer
  // and the unpacking into unpacked_ (with the framework's LZ4 code) are
  // the codec's own.
  std::unique_ptr<Vessa::Networking::BsonPacketFormatter> body_;
  std::int32_t maxUnpacked_ = Vessa::LZ4Codec::MaxUnpickledLength;
  std::vector<std::uint8_t> unpacked_;
  std::unique_ptr<Vessa::BsonDataWriter> bson_;
  // WriteFrame's own writer, kept from frame to frame.
  std::unique_ptr<Vessa::BinaryDataWriter> frameWriter_;
  std::unique_ptr<Lz4Stream> lz4_;
  std::unique_ptr<Cbc> encryptor_;
  std::unique_ptr<Cbc> decryptor_;
  std::vector<std::uint8_t> plain_;
  std::vector<Stretch> kept_;
  // What the kept stretches were cut from: its stamp (0: none), its size
  // and its changing ranges.
  std::uint64_t keptStamp_ = 0;
  std::size_t keptSize_ = 0;
  std::vector<PreparedDocument::Range> keptChanging_;
  bool reusedHead_ = false;
  std::size_t reusedStretches_ = 0;
  std::size_t stampedStretches_ = 0;
};

}  // namespace Vavovi::Servers
