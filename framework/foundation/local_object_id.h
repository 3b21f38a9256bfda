#pragma once
// Loid, a local object id: random letters and digits, optionally behind a
// prefix, for objects that need a name unique within one process. Nothing
// depends on the sequence of ids, so they come from an ordinary generator.
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "framework/foundation/text.h"

namespace Vessa {

class Loid {
public:
  // The id is the empty text. Defined in the .cpp: clang 14 cannot evaluate
  // the standard library's text constructor at compile time, so the constant
  // is not constinit; nothing reads it during static initialisation.
  static const Loid Empty;
  // The alphabet of generated ids; only the first 35 characters are drawn, so
  // the digit 0 never appears in one.
  static constexpr std::string_view Chars = "abcdefghijklmnopqrstuvwxyz1234567890";

  constexpr Loid() = default;
  // A null id becomes the empty text.
  explicit Loid(const NullableString& id) : _id(id.value_or(std::string())) {}

  const std::string& Id() const { return _id; }

  // `len` characters drawn from Chars; a negative length is an
  // ArgumentOutOfRangeException naming "len".
  static Loid Create(int len);
  // `prefix` (null counts as empty), "-", then `len` drawn characters.
  static Loid Create(const NullableString& prefix, int len);

  // "(", the id, ")".
  std::string ToString() const { return "(" + _id + ")"; }

  // Ordinal order of the two ids: -1, 0 or 1.
  int CompareTo(const Loid& other) const;
  // Order of ToString() against the text form of any other object; an absent
  // object (null) orders after every id: -1.
  int CompareTo(const NullableString& otherText) const;

  bool Equals(const Loid& other) const { return _id == other._id; }
  bool operator==(const Loid& other) const { return _id == other._id; }
  std::strong_ordering operator<=>(const Loid& other) const { return _id <=> other._id; }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(_id); }

private:
  static std::string Generate(int len);

  std::string _id;
};

}  // namespace Vessa

template <>
struct std::hash<Vessa::Loid> {
  std::size_t operator()(const Vessa::Loid& l) const { return l.GetHashCode(); }
};
