#include "framework/foundation/text.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "framework/foundation/errors.h"

namespace Vessa {

Utf8Step DecodeUtf8(std::string_view s, std::size_t i) {
  const std::size_t n = s.size();
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return {b, 1, true};
  // The well-formed sequences of the Unicode standard (table 3-7): the lead
  // byte fixes the length and the range of the second byte, which is where
  // overlong forms, surrogates and values past U+10FFFF are ruled out; later
  // bytes are plain continuations.
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; }
  else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {};  // a continuation byte or a byte that never leads
  }
  // A sequence that breaks off stands for one U+FFFD over the bytes it took
  // (its maximal subpart), as the platform's decoder reads it.
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= n) return {ReplacementCharacter, k, false};
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (c < lo || c > hi) return {ReplacementCharacter, k, false};
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (c & 0x3F);
  }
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

namespace {
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
std::string_view TrimNumberSpace(std::string_view s) {
  while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
  return s;
}
bool IsWordIgnoringCase(std::string_view s, std::string_view lowerWord) {
  if (s.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
    if (c != lowerWord[i]) return false;
  }
  return true;
}
}  // namespace

std::optional<bool> ParseBooleanText(std::string_view text) {
  const std::string_view s = TrimNumberSpace(text);
  if (IsWordIgnoringCase(s, "true")) return true;
  if (IsWordIgnoringCase(s, "false")) return false;
  return std::nullopt;
}

template <class Int>
IntegerTextResult ParseIntegerText(std::string_view text, Int& value) {
  static_assert(std::is_integral_v<Int>);
  std::string_view s = TrimNumberSpace(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return IntegerTextResult::Format;
  // Digits are all checked before the range, so that a long text with a bad
  // character is a format error, not an overflow.
  for (const char c : s)
    if (c < '0' || c > '9') return IntegerTextResult::Format;
  std::uint64_t magnitude = 0;
  bool tooLarge = false;
  for (const char c : s) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) tooLarge = true;
    else magnitude = magnitude * 10 + digit;
  }
  if (tooLarge) return IntegerTextResult::Overflow;
  if (negative) {
    if (magnitude == 0) {
      value = 0;
      return IntegerTextResult::Ok;
    }
    if constexpr (std::is_unsigned_v<Int>) {
      return IntegerTextResult::Overflow;
    } else {
      const auto limit = static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + 1;
      if (magnitude > limit) return IntegerTextResult::Overflow;
      value = static_cast<Int>(-static_cast<std::int64_t>(magnitude - 1) - 1);
      return IntegerTextResult::Ok;
    }
  }
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return IntegerTextResult::Overflow;
  value = static_cast<Int>(magnitude);
  return IntegerTextResult::Ok;
}

template IntegerTextResult ParseIntegerText<std::uint8_t>(std::string_view, std::uint8_t&);
template IntegerTextResult ParseIntegerText<std::int8_t>(std::string_view, std::int8_t&);
template IntegerTextResult ParseIntegerText<std::int16_t>(std::string_view, std::int16_t&);
template IntegerTextResult ParseIntegerText<std::uint16_t>(std::string_view, std::uint16_t&);
template IntegerTextResult ParseIntegerText<std::int32_t>(std::string_view, std::int32_t&);
template IntegerTextResult ParseIntegerText<std::uint32_t>(std::string_view, std::uint32_t&);
template IntegerTextResult ParseIntegerText<std::int64_t>(std::string_view, std::int64_t&);
template IntegerTextResult ParseIntegerText<std::uint64_t>(std::string_view, std::uint64_t&);

}  // namespace Vessa
