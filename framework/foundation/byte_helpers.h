#pragma once
// The one place where texts become UTF-8 bytes and back, plus Base64, hex
// and concatenation of byte arrays. UTF-8 is strict with replacement in both
// directions: malformed input becomes U+FFFD (see text.h), never an error.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vessa::Helpers {

// Named apart from Vessa::ByteArray, the binary writer over a growing buffer.
using Bytes = std::vector<std::uint8_t>;

class ByteHelpers {
public:
  // Encodes the whole of `s` into `bytes` from `index` on and answers the
  // number of bytes written. An index outside 0..size is an out-of-range
  // error; too little room from `index` on is an invalid-argument error.
  static int ToUTF8Bytes(std::string_view s, std::span<std::uint8_t> bytes, int index);
  // Bytes of `s` in UTF-8.
  static int GetUTF8Length(std::string_view s);
  // Decodes `count` bytes from `index` on; a range outside `bytes` is an out-of-range error.
  static std::string GetUTF8String(std::span<const std::uint8_t> bytes, int index, int count);
  // The UTF-8 bytes of the text, without a byte-order mark.
  static Bytes FromString(std::string_view text);
  static std::string ToString(std::span<const std::uint8_t> bytes);
  // Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding skips
  // spaces, tabs and line breaks; anything else not Base64 is a format error.
  static Bytes FromBase64(std::string_view text);
  static std::string ToBase64(std::span<const std::uint8_t> bytes);
  // Two upper-case hexadecimal digits per byte, in order, no separators.
  static std::string ToHex(std::span<const std::uint8_t> bytes);
  // The arrays one after another, in order.
  static Bytes Combine(std::initializer_list<std::span<const std::uint8_t>> arrays);
  static Bytes Combine(std::span<const Bytes> arrays);
};

}  // namespace Vessa::Helpers
