#include "framework/foundation/text.h"

#include <algorithm>

#include "framework/foundation/errors.h"

namespace Vessa {

Utf8Step DecodeUtf8(std::string_view s, std::size_t i) {
  const std::size_t n = s.size();
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  char32_t cp = 0;
  if (b < 0x80) return {b, 1, true};
  if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; }
  else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; }
  else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; }
  else return {};
  if (i + len > n) return {};
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed too.
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
      (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    return {};
  return {cp, len, true};
}

std::size_t Utf16Length(std::string_view s) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Step step = DecodeUtf8(s, i);
    units += step.CodePoint >= 0x10000 ? 2 : 1;
    i += step.Length;
  }
  return units;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = ReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Step step = DecodeUtf8(s, i);
    if (!step.Valid) return false;
    i += step.Length;
  }
  return true;
}

std::string ToValidUtf8(std::string_view s) {
  if (IsValidUtf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Step step = DecodeUtf8(s, i);
    if (step.Valid) out.append(s.substr(i, step.Length));
    else AppendUtf8(out, ReplacementCharacter);
    i += step.Length;
  }
  return out;
}

std::size_t ValidUtf8Length(std::string_view s) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Step step = DecodeUtf8(s, i);
    bytes += step.Valid ? step.Length : 3;  // U+FFFD takes three bytes
    i += step.Length;
  }
  return bytes;
}

std::string Utf16Substring(std::string_view s, std::size_t start, std::size_t count) {
  const std::size_t total = Utf16Length(s);
  if (start > total) throw ArgumentOutOfRangeException("startIndex");
  if (count == std::string_view::npos) count = total - start;
  if (count > total - start) throw ArgumentOutOfRangeException("length");
  const std::size_t end = start + count;
  std::string out;
  std::size_t unit = 0;
  for (std::size_t i = 0; i < s.size() && unit < end;) {
    const Utf8Step step = DecodeUtf8(s, i);
    const std::size_t width = step.CodePoint >= 0x10000 ? 2 : 1;
    const std::size_t lo = std::max(start, unit);
    const std::size_t hi = std::min(end, unit + width);
    if (hi > lo) {
      if (hi - lo == width) out.append(s.substr(i, step.Length));  // whole; malformed bytes stay as they were
      else AppendUtf8(out, ReplacementCharacter);                  // the half of a pair that falls inside
    }
    unit += width;
    i += step.Length;
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Step step = DecodeUtf8(s, i);
    if (step.CodePoint >= 0x10000) {
      const char32_t v = step.CodePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(step.CodePoint));
    }
    i += step.Length;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

}  // namespace Vessa
