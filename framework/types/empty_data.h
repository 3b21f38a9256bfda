/*
 * Absorbs reads and writes at any depth: Node returns the object itself, and the two writers lead
 * to each other through Nodes and Item, so callers need no null checks. The objects hold no state,
 * so one instance of each can stand for many nodes at once.
 */
#pragma once
// The reader of a node that is not there and the writers that discard
// everything. The keyed encodings hand them out where a node cannot hold
// children.
#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"

namespace Vessa {

class EmptyDataReader final : public IDataReader {
public:
  static EmptyDataReader& Empty();

  IDataReader& Node(std::string_view) override { return *this; }
  DataNodes Nodes(std::string_view) override { return DataNodes(); }
  // Reports a nullable value as absent, so a caller that honours the flag stops before the type
  // name and content.
  bool ReadIsEmpty() override { return true; }
  NullableString ReadTypeName() override { return std::nullopt; }
  // Values without a present flag are read directly, so these must return something: false or
  // zero.
  bool ReadBoolean() override { return false; }
  std::uint8_t ReadByte() override { return 0; }
  std::int8_t ReadSByte() override { return 0; }
  std::int16_t ReadInt16() override { return 0; }
  std::uint16_t ReadUInt16() override { return 0; }
  std::int32_t ReadInt32() override { return 0; }
  std::uint32_t ReadUInt32() override { return 0; }
  std::int64_t ReadInt64() override { return 0; }
  std::uint64_t ReadUInt64() override { return 0; }
  float ReadSingle() override { return 0; }
  double ReadDouble() override { return 0; }
  // Null rather than "", which keeps a missing text distinct from an empty one.
  NullableString ReadString() override { return std::nullopt; }
  DateTime ReadDateTime() override { return DateTime(); }
  std::vector<std::uint8_t> ReadBytes() override { return {}; }
};

class EmptyDataArrayWriter;

class EmptyDataWriter final : public IDataWriter {
public:
  static EmptyDataWriter& Empty();

  IDataWriter& Node(std::string_view) override { return *this; }
  // Defined out of line because EmptyDataArrayWriter is still incomplete here.
  IDataArrayWriter& Nodes(std::string_view, std::int32_t) override;
  void WriteEmpty(bool) override {}
  void WriteTypeName(TextArg) override {}
  void WriteBoolean(bool) override {}
  void WriteByte(std::uint8_t) override {}
  void WriteSByte(std::int8_t) override {}
  void WriteInt16(std::int16_t) override {}
  void WriteUInt16(std::uint16_t) override {}
  void WriteInt32(std::int32_t) override {}
  void WriteUInt32(std::uint32_t) override {}
  void WriteInt64(std::int64_t) override {}
  void WriteUInt64(std::uint64_t) override {}
  void WriteSingle(float) override {}
  void WriteDouble(double) override {}
  void WriteString(TextArg) override {}
  void WriteDateTime(DateTime) override {}
  void WriteBytes(std::span<const std::uint8_t>) override {}
};

class EmptyDataArrayWriter final : public IDataArrayWriter {
public:
  static EmptyDataArrayWriter& Empty();
  // Nodes("x", 3) followed by three Item() calls yields the same writer three times; the count is
  // never checked.
  IDataWriter& Item() override { return EmptyDataWriter::Empty(); }
  void Finish() override {}
};

}  // namespace Vessa
