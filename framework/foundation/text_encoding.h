#pragma once
// Text encodings of files and streams. Texts in memory are UTF-8; reading
// decodes with replacement (malformed input becomes U+FFFD, never an error)
// and a byte-order mark at the start names the encoding whatever was asked.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vessa::Helpers {

enum class TextEncoding : std::int32_t {
  UTF8 = 0,
  Unicode = 1,           // UTF-16, little-endian
  BigEndianUnicode = 2,  // UTF-16, big-endian
  UTF32 = 3,             // UTF-32, little-endian
  ASCII = 4,             // 7 bits; anything else reads and writes as "?"
};

// Decodes `bytes`. With `detectByteOrderMark`, a UTF-8, UTF-16 or UTF-32 mark
// at the start selects that encoding and is dropped.
std::string DecodeText(std::span<const std::uint8_t> bytes, TextEncoding encoding, bool detectByteOrderMark = true);

// Encodes the UTF-8 text `text`; `withByteOrderMark` puts the encoding's mark
// first (ASCII has none).
std::vector<std::uint8_t> EncodeText(std::string_view text, TextEncoding encoding, bool withByteOrderMark);

}  // namespace Vessa::Helpers
