// Outside bytes read as a type-tagged packet body in each encoding, through
// TryReadObject as the packet codecs do; a body that reads must write again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "fuzz_records.h"

namespace {
void TryRead(Vessa::IDataReader* r) {
  Vessa::NullableString name;
  Vessa::Boxed obj;
  bool isArray = false;
  if (Vessa::ObjectType::TryReadObject(r, name, obj, isArray) && !obj.IsNull()) {
    Vessa::BinaryDataWriter w;
    Vessa::ObjectType::WriteObject(&w, obj);
    Vessa::ObjectType::CloneObject(obj);
    Vessa::ObjectType::ObjectEquals(obj, obj);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRecords::Register();
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    Vessa::BinaryDataReader r(bytes);
    TryRead(&r);
  } catch (const Vessa::Exception&) {
  }
  try {
    Vessa::JsonDataReader r(std::string_view(reinterpret_cast<const char*>(data), size));
    TryRead(&r);
  } catch (const Vessa::Exception&) {
  }
  try {
    Vessa::BsonDataReader r(bytes);
    TryRead(&r);
  } catch (const Vessa::Exception&) {
  }
  return 0;
}
