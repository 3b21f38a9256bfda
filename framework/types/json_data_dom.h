#pragma once
// The parsed document under the JSON reader, for code that walks large
// documents itself (the configuration tables) and hands only single values
// to the named-field contract. Brings in simdjson: include it from .cpp
// files only.
#include <simdjson.h>

#include <memory>

#include "framework/foundation/datetime.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/types/data_reader.h"
#include "framework/types/internal/text_forms.h"

namespace Vessa::JsonDom {

// Whether `reader` is a JSON reader (a root or a node reader). When it is,
// `value` is the value it reads and `present` whether there is one (false
// for a missing member and for JSON null, which read as nothing).
bool ValueOf(IDataReader* reader, simdjson::dom::element& value, bool& present);

// The text ReadString gives for a value: text itself, numbers and booleans
// their text form, objects and arrays their compact JSON; null for JSON null.
NullableString TextOf(const simdjson::dom::element& value);

// The reads of a present, non-null value, shared by the reader's nodes and
// the one-pass record read so that both convert alike.
bool BooleanOf(const simdjson::dom::element& value);
double FloatOf(const simdjson::dom::element& value);
DateTime DateTimeOf(const simdjson::dom::element& value);
template <class Int>
Int IntegerOf(const simdjson::dom::element& value) {
  using simdjson::dom::element_type;
  switch (value.type()) {
    case element_type::INT64: return Internal::NarrowInteger<Int>(value.get_int64().value_unsafe());
    // Integers beyond the signed 64-bit range are kept exact, so that every
    // unsigned 64-bit value written reads back.
    case element_type::UINT64: return Internal::NarrowInteger<Int>(value.get_uint64().value_unsafe());
    case element_type::DOUBLE: return Internal::DoubleToInteger<Int>(value.get_double().value_unsafe());
    case element_type::STRING: return Internal::ParseInteger<Int>(value.get_string().value_unsafe());
    case element_type::BOOL: return value.get_bool().value_unsafe() ? 1 : 0;
    default: throw InvalidCastException();
  }
}

// As JsonDataReader::Create, over text that is followed by at least
// SIMDJSON_PADDING readable bytes: the text is parsed where it lies, without
// the copy the parser otherwise makes. The text must outlive the reader.
std::shared_ptr<IDataReader> CreateInPlace(std::string_view json);

// A reader over one value of a document at a time. Its child readers live
// until the next Over or Reset, so one scratch reader reads a whole table's
// values in the same few chunks. The document must outlive the reads.
class ScratchReader {
public:
  ScratchReader();
  ~ScratchReader();
  ScratchReader(const ScratchReader&) = delete;
  ScratchReader& operator=(const ScratchReader&) = delete;

  // A reader over `value` (over nothing when null); the readers handed out
  // before are gone.
  IDataReader& Over(const simdjson::dom::element* value);
  void Reset();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vessa::JsonDom
