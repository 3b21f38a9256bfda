#pragma once
// Small text operations that read as members of a text. Counts are UTF-16
// units (see text.h); prefixes and suffixes compare exactly (ordinal).
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/foundation/format.h"
#include "framework/foundation/text.h"

namespace Vessa::Helpers {

class StringExtensions {
public:
  // Composite formatting of `format` with the arguments (format.h).
  static std::string Fmt(std::string_view format, std::initializer_list<FormatArg> args) {
    return Vessa::Format(format, args);
  }
  template <class... A>
  static std::string Fmt(std::string_view format, const A&... args) {
    return Vessa::Format(format, args...);
  }

  // `str` without its first / last `count` units; a count below 0 or above
  // the text's length is an out-of-range error naming "count".
  static std::string RemoveFromFirst(std::string_view str, int count);
  static std::string RemoveFromLast(std::string_view str, int count);
  // `str` without the leading / trailing `remove` when it has it; otherwise `str`.
  static std::string RemoveFromFirst(std::string_view str, std::string_view remove);
  static std::string RemoveFromLast(std::string_view str, std::string_view remove);
  // Null for null; `str` when `count` is not below its length; otherwise its
  // first `count` units. A negative count is an out-of-range error.
  static NullableString Limit(const NullableString& str, int count);
};

}  // namespace Vessa::Helpers
