// Outside bytes read as a BSON document, a record and a type-tagged value.
#include <cstddef>
#include <cstdint>

#include "framework/foundation/errors.h"
#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "fuzz_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Comes before the reads, since the record is read through its registration's Info.
  FuzzRecords::Register();
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    Vessa::BsonDataReader r(bytes);
    Vessa::RecordRegistration<FuzzRecords::Everything>::Info->Read(&r);
    // A second reader over the same bytes, so the type-tagged read starts at the top of the
    // document, whatever the record read consumed.
    Vessa::BsonDataReader again(bytes);
    Vessa::ObjectType::ReadObject(&again);
    again.ReadString();
    again.Node("Name").ReadUInt64();
    again.Node("Name").ReadBytes();
  } catch (const Vessa::Exception&) {
  }
  return 0;
}
