#pragma once
// ValueFormatter: the scalar readers and writers every rule record stands on.
// Readers never fail: text that does not parse gives the caller's default. A
// reader that falls back on a present but unreadable text reports it to the
// load's diagnostics (when one is given), naming the field's path, so a strict
// load can refuse the document.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

namespace Vavovi::Formatters {

// Problems met while reading one document; each names a path in quotes.
struct RuleDiagnostics {
  std::vector<std::string> Problems;
  void Report(std::string_view pathName, std::string_view what);
  // The text the paths of the records read with these diagnostics share
  // (Infos::RulePath::Append); made with the first path.
  std::shared_ptr<std::string> PathText;
};

// How deep elements may nest below a field whose text is read; deeper is
// the load's error (FormatException naming the path), not a default.
inline constexpr std::size_t kMaxTextDepth = 256;
// How much of a text from the document a diagnostic quotes.
inline constexpr std::size_t kMaxQuote = 200;

// `text` as a diagnostic quotes it: whole when short, else its first
// kMaxQuote bytes (cut before a partial UTF-8 character) and the full size.
std::string Clip(std::string_view text);

// The text content of `element`: every descendant text and CDATA node, in
// document order, entities decoded. Throws FormatException naming
// `pathName` when elements nest deeper than kMaxTextDepth below it.
std::string TextContent(pugi::xml_node element, std::string_view pathName);
// The same text without a copy where the element holds one text node;
// otherwise assembled in `scratch`.
std::string_view TextView(pugi::xml_node element, std::string& scratch, std::string_view pathName);
// The same, or nothing when elements nest deeper than kMaxTextDepth, for a
// caller that builds the path only when it is needed (ThrowTooDeep).
std::optional<std::string_view> TryTextView(pugi::xml_node element, std::string& scratch);
// The load's error for text nested deeper than kMaxTextDepth below `pathName`.
[[noreturn]] void ThrowTooDeep(std::string_view pathName);
// The raw inner markup of `element`, unchanged (entities kept escaped).
std::string InnerMarkup(pugi::xml_node element);
// The number of child nodes of any kind, which is the slot count of an array.
std::size_t ChildCount(pugi::xml_node element);
// Reports a node that is no element and so takes an array slot that keeps
// the item default: a comment or a stray text is mostly an author's slip.
void ReportNonElementSlot(RuleDiagnostics* diag, pugi::xml_node child, std::string_view arrayPath,
                          std::size_t index);
// One array slot per child node of `element`, of any kind: read(child, index)
// gives slot `index`.
template <class T, class Read>
std::vector<T> ReadSlots(pugi::xml_node element, Read read) {
  std::vector<T> out;
  out.reserve(ChildCount(element));
  std::size_t index = 0;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling(), ++index) {
    out.push_back(read(child, index));
  }
  return out;
}
// The null marker: attribute "n" holding "e".
bool IsNullMarked(pugi::xml_node element);
// The path of array item `index`: the array's path, a period, the index.
std::string ItemPath(std::string_view pathName, std::size_t index);

// The scalar value types, by the names their operations and written array
// items carry. Every family below is instantiated for exactly these.
template <class T>
constexpr std::string_view ValueTypeName() {
  if constexpr (std::is_same_v<T, bool>) {
    return "Boolean";
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    return "Byte";
  } else if constexpr (std::is_same_v<T, std::int8_t>) {
    return "SByte";
  } else if constexpr (std::is_same_v<T, std::int16_t>) {
    return "Int16";
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return "Int32";
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return "Int64";
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    return "UInt16";
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return "UInt32";
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    return "UInt64";
  } else if constexpr (std::is_same_v<T, float>) {
    return "Single";
  } else if constexpr (std::is_same_v<T, double>) {
    return "Double";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "String";
  } else {
    static_assert(sizeof(T) == 0, "not a rule value type");
  }
}

// The binary form of the values. Nothing in the client implements these;
// the slot order of each interface is fixed: keep it.
struct IPacketReader {
  virtual ~IPacketReader() = default;
  virtual bool ReadBoolean() = 0;
  virtual std::uint8_t ReadByte() = 0;
  virtual std::int8_t ReadSByte() = 0;
  virtual std::int16_t ReadInt16() = 0;
  virtual std::int32_t ReadInt32() = 0;
  virtual std::int64_t ReadInt64() = 0;
  virtual std::uint16_t ReadUInt16() = 0;
  virtual std::uint32_t ReadUInt32() = 0;
  virtual std::uint64_t ReadUInt64() = 0;
  virtual float ReadSingle() = 0;
  virtual double ReadDouble() = 0;
  virtual std::string ReadString() = 0;
  virtual std::vector<bool> ReadBooleanArray() = 0;
  virtual std::vector<std::uint8_t> ReadByteArray() = 0;
  virtual std::vector<std::int8_t> ReadSByteArray() = 0;
  virtual std::vector<std::int16_t> ReadInt16Array() = 0;
  virtual std::vector<std::int32_t> ReadInt32Array() = 0;
  virtual std::vector<std::int64_t> ReadInt64Array() = 0;
  virtual std::vector<std::uint16_t> ReadUInt16Array() = 0;
  virtual std::vector<std::uint32_t> ReadUInt32Array() = 0;
  virtual std::vector<std::uint64_t> ReadUInt64Array() = 0;
  virtual std::vector<float> ReadSingleArray() = 0;
  virtual std::vector<double> ReadDoubleArray() = 0;
  virtual std::vector<std::string> ReadStringArray() = 0;
};

struct IPacketWriter {
  virtual ~IPacketWriter() = default;
  virtual void WriteBooleanArray(const std::vector<bool>& value) = 0;
  virtual void WriteByteArray(const std::vector<std::uint8_t>& value) = 0;
  virtual void WriteSByteArray(const std::vector<std::int8_t>& value) = 0;
  virtual void WriteInt16Array(const std::vector<std::int16_t>& value) = 0;
  virtual void WriteInt32Array(const std::vector<std::int32_t>& value) = 0;
  virtual void WriteInt64Array(const std::vector<std::int64_t>& value) = 0;
  virtual void WriteUInt16Array(const std::vector<std::uint16_t>& value) = 0;
  virtual void WriteUInt32Array(const std::vector<std::uint32_t>& value) = 0;
  virtual void WriteUInt64Array(const std::vector<std::uint64_t>& value) = 0;
  virtual void WriteSingleArray(const std::vector<float>& value) = 0;
  virtual void WriteDoubleArray(const std::vector<double>& value) = 0;
  virtual void WriteStringArray(const std::vector<std::string>& value) = 0;
  virtual void WriteBoolean(bool value) = 0;
  virtual void WriteByte(std::uint8_t value) = 0;
  virtual void WriteSByte(std::int8_t value) = 0;
  virtual void WriteInt16(std::int16_t value) = 0;
  virtual void WriteInt32(std::int32_t value) = 0;
  virtual void WriteInt64(std::int64_t value) = 0;
  virtual void WriteUInt16(std::uint16_t value) = 0;
  virtual void WriteUInt32(std::uint32_t value) = 0;
  virtual void WriteUInt64(std::uint64_t value) = 0;
  virtual void WriteSingle(float value) = 0;
  virtual void WriteDouble(double value) = 0;
  virtual void WriteString(const std::string& value) = 0;
};

struct ValueFormatter {
  // XML read of one value: a missing element gives `def`; text that is no
  // value of T gives `def` too and is reported to `diag` with `pathName`.
  // Strings take the text unchanged, an empty text giving `def`.
  template <class T>
  static T XmlReadValue(pugi::xml_node element, const T& def, std::string_view pathName,
                        RuleDiagnostics* diag = nullptr);
  // One slot per child node of any kind; an element child is read with the
  // zero default, any other child leaves it. A missing element gives an
  // empty array.
  template <class T>
  static std::vector<T> XmlReadValueArray(pugi::xml_node element, std::string_view pathName,
                                          RuleDiagnostics* diag = nullptr);
  // Booleans as "True"/"False", integers in decimal, floats in the shortest
  // invariant form that reads back the same value, strings unchanged.
  template <class T>
  static void XmlWriteValue(pugi::xml_node element, const T& value);
  // One child named after the item type (such as "Int32") per item.
  template <class T>
  static void XmlWriteValueArray(pugi::xml_node element, const std::vector<T>& values);
  // Values and arrays copy as they are.
  template <class T>
  static T Clone(const T& value) {
    return value;
  }

  // Binary: each scalar goes through the interface operation of its own
  // type. An array is its count as a UInt16 and then its items one by one
  // (the interface's own array operations are not used); an array of more
  // than 65,535 items cannot be written and throws ArgumentOutOfRangeException
  // before anything is written, since a wrapped count would misread the rest.
  template <class T>
  static T Read(IPacketReader& reader);
  template <class T>
  static std::vector<T> ReadArray(IPacketReader& reader);
  template <class T>
  static void Write(IPacketWriter& writer, const T& value);
  template <class T>
  static void WriteArray(IPacketWriter& writer, const std::vector<T>& values);
  // The unsigned 8-bit arrays, written and read exactly as Byte arrays.
  static std::vector<std::uint8_t> ReadUInt8Array(IPacketReader& reader) { return ReadArray<std::uint8_t>(reader); }
  static void WriteUInt8Array(IPacketWriter& writer, const std::vector<std::uint8_t>& values) {
    WriteArray<std::uint8_t>(writer, values);
  }

  static bool XmlReadBoolean(pugi::xml_node element, bool def, std::string_view pathName,
                             RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<bool>(element, def, pathName, diag);
  }
  static std::uint8_t XmlReadByte(pugi::xml_node element, std::uint8_t def, std::string_view pathName,
                                  RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::uint8_t>(element, def, pathName, diag);
  }
  static std::int8_t XmlReadSByte(pugi::xml_node element, std::int8_t def, std::string_view pathName,
                                  RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::int8_t>(element, def, pathName, diag);
  }
  static std::int16_t XmlReadInt16(pugi::xml_node element, std::int16_t def, std::string_view pathName,
                                   RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::int16_t>(element, def, pathName, diag);
  }
  static std::int32_t XmlReadInt32(pugi::xml_node element, std::int32_t def, std::string_view pathName,
                                   RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::int32_t>(element, def, pathName, diag);
  }
  static std::int64_t XmlReadInt64(pugi::xml_node element, std::int64_t def, std::string_view pathName,
                                   RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::int64_t>(element, def, pathName, diag);
  }
  static std::uint16_t XmlReadUInt16(pugi::xml_node element, std::uint16_t def, std::string_view pathName,
                                     RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::uint16_t>(element, def, pathName, diag);
  }
  static std::uint32_t XmlReadUInt32(pugi::xml_node element, std::uint32_t def, std::string_view pathName,
                                     RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::uint32_t>(element, def, pathName, diag);
  }
  static std::uint64_t XmlReadUInt64(pugi::xml_node element, std::uint64_t def, std::string_view pathName,
                                     RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::uint64_t>(element, def, pathName, diag);
  }
  static float XmlReadSingle(pugi::xml_node element, float def, std::string_view pathName,
                             RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<float>(element, def, pathName, diag);
  }
  static double XmlReadDouble(pugi::xml_node element, double def, std::string_view pathName,
                              RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<double>(element, def, pathName, diag);
  }
  static std::string XmlReadString(pugi::xml_node element, const std::string& def, std::string_view pathName,
                                   RuleDiagnostics* diag = nullptr) {
    return XmlReadValue<std::string>(element, def, pathName, diag);
  }
  static std::vector<bool> XmlReadBooleanArray(pugi::xml_node element, std::string_view pathName,
      RuleDiagnostics* diag = nullptr) {
    return XmlReadValueArray<bool>(element, pathName, diag);
  }
  static std::vector<double> XmlReadDoubleArray(pugi::xml_node element, std::string_view pathName,
      RuleDiagnostics* diag = nullptr) {
    return XmlReadValueArray<double>(element, pathName, diag);
  }
  static std::vector<std::string> XmlReadStringArray(pugi::xml_node element, std::string_view pathName,
      RuleDiagnostics* diag = nullptr) {
    return XmlReadValueArray<std::string>(element, pathName, diag);
  }
  static std::vector<std::uint8_t> XmlReadByteArray(pugi::xml_node element, std::string_view pathName,
      RuleDiagnostics* diag = nullptr) {
    return XmlReadValueArray<std::uint8_t>(element, pathName, diag);
  }
  static std::vector<std::uint32_t> XmlReadUInt32Array(pugi::xml_node element, std::string_view pathName,
      RuleDiagnostics* diag = nullptr) {
    return XmlReadValueArray<std::uint32_t>(element, pathName, diag);
  }
  static std::vector<std::int32_t> XmlReadInt32Array(pugi::xml_node element, std::string_view pathName,
      RuleDiagnostics* diag = nullptr) {
    return XmlReadValueArray<std::int32_t>(element, pathName, diag);
  }
  static std::vector<std::int64_t> XmlReadInt64Array(pugi::xml_node element, std::string_view pathName,
      RuleDiagnostics* diag = nullptr) {
    return XmlReadValueArray<std::int64_t>(element, pathName, diag);
  }
  static std::vector<float> XmlReadSingleArray(pugi::xml_node element, std::string_view pathName,
      RuleDiagnostics* diag = nullptr) {
    return XmlReadValueArray<float>(element, pathName, diag);
  }
  static void XmlWriteBoolean(pugi::xml_node element, bool value) { XmlWriteValue<bool>(element, value); }
  static void XmlWriteByte(pugi::xml_node element, std::uint8_t value) { XmlWriteValue<std::uint8_t>(element, value); }
  static void XmlWriteSByte(pugi::xml_node element, std::int8_t value) { XmlWriteValue<std::int8_t>(element, value); }
  static void XmlWriteInt16(pugi::xml_node element, std::int16_t value) { XmlWriteValue<std::int16_t>(element, value); }
  static void XmlWriteInt32(pugi::xml_node element, std::int32_t value) { XmlWriteValue<std::int32_t>(element, value); }
  static void XmlWriteInt64(pugi::xml_node element, std::int64_t value) { XmlWriteValue<std::int64_t>(element, value); }
  static void XmlWriteUInt16(pugi::xml_node element, std::uint16_t value) { XmlWriteValue<std::uint16_t>(element, value); }
  static void XmlWriteUInt32(pugi::xml_node element, std::uint32_t value) { XmlWriteValue<std::uint32_t>(element, value); }
  static void XmlWriteUInt64(pugi::xml_node element, std::uint64_t value) { XmlWriteValue<std::uint64_t>(element, value); }
  static void XmlWriteSingle(pugi::xml_node element, float value) { XmlWriteValue<float>(element, value); }
  static void XmlWriteDouble(pugi::xml_node element, double value) { XmlWriteValue<double>(element, value); }
  static void XmlWriteString(pugi::xml_node element, const std::string& value) { XmlWriteValue<std::string>(element, value); }
  static void XmlWriteBooleanArray(pugi::xml_node element, const std::vector<bool>& values) {
    XmlWriteValueArray<bool>(element, values);
  }
  static void XmlWriteDoubleArray(pugi::xml_node element, const std::vector<double>& values) {
    XmlWriteValueArray<double>(element, values);
  }
  static void XmlWriteStringArray(pugi::xml_node element, const std::vector<std::string>& values) {
    XmlWriteValueArray<std::string>(element, values);
  }
  static void XmlWriteByteArray(pugi::xml_node element, const std::vector<std::uint8_t>& values) {
    XmlWriteValueArray<std::uint8_t>(element, values);
  }
  static void XmlWriteUInt32Array(pugi::xml_node element, const std::vector<std::uint32_t>& values) {
    XmlWriteValueArray<std::uint32_t>(element, values);
  }
  static void XmlWriteInt32Array(pugi::xml_node element, const std::vector<std::int32_t>& values) {
    XmlWriteValueArray<std::int32_t>(element, values);
  }
  static void XmlWriteInt64Array(pugi::xml_node element, const std::vector<std::int64_t>& values) {
    XmlWriteValueArray<std::int64_t>(element, values);
  }
  static void XmlWriteSingleArray(pugi::xml_node element, const std::vector<float>& values) {
    XmlWriteValueArray<float>(element, values);
  }

  // Text parsers shared with the readers; false when the text is not a value.
  static bool ParseInt64(std::string_view text, std::int64_t& out);
  static bool ParseSingle(std::string_view text, float& out);
  static bool ParseBoolean(std::string_view text, bool& out);
  // The culture-independent general form of a float, as the writers write it.
  static std::string FormatSingle(float value);
};

}  // namespace Vavovi::Formatters
