#pragma once
// Typed values out of any node reader, a whole-tree copy from a reader into a
// writer, and the info elements that framework objects describe themselves
// with for the development inspector.
//
// The typed getters never fail: a missing or null text, the empty text,
// malformed text or a number outside the type's range gives the caller's
// default. Numbers are read in the invariant culture ("." decimal point, ","
// group separator, "-"/"+" signs, "Infinity", "-Infinity", "NaN").
#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/decimal.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/node_reader.h"
#include "framework/types/node_writer.h"

namespace Vessa {

// The display state of an info text. Inspector files depend on the values.
enum class TextStatus : std::int32_t {
  Normal = 0,
  Reference = 1,
  FileReference = 2,
  EnumReference = 3,
  Disabled = 4,
  Anonymous = 5,
  Import = 6,
  Tag = 7,
  UserCode = 8,
  ResourceUse = 9,
  Comment = 10,
  Info = 11,
  Warning = 12,
  Error = 13,
};

}  // namespace Vessa

VESSA_DECLARE_ENUM(Vessa::TextStatus)

namespace Vessa::NodeQuery {

// An object that can append its own info element to a writer.
class IInfoNode {
public:
  virtual ~IInfoNode() = default;
  virtual void WriteInfo(INodeWriter& writer) = 0;
};

struct NodeReaderExtensions {
  // Copies the value, attributes and children of `reader` into the element
  // `writer` is on (the reader's own name is not written). A negative depth
  // has no limit; 0 writes nothing; 1 writes the children's elements empty.
  // A tree nested deeper than kMaxWriteDepth levels (the reader's own node
  // is the first) is refused with a DataException when the copy gets there;
  // whatever the copy wrote up to then stays in the writer.
  static constexpr std::int32_t kMaxWriteDepth = 256;
  static void WriteTo(const INodeReader& reader, INodeWriter& writer, std::int32_t maxDepth);

  static bool GetBooleanValue(const INodeReader& reader, bool defaultValue);
  static std::uint8_t GetByteValue(const INodeReader& reader, std::uint8_t defaultValue);
  static std::int8_t GetSByteValue(const INodeReader& reader, std::int8_t defaultValue);
  static std::int16_t GetInt16Value(const INodeReader& reader, std::int16_t defaultValue);
  static std::int32_t GetInt32Value(const INodeReader& reader, std::int32_t defaultValue);
  static std::int64_t GetInt64Value(const INodeReader& reader, std::int64_t defaultValue);
  static std::uint16_t GetUInt16Value(const INodeReader& reader, std::uint16_t defaultValue);
  static std::uint32_t GetUInt32Value(const INodeReader& reader, std::uint32_t defaultValue);
  static std::uint64_t GetUInt64Value(const INodeReader& reader, std::uint64_t defaultValue);
  static float GetSingleValue(const INodeReader& reader, float defaultValue);
  static double GetDoubleValue(const INodeReader& reader, double defaultValue);
  static Decimal GetDecimalValue(const INodeReader& reader, Decimal defaultValue);

  static bool GetBooleanAttribute(const INodeReader& reader, const NullableString& name, bool defaultValue);
  static std::uint8_t GetByteAttribute(const INodeReader& reader, const NullableString& name, std::uint8_t defaultValue);
  static std::int8_t GetSByteAttribute(const INodeReader& reader, const NullableString& name, std::int8_t defaultValue);
  static std::int16_t GetInt16Attribute(const INodeReader& reader, const NullableString& name, std::int16_t defaultValue);
  static std::int32_t GetInt32Attribute(const INodeReader& reader, const NullableString& name, std::int32_t defaultValue);
  static std::int64_t GetInt64Attribute(const INodeReader& reader, const NullableString& name, std::int64_t defaultValue);
  static std::uint16_t GetUInt16Attribute(const INodeReader& reader, const NullableString& name, std::uint16_t defaultValue);
  static std::uint32_t GetUInt32Attribute(const INodeReader& reader, const NullableString& name, std::uint32_t defaultValue);
  static std::uint64_t GetUInt64Attribute(const INodeReader& reader, const NullableString& name, std::uint64_t defaultValue);
  static float GetSingleAttribute(const INodeReader& reader, const NullableString& name, float defaultValue);
  static double GetDoubleAttribute(const INodeReader& reader, const NullableString& name, double defaultValue);
  static Decimal GetDecimalAttribute(const INodeReader& reader, const NullableString& name, Decimal defaultValue);

  // The parsers behind the getters; none for text that does not parse.
  static std::optional<bool> ParseBoolean(const NullableString& text);
  template <class I>
  static std::optional<I> ParseInteger(const NullableString& text);
  static std::optional<double> ParseDouble(const NullableString& text);
  static std::optional<float> ParseSingle(const NullableString& text);
  static std::optional<Decimal> ParseDecimal(const NullableString& text);
};

struct InfoNodeExtensions {
  // An info element named `name` with only a "text" attribute, then `action`.
  static void WriteInfo(INodeWriter& writer, const NullableString& name, const NullableString& text,
                        const INodeWriter::Action& action = {});
  // The full info element: "text", "preview", "info", "status", "icon", each
  // only when set (status when not Normal), then `action`.
  static void WriteInfo(INodeWriter& writer, const NullableString& name, const NullableString& text,
                        const NullableString& preview, const NullableString& info, TextStatus status,
                        const NullableString& icon, const INodeWriter::Action& action = {});

  // One info element describing any value: "null", a quoted text, a
  // registered record or primitive through its JSON form (WriteJsonInfo),
  // or the value's text form.
  static void WriteObjectInfo(INodeWriter& writer, const Boxed& obj, const NullableString& name);
  // An info element tree describing a JSON value, given as JSON text. A null
  // or empty name becomes "node". Objects are previewed by their "@text" or
  // "@type" member (an object with neither fails); a member or item that
  // cannot be described becomes an element previewed "Error" with status
  // Error. Text that is not JSON is a FormatException.
  static void WriteJsonInfo(INodeWriter& writer, std::string_view json, const NullableString& name);
  // The two container cases; text of another kind is an ArgumentException.
  static void WriteJsonObject(INodeWriter& writer, std::string_view jsonObject, const NullableString& name);
  static void WriteJsonArray(INodeWriter& writer, std::string_view jsonArray, const NullableString& name);
};

}  // namespace Vessa::NodeQuery
