#pragma once
// The binary encoding of the named-field contract: values one after another
// in call order, little-endian, no names, no kinds. Lists and texts share one
// length rule: 16 bits, with 0xFFFF as the escape to a following signed 32-bit
// value (the 16-bit form ends at 65534).
//
// BinaryDataWriter is also the network's packet buffer: the transport rewinds
// Offset to put a frame header in front of an encoded body.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/foundation/type.h"
#include "framework/types/data_reader.h"
#include "framework/types/data_writer.h"

// The byte moves and bounds checks under every value, and the value
// operations the record operations call directly, are inlined wherever a
// record's operations are generated: left to the compiler, a large
// registrar unit calls them out of line, and costs its records a third more.
#define VESSA_BINARY_INLINE [[gnu::always_inline]] inline

namespace Vessa {

class BinaryDataWriter : public RootObject, public IDataWriter, public IDataArrayWriter {
public:
  VESSA_DECLARE_TYPE()

  BinaryDataWriter() : BinaryDataWriter(256) {}
  explicit BinaryDataWriter(std::int32_t initialCapacity);
  // Adopts the bytes as its buffer, with the write position at their end.
  explicit BinaryDataWriter(std::vector<std::uint8_t> buffer);

  // The write position. Set freely (the network layer rewinds it to write a
  // header); a negative position is refused, since the next write would land
  // before the buffer.
  std::int32_t Offset() const { return offset_; }
  void SetOffset(std::int32_t offset);
  // The live buffer; bytes from 0 to Offset() are the content. A later
  // growth replaces it.
  std::span<const std::uint8_t> Buffer() const { return buffer_; }
  std::span<std::uint8_t> MutableBuffer() { return buffer_; }

  // Appends bytes without a length prefix.
  void WriteRawBytes(std::span<const std::uint8_t> bytes);
  // Grows the buffer until it holds at least Offset() bytes.
  void EnsureBufferOffset() { EnsureRoom(0); }
  // Bytes 0 to Offset() - 1, as a new array.
  std::vector<std::uint8_t> ToBytes();
  virtual void Reset() { offset_ = 0; }

  // The value writers are final and the small ones inline, so that the
  // record operations, which take this writer by its own type, call them
  // directly (record_io.h).
  BinaryDataWriter& Node(std::string_view) final { return *this; }
  VESSA_BINARY_INLINE BinaryDataWriter& Nodes(std::string_view, std::int32_t count) final {
    PutLength(count);
    return *this;
  }
  VESSA_BINARY_INLINE void WriteEmpty(bool empty) final { PutLittle(static_cast<std::uint8_t>(empty ? 0 : 1)); }
  void WriteTypeName(TextArg typeName) final;
  VESSA_BINARY_INLINE void WriteBoolean(bool value) final { PutLittle(static_cast<std::uint8_t>(value ? 1 : 0)); }
  VESSA_BINARY_INLINE void WriteByte(std::uint8_t value) final { PutLittle(value); }
  void WriteSByte(std::int8_t value) final;
  VESSA_BINARY_INLINE void WriteInt16(std::int16_t value) final { PutLittle(value); }
  VESSA_BINARY_INLINE void WriteUInt16(std::uint16_t value) final { PutLittle(value); }
  VESSA_BINARY_INLINE void WriteInt32(std::int32_t value) final { PutLittle(value); }
  VESSA_BINARY_INLINE void WriteUInt32(std::uint32_t value) final { PutLittle(value); }
  VESSA_BINARY_INLINE void WriteInt64(std::int64_t value) final { PutLittle(value); }
  VESSA_BINARY_INLINE void WriteUInt64(std::uint64_t value) final { PutLittle(value); }
  VESSA_BINARY_INLINE void WriteSingle(float value) final { PutLittle(std::bit_cast<std::uint32_t>(value)); }
  VESSA_BINARY_INLINE void WriteDouble(double value) final { PutLittle(std::bit_cast<std::uint64_t>(value)); }
  void WriteString(TextArg value) final;
  VESSA_BINARY_INLINE void WriteDateTime(DateTime value) final { PutLittle(value.Ticks()); }
  void WriteBytes(std::span<const std::uint8_t> bytes) final;

  // A text known not to be null, as WriteString writes it: inline for the
  // record operations, the 16-bit length form without a call.
  VESSA_BINARY_INLINE void WriteStringBytes(std::string_view text) {
    const std::size_t n = text.size();
    if (n > 0xFFFE) [[unlikely]] {
      WriteString(text);
      return;
    }
    EnsureRoom(2 + n);
    std::uint8_t* at = buffer_.data() + offset_;
    const auto length = static_cast<std::uint16_t>(n);
    std::memcpy(at, &length, 2);
    CopyBytes(at + 2, text.data(), n);
    offset_ += static_cast<std::int32_t>(2 + n);
  }

  BinaryDataWriter& Item() final { return *this; }
  void Finish() final {}

  // Room for n bytes at the write position, the position moved past them
  // at once: the caller fills them (StoreFixed below).
  VESSA_BINARY_INLINE std::uint8_t* Reserve(std::size_t n) {
    EnsureRoom(n);
    std::uint8_t* at = buffer_.data() + offset_;
    offset_ += static_cast<std::int32_t>(n);
    return at;
  }

  // The writer as a BinaryDataWriter when it is one (or a ByteArray), else
  // null: an exact type test, far cheaper than a dynamic_cast.
  static BinaryDataWriter* Exactly(IDataWriter* writer);

protected:
  // Called after every growth step.
  virtual void OnResized() {}

private:
  // Doubles the buffer until `needed` bytes fit at the write position. The
  // check is inline: it runs for every value, the growth nearly never.
  VESSA_BINARY_INLINE void EnsureRoom(std::size_t needed) {
    if (static_cast<std::size_t>(offset_) + needed > buffer_.size()) [[unlikely]] Grow(needed);
  }
  void Grow(std::size_t needed);
  // Exactly n bytes: a short text (the names of enumerations) in two
  // overlapping moves each of a fixed width, rather than a library call.
  VESSA_BINARY_INLINE static void CopyBytes(std::uint8_t* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
      std::uint64_t a, b;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
      std::uint32_t a, b;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0 && n < 4) {
      to[0] = static_cast<std::uint8_t>(from[0]);
      to[n / 2] = static_cast<std::uint8_t>(from[n / 2]);
      to[n - 1] = static_cast<std::uint8_t>(from[n - 1]);
    } else if (n > 16) {
      std::memcpy(to, from, n);
    }
  }
  template <class T>
  VESSA_BINARY_INLINE void PutLittle(T value) {
    EnsureRoom(sizeof(T));
    std::memcpy(buffer_.data() + offset_, &value, sizeof(T));
    offset_ += static_cast<std::int32_t>(sizeof(T));
  }
  // Counts and lengths: up to 0xFFFE in two bytes, otherwise 0xFFFF and a
  // signed 32-bit number. A negative count is written as its low 16 bits.
  VESSA_BINARY_INLINE void PutLength(std::int64_t n) {
    if (n <= 0xFFFE) {
      PutLittle(static_cast<std::uint16_t>(static_cast<std::uint64_t>(n) & 0xFFFF));
    } else {
      EnsureRoom(6);
      PutLittle(static_cast<std::uint16_t>(0xFFFF));
      PutLittle(static_cast<std::int32_t>(n));
    }
  }

  std::vector<std::uint8_t> buffer_;
  std::int32_t offset_ = 0;
};

class BinaryDataReader : public RootObject, public IDataReader {
public:
  VESSA_DECLARE_TYPE()

  BinaryDataReader() = default;
  // Reads the caller's bytes in place: they must outlive the reader.
  explicit BinaryDataReader(std::span<const std::uint8_t> buffer, std::int32_t offset = 0)
      : buffer_(buffer), offset_(offset) {}

  std::int32_t Offset() const { return offset_; }
  void SetOffset(std::int32_t offset) { offset_ = offset; }
  std::span<const std::uint8_t> Buffer() const { return buffer_; }
  void SetBuffer(std::span<const std::uint8_t> buffer) { buffer_ = buffer; }
  std::int32_t Length() const { return static_cast<std::int32_t>(buffer_.size()); }
  std::int32_t Rest() const { return Length() - offset_; }

  // The next `length` bytes as a new array.
  std::vector<std::uint8_t> ReadRawBytes(std::int32_t length);
  // Copies buffer bytes from the absolute position srcOffset; the read
  // position is neither used nor moved.
  void CopyTo(std::span<std::uint8_t> destination, std::int32_t srcOffset, std::int32_t length) const;
  virtual void Reset() { offset_ = 0; }

  // As on the writer: final, the small ones inline.
  BinaryDataReader& Node(std::string_view) final { return *this; }
  DataNodes Nodes(std::string_view name) final;
  VESSA_BINARY_INLINE bool ReadIsEmpty() final { return GetLittle<std::uint8_t>() == 0; }
  NullableString ReadTypeName() final;
  VESSA_BINARY_INLINE bool ReadBoolean() final { return GetLittle<std::uint8_t>() != 0; }
  VESSA_BINARY_INLINE std::uint8_t ReadByte() final { return GetLittle<std::uint8_t>(); }
  std::int8_t ReadSByte() final;
  VESSA_BINARY_INLINE std::int16_t ReadInt16() final { return GetLittle<std::int16_t>(); }
  VESSA_BINARY_INLINE std::uint16_t ReadUInt16() final { return GetLittle<std::uint16_t>(); }
  VESSA_BINARY_INLINE std::int32_t ReadInt32() final { return GetLittle<std::int32_t>(); }
  VESSA_BINARY_INLINE std::uint32_t ReadUInt32() final { return GetLittle<std::uint32_t>(); }
  VESSA_BINARY_INLINE std::int64_t ReadInt64() final { return GetLittle<std::int64_t>(); }
  VESSA_BINARY_INLINE std::uint64_t ReadUInt64() final { return GetLittle<std::uint64_t>(); }
  VESSA_BINARY_INLINE float ReadSingle() final { return std::bit_cast<float>(GetLittle<std::uint32_t>()); }
  VESSA_BINARY_INLINE double ReadDouble() final { return std::bit_cast<double>(GetLittle<std::uint64_t>()); }
  NullableString ReadString() final;
  // The next text's bytes where they stand in the buffer, not checked as
  // UTF-8 (ReadString checks them): valid while the buffer is. The same
  // length rule and errors as ReadString.
  VESSA_BINARY_INLINE std::string_view ReadStringBytes() {
    const std::int32_t n = ReadLength();
    // The length is checked against what remains before anything is taken.
    if (n < 0 || n > Rest()) [[unlikely]]
      CountOverrun();
    // The length's read left the position inside the buffer, so the n
    // bytes after it are there.
    const auto at = static_cast<std::size_t>(offset_);
    offset_ += n;
    return std::string_view(reinterpret_cast<const char*>(buffer_.data() + at), static_cast<std::size_t>(n));
  }
  VESSA_BINARY_INLINE DateTime ReadDateTime() final {
    return DateTime(GetLittle<std::int64_t>(), DateTimeKind::Unspecified);
  }
  std::vector<std::uint8_t> ReadBytes() final;

  // The reader as a BinaryDataReader when it is exactly one, else null.
  static BinaryDataReader* Exactly(IDataReader* reader) {
    return typeid(*reader) == typeid(BinaryDataReader) ? static_cast<BinaryDataReader*>(reader) : nullptr;
  }

  // The 16-bit length with its 0xFFFF escape to a signed 32-bit one.
  VESSA_BINARY_INLINE std::int32_t ReadLength() {
    const auto n16 = GetLittle<std::uint16_t>();
    if (n16 != 0xFFFF) return n16;
    return GetLittle<std::int32_t>();
  }

private:
  // The position of `n` readable bytes, advancing past them; an out-of-range
  // error naming "startIndex" when fewer remain.
  VESSA_BINARY_INLINE std::size_t Take(std::size_t n) {
    if (offset_ < 0 || static_cast<std::size_t>(offset_) > buffer_.size() ||
        buffer_.size() - static_cast<std::size_t>(offset_) < n) [[unlikely]]
      Overrun();
    const auto at = static_cast<std::size_t>(offset_);
    offset_ += static_cast<std::int32_t>(n);
    return at;
  }
  [[noreturn]] static void Overrun();
  // An out-of-range error naming "count": a length beyond the bytes left.
  [[noreturn]] static void CountOverrun();
  template <class T>
  VESSA_BINARY_INLINE T GetLittle() {
    const std::size_t at = Take(sizeof(T));
    T value;
    std::memcpy(&value, buffer_.data() + at, sizeof(T));
    return value;
  }

  std::span<const std::uint8_t> buffer_;
  std::int32_t offset_ = 0;
};
// A byte buffer written at one position and read at another: a stream
// receive buffer.
class ByteArray : public BinaryDataWriter {
public:
  VESSA_DECLARE_TYPE()

  ByteArray() : ByteArray(256) {}
  explicit ByteArray(std::int32_t initialCapacity);
  explicit ByteArray(std::vector<std::uint8_t> buffer);
  ByteArray(const ByteArray&) = delete;
  ByteArray& operator=(const ByteArray&) = delete;

  // Always reads the current buffer, up to its whole length.
  BinaryDataReader& Reader() { return reader_; }
  // Written bytes not yet read.
  std::int32_t RestFromReader() const { return Offset() - reader_.Offset(); }
  void Reset() override;

protected:
  void OnResized() override;

private:
  BinaryDataReader reader_;
};

// The number of bytes a value kind is written as when that is fixed, else 0
// (texts, lists, records, enumerations; the signed byte, which has no
// binary form).
template <class T>
inline constexpr std::size_t kBinaryFixedWidth =
    std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
            std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::int32_t> ||
            std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
            std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>
        ? sizeof(T)
    : std::is_same_v<T, DateTime> ? sizeof(std::int64_t)
                                  : 0;

// A fixed-width value's bytes, as the writer's value writers put them, at
// `at` (room from BinaryDataWriter::Reserve). A record writes its fixed-width
// fields in a row this way: each value written through the writer made the
// compiler store the position and read the buffer back after it, since a
// byte store may alias the writer itself.
template <class T>
  requires(kBinaryFixedWidth<T> > 0)
VESSA_BINARY_INLINE void StoreFixed(std::uint8_t* at, T value) {
  if constexpr (std::is_same_v<T, bool>) {
    *at = static_cast<std::uint8_t>(value ? 1 : 0);
  } else if constexpr (std::is_same_v<T, float>) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    std::memcpy(at, &bits, 4);
  } else if constexpr (std::is_same_v<T, double>) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::memcpy(at, &bits, 8);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    const std::int64_t ticks = value.Ticks();
    std::memcpy(at, &ticks, 8);
  } else {
    std::memcpy(at, &value, sizeof(T));
  }
}

inline BinaryDataWriter* BinaryDataWriter::Exactly(IDataWriter* writer) {
  const std::type_info& t = typeid(*writer);
  return t == typeid(BinaryDataWriter) || t == typeid(ByteArray) ? static_cast<BinaryDataWriter*>(writer) : nullptr;
}

}  // namespace Vessa
