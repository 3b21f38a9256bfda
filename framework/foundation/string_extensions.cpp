#include "framework/foundation/string_extensions.h"

#include "framework/foundation/errors.h"

namespace Vessa::Helpers {

std::string StringExtensions::RemoveFromFirst(std::string_view str, int count) {
  const std::size_t length = Utf16Length(str);
  if (count < 0 || static_cast<std::size_t>(count) > length) throw ArgumentOutOfRangeException("count");
  return Utf16Substring(str, static_cast<std::size_t>(count));
}

std::string StringExtensions::RemoveFromLast(std::string_view str, int count) {
  const std::size_t length = Utf16Length(str);
  if (count < 0 || static_cast<std::size_t>(count) > length) throw ArgumentOutOfRangeException("count");
  return Utf16Substring(str, 0, length - static_cast<std::size_t>(count));
}

std::string StringExtensions::RemoveFromFirst(std::string_view str, std::string_view remove) {
  if (str.starts_with(remove)) str.remove_prefix(remove.size());
  return std::string(str);
}

std::string StringExtensions::RemoveFromLast(std::string_view str, std::string_view remove) {
  if (str.ends_with(remove)) str.remove_suffix(remove.size());
  return std::string(str);
}

NullableString StringExtensions::Limit(const NullableString& str, int count) {
  if (!str) return std::nullopt;
  if (count < 0) throw ArgumentOutOfRangeException("length");
  const std::size_t length = Utf16Length(*str);
  if (static_cast<std::size_t>(count) >= length) return str;
  return Utf16Substring(*str, 0, static_cast<std::size_t>(count));
}

}  // namespace Vessa::Helpers
