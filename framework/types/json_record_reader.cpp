#include "framework/types/json_record_reader.h"

#include <algorithm>

#include "framework/types/json_data_dom.h"
#include "framework/types/object_type.h"

namespace Vessa::JsonRecords {

// Filled only for the members found: left unconstructed otherwise, as a
// record's slots are most of a small record's read.
struct Value {
  Value() {}
  union {
    simdjson::dom::element Element;
  };
};

namespace {
thread_local bool tOnePass = true;
}  // namespace

bool OnePassEnabled() { return tOnePass; }
void SetOnePassEnabled(bool enabled) { tOnePass = enabled; }

FieldTable::FieldTable(const std::string_view* names, const FieldReadFn* reads, std::size_t count)
    : names_(names), reads_(reads), count_(count), sorted_{} {
  if (count_ > kMaxFields) count_ = 0;  // read field by field
  for (std::size_t i = 0; i < count_; ++i) sorted_[i] = static_cast<std::uint8_t>(i);
  std::sort(sorted_, sorted_ + count_, [&](std::uint8_t a, std::uint8_t b) { return names_[a] < names_[b]; });
  // Two fields of one name both read its first member; a table where that
  // happens is left to the field-by-field read.
  for (std::size_t i = 1; i < count_; ++i)
    if (names_[sorted_[i - 1]] == names_[sorted_[i]]) count_ = 0;
  for (std::size_t i = 0; i < count_; ++i) nameFilter_.Add(names_[i]);
}

std::size_t FieldTable::FindByName(std::string_view name) const {
  // Most members that are no field (the type tag) end here.
  if (!nameFilter_.MayHold(name)) return count_;
  const std::uint8_t* end = sorted_ + count_;
  const std::uint8_t* it =
      std::lower_bound(sorted_, end, name, [&](std::uint8_t i, std::string_view n) { return names_[i] < n; });
  if (it == end || names_[*it] != name) return count_;
  return *it;
}

bool ReadRecord(IDataReader& reader, const FieldTable& table, void* record) {
  const std::size_t n = table.Count();
  if (n == 0 || !tOnePass) return false;
  simdjson::dom::element value;
  bool present = false;
  if (!JsonDom::ValueOf(&reader, value, present) || !present) return false;
  simdjson::dom::object object;
  // Over anything but an object every field reads from the empty reader:
  // left to the field-by-field read.
  if (value.get(object) != simdjson::SUCCESS) return false;

  Value slots[FieldTable::kMaxFields];
  std::uint64_t seen = 0;
  std::size_t found = 0;
  std::size_t hint = 0;
  for (const simdjson::dom::key_value_pair member : object) {
    const std::size_t i = table.Find(member.key, hint);
    if (i == n) continue;  // not a field
    hint = i + 1;
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (seen & bit) continue;  // a member lookup finds the first of duplicates
    seen |= bit;
    ::new (static_cast<void*>(&slots[i].Element)) simdjson::dom::element(member.value);
    if (++found == n) break;
  }
  // In declaration order, so that the first failing field is the one the
  // field-by-field read fails on.
  const FieldReadFn* reads = table.Reads();
  for (std::size_t i = 0; i < n; ++i) {
    const bool has = (seen >> i & 1) != 0 && slots[i].Element.type() != simdjson::dom::element_type::NULL_VALUE;
    reads[i](has ? &slots[i] : nullptr, reader, record);
  }
  return true;
}

bool ReadBoolean(const Value& v) { return JsonDom::BooleanOf(v.Element); }
std::uint8_t ReadByte(const Value& v) { return JsonDom::IntegerOf<std::uint8_t>(v.Element); }
std::int8_t ReadSByte(const Value& v) { return JsonDom::IntegerOf<std::int8_t>(v.Element); }
std::int16_t ReadInt16(const Value& v) { return JsonDom::IntegerOf<std::int16_t>(v.Element); }
std::uint16_t ReadUInt16(const Value& v) { return JsonDom::IntegerOf<std::uint16_t>(v.Element); }
std::int32_t ReadInt32(const Value& v) { return JsonDom::IntegerOf<std::int32_t>(v.Element); }
std::uint32_t ReadUInt32(const Value& v) { return JsonDom::IntegerOf<std::uint32_t>(v.Element); }
std::int64_t ReadInt64(const Value& v) { return JsonDom::IntegerOf<std::int64_t>(v.Element); }
std::uint64_t ReadUInt64(const Value& v) { return JsonDom::IntegerOf<std::uint64_t>(v.Element); }
float ReadSingle(const Value& v) { return static_cast<float>(JsonDom::FloatOf(v.Element)); }
double ReadDouble(const Value& v) { return JsonDom::FloatOf(v.Element); }
NullableString ReadString(const Value& v) { return JsonDom::TextOf(v.Element); }
DateTime ReadDateTime(const Value& v) { return JsonDom::DateTimeOf(v.Element); }

std::int64_t ReadEnum(const Value* v, const Type& enumType, const EnumTypeInfo* info) {
  const Boxed b = ObjectType::ParseEnumString(enumType, info, v ? JsonDom::TextOf(v->Element) : std::nullopt);
  const auto* e = b.TryGetEnum();
  return e ? e->Value : 0;
}

}  // namespace Vessa::JsonRecords
