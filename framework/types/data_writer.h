#pragma once
// The writing half of the named-field contract (see data_reader.h). On one
// node the order is fixed: present flag (nullable values only), type tag
// (type-tagged values only), then the content: one value, the fields of a
// record in declaration order, or one list. A list is Nodes(name, count),
// exactly count Item() calls each written completely, then Finish().
//
// Child writers returned by Node, Nodes and Item are views into their parent:
// use one only until the parent's next Node, Nodes or Item call.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"

namespace Vessa {

class IDataArrayWriter;

// A text argument that may be null; a NullableString converts to it.
class TextArg {
public:
  TextArg() = default;
  TextArg(std::nullopt_t) {}
  TextArg(std::string_view s) : text_(s), null_(false) {}
  TextArg(const char* s) : text_(s ? std::string_view(s) : std::string_view()), null_(s == nullptr) {}
  TextArg(const std::string& s) : text_(s), null_(false) {}
  TextArg(const NullableString& s) : text_(s ? std::string_view(*s) : std::string_view()), null_(!s) {}
  bool IsNull() const { return null_; }
  std::string_view View() const { return text_; }

private:
  std::string_view text_;
  bool null_ = true;
};

class IDataWriter {
public:
  virtual ~IDataWriter() = default;

  virtual IDataWriter& Node(std::string_view name) = 0;
  // Starts the list node `name` that will hold exactly `count` elements.
  virtual IDataArrayWriter& Nodes(std::string_view name, std::int32_t count) = 0;
  // The present flag: true when the value is absent, false when it follows.
  virtual void WriteEmpty(bool empty) = 0;
  virtual void WriteTypeName(TextArg typeName) = 0;
  virtual void WriteBoolean(bool value) = 0;
  virtual void WriteByte(std::uint8_t value) = 0;
  virtual void WriteSByte(std::int8_t value) = 0;
  virtual void WriteInt16(std::int16_t value) = 0;
  virtual void WriteUInt16(std::uint16_t value) = 0;
  virtual void WriteInt32(std::int32_t value) = 0;
  virtual void WriteUInt32(std::uint32_t value) = 0;
  virtual void WriteInt64(std::int64_t value) = 0;
  virtual void WriteUInt64(std::uint64_t value) = 0;
  virtual void WriteSingle(float value) = 0;
  virtual void WriteDouble(double value) = 0;
  virtual void WriteString(TextArg value) = 0;
  virtual void WriteDateTime(DateTime value) = 0;
  virtual void WriteBytes(std::span<const std::uint8_t> bytes) = 0;

protected:
  IDataWriter() = default;
  IDataWriter(const IDataWriter&) = default;
  IDataWriter& operator=(const IDataWriter&) = default;
};

class IDataArrayWriter {
public:
  virtual ~IDataArrayWriter() = default;
  // The writer of the next element.
  virtual IDataWriter& Item() = 0;
  virtual void Finish() = 0;

protected:
  IDataArrayWriter() = default;
  IDataArrayWriter(const IDataArrayWriter&) = default;
  IDataArrayWriter& operator=(const IDataArrayWriter&) = default;
};

}  // namespace Vessa
