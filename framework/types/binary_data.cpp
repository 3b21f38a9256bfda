/*
 * Encodes values into a growing byte buffer and decodes them from a span, each side moving its own
 * offset. Every write first makes room, then copies, then advances; every read checks the
 * remaining bytes before it advances. The format carries no names or kinds, so reads must repeat
 * the order and types of the writes. ByteArray joins both sides on one buffer, and its reader has
 * to be pointed at the storage again whenever growth replaces it.
 */
#include "framework/types/binary_data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "framework/foundation/errors.h"
#include "framework/types/internal/text_forms.h"

namespace Vessa {

VESSA_DEFINE_TYPE(BinaryDataWriter, "Vessa.BinaryDataWriter", nullptr)
VESSA_DEFINE_TYPE(BinaryDataReader, "Vessa.BinaryDataReader", nullptr)
VESSA_DEFINE_TYPE(ByteArray, "Vessa.ByteArray", &BinaryDataWriter::StaticType())

static_assert(std::endian::native == std::endian::little, "the encoders copy numbers in host order");

namespace {
// A buffer never grows past what a signed 32-bit offset can address.
constexpr std::size_t kMaxBuffer = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
// An empty buffer cannot double; it starts at this size.
constexpr std::size_t kFirstBuffer = 256;
}  // namespace

BinaryDataWriter::BinaryDataWriter(std::int32_t initialCapacity) {
  if (initialCapacity < 0) throw ArgumentOutOfRangeException("initialCapacity");
  // Sized, not just reserved, since writes copy straight into existing elements; the content ends
  // at offset_, not at size().
  buffer_.resize(static_cast<std::size_t>(initialCapacity));
}

BinaryDataWriter::BinaryDataWriter(std::vector<std::uint8_t> buffer) : buffer_(std::move(buffer)) {
  if (buffer_.size() > kMaxBuffer) throw ArgumentOutOfRangeException("buffer");
  offset_ = static_cast<std::int32_t>(buffer_.size());
}

// A position past the buffer's end is accepted; the next write or ToBytes grows the buffer to
// reach it, and the gap holds zeros.
void BinaryDataWriter::SetOffset(std::int32_t offset) {
  if (offset < 0) throw ArgumentOutOfRangeException("value");
  offset_ = offset;
}

void BinaryDataWriter::Grow(std::size_t needed) {
  // Added as size_t, so a position near the 32-bit limit cannot wrap. With 256 bytes, position 250
  // and 600 needed, want is 850 and the buffer goes to 512, then 1024.
  const std::size_t want = static_cast<std::size_t>(offset_) + needed;
  if (want > kMaxBuffer) throw OverflowException();
  while (buffer_.size() < want) {
    std::size_t next = buffer_.empty() ? kFirstBuffer : buffer_.size() * 2;
    buffer_.resize(std::min(next, kMaxBuffer));
    // Told after each step, not once at the end: resize may move the storage, and a later step may
    // throw.
    OnResized();
  }
}

void BinaryDataWriter::WriteTypeName(TextArg typeName) {
  if (typeName.IsNull() || typeName.View().empty()) throw ArgumentNullException();
  const auto name = typeName.View();
  // The length prefix is a single byte, so 255 is the longest name.
  if (name.size() > 255) throw InvalidOperationException();
  EnsureRoom(1 + name.size());
  buffer_[static_cast<std::size_t>(offset_)] = static_cast<std::uint8_t>(name.size());
  std::memcpy(buffer_.data() + offset_ + 1, name.data(), name.size());
  offset_ += static_cast<std::int32_t>(1 + name.size());
}

void BinaryDataWriter::WriteSByte(std::int8_t) { throw NotImplementedException(); }

void BinaryDataWriter::WriteString(TextArg value) {
  const auto text = value.View();
  const std::size_t n = text.size();
  if (n > kMaxBuffer) throw OverflowException();
  // Reserves prefix and text together, so running out of room throws before the prefix is written.
  // 65534 bytes take a 2-byte prefix, 65535 a 6-byte one.
  EnsureRoom((n <= 0xFFFE ? 2 : 6) + n);
  PutLength(static_cast<std::int64_t>(n));
  if (n) std::memcpy(buffer_.data() + offset_, text.data(), n);
  offset_ += static_cast<std::int32_t>(n);
}

void BinaryDataWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxBuffer) throw OverflowException();
  EnsureRoom(4 + bytes.size());
  // Unlike texts, byte arrays carry a fixed 32-bit length; an empty one is four zero bytes.
  PutLittle(static_cast<std::int32_t>(bytes.size()));
  WriteRawBytes(bytes);
}

void BinaryDataWriter::WriteRawBytes(std::span<const std::uint8_t> bytes) {
  // An empty span may have a null data pointer, which memcpy must not be given.
  if (bytes.empty()) return;
  EnsureRoom(bytes.size());
  std::memcpy(buffer_.data() + offset_, bytes.data(), bytes.size());
  offset_ += static_cast<std::int32_t>(bytes.size());
}

std::vector<std::uint8_t> BinaryDataWriter::ToBytes() {
  // Without this, a position set past the buffer would put the end iterator below out of range.
  EnsureRoom(0);
  return std::vector<std::uint8_t>(buffer_.begin(), buffer_.begin() + offset_);
}

// ---- reader ----

void BinaryDataReader::Overrun() { throw ArgumentOutOfRangeException("startIndex"); }
void BinaryDataReader::CountOverrun() { throw ArgumentOutOfRangeException("count"); }

namespace {
class BinaryNodeCursor final : public IDataNodeCursor {
public:
  explicit BinaryNodeCursor(BinaryDataReader& reader) : reader_(reader) {}
  IDataReader* Next() override {
    // The count is read at the first Next, not when Nodes is called. Each item must be read
    // completely before the next call, since the same reader is handed out again.
    if (!started_) {
      started_ = true;
      remaining_ = reader_.ReadLength();
    }
    if (remaining_ <= 0) return nullptr;
    --remaining_;
    return &reader_;
  }

private:
  BinaryDataReader& reader_;
  bool started_ = false;
  std::int32_t remaining_ = 0;
};
}  // namespace

DataNodes BinaryDataReader::Nodes(std::string_view) { return DataNodes(std::make_unique<BinaryNodeCursor>(*this)); }

NullableString BinaryDataReader::ReadTypeName() {
  const std::size_t n = GetLittle<std::uint8_t>();
  const std::size_t at = Take(n);
  return std::string(reinterpret_cast<const char*>(buffer_.data() + at), n);
}

std::int8_t BinaryDataReader::ReadSByte() { throw NotImplementedException(); }

NullableString BinaryDataReader::ReadString() { return Internal::ValidUtf8(ReadStringBytes()); }

std::vector<std::uint8_t> BinaryDataReader::ReadBytes() { return ReadRawBytes(GetLittle<std::int32_t>()); }

std::vector<std::uint8_t> BinaryDataReader::ReadRawBytes(std::int32_t length) {
  if (length < 0) throw OverflowException();
  // Tested before the vector is allocated, so a huge length costs nothing. Take still catches a
  // negative position, for which Rest() exceeds the buffer.
  if (length > Rest()) throw ArgumentOutOfRangeException("count");
  const std::size_t at = Take(static_cast<std::size_t>(length));
  return std::vector<std::uint8_t>(buffer_.begin() + static_cast<std::ptrdiff_t>(at),
                                   buffer_.begin() + static_cast<std::ptrdiff_t>(at) + length);
}

void BinaryDataReader::CopyTo(std::span<std::uint8_t> destination, std::int32_t srcOffset, std::int32_t length) const {
  if (srcOffset < 0) throw ArgumentOutOfRangeException("srcOffset");
  // srcOffset is already known not to be negative here, and the size_t sum cannot overflow as a
  // 32-bit one could.
  if (length < 0 || static_cast<std::size_t>(length) > destination.size() ||
      static_cast<std::size_t>(srcOffset) + static_cast<std::size_t>(length) > buffer_.size())
    throw ArgumentOutOfRangeException("length");
  if (length) std::memcpy(destination.data(), buffer_.data() + srcOffset, static_cast<std::size_t>(length));
}

// ---- ByteArray ----

ByteArray::ByteArray(std::int32_t initialCapacity) : BinaryDataWriter(initialCapacity) { OnResized(); }

// OnResized is called here because a base constructor does not dispatch to the override. The
// reader starts at 0, so all adopted bytes count as unread.
ByteArray::ByteArray(std::vector<std::uint8_t> buffer) : BinaryDataWriter(std::move(buffer)) { OnResized(); }

void ByteArray::Reset() {
  BinaryDataWriter::Reset();
  reader_.Reset();
}

// Only the span changes; the reader keeps its position, so unread bytes stay unread across a
// growth. The span also covers bytes beyond Offset(), so RestFromReader tells how much is really
// written.
void ByteArray::OnResized() { reader_.SetBuffer(Buffer()); }

}  // namespace Vessa
