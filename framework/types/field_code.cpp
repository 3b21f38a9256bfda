/*
 * Splits a code into its two parts on construction and joins them again on demand; equality
 * compares the stored parts, while the hash is taken from the joined text.
 */
#include "framework/types/field_code.h"

#include <functional>

namespace Vessa {

FieldCode::FieldCode(const NullableString& code) {
  const std::string_view text = code ? std::string_view(*code) : std::string_view();
  const auto dot = text.rfind('.');
  if (dot == std::string_view::npos) {
    mainName_ = std::string(text);
    return;
  }
  mainName_ = std::string(text.substr(0, dot));
  // For "abc." the dot is at 3 and the text is 4 long, so substr(4) is still in range and gives an
  // empty field.
  fieldName_ = std::string(text.substr(dot + 1));
}

FieldCode::FieldCode(const NullableString& mainName, const NullableString& fieldName)
    : mainName_(mainName.value_or(std::string())), fieldName_(fieldName.value_or(std::string())) {}

std::string FieldCode::Combine(const NullableString& mainName, const NullableString& fieldName) {
  std::string out = mainName.value_or(std::string());
  if (IsNullOrEmpty(fieldName)) return out;
  out += '.';
  out += *fieldName;
  return out;
}

bool FieldCode::HasField(const NullableString& text) {
  return !IsNullOrEmpty(text) && text->find('.') != std::string::npos;
}

bool FieldCode::Equals(const RootObject* obj) const {
  // Types are compared by the address of their descriptor, and this must come before the
  // static_cast, which checks nothing itself.
  if (obj == nullptr || &obj->GetType() != &StaticType()) return false;
  const auto* other = static_cast<const FieldCode*>(obj);
  return mainName_ == other->mainName_ && fieldName_ == other->fieldName_;
}

// Unequal codes may share a hash: main "a.b" without a field and main "a" with field "b" both hash
// "a.b".
std::size_t FieldCode::GetHashCode() const { return std::hash<std::string>{}(ToString()); }

bool FieldCode::OpEquals(const FieldCode* left, const FieldCode* right) {
  if (left == nullptr) return right == nullptr;
  return left->Equals(right);
}

}  // namespace Vessa

VESSA_DEFINE_TYPE(Vessa::FieldCode, "Vessa.FieldCode", nullptr)
