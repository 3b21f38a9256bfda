#pragma once
// The BSON mapping of the named-field contract: the body encoding of the
// login and game servers. Records are documents of their fields in
// declaration order; element types are fixed per kind (int32 for the small
// integers, int64 for UInt32 and Int64, the decimal text for UInt64, double
// for floats, UTC date-time in milliseconds, binary subtype 0). An absent
// value is BSON null; a missing member is not absent.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"

namespace Vessa {

class BsonDataWriter final : public RootObject, public IDataWriter {
public:
  VESSA_DECLARE_TYPE()

  BsonDataWriter();
  ~BsonDataWriter() override;
  BsonDataWriter(const BsonDataWriter&) = delete;
  BsonDataWriter& operator=(const BsonDataWriter&) = delete;

  // Whether the writer is a BSON one (the root or one of its node writers).
  static bool IsBsonWriter(const IDataWriter* writer);
  // Drops the value; the next write starts a new document.
  void Reset();
  // The document's bytes; empty when the root holds no document. Completes
  // the document: write nothing more before Reset.
  std::vector<std::uint8_t> ToBytes();
  // A diagnostic text (relaxed extended JSON); null when nothing has been written.
  NullableString ToString();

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

class BsonDataReader final : public RootObject, public IDataReader {
public:
  VESSA_DECLARE_TYPE()

  // Parses the one document the bytes hold (a copy is kept); a stated
  // length other than the bytes' own, shorter or longer, is a DataException,
  // as truncated or malformed bytes are, an element type outside the mapping's set is
  // one naming the type code, a member repeated under one key a
  // duplicate-key error.
  explicit BsonDataReader(std::span<const std::uint8_t> bytes);
  // A reader over a plain value rather than a document: a boolean, a
  // date-time and a byte array (Boxed::FromValue of std::vector<uint8_t>)
  // read as themselves; the other primitive kinds convert as the JSON
  // reader's values do (ReadBoolean excepted); anything else reads as the
  // mapping's defaults.
  explicit BsonDataReader(Boxed value);
  ~BsonDataReader() override;
  // Parses another document as the constructor does, in place of what the
  // reader held, keeping its storage for the next one; every node reader
  // handed out before ends. After an error the reader reads as empty.
  void Load(std::span<const std::uint8_t> bytes);
  BsonDataReader(const BsonDataReader&) = delete;
  BsonDataReader& operator=(const BsonDataReader&) = delete;

  // Whether the reader is a BSON one (a root or one of its node readers).
  static bool IsBsonReader(const IDataReader* reader);
  // A reader over the document of the bytes; an empty range holds no
  // document (an invalid-operation error), malformed bytes are refused as by
  // the constructor. The range form refuses an offset or length outside
  // `bytes` (out-of-range errors naming "offset" / "length").
  static std::shared_ptr<BsonDataReader> LoadBsonDocument(std::span<const std::uint8_t> bytes);
  static std::shared_ptr<BsonDataReader> LoadBsonDocument(std::span<const std::uint8_t> bytes, std::int32_t offset,
                                                          std::int32_t length);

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

  struct Doc;

private:
  std::shared_ptr<Doc> doc_;
  std::unique_ptr<IDataReader> plain_;
  IDataReader* top_ = nullptr;
};

}  // namespace Vessa
