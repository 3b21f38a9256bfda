#pragma once
// Text that can be absent. The program tells a null text from an empty one in
// keys, record fields and the encodings; use NullableString wherever that
// difference is observable and plain std::string / std::string_view elsewhere.
// Texts are UTF-8; rules that count "units" count UTF-16 code units.
//
// Malformed UTF-8 (stray or truncated bytes, overlong forms, encoded
// surrogates, values past U+10FFFF) is read as the platform's decoder reads
// it: each maximal subpart of an ill-formed sequence (the longest start of a
// well-formed sequence, or else one byte) stands for one U+FFFD, which is one
// UTF-16 unit; so E2 82 is one replacement, E2 41 a replacement and "A".
// Every helper here counts and replaces by that one rule.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vessa {

using NullableString = std::optional<std::string>;

inline bool IsNullOrEmpty(const NullableString& s) { return !s || s->empty(); }

// Number of UTF-16 code units of the UTF-8 text `s`: code points above U+FFFF
// count two, every malformed byte counts one (it decodes to U+FFFD).
std::size_t Utf16Length(std::string_view s);

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// One step of UTF-8 decoding at byte `i` (< s.size()): a well-formed sequence
// gives its code point and byte length; otherwise one maximal subpart
// (Valid false, Length 1 to 3, CodePoint U+FFFD).
struct Utf8Step {
  char32_t CodePoint = ReplacementCharacter;
  std::size_t Length = 1;
  bool Valid = false;
};
Utf8Step DecodeUtf8(std::string_view s, std::size_t i);

// Appends the UTF-8 form of `cp`; a surrogate or a value past U+10FFFF is
// appended as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

bool IsValidUtf8(std::string_view s);
// `s` with every malformed byte replaced by U+FFFD: the text as the platform
// would hold it after decoding, and its bytes when encoded again.
std::string ToValidUtf8(std::string_view s);
// Byte length of ToValidUtf8(s), without building it.
std::size_t ValidUtf8Length(std::string_view s);

// The part of `s` that starts `start` UTF-16 units in and is `count` units
// long (to the end by default). A cut through a surrogate pair leaves its
// half as U+FFFD, so the result still counts exactly `count` units. A range
// past the end is an out-of-range error ("startIndex" or "length").
std::string Utf16Substring(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);

// Conversions between UTF-8 texts and UTF-16 code units; lone surrogates
// and malformed bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// The one rule for boolean and integer texts, shared by the readers, the node
// getters, the view values and the synchronised attributes. White space
// around (tab to carriage return, space) is ignored.

// "True" or "False" in any letter case; nothing for any other text.
std::optional<bool> ParseBooleanText(std::string_view text);

enum class IntegerTextResult : std::uint8_t { Ok, Format, Overflow };
// A decimal integer of kind Int: an optional sign and digits (leading zeros
// free; "-0" is zero for the unsigned kinds too). `value` is set only on Ok;
// Format for a text that is no integer, Overflow for one outside Int.
template <class Int>
IntegerTextResult ParseIntegerText(std::string_view text, Int& value);

}  // namespace Vessa
