/*
 * Writes keyed data as JSON text and reads it back. JsonDataWriter passes its calls to the root
 * node of a tree machine, which drives a JsonSink that appends compact text at once; closing
 * brackets may still be due, and ToString adds them to a copy. JsonDataReader parses the whole
 * text into a Doc, which holds the simdjson parser, the root element and the pool of child
 * readers. Each JsonNode over a value refers into the parser's memory, so child readers are usable
 * while their Doc lives.
 */
#include "framework/types/json_data.h"
#include "framework/types/json_data_dom.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <deque>
#include <typeinfo>

#include "framework/foundation/byte_helpers.h"
#include "framework/foundation/errors.h"
#include "framework/types/empty_data.h"
#include "framework/types/internal/node_arena.h"
#include "framework/types/internal/text_forms.h"
#include "framework/types/internal/tree_writer.h"

namespace Vessa {

VESSA_DEFINE_TYPE(JsonDataWriter, "Vessa.JsonDataWriter", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(JsonDataReader, "Vessa.JsonDataReader", nullptr)

namespace {

// Copies the text in runs; plain marks where the run not yet written begins. For a"b the quote at
// index 1 flushes a, writes its escape and moves plain to 2, and the last flush writes b. Each cut
// falls at an ASCII byte, so it never splits a valid multi-byte character.
void AppendEscaped(std::string& out, std::string_view text) {
  out += '"';
  std::size_t plain = 0;
  auto flush = [&](std::size_t upTo) {
    if (upTo <= plain) return;
    const std::string_view part = text.substr(plain, upTo - plain);
    if (Internal::IsValidUtf8(part)) out.append(part);
    else out += Internal::ValidUtf8(part);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    flush(i);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
    }
  }
  flush(text.size());
  out += '"';
}

// Emits compact JSON text as the node-state machine drives it.
class JsonSink {
public:
  static constexpr bool kTypeNameOnObject = true;

  // The key is checked before anything is appended, so a duplicate leaves the text as it was.
  // keys_ keeps the view and not a copy: the key's characters must outlive the object.
  bool BeginMember(std::string_view key) {
    if (!keys_.Add(key)) return false;
    Separate();
    AppendEscaped(out, key);
    out += ':';
    return true;
  }
  void BeginElement() { Separate(); }
  void BeginObject() {
    out += '{';
    first_.push_back(true);
    keys_.PushLevel();
  }
  void EndObject() {
    out += '}';
    first_.pop_back();
    keys_.PopLevel();
  }
  void BeginArray() {
    out += '[';
    first_.push_back(true);
    keys_.PushLevel();
  }
  void EndArray() {
    out += ']';
    first_.pop_back();
    keys_.PopLevel();
  }
  // Runs on a reset and before a value is set at the root. A leftover rootPlain would make
  // ToString return the old text after a number replaced it.
  void Clear() {
    out.clear();
    first_.clear();
    keys_.Clear();
    rootPlain.reset();
  }

  void Null() { out += "null"; }
  void Boolean(bool v) { out += v ? "true" : "false"; }
  template <class I>
  void Integer(I v) {
    // The longest 64-bit values take 20 characters, sign included, so the conversion fits and its
    // error code can be ignored.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    out.append(buf, end);
  }
  void Byte(std::uint8_t v) { Integer(v); }
  void SByte(std::int8_t v) { Integer(v); }
  void Int16(std::int16_t v) { Integer(v); }
  void UInt16(std::uint16_t v) { Integer(v); }
  void Int32(std::int32_t v) { Integer(v); }
  void UInt32(std::uint32_t v) { Integer(v); }
  void Int64(std::int64_t v) { Integer(v); }
  void UInt64(std::uint64_t v) { Integer(v); }
  // Non-finite floats have no JSON number: they are written as the texts
  // "NaN", "Infinity", "-Infinity", which the reader parses back.
  void Single(float v) { Float(Internal::FormatSingle(v, true), std::isfinite(v)); }
  // The forced point keeps 5 as 5.0, which the parser reads back as a double and not as an
  // integer.
  void Double(double v) { Float(Internal::FormatDouble(v, true), std::isfinite(v)); }
  void String(TextArg v) {
    if (v.IsNull()) return Null();
    // No open container means that this text is the whole document. A null text has returned
    // before this, so ToString then gives the JSON word null.
    if (first_.empty()) rootPlain = std::string(v.View());
    AppendEscaped(out, v.View());
  }
  void DateTimeValue(DateTime v) { String(Internal::FormatDateTime(v)); }
  void Bytes(std::span<const std::uint8_t> b) { String(Helpers::ByteHelpers::ToBase64(b)); }

  std::string out;
  // A text written at the root, whose plain form ToString gives.
  NullableString rootPlain;

private:
  // The first entry of a container clears its flag; each later one finds it clear and puts a comma
  // in front. At the root there is no flag and no comma.
  void Separate() {
    if (first_.empty()) return;
    if (!first_.back()) out += ',';
    first_.back() = false;
  }
  void Float(const std::string& text, bool finite) {
    if (finite) out += text;
    else AppendEscaped(out, text);
  }

  std::vector<bool> first_;
  Internal::OpenKeys keys_;
};

using JsonMachine = Internal::TreeMachine<JsonSink>;

// Expects the sink's compact text, with no blanks between tokens. {"a":1} becomes an opening
// brace, a line with one tab and "a": 1, and a closing brace on its own line.
std::string Indent(std::string_view compact) {
  std::string out;
  int depth = 0;
  bool inString = false;
  auto newline = [&] {
    out += "\r\n";
    out.append(static_cast<std::size_t>(depth), '\t');
  };
  for (std::size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < compact.size()) out += compact[++i];
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; out += c; break;
      case '{':
      case '[':
        out += c;
        // An empty container stays on one line. This test and the one at the closing bracket must
        // agree, or depth would drift from the real nesting.
        if (i + 1 < compact.size() && (compact[i + 1] == '}' || compact[i + 1] == ']')) break;
        ++depth;
        newline();
        break;
      case '}':
      case ']':
        if (i > 0 && compact[i - 1] != '{' && compact[i - 1] != '[') {
          --depth;
          newline();
        }
        out += c;
        break;
      case ',': out += c; newline(); break;
      case ':': out += ": "; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

struct JsonDataWriter::Impl {
  JsonMachine machine;
};

JsonDataWriter::JsonDataWriter() : impl_(std::make_unique<Impl>()) {}
JsonDataWriter::~JsonDataWriter() = default;

bool JsonDataWriter::IsJsonWriter(const IDataWriter* writer) {
  return dynamic_cast<const JsonDataWriter*>(writer) != nullptr ||
         dynamic_cast<const Internal::TreeNodeWriter<JsonSink>*>(writer) != nullptr;
}

void JsonDataWriter::Reset() { impl_->machine.Reset(); }

// Leaves the machine untouched, so writing may go on afterwards. niceFormat matters for an object
// alone; a text at the root comes back without quotes or escapes.
NullableString JsonDataWriter::ToString(bool niceFormat) const {
  auto& m = impl_->machine;
  switch (m.RootState()) {
    case Internal::NodeState::None: return std::nullopt;
    case Internal::NodeState::Null: return std::string("null");
    case Internal::NodeState::Scalar:
      if (m.sink.rootPlain) return *m.sink.rootPlain;
      return m.sink.out;
    case Internal::NodeState::Object: break;
  }
  std::string text = m.sink.out;
  // The innermost container is last in the machine's list, so closers are added from the back:
  // {"a":[1 gets ] and then }.
  for (std::size_t i = m.OpenCount(); i-- > 0;) text += m.OpenIsArray(i) ? ']' : '}';
  return niceFormat ? Indent(text) : text;
}

IDataWriter& JsonDataWriter::Node(std::string_view name) { return impl_->machine.Root().Node(name); }
IDataArrayWriter& JsonDataWriter::Nodes(std::string_view name, std::int32_t count) {
  return impl_->machine.Root().Nodes(name, count);
}
void JsonDataWriter::WriteEmpty(bool empty) { impl_->machine.Root().WriteEmpty(empty); }
void JsonDataWriter::WriteTypeName(TextArg typeName) { impl_->machine.Root().WriteTypeName(typeName); }
// A scalar written here replaces the whole document, since the machine clears the sink before
// placing a value at depth 0.
void JsonDataWriter::WriteBoolean(bool v) { impl_->machine.Root().WriteBoolean(v); }
void JsonDataWriter::WriteByte(std::uint8_t v) { impl_->machine.Root().WriteByte(v); }
void JsonDataWriter::WriteSByte(std::int8_t v) { impl_->machine.Root().WriteSByte(v); }
void JsonDataWriter::WriteInt16(std::int16_t v) { impl_->machine.Root().WriteInt16(v); }
void JsonDataWriter::WriteUInt16(std::uint16_t v) { impl_->machine.Root().WriteUInt16(v); }
void JsonDataWriter::WriteInt32(std::int32_t v) { impl_->machine.Root().WriteInt32(v); }
void JsonDataWriter::WriteUInt32(std::uint32_t v) { impl_->machine.Root().WriteUInt32(v); }
void JsonDataWriter::WriteInt64(std::int64_t v) { impl_->machine.Root().WriteInt64(v); }
void JsonDataWriter::WriteUInt64(std::uint64_t v) { impl_->machine.Root().WriteUInt64(v); }
void JsonDataWriter::WriteSingle(float v) { impl_->machine.Root().WriteSingle(v); }
void JsonDataWriter::WriteDouble(double v) { impl_->machine.Root().WriteDouble(v); }
void JsonDataWriter::WriteString(TextArg v) { impl_->machine.Root().WriteString(v); }
void JsonDataWriter::WriteDateTime(DateTime v) { impl_->machine.Root().WriteDateTime(v); }
void JsonDataWriter::WriteBytes(std::span<const std::uint8_t> b) { impl_->machine.Root().WriteBytes(b); }

// ---- reader ----

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

class JsonNode;

// The child readers of one document, or of one scratch read.
using JsonNodePool = Internal::NodeArena<JsonNode>;

// Parsers keep their buffers (several times the size of the text) from one
// document to the next: allocating and first touching fresh ones was most
// of the parse of a configuration document. Each thread keeps its largest
// spare parser, up to kMaxSpareCapacity bytes of text, for the next reader.
class ParserCache {
public:
  // 16 times 1,048,576 is 16,777,216 bytes of text; a parser grown past that is freed instead of
  // staying with the thread.
  static constexpr std::size_t kMaxSpareCapacity = std::size_t{16} << 20;

  // Moves the spare out, so a second reader opened on this thread while the first is alive gets
  // its own parser. They must not share one: a new parse overwrites the tree that earlier elements
  // point into.
  static std::unique_ptr<simdjson::dom::parser> Take() {
    if (!gone_) {
      ParserCache& c = Local();
      if (c.spare_) return std::move(c.spare_);
    }
    return std::make_unique<simdjson::dom::parser>();
  }
  static void Give(std::unique_ptr<simdjson::dom::parser> parser) {
    // gone_ is tested before Local is called, because the cache must not be touched after its
    // destructor has run.
    if (!parser || gone_ || parser->capacity() > kMaxSpareCapacity) return;
    ParserCache& c = Local();
    // The parser goes to the thread that releases the document, which need not be the one that
    // took it. The larger of the two is kept.
    if (!c.spare_ || c.spare_->capacity() <= parser->capacity()) c.spare_ = std::move(parser);
  }

  ~ParserCache() { gone_ = true; }

private:
  static ParserCache& Local() {
    thread_local ParserCache cache;
    return cache;
  }
  // Trivially destructible, so still readable while the thread (or the
  // process) ends and readers held elsewhere give their parsers back.
  static thread_local bool gone_;
  std::unique_ptr<simdjson::dom::parser> spare_;
};

thread_local bool ParserCache::gone_ = false;

}  // namespace

namespace {

// ReadString's text of a present value.
NullableString TextOfValue(const element& value) {
  // value_unsafe skips the error check, which the matching case makes needless. The default covers
  // objects and arrays, whose text is their compact JSON; a double of 5.0 gives "5".
  switch (value.type()) {
    case element_type::STRING: return std::string(value.get_string().value_unsafe());
    case element_type::INT64: return std::to_string(value.get_int64().value_unsafe());
    case element_type::UINT64: return std::to_string(value.get_uint64().value_unsafe());
    case element_type::DOUBLE: return Internal::FormatDouble(value.get_double().value_unsafe(), false);
    case element_type::BOOL: return std::string(value.get_bool().value_unsafe() ? "True" : "False");
    case element_type::NULL_VALUE: return std::nullopt;
    default: return simdjson::minify(value);
  }
}

// A reader over one value of the document, or over nothing (a missing member).
class JsonNode final : public IDataReader {
public:
  // A null pointer and a JSON null both leave has_ false, so a missing member and a null one read
  // alike. The element is copied, but it is a small handle into the parser's memory, not the data
  // itself.
  JsonNode(JsonNodePool* pool, const element* e) : pool_(pool) {
    if (e && e->type() != element_type::NULL_VALUE) {
      value_ = *e;
      has_ = true;
    }
  }

  IDataReader& Node(std::string_view name) override {
    // Three outcomes: a reader not over an object gives the shared empty reader, an unknown name
    // gives a node over nothing, and a found name a node over its value.
    if (!has_ || value_.type() != element_type::OBJECT) return EmptyDataReader::Empty();
    element child;
    if (value_.get_object().value_unsafe().at_key(name).get(child) != simdjson::SUCCESS) return pool_->Make(pool_, nullptr);
    return pool_->Make(pool_, &child);
  }

  DataNodes Nodes(std::string_view name) override;

  bool ReadIsEmpty() override { return !has_; }

  NullableString ReadTypeName() override {
    if (!has_ || value_.type() != element_type::OBJECT) return std::nullopt;
    std::string_view tag;
    // get also fails when the member is not a string, so such a tag counts as no type name.
    if (value_.get_object().value_unsafe().at_key("@type").get(tag) != simdjson::SUCCESS) return std::nullopt;
    return std::string(tag);
  }

  bool ReadBoolean() override { return has_ && JsonDom::BooleanOf(value_); }

  template <class Int>
  Int ReadInteger() {
    return has_ ? JsonDom::IntegerOf<Int>(value_) : Int{0};
  }

  double ReadFloat() { return has_ ? JsonDom::FloatOf(value_) : 0.0; }

  std::uint8_t ReadByte() override { return ReadInteger<std::uint8_t>(); }
  std::int8_t ReadSByte() override { return ReadInteger<std::int8_t>(); }
  std::int16_t ReadInt16() override { return ReadInteger<std::int16_t>(); }
  std::uint16_t ReadUInt16() override { return ReadInteger<std::uint16_t>(); }
  std::int32_t ReadInt32() override { return ReadInteger<std::int32_t>(); }
  std::uint32_t ReadUInt32() override { return ReadInteger<std::uint32_t>(); }
  std::int64_t ReadInt64() override { return ReadInteger<std::int64_t>(); }
  std::uint64_t ReadUInt64() override { return ReadInteger<std::uint64_t>(); }
  float ReadSingle() override { return static_cast<float>(ReadFloat()); }
  double ReadDouble() override { return ReadFloat(); }

  NullableString ReadString() override {
    if (!has_) return std::nullopt;
    return TextOfValue(value_);
  }

  DateTime ReadDateTime() override { return has_ ? JsonDom::DateTimeOf(value_) : DateTime(); }
  const void* JsonNodeOf() const override { return this; }

  std::vector<std::uint8_t> ReadBytes() override {
    // Here a missing value is an error, not a default. After this test the text is never null,
    // because the constructor has already turned a JSON null into no value.
    if (!has_) throw ArgumentNullException("s");
    const NullableString text = ReadString();
    return Helpers::ByteHelpers::FromBase64(*text);
  }

  // The value read; false when there is none (a missing member or null).
  bool Value(element& out) const {
    out = value_;
    return has_;
  }

private:
  JsonNodePool* pool_;
  element value_;
  bool has_ = false;
};

// Makes each item's reader when it is asked for, in the document's pool, so earlier items stay
// usable. A null pointer marks the end; a JSON null in the array gives a reader over nothing
// instead. The cursor owns neither pool nor parser, so the document must outlive it.
class JsonArrayCursor final : public IDataNodeCursor {
public:
  JsonArrayCursor(JsonNodePool* pool, simdjson::dom::array array)
      : pool_(pool), it_(array.begin()), end_(array.end()) {}
  IDataReader* Next() override {
    if (it_ == end_) return nullptr;
    element e = *it_;
    ++it_;
    return &pool_->Make(pool_, &e);
  }

private:
  JsonNodePool* pool_;
  simdjson::dom::array::iterator it_;
  simdjson::dom::array::iterator end_;
};

DataNodes JsonNode::Nodes(std::string_view name) {
  if (!has_ || value_.type() != element_type::OBJECT) return DataNodes();
  simdjson::dom::array array;
  if (value_.get_object().value_unsafe().at_key(name).get(array) != simdjson::SUCCESS) return DataNodes();
  return DataNodes(std::make_unique<JsonArrayCursor>(pool_, array));
}

}  // namespace

struct JsonDataReader::Doc {
  Doc() : parser(ParserCache::Take()) {}
  // The parser goes back before the pool is destroyed. That works because ending a JsonNode reads
  // nothing from the parser's memory.
  ~Doc() { ParserCache::Give(std::move(parser)); }
  std::unique_ptr<simdjson::dom::parser> parser;
  element root;
  JsonNodePool nodes;
};

struct JsonDomAccess {
  static std::shared_ptr<JsonDataReader> InPlace(std::string_view json) {
    // With padded set, the parser reads the caller's buffer without a copy, so the padding
    // simdjson requires must be readable past the text's end.
    return std::shared_ptr<JsonDataReader>(new JsonDataReader(json, true));
  }
};

namespace JsonDom {

bool ValueOf(IDataReader* reader, element& value, bool& present) {
  // Only JsonNode answers JsonNodeOf, and only with itself.
  const auto* node = static_cast<const JsonNode*>(reader->JsonNodeOf());
  if (node == nullptr) return false;
  present = node->Value(value);
  return true;
}

NullableString TextOf(const element& value) { return TextOfValue(value); }

// A number other than zero is true. A text must spell true or false, else it is a format error;
// null, objects and arrays are invalid casts.
bool BooleanOf(const element& value) {
  switch (value.type()) {
    case element_type::BOOL: return value.get_bool().value_unsafe();
    case element_type::INT64: return value.get_int64().value_unsafe() != 0;
    case element_type::UINT64: return value.get_uint64().value_unsafe() != 0;
    case element_type::DOUBLE: return value.get_double().value_unsafe() != 0;
    case element_type::STRING: {
      auto b = Internal::ParseBoolean(value.get_string().value_unsafe());
      if (!b) throw FormatException();
      return *b;
    }
    default: throw InvalidCastException();
  }
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. Texts are parsed
// too, which is how the "NaN" and "Infinity" written by the sink come back as numbers.
double FloatOf(const element& value) {
  switch (value.type()) {
    case element_type::INT64: return static_cast<double>(value.get_int64().value_unsafe());
    case element_type::UINT64: return static_cast<double>(value.get_uint64().value_unsafe());
    case element_type::DOUBLE: return value.get_double().value_unsafe();
    case element_type::STRING: {
      auto d = Internal::ParseDouble(value.get_string().value_unsafe());
      if (!d) throw FormatException();
      return *d;
    }
    case element_type::BOOL: return value.get_bool().value_unsafe() ? 1 : 0;
    default: throw InvalidCastException();
  }
}

// Values that are not text and texts that do not parse give the default date. The format error for
// an offset that leaves the date range still reaches the caller.
DateTime DateTimeOf(const element& value) {
  if (value.type() != element_type::STRING) return DateTime();
  return Internal::ParseDateTime(value.get_string().value_unsafe()).value_or(DateTime());
}

std::shared_ptr<IDataReader> CreateInPlace(std::string_view json) {
  auto reader = JsonDomAccess::InPlace(json);
  // The pointer shares ownership with an empty one, so it refers to the shared empty reader and
  // never deletes it. Malformed text does not get here: the constructor throws.
  if (!reader->IsObject()) return std::shared_ptr<IDataReader>(std::shared_ptr<IDataReader>(), &EmptyDataReader::Empty());
  return reader;
}

struct ScratchReader::Impl {
  JsonNodePool nodes;
};

ScratchReader::ScratchReader() : impl_(std::make_unique<Impl>()) {}
ScratchReader::~ScratchReader() = default;

IDataReader& ScratchReader::Over(const element* value) {
  // Ends the reader of the previous call and its children, so one ScratchReader serves one value
  // at a time. A null value gives a reader over nothing.
  impl_->nodes.Reset();
  return impl_->nodes.Make(&impl_->nodes, value);
}

void ScratchReader::Reset() { impl_->nodes.Reset(); }

}  // namespace JsonDom

JsonDataReader::JsonDataReader(std::string_view json) : JsonDataReader(json, false) {}

JsonDataReader::JsonDataReader(std::string_view json, bool padded) : doc_(std::make_shared<Doc>()) {
  // An empty view may carry a null pointer, which the parser's copy must
  // never be handed; an empty text is still the malformed document.
  if (json.data() == nullptr) {
    json = std::string_view("", 0);
    padded = false;
  }
  // The third argument lets the parser copy the text to add padding; it is off for a buffer that
  // already has it. On an error the throw destroys doc_, which offers the parser back to the
  // cache.
  auto error = doc_->parser->parse(json.data(), json.size(), !padded).get(doc_->root);
  if (error != simdjson::SUCCESS)
    throw FormatException(std::string("JSON text is malformed: ") + simdjson::error_message(error));
  // Made for a null or scalar root as well; Create is what turns such documents into the empty
  // reader.
  top_ = &doc_->nodes.Make(&doc_->nodes, &doc_->root);
}

JsonDataReader::~JsonDataReader() = default;

std::shared_ptr<IDataReader> JsonDataReader::Create(std::string_view json) {
  auto reader = std::make_shared<JsonDataReader>(json);
  if (!reader->IsObject()) return std::shared_ptr<IDataReader>(std::shared_ptr<IDataReader>(), &EmptyDataReader::Empty());
  return reader;
}

bool JsonDataReader::IsJsonReader(const IDataReader* reader) {
  return dynamic_cast<const JsonDataReader*>(reader) != nullptr || dynamic_cast<const JsonNode*>(reader) != nullptr;
}

bool JsonDataReader::IsObject() const { return doc_->root.type() == element_type::OBJECT; }

// A child made for an object root stays in the document's pool until the document goes, so
// repeated calls for one name add nodes; keep the child instead.
IDataReader& JsonDataReader::Node(std::string_view name) { return top_->Node(name); }
DataNodes JsonDataReader::Nodes(std::string_view name) { return top_->Nodes(name); }
bool JsonDataReader::ReadIsEmpty() { return top_->ReadIsEmpty(); }
NullableString JsonDataReader::ReadTypeName() { return top_->ReadTypeName(); }
bool JsonDataReader::ReadBoolean() { return top_->ReadBoolean(); }
std::uint8_t JsonDataReader::ReadByte() { return top_->ReadByte(); }
std::int8_t JsonDataReader::ReadSByte() { return top_->ReadSByte(); }
std::int16_t JsonDataReader::ReadInt16() { return top_->ReadInt16(); }
std::uint16_t JsonDataReader::ReadUInt16() { return top_->ReadUInt16(); }
std::int32_t JsonDataReader::ReadInt32() { return top_->ReadInt32(); }
std::uint32_t JsonDataReader::ReadUInt32() { return top_->ReadUInt32(); }
std::int64_t JsonDataReader::ReadInt64() { return top_->ReadInt64(); }
std::uint64_t JsonDataReader::ReadUInt64() { return top_->ReadUInt64(); }
float JsonDataReader::ReadSingle() { return top_->ReadSingle(); }
double JsonDataReader::ReadDouble() { return top_->ReadDouble(); }
// For an object root this is the whole document as compact JSON.
NullableString JsonDataReader::ReadString() { return top_->ReadString(); }
DateTime JsonDataReader::ReadDateTime() { return top_->ReadDateTime(); }
std::vector<std::uint8_t> JsonDataReader::ReadBytes() { return top_->ReadBytes(); }

}  // namespace Vessa
