#include "framework/net/packet_body_codecs.h"

#include <string_view>

#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"

namespace Vessa::Networking {

VESSA_DEFINE_TYPE(BinaryPacketFormatter, "Vessa.Networking.BinaryPacketFormatter", &PacketFormatter::StaticType())
VESSA_DEFINE_TYPE(BsonPacketFormatter, "Vessa.Networking.BsonPacketFormatter", &PacketFormatter::StaticType())
VESSA_DEFINE_TYPE(JsonPacketFormatter, "Vessa.Networking.JsonPacketFormatter", &PacketFormatter::StaticType())

namespace {
// A list body reads, but a packet carries one message: it is refused.
bool ReadMessage(IDataReader* reader, NullableString& typeName, Boxed& obj) {
  bool isArray = false;
  if (ObjectType::TryReadObject(reader, typeName, obj, isArray) && !isArray) return true;
  typeName.reset();
  obj = Boxed();
  return false;
}
}  // namespace

bool BinaryPacketFormatter::Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                                   NullableString& typeName, Boxed& obj) {
  // The reader is bounded by the body: a message that claims more than the
  // body holds fails there instead of reading the bytes that follow it.
  BinaryDataReader reader(Body(data, offset, length));
  return ReadMessage(&reader, typeName, obj);
}

void BinaryPacketFormatter::Encode(BinaryDataWriter& writer, const Boxed& obj) {
  ObjectType::WriteObject(&writer, obj, false);
}

BsonPacketFormatter::BsonPacketFormatter()
    : _bsonWriter(std::make_unique<BsonDataWriter>()), _bsonReader(std::make_unique<BsonDataReader>(Boxed())) {}
BsonPacketFormatter::~BsonPacketFormatter() = default;

bool BsonPacketFormatter::Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                                 NullableString& typeName, Boxed& obj) {
  const std::span<const std::uint8_t> body = Body(data, offset, length);
  // The BSON writer has no document for an absent message, so Encode sends
  // it as a body of no bytes: that is the empty value.
  if (body.empty()) {
    typeName.reset();
    obj = Boxed();
    return true;
  }
  if (body.size() > KeptDocument) {
    BsonDataReader reader(body);
    return ReadMessage(&reader, typeName, obj);
  }
  // A new reader per body cost its document copy, its node chunk and its
  // key list, each an allocation per packet; the kept one reuses them.
  const std::lock_guard lock(_readLock);
  _bsonReader->Load(body);
  return ReadMessage(_bsonReader.get(), typeName, obj);
}

void BsonPacketFormatter::Encode(BinaryDataWriter& writer, const Boxed& obj) {
  std::vector<std::uint8_t> bytes;
  {
    const std::lock_guard lock(_bsonLock);
    _bsonWriter->Reset();
    ObjectType::WriteObject(_bsonWriter.get(), obj, false);
    bytes = _bsonWriter->ToBytes();
  }
  writer.WriteRawBytes(bytes);
}

JsonPacketFormatter::JsonPacketFormatter() : _jsonWriter(std::make_unique<JsonDataWriter>()) {}
JsonPacketFormatter::~JsonPacketFormatter() = default;

bool JsonPacketFormatter::Decode(std::span<const std::uint8_t> data, std::int32_t offset, std::int32_t length,
                                 NullableString& typeName, Boxed& obj) {
  const std::span<const std::uint8_t> body = Body(data, offset, length);
  // An empty body may come without storage; the parser copies from the
  // pointer even for no bytes, so hand it a real (empty) text then.
  const std::string_view text =
      body.empty() ? std::string_view("") : std::string_view(reinterpret_cast<const char*>(body.data()), body.size());
  const auto reader = JsonDataReader::Create(text);
  return ReadMessage(reader.get(), typeName, obj);
}

void JsonPacketFormatter::Encode(BinaryDataWriter& writer, const Boxed& obj) {
  NullableString text;
  {
    const std::lock_guard lock(_jsonLock);
    _jsonWriter->Reset();
    ObjectType::WriteObject(_jsonWriter.get(), obj, false);
    text = _jsonWriter->ToString(false);
  }
  // The writer's texts are UTF-8 already.
  if (text) writer.WriteRawBytes(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
}

}  // namespace Vessa::Networking
