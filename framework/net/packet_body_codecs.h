#pragma once
// The body codecs of the chain: the type-tagged message in the binary, BSON
// or JSON encoding. The binary and JSON codecs build a fresh reader over
// each body; the BSON codec loads one kept reader again.
#include <cstddef>
#include <memory>
#include <mutex>

#include "framework/net/packet_formatter.h"

namespace Vessa {
class BsonDataReader;
class BsonDataWriter;
class JsonDataWriter;
}  // namespace Vessa

namespace Vessa::Networking {

// Writes the message straight into the packet writer; decoding ignores
// bytes after the object inside the body.
class BinaryPacketFormatter final : public PacketFormatter {
public:
  VESSA_DECLARE_TYPE()
  BinaryPacketFormatter() = default;
  bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
              NullableString& typeName, Boxed& obj) override;
  void Encode(BinaryDataWriter& writer, const Boxed& obj) override;
};

// One BSON document per body, written by one writer and read by one reader
// kept for the codec's life; their locks keep a codec shared between clients
// consistent (two decodes at once take turns). A decoded message owns
// everything it holds: nothing in it points into the kept reader, which the
// next decode loads again. A body over KeptDocument bytes is read by a
// reader of its own, so the kept one never holds a large document's room.
class BsonPacketFormatter final : public PacketFormatter {
public:
  VESSA_DECLARE_TYPE()
  BsonPacketFormatter();
  ~BsonPacketFormatter() override;
  bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
              NullableString& typeName, Boxed& obj) override;
  void Encode(BinaryDataWriter& writer, const Boxed& obj) override;

  static constexpr std::size_t KeptDocument = 64 * 1024;

private:
  std::mutex _bsonLock;
  std::unique_ptr<BsonDataWriter> _bsonWriter;
  std::mutex _readLock;
  std::unique_ptr<BsonDataReader> _bsonReader;
};

// Compact UTF-8 JSON text per body, written by one writer kept for the
// codec's life, under its lock.
class JsonPacketFormatter final : public PacketFormatter {
public:
  VESSA_DECLARE_TYPE()
  JsonPacketFormatter();
  ~JsonPacketFormatter() override;
  bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
              NullableString& typeName, Boxed& obj) override;
  void Encode(BinaryDataWriter& writer, const Boxed& obj) override;

private:
  std::mutex _jsonLock;
  std::unique_ptr<JsonDataWriter> _jsonWriter;
};

}  // namespace Vessa::Networking
