#pragma once
// The body codecs of the chain: the type-tagged message in the binary, BSON
// or JSON encoding. Each decode builds a fresh reader over the body.
#include <memory>
#include <mutex>

#include "framework/net/packet_formatter.h"

namespace Vessa {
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

// One BSON document per body, written by one writer kept for the codec's
// life; its lock keeps a codec shared between clients consistent.
class BsonPacketFormatter final : public PacketFormatter {
public:
  VESSA_DECLARE_TYPE()
  BsonPacketFormatter();
  ~BsonPacketFormatter() override;
  bool Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
              NullableString& typeName, Boxed& obj) override;
  void Encode(BinaryDataWriter& writer, const Boxed& obj) override;

private:
  std::mutex _bsonLock;
  std::unique_ptr<BsonDataWriter> _bsonWriter;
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
