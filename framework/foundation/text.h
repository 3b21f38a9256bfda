#pragma once
// Text that can be absent. The design tells a null text from an empty one in
// keys, record fields and the encodings; use NullableString wherever that
// difference is observable and plain std::string / std::string_view elsewhere.
// Texts are UTF-8; rules that count "units" count UTF-16 code units.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Vessa {

using NullableString = std::optional<std::string>;

inline bool IsNullOrEmpty(const NullableString& s) { return !s || s->empty(); }

// Number of UTF-16 code units of the UTF-8 text `s`: code points above U+FFFF
// count two, every malformed byte counts one (it decodes to U+FFFD).
std::size_t Utf16Length(std::string_view s);

}  // namespace Vessa
