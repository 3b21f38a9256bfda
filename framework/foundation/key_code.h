#pragma once
// A two-part key: a main key and an element key, written as one text joined
// by "|". The type registry names masked asset types with KeyCode::Combine.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "framework/foundation/text.h"

namespace Vessa {

// A value: copies are independent and compare by their two parts. Where a key
// code may be absent, hold a std::optional<KeyCode>: two absent ones are equal
// and an absent one equals no present one.
class KeyCode final {
public:
  static constexpr std::string_view Splitter = "|";

  // Splits at the first "|": the main key before it, the element key after it
  // (further "|" stay in the element key). Null counts as empty.
  explicit KeyCode(const NullableString& fullCode);
  // Null parts count as empty. A main key containing "|" could not be split
  // back: an ArgumentException with the message "mainKey".
  KeyCode(const NullableString& mainKey, const NullableString& elementKey);

  const std::string& MainKey() const { return _mainKey; }
  // Empty when the key has no element part.
  const std::string& ElementKey() const { return _elementKey; }
  bool IsEmpty() const { return _mainKey.empty() && _elementKey.empty(); }

  // Combine(MainKey(), ElementKey()): "abc|" reads back as "abc".
  std::string ToString() const { return Combine(_mainKey, _elementKey); }

  // The main key alone when the element key is null or empty, otherwise both
  // joined by "|". A null main key counts as empty.
  static std::string Combine(const NullableString& mainKey, const NullableString& elementKey);
  // Whether `keyString` is non-empty and contains "|".
  static bool HasElement(const NullableString& keyString);

  // The hash of ToString(), so that equal key codes hash alike.
  std::size_t GetHashCode() const { return std::hash<std::string>{}(ToString()); }
  // Both parts equal, exactly and case-sensitively. A key code never equals a text.
  bool Equals(const KeyCode& other) const { return *this == other; }
  bool operator==(const KeyCode&) const = default;

private:
  std::string _mainKey;
  std::string _elementKey;
};

}  // namespace Vessa

template <>
struct std::hash<Vessa::KeyCode> {
  std::size_t operator()(const Vessa::KeyCode& k) const { return k.GetHashCode(); }
};
