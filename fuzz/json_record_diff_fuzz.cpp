// Outside text read as JSON records in one pass and field by field: the two
// reads must give the same record, or fail alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/types/data_exception.h"
#include "framework/types/json_data.h"
#include "framework/types/json_record_reader.h"
#include "framework/types/object_type.h"
#include "fuzz_records.h"

namespace {

std::string Describe(const std::exception& e) {
  std::string out = std::string(typeid(e).name()) + ": " + e.what();
  if (const auto* d = dynamic_cast<const Vessa::DataException*>(&e); d && d->InnerException()) {
    try {
      std::rethrow_exception(d->InnerException());
    } catch (const std::exception& inner) {
      out += " <- " + Describe(inner);
    }
  }
  return out;
}

// The record written back to JSON (NaN fields compare by their text), or
// the error of the read.
template <class Read>
std::string Outcome(bool onePass, Read read) {
  Vessa::JsonRecords::SetOnePassEnabled(onePass);
  std::string out;
  try {
    const Vessa::Boxed value = read();
    Vessa::JsonDataWriter w;
    Vessa::ObjectType::WriteObject(&w, value, true);
    out = "value: " + w.ToString().value_or("<nothing>");
  } catch (const std::exception& e) {
    out = "error: " + Describe(e);
  }
  Vessa::JsonRecords::SetOnePassEnabled(true);
  return out;
}

template <class Read>
void Compare(const char* what, Read read) {
  const std::string slow = Outcome(false, read);
  const std::string fast = Outcome(true, read);
  if (fast == slow) return;
  std::fprintf(stderr, "%s: one-pass read differs\n  one pass:      %s\n  field by field: %s\n", what, fast.c_str(),
               slow.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRecords::Register();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    Vessa::JsonDataReader probe(text);  // malformed text fails before any record is read
  } catch (const Vessa::Exception&) {
    return 0;
  }
  Compare("record", [&] {
    Vessa::JsonDataReader r(text);
    return Vessa::RecordRegistration<FuzzRecords::Everything>::Info->Read(&r);
  });
  Compare("type-tagged", [&] {
    auto r = Vessa::JsonDataReader::Create(text);
    return Vessa::ObjectType::ReadObject(r.get(), &FuzzRecords::Everything::StaticType());
  });
  return 0;
}
