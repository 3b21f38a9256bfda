/*
 * Turns a registered object into an XML document and back, with pugixml holding the tree. The
 * type's registration drives both directions: it is handed a writer or reader for the root element
 * and asks that for child nodes by name. The root's xsi:type carries the registered name, and
 * reading finds the registration by it. Child writers and readers live in a store local to the
 * call, so they and the document last exactly as long as the conversion. The file functions add
 * the disk access around the two text functions.
 */
#include "client/app/helpers/xml_helper.h"

#include <charconv>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "framework/data/xml_node_reader.h"
#include "framework/data/xml_node_writer.h"
#include "framework/foundation/atomic_file.h"
#include "framework/foundation/byte_helpers.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"
#include "framework/types/empty_data.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info.h"
#include "platform/engine/log.h"

namespace Vavovi {
namespace {

constexpr const char* kXmlNil = "xsi:nil";
constexpr const char* kXmlType = "xsi:type";
constexpr const char* kXmlItem = "item";
constexpr std::string_view kXmlSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view kXmlSchema = "http://www.w3.org/2001/XMLSchema";

// Independent of the locale. For float and double, to_chars gives the shortest text that reads
// back as the same value, so 0.1f becomes "0.1". The longest results, 20 characters for an int64
// and 24 for a double, fit well within the buffer.
template <class N>
std::string XmlNumberText(N n) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, res.ptr);
}

// A text XML 1.0 can carry and give back unchanged: no control character but
// tab and line feed (a carriage return comes back as a line feed, and the
// others are not allowed at all).
bool IsCarriable(std::string_view text) {
  // Read as unsigned: with a signed char, a UTF-8 byte such as 0xC3 would count as negative, fall
  // below 0x20 and be refused.
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f) return false;
  return true;
}

// Writes one node of the named-field contract as one element. The child
// writers live in the root's store, so a view handed out stays valid to the
// end of the write.
struct WriterStore;

// Elements are appended to the document as soon as they are asked for, so call order is document
// order and nothing is left to flush. The node is a light handle into the document, which must
// outlive the writer.
class XmlDataWriter final : public Vessa::IDataWriter {
public:
  XmlDataWriter(WriterStore& store, pugi::xml_node element) : store_(&store), element_(element) {}

  IDataWriter& Node(std::string_view name) override;
  Vessa::IDataArrayWriter& Nodes(std::string_view name, std::int32_t count) override;
  // Nothing is written for false; a missing attribute is what the reader takes as not empty.
  void WriteEmpty(bool empty) override {
    if (empty) element_.append_attribute(kXmlNil) = "true";
  }
  void WriteTypeName(Vessa::TextArg typeName) override {
    if (!typeName.IsNull()) SetAttribute(kXmlType, typeName.View());
  }
  void WriteBoolean(bool value) override { Text(value ? "true" : "false"); }
  void WriteByte(std::uint8_t value) override { Text(XmlNumberText(static_cast<unsigned>(value))); }
  void WriteSByte(std::int8_t value) override { Text(XmlNumberText(static_cast<int>(value))); }
  void WriteInt16(std::int16_t value) override { Text(XmlNumberText(value)); }
  void WriteUInt16(std::uint16_t value) override { Text(XmlNumberText(value)); }
  void WriteInt32(std::int32_t value) override { Text(XmlNumberText(value)); }
  void WriteUInt32(std::uint32_t value) override { Text(XmlNumberText(value)); }
  void WriteInt64(std::int64_t value) override { Text(XmlNumberText(value)); }
  void WriteUInt64(std::uint64_t value) override { Text(XmlNumberText(value)); }
  void WriteSingle(float value) override { Text(XmlNumberText(value)); }
  void WriteDouble(double value) override { Text(XmlNumberText(value)); }
  void WriteString(Vessa::TextArg value) override {
    // Null and empty stay apart: null becomes the nil attribute, while an empty string leaves a
    // plain element that reads back as an empty string.
    if (value.IsNull()) {
      WriteEmpty(true);
      return;
    }
    Text(value.View());
  }
  // Ticks alone for an unspecified kind, otherwise ticks, a semicolon and the kind's number: 5
  // ticks of kind 1 give "5;1".
  void WriteDateTime(Vessa::DateTime value) override {
    std::string text = XmlNumberText(value.Ticks());
    if (value.Kind() != Vessa::DateTimeKind::Unspecified) text += ";" + XmlNumberText(static_cast<int>(value.Kind()));
    Text(text);
  }
  void WriteBytes(std::span<const std::uint8_t> bytes) override { Text(Vessa::Helpers::ByteHelpers::ToBase64(bytes)); }

private:
  void Text(std::string_view text) {
    if (!IsCarriable(text))
      throw Vessa::InvalidOperationException("XmlHelper: the value of \"" + std::string(element_.name()) +
                                             "\" holds a character XML cannot carry");
    // pugixml takes a C string here, which would end at a NUL; the check above has already refused
    // one.
    element_.text().set(std::string(text).c_str());
  }
  void SetAttribute(const char* name, std::string_view value) {
    if (!IsCarriable(value))
      throw Vessa::InvalidOperationException("XmlHelper: a type name holds a character XML cannot carry");
    element_.append_attribute(name) = std::string(value).c_str();
  }
  // pugixml writes any name as given, so a bad one would yield a document that cannot be parsed
  // again.
  static void CheckName(std::string_view name) {
    if (!Vessa::NodeQuery::IsXmlName(name))
      throw Vessa::InvalidOperationException("XmlHelper: \"" + std::string(name) + "\" is no XML element name");
  }
  friend class XmlArrayWriter;
  WriterStore* store_;
  pugi::xml_node element_;
};

// Each entry becomes an "item" child of the list element. There is no count or end mark to write,
// so Finish has nothing to do, and an empty list is an element without items.
class XmlArrayWriter final : public Vessa::IDataArrayWriter {
public:
  XmlArrayWriter(WriterStore& store, pugi::xml_node element) : store_(&store), element_(element) {}
  Vessa::IDataWriter& Item() override;
  void Finish() override {}

private:
  WriterStore* store_;
  pugi::xml_node element_;
};

// Deques, because adding at the end never moves the elements already there; a vector would move
// them as it grows and break the references handed out. Creating an entry needs this type
// complete, so the methods that do it are defined below it.
struct WriterStore {
  std::deque<XmlDataWriter> Writers;
  std::deque<XmlArrayWriter> Arrays;
  XmlDataWriter& Make(pugi::xml_node element) { return Writers.emplace_back(*this, element); }
};

Vessa::IDataWriter& XmlArrayWriter::Item() { return store_->Make(element_.append_child(kXmlItem)); }

// Appends a new element on every call. Asking twice for one name writes two, and the reader would
// find the first.
Vessa::IDataWriter& XmlDataWriter::Node(std::string_view name) {
  CheckName(name);
  return store_->Make(element_.append_child(std::string(name).c_str()));
}

// The count is not needed: the reader stops when no further item follows.
Vessa::IDataArrayWriter& XmlDataWriter::Nodes(std::string_view name, std::int32_t) {
  CheckName(name);
  return store_->Arrays.emplace_back(*store_, element_.append_child(std::string(name).c_str()));
}

// Reads one element as a node of the named-field contract. A child that is
// not there reads as the kind's defaults, as every reader's does; a value
// whose text does not read as its kind is a format error naming the element.
struct ReaderStore;

class XmlDataReader final : public Vessa::IDataReader {
public:
  XmlDataReader(ReaderStore& store, pugi::xml_node element) : store_(&store), element_(element) {}

  IDataReader& Node(std::string_view name) override;
  Vessa::DataNodes Nodes(std::string_view name) override;
  // A missing attribute reads as false.
  bool ReadIsEmpty() override { return element_.attribute(kXmlNil).as_bool(); }
  // Null when the attribute is missing, which keeps that apart from an attribute that is there but
  // empty.
  Vessa::NullableString ReadTypeName() override {
    const pugi::xml_attribute type = element_.attribute(kXmlType);
    if (!type) return std::nullopt;
    return std::string(type.value());
  }
  // Exactly the two words the writer produces; "True" or "1" is a format error.
  bool ReadBoolean() override {
    const std::string_view t = Text();
    if (t == "true") return true;
    if (t == "false") return false;
    throw Bad("a flag");
  }
  std::uint8_t ReadByte() override { return Number<std::uint8_t>("a byte"); }
  std::int8_t ReadSByte() override { return Number<std::int8_t>("a signed byte"); }
  std::int16_t ReadInt16() override { return Number<std::int16_t>("a 16-bit integer"); }
  std::uint16_t ReadUInt16() override { return Number<std::uint16_t>("a 16-bit integer"); }
  std::int32_t ReadInt32() override { return Number<std::int32_t>("a 32-bit integer"); }
  std::uint32_t ReadUInt32() override { return Number<std::uint32_t>("a 32-bit integer"); }
  std::int64_t ReadInt64() override { return Number<std::int64_t>("a 64-bit integer"); }
  std::uint64_t ReadUInt64() override { return Number<std::uint64_t>("a 64-bit integer"); }
  float ReadSingle() override { return Number<float>("a number"); }
  double ReadDouble() override { return Number<double>("a number"); }
  Vessa::NullableString ReadString() override {
    if (ReadIsEmpty()) return std::nullopt;
    return std::string(Text());
  }
  Vessa::DateTime ReadDateTime() override {
    const std::string_view t = Text();
    const auto semi = t.find(';');
    std::int64_t ticks = 0;
    int kind = 0;
    // Without a semicolon find gives npos, so substr takes the whole text and the kind stays 0. A
    // written kind must be 1 or 2: "5;1" is read, "5;0" is refused, as the writer leaves 0 out.
    // The ticks are checked before the value is built.
    if (!Parse(t.substr(0, semi), ticks) || ticks < 0 || ticks > Vessa::DateTime::MaxTicks ||
        (semi != std::string_view::npos && (!Parse(t.substr(semi + 1), kind) || kind < 1 || kind > 2)))
      throw Bad("a date-time");
    return Vessa::DateTime(ticks, static_cast<Vessa::DateTimeKind>(kind));
  }
  std::vector<std::uint8_t> ReadBytes() override {
    try {
      return Vessa::Helpers::ByteHelpers::FromBase64(Text());
    } catch (const Vessa::FormatException&) {
      // Thrown again as this reader's own error, so the message names the element.
      throw Bad("Base64 bytes");
    }
  }

private:
  // A view into the document's memory, good while the document lives. The methods that return text
  // copy it, so the object read does not depend on the document.
  std::string_view Text() const { return element_.text().get(); }
  template <class N>
  static bool Parse(std::string_view text, N& out) {
    // The whole text must be the number: " 12", "+12" and "12x" all fail. A value too large for
    // its type fails as well, so "300" read as a byte is an error and does not wrap to 44.
    const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && res.ec == std::errc{} && res.ptr == text.data() + text.size();
  }
  template <class N>
  N Number(const char* what) const {
    N n{};
    if (!Parse(Text(), n)) throw Bad(what);
    return n;
  }
  Vessa::FormatException Bad(const char* what) const {
    // Cut to 64 bytes, so a huge value does not fill the message.
    std::string text(Text().substr(0, 64));
    return Vessa::FormatException("XmlHelper: \"" + std::string(element_.name()) + "\" holds \"" + text +
                                  "\", which is not " + what);
  }
  ReaderStore* store_;
  pugi::xml_node element_;
};

struct ReaderStore {
  std::deque<XmlDataReader> Readers;
  XmlDataReader& Make(pugi::xml_node element) { return Readers.emplace_back(*this, element); }
};

Vessa::IDataReader& XmlDataReader::Node(std::string_view name) {
  const pugi::xml_node child = element_.child(std::string(name).c_str());
  // An absent element gives defaults, but one that is present and empty goes through the parsers,
  // where a number or flag fails on the empty text.
  if (!child) return Vessa::EmptyDataReader::Empty();
  return store_->Make(child);
}

class XmlItemCursor final : public Vessa::IDataNodeCursor {
public:
  // Steps through the children named "item"; elements of other names between them are passed over.
  XmlItemCursor(ReaderStore& store, pugi::xml_node list) : store_(&store), next_(list.child(kXmlItem)) {}
  Vessa::IDataReader* Next() override {
    if (!next_) return nullptr;
    // A new reader for each entry, kept in the store, so one handed out earlier stays usable after
    // the cursor has moved on.
    XmlDataReader& reader = store_->Make(next_);
    next_ = next_.next_sibling(kXmlItem);
    return &reader;
  }

private:
  ReaderStore* store_;
  pugi::xml_node next_;
};

Vessa::DataNodes XmlDataReader::Nodes(std::string_view name) {
  const pugi::xml_node list = element_.child(std::string(name).c_str());
  // An absent list gives default nodes; a list element without items gives a cursor whose first
  // Next returns null.
  if (!list) return Vessa::DataNodes();
  return Vessa::DataNodes(std::make_unique<XmlItemCursor>(*store_, list));
}

Vessa::ClassTypeInfo& RegistrationOf(const Vessa::Type& type) {
  Vessa::ClassTypeInfo* info = Vessa::ObjectType::GetClassTypeInfo(&type);
  if (!info)
    throw Vessa::InvalidOperationException("XmlHelper: the type \"" + std::string(type.FullName()) +
                                           "\" is not registered");
  return *info;
}

}  // namespace

std::string XmlHelper::ToXmlText(const Vessa::Boxed& obj, const Vessa::Type& declared) {
  const auto* ref = obj.TryGetObject();
  // A box with a value that is not an object, such as a number, is refused. Null passes, and the
  // declared type then stands in for the run-time one.
  if (!obj.IsNull() && !(ref && *ref))
    throw Vessa::InvalidOperationException("XmlHelper: only registered objects are written");
  // The run-time type names the document, so a derived object reads back
  // as itself.
  const Vessa::Type& type = ref ? (*ref)->GetType() : declared;
  Vessa::ClassTypeInfo& info = RegistrationOf(type);
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  const std::string shortName(type.ShortName());
  // A short name that XML does not allow is replaced by "Object". Reading is not affected, as it
  // goes by the type attribute and not by the element's name.
  auto root = doc.append_child(Vessa::NodeQuery::IsXmlName(shortName) ? shortName.c_str() : "Object");
  root.append_attribute("xmlns:xsi") = std::string(kXmlSchemaInstance).c_str();
  root.append_attribute("xmlns:xsd") = std::string(kXmlSchema).c_str();
  root.append_attribute(kXmlType) = info.RegisteredName().c_str();
  WriterStore store;
  XmlDataWriter writer(store, root);
  info.Write(&writer, obj);
  std::ostringstream out;
  // The document has its own declaration, so pugixml does not add a second one.
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

Vessa::Boxed XmlHelper::FromXmlText(std::string_view xml) {
  pugi::xml_document doc;
  // pugixml hands out values as C strings, which a NUL character would cut short, so such a text
  // is refused before it is parsed.
  if (Vessa::NodeQuery::HasNulReference(xml)) throw Vessa::FormatException("XmlHelper: the text is not XML");
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), Vessa::NodeQuery::XmlNodeReader::ParseOptions(), pugi::encoding_utf8);
  // Well formed but without an element (empty, a declaration, comments):
  // no object.
  if (parsed.status == pugi::status_no_document_element) return nullptr;
  if (!parsed)
    throw Vessa::FormatException("XmlHelper: the text is not XML (" + std::string(parsed.description()) +
                                 " at offset " + std::to_string(parsed.offset) + ")");
  const pugi::xml_node root = doc.document_element();
  // A root marked nil stands for a null object, and its type is not looked up.
  if (!root || root.attribute(kXmlNil).as_bool()) return nullptr;
  const std::string_view typeName = root.attribute(kXmlType).value();
  Vessa::ClassTypeInfo* info = Vessa::ObjectType::GetClassTypeInfo(typeName);
  if (!info)
    throw Vessa::InvalidOperationException("XmlHelper: the document's type \"" + std::string(typeName.substr(0, 128)) +
                                           "\" is not registered");
  ReaderStore store;
  XmlDataReader reader(store, root);
  return info->Read(&reader);
}

// A path that is no regular file, a folder included, is logged and gives null. A file that cannot
// be read or does not parse throws instead, so null does not stand for a damaged file.
Vessa::Boxed XmlHelper::ReadObject(const std::string& fullFileName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fullFileName, ec)) {
    Engine::Log(" File Not Exists: " + fullFileName);
    return nullptr;
  }
  std::ifstream in(fullFileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that could not be opened has failed without reaching its end and throws. An empty file
  // gives empty text, which FromXmlText turns into null.
  if (!in && !in.eof()) throw Vessa::IOException("XmlHelper: \"" + fullFileName + "\" cannot be read");
  return FromXmlText(text.str());
}

void XmlHelper::WriteObject(const Vessa::Boxed& obj, const Vessa::Type& declared, const std::string& fullFileName) {
  // The text first: a value that cannot be written leaves the old file.
  const std::string xml = ToXmlText(obj, declared);
  const auto slash = fullFileName.rfind('/');
  // The folder part is everything before the last slash. "a.xml" has none and "/a.xml" sits in the
  // root, so neither needs a folder made; one that exists already is no error.
  if (slash != std::string::npos && slash > 0) {
    std::error_code ec;
    std::filesystem::create_directories(fullFileName.substr(0, slash), ec);
    if (ec)
      throw Vessa::IOException("XmlHelper: the folder \"" + fullFileName.substr(0, slash) +
                               "\" cannot be created: " + ec.message());
  }
  Vessa::Helpers::WriteAllBytesAtomically(
      fullFileName, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()));
}

}  // namespace Vavovi
