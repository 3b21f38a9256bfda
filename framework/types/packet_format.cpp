/*
 * Lets a record be embedded in an outer stream in a different encoding from the stream's own. The
 * writer runs the record's write action either directly on the outer writer or on a temporary one,
 * whose result goes under node "v". The reader makes the same choice, so the two switches must
 * change together, or one side would look for a "v" the other never wrote.
 */
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"

namespace Vessa {

Boxed ClassTypeInfo::ConvertedReader(IDataReader* reader) const {
  // Held in a local because it may own the embedded data that OriginReader reads through the raw
  // pointer.
  auto converted = ObjectType::ConvertReader(reader, PacketFormat());
  return OriginReader(converted.get());
}

void ClassTypeInfo::ConvertedWriter(IDataWriter* writer, const Boxed& obj) const {
  ObjectType::ConvertWriter(writer, PacketFormat(), [&](IDataWriter& w) { OriginWriter(&w, obj); });
}

void ObjectType::ConvertWriter(IDataWriter* writer, PacketFormats packetFormat, const WriteAction& writeAction) {
  // Inside JSON, a record is always written inline, whatever its format.
  if (JsonDataWriter::IsJsonWriter(writer)) return writeAction(*writer);
  switch (packetFormat) {
    case PacketFormats::Json: {
      JsonDataWriter inner;
      writeAction(inner);
      writer->Node("v").WriteString(inner.ToString(false));
      return;
    }
    case PacketFormats::Bson: {
      if (BsonDataWriter::IsBsonWriter(writer)) return writeAction(*writer);
      BsonDataWriter inner;
      writeAction(inner);
      const auto bytes = inner.ToBytes();
      writer->Node("v").WriteBytes(bytes);
      return;
    }
    case PacketFormats::Binary: {
      if (dynamic_cast<BinaryDataWriter*>(writer)) return writeAction(*writer);
      BinaryDataWriter inner;
      writeAction(inner);
      // Only the bytes up to Offset are taken, not the whole buffer.
      writer->Node("v").WriteBytes(inner.Buffer().first(static_cast<std::size_t>(inner.Offset())));
      return;
    }
    default: writeAction(*writer); return;
  }
}

namespace {
// A binary reader that owns the embedded bytes it reads.
class OwningBinaryReader final : public BinaryDataReader {
public:
  // The base is constructed before bytes_, so the buffer can only be set here in the body.
  explicit OwningBinaryReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) { SetBuffer(bytes_); }

private:
  std::vector<std::uint8_t> bytes_;
};
}  // namespace

std::shared_ptr<IDataReader> ObjectType::ConvertReader(IDataReader* reader, PacketFormats packetFormat) {
  // Aliases an empty shared_ptr: it points at the caller's reader without owning it, so that
  // reader must outlive the result.
  const std::shared_ptr<IDataReader> same(std::shared_ptr<IDataReader>(), reader);
  if (JsonDataReader::IsJsonReader(reader)) return same;
  switch (packetFormat) {
    case PacketFormats::Json: {
      const NullableString text = reader->Node("v").ReadString();
      return std::make_shared<JsonDataReader>(text.value_or(std::string()));
    }
    case PacketFormats::Bson:
      if (BsonDataReader::IsBsonReader(reader)) return same;
      return std::make_shared<BsonDataReader>(reader->Node("v").ReadBytes());
    case PacketFormats::Binary:
      // Also matches OwningBinaryReader, so a Binary record nested in an embedded Binary one is
      // read inline, as it was written.
      if (dynamic_cast<BinaryDataReader*>(reader)) return same;
      return std::make_shared<OwningBinaryReader>(reader->Node("v").ReadBytes());
    default: return same;
  }
}

}  // namespace Vessa
