#pragma once
// FieldCode: a two-part name, a main name and a field name joined by the last
// dot ("Player.Level" is main "Player", field "Level"), compared by value.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

class FieldCode : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  // Both parts empty, as FieldCode("") gives.
  FieldCode() = default;
  // Splits `code` at its last dot; no dot leaves FieldName empty. A null code
  // counts as the empty text.
  explicit FieldCode(const NullableString& code);
  explicit FieldCode(const char* code) : FieldCode(code ? NullableString(code) : std::nullopt) {}
  // From the two parts; a null part becomes the empty text.
  FieldCode(const NullableString& mainName, const NullableString& fieldName);

  // Never null.
  const std::string& MainName() const { return mainName_; }
  const std::string& FieldName() const { return fieldName_; }

  // Combine(MainName, FieldName): a trailing dot of the code that was split
  // is not given back ("abc." reads back as "abc").
  std::string ToString() const { return Combine(mainName_, fieldName_); }
  // The main name alone when the field name is null or empty, otherwise
  // "main.field"; a null main name counts as empty.
  static std::string Combine(const NullableString& mainName, const NullableString& fieldName);
  // True when the text is neither null nor empty and holds a dot.
  static bool HasField(const NullableString& text);

  // Equal parts (ordinal) and an object of exactly this class: an object of
  // a derived class never equals.
  bool Equals(const RootObject* obj) const;
  // The hash of ToString(): equal codes hash equally.
  std::size_t GetHashCode() const;

  // The operators on references: both null equal, one null not,
  // otherwise the left side's Equals.
  static bool OpEquals(const FieldCode* left, const FieldCode* right);
  friend bool operator==(const FieldCode& a, const FieldCode& b) { return a.Equals(&b); }

private:
  std::string mainName_;
  std::string fieldName_;
};

}  // namespace Vessa
