/*
 * Converts between text and UTF-8 bytes, and turns bytes into Base64, hex or one joined array. The
 * UTF-8 methods share the validation helpers from text.h, so measuring, encoding and decoding
 * treat malformed input alike. Argument and size checks come before the copying, and lengths
 * returned as int go through one overflow check.
 */
#include "framework/foundation/byte_helpers.h"

#include <limits>

#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"

namespace Vessa::Helpers {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kBadBase64 =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
    "characters, or an illegal character among the padding characters.";
constexpr std::string_view kBadBase64Length = "Invalid length for a Base-64 char array or string.";

// Returns the 6-bit value of a character, the inverse of indexing kBase64Alphabet, or -1 for
// anything else. '=' also gives -1, which is how padding in the middle of the data gets rejected.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

int ToInt(std::size_t n) {
  if (n > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw OverflowException();
  return static_cast<int>(n);
}

}  // namespace

// Measures the whole text before writing, so a buffer that is too small is left unchanged. An
// index equal to the buffer size is valid and leaves room only for an empty text.
int ByteHelpers::ToUTF8Bytes(std::string_view s, std::span<std::uint8_t> bytes, int index) {
  if (index < 0 || static_cast<std::size_t>(index) > bytes.size()) throw ArgumentOutOfRangeException("byteIndex");
  const std::size_t need = ValidUtf8Length(s);
  // The check above keeps index within the size, so this subtraction cannot wrap.
  if (need > bytes.size() - static_cast<std::size_t>(index)) {
    throw ArgumentException(
        "The output byte buffer is too small to contain the encoded data, encoding 'Unicode (UTF-8)' fallback "
        "'System.Text.EncoderReplacementFallback'.",
        "bytes");
  }
  std::size_t at = static_cast<std::size_t>(index);
  // The loop must write exactly the bytes that ValidUtf8Length counted, as nothing in it checks
  // the room again.
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Step step = DecodeUtf8(s, i);
    if (step.Valid) {
      for (std::size_t k = 0; k < step.Length; ++k) bytes[at++] = static_cast<std::uint8_t>(s[i + k]);
    } else {
      // U+FFFD takes three bytes whatever the length of the malformed step it replaces, so the
      // output can be longer than the input.
      bytes[at++] = 0xEF;
      bytes[at++] = 0xBF;
      bytes[at++] = 0xBD;
    }
    i += step.Length;
  }
  return ToInt(need);
}

int ByteHelpers::GetUTF8Length(std::string_view s) { return ToInt(ValidUtf8Length(s)); }

std::string ByteHelpers::GetUTF8String(std::span<const std::uint8_t> bytes, int index, int count) {
  if (index < 0) throw ArgumentOutOfRangeException("index");
  if (count < 0) throw ArgumentOutOfRangeException("count");
  // Comparing count with the remaining bytes avoids adding index and count, which could overflow.
  if (static_cast<std::size_t>(index) > bytes.size() ||
      static_cast<std::size_t>(count) > bytes.size() - static_cast<std::size_t>(index)) {
    throw ArgumentOutOfRangeException("bytes", "Index and count must refer to a location within the buffer.");
  }
  const auto part = bytes.subspan(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  return ToValidUtf8(std::string_view(reinterpret_cast<const char*>(part.data()), part.size()));
}

Bytes ByteHelpers::FromString(std::string_view text) {
  Bytes out(ValidUtf8Length(text));
  if (!out.empty()) ToUTF8Bytes(text, out, 0);
  return out;
}

std::string ByteHelpers::ToString(std::span<const std::uint8_t> bytes) {
  return ToValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes ByteHelpers::FromBase64(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    clean.push_back(c);
  }
  // Whitespace is already gone here, so only significant characters count towards the groups of
  // four.
  if (clean.size() % 4 != 0) throw FormatException(std::string(kBadBase64Length));
  std::size_t padding = 0;
  while (padding < clean.size() && padding < 3 && clean[clean.size() - 1 - padding] == '=') ++padding;
  // The scan stops at three, enough to tell too much padding from the one or two allowed.
  if (padding > 2) throw FormatException(std::string(kBadBase64));
  Bytes out;
  out.reserve(clean.size() / 4 * 3);
  const std::size_t dataEnd = clean.size() - padding;
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < dataEnd; ++i) {
    const int v = Base64Value(clean[i]);
    if (v < 0) throw FormatException(std::string(kBadBase64));
    // High bits shifted out of acc are already written; at most 12 pending bits matter at any
    // time. For "Zg==", Z is 25 and g is 32, so acc becomes 1632 with 12 bits; shifting right by 4
    // gives 102, the letter f, and the last 4 bits are not output.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

std::string ByteHelpers::ToBase64(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out.push_back(kBase64Alphabet[(v >> 18) & 63]);
    out.push_back(kBase64Alphabet[(v >> 12) & 63]);
    out.push_back(kBase64Alphabet[(v >> 6) & 63]);
    out.push_back(kBase64Alphabet[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  // One or two bytes remain, placed at the top of the 24-bit group as in a full one. A single 0x66
  // gives indexes 25 and 32, hence "Zg" and two padding signs.
  if (rest > 0) {
    std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
    out.push_back(kBase64Alphabet[(v >> 18) & 63]);
    out.push_back(kBase64Alphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string ByteHelpers::ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    // The high half of the byte goes first, so 0x0A becomes "0A".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

Bytes ByteHelpers::Combine(std::initializer_list<std::span<const std::uint8_t>> arrays) {
  std::size_t total = 0;
  // Summing the sizes first lets the result grow without reallocating.
  for (const auto& a : arrays) total += a.size();
  Bytes out;
  out.reserve(total);
  for (const auto& a : arrays) out.insert(out.end(), a.begin(), a.end());
  return out;
}

Bytes ByteHelpers::Combine(std::span<const Bytes> arrays) {
  std::size_t total = 0;
  for (const auto& a : arrays) total += a.size();
  Bytes out;
  out.reserve(total);
  for (const auto& a : arrays) out.insert(out.end(), a.begin(), a.end());
  return out;
}

}  // namespace Vessa::Helpers
