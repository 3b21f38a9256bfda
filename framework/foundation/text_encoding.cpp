#include "framework/foundation/text_encoding.h"

#include "framework/foundation/text.h"

namespace Vessa::Helpers {
namespace {

std::string DecodeUtf16(std::span<const std::uint8_t> b, bool bigEndian) {
  std::u16string units;
  units.reserve(b.size() / 2);
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    units.push_back(bigEndian ? static_cast<char16_t>((b[i] << 8) | b[i + 1])
                              : static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
  }
  std::string out = Utf16ToUtf8(units);
  if (b.size() % 2 != 0) AppendUtf8(out, ReplacementCharacter);  // a dangling byte
  return out;
}

std::string DecodeUtf32(std::span<const std::uint8_t> b, bool bigEndian) {
  std::string out;
  out.reserve(b.size() / 4);
  for (std::size_t i = 0; i + 3 < b.size(); i += 4) {
    const char32_t cp = bigEndian ? (char32_t{b[i]} << 24) | (char32_t{b[i + 1]} << 16) | (char32_t{b[i + 2]} << 8) | b[i + 3]
                                  : (char32_t{b[i + 3]} << 24) | (char32_t{b[i + 2]} << 16) | (char32_t{b[i + 1]} << 8) | b[i];
    AppendUtf8(out, cp);  // surrogates and values past U+10FFFF become U+FFFD
  }
  if (b.size() % 4 != 0) AppendUtf8(out, ReplacementCharacter);
  return out;
}

bool StartsWith(std::span<const std::uint8_t> b, std::initializer_list<std::uint8_t> mark) {
  if (b.size() < mark.size()) return false;
  std::size_t i = 0;
  for (const auto m : mark) {
    if (b[i++] != m) return false;
  }
  return true;
}

}  // namespace

std::string DecodeText(std::span<const std::uint8_t> bytes, TextEncoding encoding, bool detectByteOrderMark) {
  if (detectByteOrderMark) {
    // UTF-32 LE first: its mark begins with the UTF-16 LE one.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes.subspan(4), false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes.subspan(4), true);
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
      bytes = bytes.subspan(3);
      encoding = TextEncoding::UTF8;
    } else if (StartsWith(bytes, {0xFF, 0xFE})) {
      return DecodeUtf16(bytes.subspan(2), false);
    } else if (StartsWith(bytes, {0xFE, 0xFF})) {
      return DecodeUtf16(bytes.subspan(2), true);
    }
  }
  switch (encoding) {
    case TextEncoding::Unicode:
      return DecodeUtf16(bytes, false);
    case TextEncoding::BigEndianUnicode:
      return DecodeUtf16(bytes, true);
    case TextEncoding::UTF32:
      return DecodeUtf32(bytes, false);
    case TextEncoding::ASCII: {
      std::string out(bytes.size(), '?');
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] < 0x80) out[i] = static_cast<char>(bytes[i]);
      }
      return out;
    }
    case TextEncoding::UTF8:
    default:
      return ToValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
}

std::vector<std::uint8_t> EncodeText(std::string_view text, TextEncoding encoding, bool withByteOrderMark) {
  std::vector<std::uint8_t> out;
  switch (encoding) {
    case TextEncoding::Unicode:
    case TextEncoding::BigEndianUnicode: {
      const bool big = encoding == TextEncoding::BigEndianUnicode;
      if (withByteOrderMark) {
        out.push_back(big ? 0xFE : 0xFF);
        out.push_back(big ? 0xFF : 0xFE);
      }
      for (const char16_t u : Utf8ToUtf16(text)) {
        const auto hi = static_cast<std::uint8_t>(u >> 8), lo = static_cast<std::uint8_t>(u & 0xFF);
        out.push_back(big ? hi : lo);
        out.push_back(big ? lo : hi);
      }
      return out;
    }
    case TextEncoding::UTF32: {
      if (withByteOrderMark) out = {0xFF, 0xFE, 0x00, 0x00};
      for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8(text, i);
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>((step.CodePoint >> (8 * k)) & 0xFF));
        i += step.Length;
      }
      return out;
    }
    case TextEncoding::ASCII:
      for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8(text, i);
        out.push_back(step.CodePoint < 0x80 ? static_cast<std::uint8_t>(step.CodePoint) : '?');
        i += step.Length;
      }
      return out;
    case TextEncoding::UTF8:
    default: {
      if (withByteOrderMark) out = {0xEF, 0xBB, 0xBF};
      const std::string valid = ToValidUtf8(text);
      out.insert(out.end(), valid.begin(), valid.end());
      return out;
    }
  }
}

}  // namespace Vessa::Helpers
