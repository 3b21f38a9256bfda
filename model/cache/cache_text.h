#pragma once
// Path keys made from a cache record: an enumeration value by its value
// name, a missing key as the empty key.
#include <cstdint>
#include <string>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vavovi::Storage::Internal {

template <class E>
std::string EnumName(E value) {
  const auto* name = Vessa::TypeOf<E>().FindEnumValue(static_cast<std::int64_t>(value));
  return name ? std::string(name->Name) : std::to_string(static_cast<std::int64_t>(value));
}

inline std::string Text(const Vessa::NullableString& key) { return key.value_or(std::string()); }

}  // namespace Vavovi::Storage::Internal
