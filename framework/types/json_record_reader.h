#pragma once
// The one-pass JSON read of a record from its field table. Over a JSON
// reader, a record's members are walked once and each is matched to its
// field by name, instead of one reader node and one member scan per field.
// The values read are exactly those of the field-by-field read: the first
// of duplicate members counts, a missing member or null reads as the
// kind's absent value, unknown members are ignored, and fields are read
// (and fail) in declaration order. Kinds without a direct read here
// (records, type-tagged fields, lists) take the field-by-field read for
// that field alone.
//
// Light on purpose: record_io.h includes it; the JSON parser stays in the .cpp.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/internal/key_filter.h"

namespace Vessa {

class IDataReader;
class EnumTypeInfo;

namespace JsonRecords {

// One present, non-null member value of the document (opaque here).
struct Value;

// Reads field `index` of the record at `record`: from `value`, or as absent
// when it is null. `reader` is the record's own reader, for the kinds read
// field by field.
using FieldReadFn = void (*)(const Value* value, IDataReader& reader, void* record);

// A record's fields for the one-pass read, built once per record type.
class FieldTable {
public:
  // Records with more fields are read field by field.
  static constexpr std::size_t kMaxFields = 48;

  FieldTable(const std::string_view* names, const FieldReadFn* reads, std::size_t count);

  std::size_t Count() const { return count_; }
  // The field named `name`, or Count() when there is none; `hint` is tried
  // first (members usually come in declaration order).
  std::size_t Find(std::string_view name, std::size_t hint) const {
    if (hint < count_ && names_[hint] == name) return hint;
    return FindByName(name);
  }

  const std::string_view* Names() const { return names_; }
  const FieldReadFn* Reads() const { return reads_; }

private:
  const std::string_view* names_;
  const FieldReadFn* reads_;
  std::size_t count_;
  std::size_t FindByName(std::string_view name) const;


  // Field indexes ordered by name, for members out of declaration order.
  std::uint8_t sorted_[kMaxFields];
  // A member that the filter turns away names no field.
  Internal::KeyFilter nameFilter_;
};

// Reads the record's fields in one pass when `reader` is a JSON reader over
// an object; false (nothing read) otherwise, and the caller reads field by
// field.
bool ReadRecord(IDataReader& reader, const FieldTable& table, void* record);

// Whether ReadRecord may take the one-pass read on this thread (on by
// default). Off, every record is read field by field: for checking one
// read against the other.
bool OnePassEnabled();
void SetOnePassEnabled(bool enabled);

// The direct reads, as the JSON reader reads a present value of that kind.
bool ReadBoolean(const Value& v);
std::uint8_t ReadByte(const Value& v);
std::int8_t ReadSByte(const Value& v);
std::int16_t ReadInt16(const Value& v);
std::uint16_t ReadUInt16(const Value& v);
std::int32_t ReadInt32(const Value& v);
std::uint32_t ReadUInt32(const Value& v);
std::int64_t ReadInt64(const Value& v);
std::uint64_t ReadUInt64(const Value& v);
float ReadSingle(const Value& v);
double ReadDouble(const Value& v);
NullableString ReadString(const Value& v);
DateTime ReadDateTime(const Value& v);
// The enumeration value as ObjectType::ReadEnum reads it; a null value is
// an absent one.
// `info` is the enumeration's registration, or null for its descriptor's table.
std::int64_t ReadEnum(const Value* v, const Type& enumType, const EnumTypeInfo* info);

}  // namespace JsonRecords
}  // namespace Vessa
