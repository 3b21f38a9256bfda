#pragma once
// The JSON mapping of the named-field contract. Records are objects whose
// members are their fields in declaration order, lists are arrays, an absent
// value is null, a type tag is the member "@type". Read through simdjson's
// DOM; written by a streaming writer of our own, since the text of numbers,
// dates and member order is fixed here.
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"

namespace Vessa {

struct JsonDomAccess;

class JsonDataWriter final : public RootObject, public IDataWriter {
public:
  VESSA_DECLARE_TYPE()

  JsonDataWriter();
  ~JsonDataWriter() override;
  JsonDataWriter(const JsonDataWriter&) = delete;
  JsonDataWriter& operator=(const JsonDataWriter&) = delete;

  // Whether the writer is a JSON one (the root or one of its node writers).
  static bool IsJsonWriter(const IDataWriter* writer);
  // Drops everything written so far; the next write starts afresh.
  void Reset();
  // Null when nothing has been written; "null" after an absent value; compact
  // JSON text, or one member or element per line when niceFormat is true.
  NullableString ToString(bool niceFormat = false) const;

  IDataWriter& Node(std::string_view name) override;
  IDataArrayWriter& Nodes(std::string_view name, std::int32_t count) override;
  void WriteEmpty(bool empty) override;
  void WriteTypeName(TextArg typeName) override;
  void WriteBoolean(bool value) override;
  void WriteByte(std::uint8_t value) override;
  void WriteSByte(std::int8_t value) override;
  void WriteInt16(std::int16_t value) override;
  void WriteUInt16(std::uint16_t value) override;
  void WriteInt32(std::int32_t value) override;
  void WriteUInt32(std::uint32_t value) override;
  void WriteInt64(std::int64_t value) override;
  void WriteUInt64(std::uint64_t value) override;
  void WriteSingle(float value) override;
  void WriteDouble(double value) override;
  void WriteString(TextArg value) override;
  void WriteDateTime(DateTime value) override;
  void WriteBytes(std::span<const std::uint8_t> bytes) override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class JsonDataReader final : public RootObject, public IDataReader {
public:
  VESSA_DECLARE_TYPE()

  // A reader over the parsed top value when it is an object, otherwise the
  // shared empty reader. Malformed text is a format error.
  static std::shared_ptr<IDataReader> Create(std::string_view json);
  // A reader over the parsed top value, whatever its kind.
  explicit JsonDataReader(std::string_view json);
  ~JsonDataReader() override;
  JsonDataReader(const JsonDataReader&) = delete;
  JsonDataReader& operator=(const JsonDataReader&) = delete;

  // Whether the reader is a JSON one (a root or one of its node readers).
  static bool IsJsonReader(const IDataReader* reader);
  // Whether the top value is a JSON object.
  bool IsObject() const;

  IDataReader& Node(std::string_view name) override;
  DataNodes Nodes(std::string_view name) override;
  bool ReadIsEmpty() override;
  NullableString ReadTypeName() override;
  bool ReadBoolean() override;
  std::uint8_t ReadByte() override;
  std::int8_t ReadSByte() override;
  std::int16_t ReadInt16() override;
  std::uint16_t ReadUInt16() override;
  std::int32_t ReadInt32() override;
  std::uint32_t ReadUInt32() override;
  std::int64_t ReadInt64() override;
  std::uint64_t ReadUInt64() override;
  float ReadSingle() override;
  double ReadDouble() override;
  NullableString ReadString() override;
  DateTime ReadDateTime() override;
  std::vector<std::uint8_t> ReadBytes() override;
  const void* JsonNodeOf() const override { return top_->JsonNodeOf(); }

  struct Doc;

private:
  friend struct JsonDomAccess;
  // Over text followed by the parser's padding: parsed where it lies.
  JsonDataReader(std::string_view json, bool padded);
  std::shared_ptr<Doc> doc_;
  IDataReader* top_ = nullptr;
};

}  // namespace Vessa
