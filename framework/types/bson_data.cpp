#include "framework/types/bson_data.h"

#include <bson/bson.h>
#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <type_traits>
#include <utility>

#include "framework/foundation/errors.h"
#include "framework/types/data_exception.h"
#include "framework/types/empty_data.h"
#include "framework/types/internal/key_filter.h"
#include "framework/types/internal/node_arena.h"
#include "framework/types/internal/text_forms.h"
#include "framework/types/internal/tree_writer.h"

namespace Vessa {

VESSA_DEFINE_TYPE(BsonDataWriter, "Vessa.BsonDataWriter", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(BsonDataReader, "Vessa.BsonDataReader", nullptr)

namespace {

// 0001-01-01 to 1970-01-01 in ticks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

// Emits BSON as the node-state machine drives it, into one buffer that is
// kept across Reset. The bytes are libbson's for the same appends (elements
// in order, each container's length set when it closes); appending them here
// costs a few stores where a libbson append costs a few hundred instructions.
class BsonSink {
public:
  static constexpr bool kTypeNameOnObject = false;

  BsonSink() = default;
  BsonSink(const BsonSink&) = delete;
  BsonSink& operator=(const BsonSink&) = delete;

  // The key of the next value. Not copied: the machine appends the value
  // (or opens the container) before the caller's key can change.
  bool BeginMember(std::string_view key) {
    if (!keys_.Add(key)) return false;
    key_ = key;
    return true;
  }
  void BeginElement() {
    auto [end, ec] = std::to_chars(elementKey_, elementKey_ + sizeof elementKey_, levels_.back().Count++);
    (void)ec;
    key_ = std::string_view(elementKey_, static_cast<std::size_t>(end - elementKey_));
  }
  void BeginObject() { Begin(false); }
  void EndObject() { End(); }
  void BeginArray() { Begin(true); }
  void EndArray() { End(); }
  void Clear() {
    levels_.clear();
    size_ = 0;
    keys_.Clear();
    key_ = {};  // a value at the root has no key; the last one may be gone
  }

  void Null() { Element(BSON_TYPE_NULL, 0); }
  void Boolean(bool v) {
    if (std::uint8_t* p = Element(BSON_TYPE_BOOL, 1)) *p = v ? 1 : 0;
  }
  void Int32(std::int32_t v) { Fixed(BSON_TYPE_INT32, v); }
  void Byte(std::uint8_t v) { Int32(v); }
  void SByte(std::int8_t v) { Int32(v); }
  void Int16(std::int16_t v) { Int32(v); }
  void UInt16(std::uint16_t v) { Int32(v); }
  void UInt32(std::uint32_t v) { Int64(static_cast<std::int64_t>(v)); }
  void Int64(std::int64_t v) { Fixed(BSON_TYPE_INT64, v); }
  void UInt64(std::uint64_t v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    Utf8(std::string_view(buf, static_cast<std::size_t>(end - buf)));
  }
  void Single(float v) { Double(static_cast<double>(v)); }
  void Double(double v) { Fixed(BSON_TYPE_DOUBLE, v); }
  // A null text is written as the empty string.
  void String(TextArg v) { Utf8(v.View()); }
  // Milliseconds since 1970 from the tick count in integer arithmetic,
  // truncated toward zero. (A double count of seconds times 1000 comes out a
  // millisecond low for about a third of values.) A local time is measured
  // from 1970-01-01 00:00 UTC expressed in local time, that is with the
  // offset of 1970, not its own: the servers read local times back so, and
  // the two differ by an hour across daylight saving.
  void DateTimeValue(DateTime v) {
    const std::int64_t epoch = v.Kind() == DateTimeKind::Local
                                   ? DateTime(kUnixEpochTicks, DateTimeKind::Utc).ToLocalTime().Ticks()
                                   : kUnixEpochTicks;
    const std::int64_t ms = (v.Ticks() - epoch) / TimeSpan::TicksPerMillisecond;
    Fixed(BSON_TYPE_DATE_TIME, ms);
  }
  void Bytes(std::span<const std::uint8_t> b) {
    if (b.size() > static_cast<std::size_t>(INT32_MAX)) throw OverflowException();
    std::uint8_t* p = Element(BSON_TYPE_BINARY, 5 + b.size());
    if (!p) return;
    PutLe32(p, static_cast<std::uint32_t>(b.size()));
    p[4] = BSON_SUBTYPE_BINARY;
    if (!b.empty()) std::memcpy(p + 5, b.data(), b.size());
  }

  // The document's bytes once its root is closed.
  std::span<const std::uint8_t> Bytes() const { return {data_.get(), size_}; }

private:
  struct Level {
    std::size_t Start;  // where the container's length goes
    std::uint32_t Count;
  };

  // Little-endian whatever the host (the stores merge into one).
  static void PutLe(std::uint8_t* p, std::uint64_t v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  static void PutLe32(std::uint8_t* p, std::uint32_t v) { PutLe(p, v, 4); }
  template <class T>
  void Fixed(std::uint8_t type, T v) {
    using Raw = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    if (std::uint8_t* p = Element(type, sizeof v)) PutLe(p, std::bit_cast<Raw>(v), sizeof v);
  }

  // Appends the element's type and key and room for its value; null for a
  // value at the root, which is not a document: it is kept nowhere, and the
  // writer's bytes are empty.
  std::uint8_t* Element(std::uint8_t type, std::size_t valueSize) {
    if (levels_.empty()) return nullptr;
    const std::size_t keyLen = key_.size();
    std::uint8_t* p = Room(2 + keyLen + valueSize);
    *p++ = type;
    const char* key = key_.data();
    for (std::size_t i = 0; i < keyLen; ++i) {
      // A key is a C string in BSON: one with a NUL character cannot be held.
      if (key[i] == '\0') [[unlikely]] {
        size_ -= 2 + keyLen + valueSize;
        throw InvalidOperationException("The BSON document cannot hold this value.");
      }
      p[i] = static_cast<std::uint8_t>(key[i]);
    }
    p[keyLen] = 0;
    return p + keyLen + 1;
  }

  // n more bytes at the end; no document grows past 2 GiB.
  std::uint8_t* Room(std::size_t n) {
    if (n > capacity_ - size_) [[unlikely]] Grow(n);
    std::uint8_t* p = data_.get() + size_;
    size_ += n;
    return p;
  }
  void Grow(std::size_t n) {
    constexpr std::size_t kMax = static_cast<std::size_t>(INT32_MAX);
    if (n > kMax || size_ > kMax - n) throw InvalidOperationException("The BSON document cannot hold this value.");
    std::size_t capacity = std::max<std::size_t>(capacity_ * 2, 256);
    capacity = std::min(std::max(capacity, size_ + n), kMax);
    auto data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  void Utf8(std::string_view s) {
    if (s.size() > static_cast<std::size_t>(INT32_MAX) - 1) throw OverflowException();
    if (Internal::IsValidUtf8(s)) {
      PutUtf8(s);
    } else {
      PutUtf8(Internal::ValidUtf8(s));
    }
  }
  void PutUtf8(std::string_view s) {
    std::uint8_t* p = Element(BSON_TYPE_UTF8, 5 + s.size());
    if (!p) return;
    PutLe32(p, static_cast<std::uint32_t>(s.size() + 1));
    if (!s.empty()) std::memcpy(p + 4, s.data(), s.size());
    p[4 + s.size()] = 0;
  }

  void Begin(bool isArray) {
    if (levels_.empty()) {
      size_ = 0;
      Room(4);
      keys_.PushLevel();
      levels_.push_back(Level{0, 0});
      return;
    }
    std::uint8_t* p = Element(isArray ? BSON_TYPE_ARRAY : BSON_TYPE_DOCUMENT, 4);
    keys_.PushLevel();
    levels_.push_back(Level{static_cast<std::size_t>(p - data_.get()), 0});
  }

  void End() {
    keys_.PopLevel();
    const std::size_t start = levels_.back().Start;
    levels_.pop_back();
    *Room(1) = 0;
    PutLe32(data_.get() + start, static_cast<std::uint32_t>(size_ - start));
  }

  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Level> levels_;
  Internal::OpenKeys keys_;
  std::string_view key_;
  char elementKey_[16] = {};
};

using BsonMachine = Internal::TreeMachine<BsonSink>;

}  // namespace

struct BsonDataWriter::Impl {
  BsonMachine machine;
};

BsonDataWriter::BsonDataWriter() : impl_(std::make_unique<Impl>()) {}
BsonDataWriter::~BsonDataWriter() = default;

bool BsonDataWriter::IsBsonWriter(const IDataWriter* writer) {
  return dynamic_cast<const BsonDataWriter*>(writer) != nullptr ||
         dynamic_cast<const Internal::TreeNodeWriter<BsonSink>*>(writer) != nullptr;
}

void BsonDataWriter::Reset() { impl_->machine.Reset(); }

std::vector<std::uint8_t> BsonDataWriter::ToBytes() {
  auto& m = impl_->machine;
  if (m.RootState() != Internal::NodeState::Object) return {};
  m.CloseAll();
  const auto bytes = m.sink.Bytes();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

NullableString BsonDataWriter::ToString() {
  auto& m = impl_->machine;
  switch (m.RootState()) {
    case Internal::NodeState::None: return std::nullopt;
    case Internal::NodeState::Null: return std::string("null");
    case Internal::NodeState::Scalar: return std::string("(value)");
    case Internal::NodeState::Object: break;
  }
  m.CloseAll();
  const auto bytes = m.sink.Bytes();
  bson_t doc;
  char* json = bson_init_static(&doc, bytes.data(), bytes.size()) ? bson_as_relaxed_extended_json(&doc, nullptr) : nullptr;
  std::string text = json ? json : "";
  bson_free(json);
  return text;
}

IDataWriter& BsonDataWriter::Node(std::string_view name) { return impl_->machine.Root().Node(name); }
IDataArrayWriter& BsonDataWriter::Nodes(std::string_view name, std::int32_t count) {
  return impl_->machine.Root().Nodes(name, count);
}
void BsonDataWriter::WriteEmpty(bool empty) { impl_->machine.Root().WriteEmpty(empty); }
void BsonDataWriter::WriteTypeName(TextArg typeName) { impl_->machine.Root().WriteTypeName(typeName); }
void BsonDataWriter::WriteBoolean(bool v) { impl_->machine.Root().WriteBoolean(v); }
void BsonDataWriter::WriteByte(std::uint8_t v) { impl_->machine.Root().WriteByte(v); }
void BsonDataWriter::WriteSByte(std::int8_t v) { impl_->machine.Root().WriteSByte(v); }
void BsonDataWriter::WriteInt16(std::int16_t v) { impl_->machine.Root().WriteInt16(v); }
void BsonDataWriter::WriteUInt16(std::uint16_t v) { impl_->machine.Root().WriteUInt16(v); }
void BsonDataWriter::WriteInt32(std::int32_t v) { impl_->machine.Root().WriteInt32(v); }
void BsonDataWriter::WriteUInt32(std::uint32_t v) { impl_->machine.Root().WriteUInt32(v); }
void BsonDataWriter::WriteInt64(std::int64_t v) { impl_->machine.Root().WriteInt64(v); }
void BsonDataWriter::WriteUInt64(std::uint64_t v) { impl_->machine.Root().WriteUInt64(v); }
void BsonDataWriter::WriteSingle(float v) { impl_->machine.Root().WriteSingle(v); }
void BsonDataWriter::WriteDouble(double v) { impl_->machine.Root().WriteDouble(v); }
void BsonDataWriter::WriteString(TextArg v) { impl_->machine.Root().WriteString(v); }
void BsonDataWriter::WriteDateTime(DateTime v) { impl_->machine.Root().WriteDateTime(v); }
void BsonDataWriter::WriteBytes(std::span<const std::uint8_t> b) { impl_->machine.Root().WriteBytes(b); }

// ---- reader ----
//
// The document is checked once, whole, when it is loaded (lengths, the
// mapping's element types, repeated keys, nesting); the readers then walk
// the checked bytes directly.

namespace {

constexpr int kMaxNesting = 100;

std::int32_t Le32(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::int64_t Le64(const std::uint8_t* p) {
  std::int64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

[[noreturn]] void Truncated() { throw DataException("Unexpected end of BSON data."); }

// Keys are short: comparing them in line beats a call to memcmp.
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The keys seen in the documents being checked, innermost last. The keys of
// a list are nearly always its indexes in order ("0", "1", ...), which
// cannot repeat: such a container costs no comparison. Any other small
// container is checked through a key filter, so most keys are compared to
// none; a large one is sorted once instead, so that no document costs more
// than n log n.
struct KeyCheck {
  static constexpr std::size_t kSmall = 32;
  std::vector<std::string_view> keys;

  // Whether the keys from `first` on hold one twice.
  bool HasRepeat(std::size_t first) const {
    const std::size_t n = keys.size() - first;
    if (n <= 8) {  // a record of a few fields: every pair, mostly told apart by length
      for (std::size_t i = first + 1; i < keys.size(); ++i)
        for (std::size_t j = first; j < i; ++j)
          if (SameKey(keys[j], keys[i])) return true;
      return false;
    }
    if (n <= kSmall) {
      Internal::KeyFilter filter;
      for (std::size_t i = first; i < keys.size(); ++i) {
        if (filter.MayHold(keys[i])) {
          for (std::size_t j = first; j < i; ++j)
            if (keys[j] == keys[i]) return true;
        }
        filter.Add(keys[i]);
      }
      return false;
    }
    std::vector<std::string_view> all(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end());
    std::sort(all.begin(), all.end());
    return std::adjacent_find(all.begin(), all.end()) != all.end();
  }
};

// Whether `key` is the decimal text of `index` (no sign, no leading zero).
bool IsIndexKey(std::string_view key, std::uint32_t index) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, index);
  (void)ec;
  return key == std::string_view(buf, static_cast<std::size_t>(end - buf));
}

// Checks the document or array of `size` bytes at `doc` (its length already
// read from its first four bytes and known to lie within the data): every
// element's key and value lie inside it, each value is well formed and of a
// type of the mapping, no key repeats, nesting stops at kMaxNesting.
void CheckDocument(const std::uint8_t* doc, std::size_t size, int depth, KeyCheck& check) {
  if (depth > kMaxNesting) throw DataException("BSON document is nested too deeply.");
  if (size < 5 || doc[size - 1] != 0) Truncated();
  const std::uint8_t* pos = doc + 4;
  const std::uint8_t* const end = doc + size - 1;  // the terminating NUL
  const std::size_t first = check.keys.size();
  bool indexKeys = true;
  std::uint32_t count = 0;
  while (pos < end) {
    const std::uint8_t type = *pos++;
    // The key runs to a NUL before the document's own (keys are short: a
    // plain scan beats a call to memchr).
    const std::uint8_t* keyEnd = pos;
    while (keyEnd < end && *keyEnd != 0) ++keyEnd;
    if (keyEnd == end) Truncated();
    const std::string_view key(reinterpret_cast<const char*>(pos), static_cast<std::size_t>(keyEnd - pos));
    const std::uint8_t* v = keyEnd + 1;
    const auto left = static_cast<std::size_t>(end - v);  // bytes the value may take
    std::size_t valueSize = 0;
    switch (type) {
      case BSON_TYPE_DOUBLE:
      case BSON_TYPE_DATE_TIME:
      case BSON_TYPE_INT64: valueSize = 8; break;
      case BSON_TYPE_INT32: valueSize = 4; break;
      case BSON_TYPE_NULL: break;
      case BSON_TYPE_BOOL:
        valueSize = 1;
        if (left < 1 || *v > 1) Truncated();
        break;
      case BSON_TYPE_UTF8: {
        if (left < 4) Truncated();
        const std::int32_t n = Le32(v);
        // The length counts the text's terminating NUL.
        if (n < 1 || static_cast<std::size_t>(n) > left - 4 || v[4 + n - 1] != 0) Truncated();
        valueSize = 4 + static_cast<std::size_t>(n);
        break;
      }
      case BSON_TYPE_BINARY: {
        if (left < 5) Truncated();
        const std::int32_t n = Le32(v);
        if (n < 0 || static_cast<std::size_t>(n) > left - 5) Truncated();
        // The old binary subtype holds its own length again.
        if (v[4] == BSON_SUBTYPE_BINARY_DEPRECATED && (n < 4 || Le32(v + 5) != n - 4)) Truncated();
        valueSize = 5 + static_cast<std::size_t>(n);
        break;
      }
      case BSON_TYPE_DOCUMENT:
      case BSON_TYPE_ARRAY: {
        if (left < 4) Truncated();
        const std::int32_t n = Le32(v);
        if (n < 5 || static_cast<std::size_t>(n) > left) Truncated();
        CheckDocument(v, static_cast<std::size_t>(n), depth + 1, check);
        valueSize = static_cast<std::size_t>(n);
        break;
      }
      case 0: Truncated();  // the document's end before its last byte
      default: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Unsupported BSON element type 0x%02X.", static_cast<unsigned>(type));
        throw DataException(buf);
      }
    }
    if (valueSize > left) Truncated();
    pos = v + valueSize;
    if (indexKeys && !IsIndexKey(key, count)) indexKeys = false;
    ++count;
    check.keys.push_back(key);
  }
  if (!indexKeys && check.HasRepeat(first)) throw DuplicateKeyException();
  check.keys.resize(first);
}

// One element of a checked document: its type and where its value starts.
struct Element {
  std::uint8_t Type = 0;
  std::string_view Key;
  const std::uint8_t* Value = nullptr;
};

std::size_t ValueSize(std::uint8_t type, const std::uint8_t* v) {
  switch (type) {
    case BSON_TYPE_DOUBLE:
    case BSON_TYPE_DATE_TIME:
    case BSON_TYPE_INT64: return 8;
    case BSON_TYPE_INT32: return 4;
    case BSON_TYPE_BOOL: return 1;
    case BSON_TYPE_NULL: return 0;
    case BSON_TYPE_UTF8: return 4 + static_cast<std::size_t>(Le32(v));
    case BSON_TYPE_BINARY: return 5 + static_cast<std::size_t>(Le32(v));
    default: return static_cast<std::size_t>(Le32(v));  // document, array
  }
}

// Walks the elements of a checked document starting at `pos`.
bool NextElement(const std::uint8_t*& pos, const std::uint8_t* end, Element& e) {
  if (pos >= end || *pos == 0) return false;
  e.Type = *pos++;
  // Keys are short: a plain scan beats a call to strlen.
  const std::uint8_t* keyEnd = pos;
  while (*keyEnd != 0) ++keyEnd;
  e.Key = std::string_view(reinterpret_cast<const char*>(pos), static_cast<std::size_t>(keyEnd - pos));
  pos = keyEnd + 1;
  e.Value = pos;
  pos += ValueSize(e.Type, pos);
  return true;
}

}  // namespace

class BsonNode;

// The walk over a list's elements. It lives in the document's arena, as the
// element readers do, so a list read allocates nothing of its own.
class BsonArrayCursor final : public IDataNodeCursor {
public:
  BsonArrayCursor(BsonDataReader::Doc* doc, const std::uint8_t* first, const std::uint8_t* end)
      : doc_(doc), pos_(first), end_(end) {}
  IDataReader* Next() override;

private:
  BsonDataReader::Doc* doc_;
  const std::uint8_t* pos_;
  const std::uint8_t* end_;
};

struct BsonDataReader::Doc {
  std::vector<std::uint8_t> bytes;
  // The key check's room, kept for the next Load.
  std::vector<std::string_view> keys;
  Internal::NodeArena<BsonNode> nodes;
  Internal::NodeArena<BsonArrayCursor> cursors;
  BsonNode& Make(const Element* e);
};

namespace {
std::string DoubleText(double d) { return Internal::FormatDouble(d, false); }
}  // namespace

class BsonNode final : public IDataReader {
public:
  BsonNode(BsonDataReader::Doc* doc, const Element* e) : doc_(doc) {
    if (e) {
      e_.Type = e->Type;
      e_.Value = e->Value;
      has_ = true;
      if (IsContainer()) hint_ = e_.Value + 4;
    }
  }

  IDataReader& Node(std::string_view name) override {
    if (!has_ || e_.Type != BSON_TYPE_DOCUMENT) return EmptyDataReader::Empty();
    Element found;
    if (!Find(name, found)) return doc_->Make(nullptr);
    return doc_->Make(&found);
  }

  DataNodes Nodes(std::string_view name) override;

  bool ReadIsEmpty() override { return has_ && e_.Type == BSON_TYPE_NULL; }

  NullableString ReadTypeName() override {
    if (!has_ || e_.Type != BSON_TYPE_DOCUMENT) return std::nullopt;
    Element tag;
    if (!Find("@type", tag)) return std::nullopt;
    return BsonNode(doc_, &tag).Text();
  }

  bool ReadBoolean() override { return has_ && e_.Type == BSON_TYPE_BOOL && *e_.Value != 0; }

  std::int32_t Form32() const {
    if (!has_) return 0;
    switch (e_.Type) {
      case BSON_TYPE_INT32: return Le32(e_.Value);
      case BSON_TYPE_INT64: return static_cast<std::int32_t>(static_cast<std::uint32_t>(Le64(e_.Value)));
      case BSON_TYPE_DOUBLE: return Truncate<std::int32_t>(Double());
      default: return 0;
    }
  }
  std::int64_t Form64() const {
    if (!has_) return 0;
    switch (e_.Type) {
      case BSON_TYPE_INT32: return Le32(e_.Value);
      case BSON_TYPE_INT64: return Le64(e_.Value);
      case BSON_TYPE_DOUBLE: return Truncate<std::int64_t>(Double());
      default: return 0;
    }
  }
  double FormDouble() const {
    if (!has_) return 0;
    switch (e_.Type) {
      case BSON_TYPE_INT32: return Le32(e_.Value);
      case BSON_TYPE_INT64: return static_cast<double>(Le64(e_.Value));
      case BSON_TYPE_DOUBLE: return Double();
      case BSON_TYPE_NULL: return std::numeric_limits<double>::quiet_NaN();
      default: return 0;
    }
  }
  NullableString Text() const {
    if (!has_) return std::nullopt;
    switch (e_.Type) {
      case BSON_TYPE_INT32: return std::to_string(Le32(e_.Value));
      case BSON_TYPE_INT64: return std::to_string(Le64(e_.Value));
      case BSON_TYPE_DOUBLE: return DoubleText(Double());
      case BSON_TYPE_UTF8: return Utf8Text(e_.Value + 4, static_cast<std::size_t>(Le32(e_.Value)) - 1);
      case BSON_TYPE_BINARY: {
        const auto [p, n] = BinaryPayload();
        return Utf8Text(p, n);
      }
      default: return std::nullopt;
    }
  }

  std::uint8_t ReadByte() override { return static_cast<std::uint8_t>(Form32()); }
  std::int8_t ReadSByte() override { return static_cast<std::int8_t>(Form32()); }
  std::int16_t ReadInt16() override { return static_cast<std::int16_t>(Form32()); }
  std::uint16_t ReadUInt16() override { return static_cast<std::uint16_t>(Form32()); }
  std::int32_t ReadInt32() override { return Form32(); }
  std::uint32_t ReadUInt32() override { return static_cast<std::uint32_t>(Form64()); }
  std::int64_t ReadInt64() override { return Form64(); }
  std::uint64_t ReadUInt64() override {
    const NullableString t = Text();
    if (!t || t->empty()) return 0;
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), v);
    if (ec != std::errc() || end != t->data() + t->size()) return 0;
    return v;
  }
  float ReadSingle() override { return static_cast<float>(FormDouble()); }
  double ReadDouble() override { return FormDouble(); }
  NullableString ReadString() override { return Text(); }
  DateTime ReadDateTime() override {
    if (!has_ || e_.Type != BSON_TYPE_DATE_TIME) return DateTime();
    const std::int64_t ms = Le64(e_.Value);
    // Outside the range of date-times: refused as the binary reader refuses
    // such ticks (checked before the multiply, which could wrap).
    constexpr std::int64_t maxMs = (DateTime::MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t minMs = -kUnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (ms < minMs || ms > maxMs) throw ArgumentOutOfRangeException("ticks");
    return DateTime(kUnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
  }
  std::vector<std::uint8_t> ReadBytes() override {
    if (!has_ || e_.Type != BSON_TYPE_BINARY) return {};
    const auto [p, n] = BinaryPayload();
    return std::vector<std::uint8_t>(p, p + n);
  }

  // The members of a document or the elements of an array.
  bool IsContainer() const { return e_.Type == BSON_TYPE_DOCUMENT || e_.Type == BSON_TYPE_ARRAY; }
  const std::uint8_t* First() const { return e_.Value + 4; }
  const std::uint8_t* End() const { return e_.Value + Le32(e_.Value) - 1; }

private:
  // The bytes of a binary element. The old binary subtype starts its data
  // with its own length again, which is no part of the data (the document
  // check made sure it agrees with the element's).
  std::pair<const std::uint8_t*, std::size_t> BinaryPayload() const {
    const auto n = static_cast<std::size_t>(Le32(e_.Value));
    if (e_.Value[4] == BSON_SUBTYPE_BINARY_DEPRECATED) return {e_.Value + 9, n - 4};
    return {e_.Value + 5, n};
  }
  double Double() const {
    double d;
    std::memcpy(&d, e_.Value, 8);
    return d;
  }
  // Out-of-range doubles (NaN included) convert to 0.
  template <class Int>
  static Int Truncate(double d) {
    if (!(d > static_cast<double>(std::numeric_limits<Int>::min()) - 1.0 &&
          d < static_cast<double>(std::numeric_limits<Int>::max()) + 1.0))
      return 0;
    return static_cast<Int>(d);
  }
  static std::string Utf8Text(const std::uint8_t* p, std::size_t n) {
    std::string_view s(reinterpret_cast<const char*>(p), n);
    while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
    return Internal::ValidUtf8(s);
  }

  // Fields are usually read in the order they were written: the element
  // after the last one found is tried first.
  bool Find(std::string_view name, Element& out) {
    const std::uint8_t* end = End();
    const std::uint8_t* pos = hint_;
    if (NextElement(pos, end, out) && SameKey(out.Key, name)) {
      hint_ = pos;
      return true;
    }
    pos = First();
    while (NextElement(pos, end, out)) {
      if (SameKey(out.Key, name)) {
        hint_ = pos;
        return true;
      }
    }
    return false;
  }

  // The element's type and value (its key is not needed again).
  struct Held {
    std::uint8_t Type = 0;
    const std::uint8_t* Value = nullptr;
  };
  BsonDataReader::Doc* doc_;
  Held e_;
  const std::uint8_t* hint_ = nullptr;
  bool has_ = false;
};

IDataReader* BsonArrayCursor::Next() {
  Element e;
  if (!NextElement(pos_, end_, e)) return nullptr;
  return &doc_->Make(&e);
}

DataNodes BsonNode::Nodes(std::string_view name) {
  if (!has_ || e_.Type != BSON_TYPE_DOCUMENT) return DataNodes();
  Element found;
  if (!Find(name, found) || found.Type != BSON_TYPE_ARRAY) return DataNodes();
  BsonNode array(doc_, &found);
  return DataNodes::Over(doc_->cursors.Make(doc_, array.First(), array.End()));
}

BsonNode& BsonDataReader::Doc::Make(const Element* e) { return nodes.Make(this, e); }

BsonDataReader::BsonDataReader(std::span<const std::uint8_t> bytes) { Load(bytes); }

void BsonDataReader::Load(std::span<const std::uint8_t> bytes) {
  if (!doc_) doc_ = std::make_shared<Doc>();
  plain_.reset();
  top_ = &EmptyDataReader::Empty();
  doc_->nodes.Reset();
  doc_->cursors.Reset();
  if (bytes.size() < 5) throw DataException("Unexpected end of BSON data.");
  const std::int32_t len = Le32(bytes.data());
  if (len < 5 || static_cast<std::size_t>(len) > bytes.size()) throw DataException("Unexpected end of BSON data.");
  // A stated length short of the bytes is a length that lies, as one past
  // them is: what follows the document's end is no part of any document and
  // would be dropped unseen.
  if (static_cast<std::size_t>(len) != bytes.size())
    throw DataException("BSON document length does not match its bytes.");
  doc_->bytes.assign(bytes.begin(), bytes.begin() + len);
  KeyCheck check;
  check.keys.swap(doc_->keys);
  check.keys.clear();
  CheckDocument(doc_->bytes.data(), doc_->bytes.size(), 0, check);
  doc_->keys.swap(check.keys);
  Element root;
  root.Type = BSON_TYPE_DOCUMENT;
  root.Value = doc_->bytes.data();
  top_ = &doc_->Make(&root);
}

namespace {

// A reader over a plain value (BsonDataReader(Boxed)).
class PlainNode final : public IDataReader {
public:
  explicit PlainNode(Boxed value) : value_(std::move(value)) {}

  IDataReader& Node(std::string_view) override { return EmptyDataReader::Empty(); }
  DataNodes Nodes(std::string_view) override { return DataNodes(); }
  bool ReadIsEmpty() override { return false; }
  NullableString ReadTypeName() override { return std::nullopt; }
  bool ReadBoolean() override {
    const bool* b = value_.TryGet<bool>();
    return b != nullptr && *b;
  }
  std::uint8_t ReadByte() override { return Integer<std::uint8_t>(); }
  std::int8_t ReadSByte() override { return Integer<std::int8_t>(); }
  std::int16_t ReadInt16() override { return Integer<std::int16_t>(); }
  std::uint16_t ReadUInt16() override { return Integer<std::uint16_t>(); }
  std::int32_t ReadInt32() override { return Integer<std::int32_t>(); }
  std::uint32_t ReadUInt32() override { return Integer<std::uint32_t>(); }
  std::int64_t ReadInt64() override { return Integer<std::int64_t>(); }
  std::uint64_t ReadUInt64() override { return Integer<std::uint64_t>(); }
  float ReadSingle() override { return static_cast<float>(Float()); }
  double ReadDouble() override { return Float(); }
  NullableString ReadString() override {
    if (const auto* s = value_.TryGet<std::string>()) return *s;
    if (const auto* b = value_.TryGet<bool>()) return std::string(*b ? "True" : "False");
    if (const auto* f = value_.TryGet<float>()) return Internal::FormatSingle(*f, false);
    if (const auto* d = value_.TryGet<double>()) return Internal::FormatDouble(*d, false);
    if (const auto* t = value_.TryGet<DateTime>()) return Internal::FormatDateTime(*t);
    std::optional<std::string> text;
    VisitInteger([&](auto v) { text = std::to_string(v); });
    return text;
  }
  DateTime ReadDateTime() override {
    const DateTime* t = value_.TryGet<DateTime>();
    return t ? *t : DateTime();
  }
  std::vector<std::uint8_t> ReadBytes() override {
    if (auto bytes = value_.TryGetRef<std::vector<std::uint8_t>>()) return *bytes;
    return {};
  }

private:
  // Calls f with the value when it is of an integer kind; false otherwise.
  template <class F>
  bool VisitInteger(F&& f) const {
    return Visit<std::int8_t>(f) || Visit<std::uint8_t>(f) || Visit<std::int16_t>(f) || Visit<std::uint16_t>(f) ||
           Visit<std::int32_t>(f) || Visit<std::uint32_t>(f) || Visit<std::int64_t>(f) || Visit<std::uint64_t>(f);
  }
  template <class T, class F>
  bool Visit(F& f) const {
    const T* v = value_.TryGet<T>();
    if (v == nullptr) return false;
    f(*v);
    return true;
  }
  // Convert.ToXxx of a primitive, as the JSON reader's values convert.
  template <class Int>
  Int Integer() const {
    if (!value_.IsPrimitive()) return 0;
    if (const auto* b = value_.TryGet<bool>()) return *b ? 1 : 0;
    if (const auto* f = value_.TryGet<float>()) return Internal::DoubleToInteger<Int>(*f);
    if (const auto* d = value_.TryGet<double>()) return Internal::DoubleToInteger<Int>(*d);
    if (const auto* s = value_.TryGet<std::string>()) return Internal::ParseInteger<Int>(*s);
    Int out = 0;
    const bool isInteger = VisitInteger([&](auto v) {
      // Widened first: the range check compares in the wider kind.
      using Wide = std::conditional_t<std::is_signed_v<decltype(v)>, std::int64_t, std::uint64_t>;
      out = Internal::NarrowInteger<Int>(static_cast<Wide>(v));
    });
    if (!isInteger) throw InvalidCastException();  // a date-time is no number
    return out;
  }
  double Float() const {
    if (!value_.IsPrimitive()) return 0;
    if (const auto* b = value_.TryGet<bool>()) return *b ? 1 : 0;
    if (const auto* f = value_.TryGet<float>()) return *f;
    if (const auto* d = value_.TryGet<double>()) return *d;
    if (const auto* s = value_.TryGet<std::string>()) {
      const auto parsed = Internal::ParseDouble(*s);
      if (!parsed) throw FormatException();
      return *parsed;
    }
    double out = 0;
    if (!VisitInteger([&](auto v) { out = static_cast<double>(v); })) throw InvalidCastException();
    return out;
  }

  Boxed value_;
};

}  // namespace

BsonDataReader::BsonDataReader(Boxed value)
    : plain_(std::make_unique<PlainNode>(std::move(value))), top_(plain_.get()) {}

BsonDataReader::~BsonDataReader() = default;

bool BsonDataReader::IsBsonReader(const IDataReader* reader) {
  return dynamic_cast<const BsonDataReader*>(reader) != nullptr || dynamic_cast<const BsonNode*>(reader) != nullptr;
}

std::shared_ptr<BsonDataReader> BsonDataReader::LoadBsonDocument(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw InvalidOperationException();
  return std::make_shared<BsonDataReader>(bytes);
}

std::shared_ptr<BsonDataReader> BsonDataReader::LoadBsonDocument(std::span<const std::uint8_t> bytes,
                                                                 std::int32_t offset, std::int32_t length) {
  if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size()) throw ArgumentOutOfRangeException("offset");
  if (length < 0 || static_cast<std::size_t>(length) > bytes.size() - static_cast<std::size_t>(offset))
    throw ArgumentOutOfRangeException("length");
  return LoadBsonDocument(bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
}

IDataReader& BsonDataReader::Node(std::string_view name) { return top_->Node(name); }
DataNodes BsonDataReader::Nodes(std::string_view name) { return top_->Nodes(name); }
bool BsonDataReader::ReadIsEmpty() { return top_->ReadIsEmpty(); }
NullableString BsonDataReader::ReadTypeName() { return top_->ReadTypeName(); }
bool BsonDataReader::ReadBoolean() { return top_->ReadBoolean(); }
std::uint8_t BsonDataReader::ReadByte() { return top_->ReadByte(); }
std::int8_t BsonDataReader::ReadSByte() { return top_->ReadSByte(); }
std::int16_t BsonDataReader::ReadInt16() { return top_->ReadInt16(); }
std::uint16_t BsonDataReader::ReadUInt16() { return top_->ReadUInt16(); }
std::int32_t BsonDataReader::ReadInt32() { return top_->ReadInt32(); }
std::uint32_t BsonDataReader::ReadUInt32() { return top_->ReadUInt32(); }
std::int64_t BsonDataReader::ReadInt64() { return top_->ReadInt64(); }
std::uint64_t BsonDataReader::ReadUInt64() { return top_->ReadUInt64(); }
float BsonDataReader::ReadSingle() { return top_->ReadSingle(); }
double BsonDataReader::ReadDouble() { return top_->ReadDouble(); }
NullableString BsonDataReader::ReadString() { return top_->ReadString(); }
DateTime BsonDataReader::ReadDateTime() { return top_->ReadDateTime(); }
std::vector<std::uint8_t> BsonDataReader::ReadBytes() { return top_->ReadBytes(); }

}  // namespace Vessa
