// The binary side of the value formatter, over IPacketReader/IPacketWriter.
#include <limits>

#include "framework/foundation/errors.h"
#include "game/rules/value_formatter.h"

namespace Vavovi::Formatters {

// Each branch compares the exact type, not convertibility, so the width on the wire follows T. One
// call takes one value from the reader, so callers must read in the same order and with the same
// types as they wrote.
template <class T>
T ValueFormatter::Read(IPacketReader& reader) {
  if constexpr (std::is_same_v<T, bool>) {
    return reader.ReadBoolean();
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    return reader.ReadByte();
  } else if constexpr (std::is_same_v<T, std::int8_t>) {
    return reader.ReadSByte();
  } else if constexpr (std::is_same_v<T, std::int16_t>) {
    return reader.ReadInt16();
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return reader.ReadInt32();
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return reader.ReadInt64();
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    return reader.ReadUInt16();
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return reader.ReadUInt32();
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    return reader.ReadUInt64();
  } else if constexpr (std::is_same_v<T, float>) {
    return reader.ReadSingle();
  } else if constexpr (std::is_same_v<T, double>) {
    return reader.ReadDouble();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return reader.ReadString();
  } else {
    // The condition depends on T, so it is evaluated only when an unsupported type reaches this
    // branch; a condition independent of T could fail for supported types too.
    static_assert(sizeof(T) == 0, "not a rule value type");
  }
}

// Mirrors Read branch for branch. A type handled in one and not the other, or sent through a
// different width, would leave the two sides out of step.
template <class T>
void ValueFormatter::Write(IPacketWriter& writer, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    writer.WriteBoolean(value);
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    writer.WriteByte(value);
  } else if constexpr (std::is_same_v<T, std::int8_t>) {
    writer.WriteSByte(value);
  } else if constexpr (std::is_same_v<T, std::int16_t>) {
    writer.WriteInt16(value);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    writer.WriteInt32(value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    writer.WriteInt64(value);
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    writer.WriteUInt16(value);
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    writer.WriteUInt32(value);
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    writer.WriteUInt64(value);
  } else if constexpr (std::is_same_v<T, float>) {
    writer.WriteSingle(value);
  } else if constexpr (std::is_same_v<T, double>) {
    writer.WriteDouble(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    writer.WriteString(value);
  } else {
    static_assert(sizeof(T) == 0, "not a rule value type");
  }
}

template <class T>
std::vector<T> ValueFormatter::ReadArray(IPacketReader& reader) {
  // The 16-bit count comes first and alone decides how many items follow; zero gives an empty
  // vector. It also caps the reservation below at 65535 items.
  const std::uint16_t count = reader.ReadUInt16();
  std::vector<T> out;
  out.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) out.push_back(Read<T>(reader));
  return out;
}

template <class T>
void ValueFormatter::WriteArray(IPacketWriter& writer, const std::vector<T>& values) {
  // The check comes before the first write, so a refused array leaves the writer untouched. A size
  // of 65535 passes and 65536 throws.
  if (values.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw Vessa::ArgumentOutOfRangeException(
        "values", "A binary array holds at most 65535 items, not " + std::to_string(values.size()) + ".");
  }
  // The cast cannot lose bits after the check above. Without that check, 65536 would be sent as 0
  // with 65536 items behind it.
  writer.WriteUInt16(static_cast<std::uint16_t>(values.size()));
  for (const T& value : values) Write<T>(writer, value);
}

// The template bodies are in this source file, so other sources can link only to the types
// instantiated here. A new value type needs a branch in Read, a branch in Write and a line in the
// list below.
#define DUDOD_RULE_PACKET_VALUE(T)                                              \
  template T ValueFormatter::Read<T>(IPacketReader&);                           \
  template std::vector<T> ValueFormatter::ReadArray<T>(IPacketReader&);         \
  template void ValueFormatter::Write<T>(IPacketWriter&, const T&);             \
  template void ValueFormatter::WriteArray<T>(IPacketWriter&, const std::vector<T>&);
DUDOD_RULE_PACKET_VALUE(bool)
DUDOD_RULE_PACKET_VALUE(std::uint8_t)
DUDOD_RULE_PACKET_VALUE(std::int8_t)
DUDOD_RULE_PACKET_VALUE(std::int16_t)
DUDOD_RULE_PACKET_VALUE(std::int32_t)
DUDOD_RULE_PACKET_VALUE(std::int64_t)
DUDOD_RULE_PACKET_VALUE(std::uint16_t)
DUDOD_RULE_PACKET_VALUE(std::uint32_t)
DUDOD_RULE_PACKET_VALUE(std::uint64_t)
DUDOD_RULE_PACKET_VALUE(float)
DUDOD_RULE_PACKET_VALUE(double)
DUDOD_RULE_PACKET_VALUE(std::string)
#undef DUDOD_RULE_PACKET_VALUE

}  // namespace Vavovi::Formatters
