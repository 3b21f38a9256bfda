// Outside bytes read as a record, as a type-tagged value and as raw values
// of the binary encoding: every failure must be one of the framework's errors.
#include <cstddef>
#include <cstdint>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/object_type.h"
#include "fuzz_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRecords::Register();
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    Vessa::BinaryDataReader r(bytes);
    Vessa::RecordRegistration<FuzzRecords::Everything>::Info->Read(&r);
  } catch (const Vessa::Exception&) {
  }
  try {
    Vessa::BinaryDataReader r(bytes);
    Vessa::ObjectType::ReadObject(&r);
  } catch (const Vessa::Exception&) {
  }
  try {
    Vessa::BinaryDataReader r(bytes);
    r.ReadTypeName();
    r.ReadString();
    r.ReadBytes();
    for (Vessa::IDataReader* e : r.Nodes("x")) e->ReadDateTime();
  } catch (const Vessa::Exception&) {
  }
  return 0;
}
