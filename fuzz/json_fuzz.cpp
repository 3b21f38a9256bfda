// Outside text read as a JSON record and as a type-tagged value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/foundation/errors.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "fuzz_records.h"

// The two reads have their own try blocks, so a text refused as a record is still tried as a
// type-tagged value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRecords::Register();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    Vessa::JsonDataReader r(text);
    Vessa::RecordRegistration<FuzzRecords::Everything>::Info->Read(&r);
  } catch (const Vessa::Exception&) {
  }
  try {
    auto r = Vessa::JsonDataReader::Create(text);
    Vessa::ObjectType::ReadObject(r.get());
    // Reached only if ReadObject did not throw; an exception from one of these calls skips those
    // after it.
    r->ReadString();
    r->Node("When").ReadDateTime();
    r->Node("Bytes").ReadBytes();
  } catch (const Vessa::Exception&) {
  }
  return 0;
}
