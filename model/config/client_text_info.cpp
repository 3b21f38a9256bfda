/*
 * Finds text records in the model data by key and turns them into the strings and font sizes that
 * screens show. Searches go through one Lookup helper, and enumeration values first get their key
 * from EnumValueKey. The two lookup structs at the end share templates that take a pointer to the
 * wanted field, so their methods differ just in field and prefix. Throughout, a missing record and
 * a stored record with a null field are separate cases with separate answers. Nothing is kept
 * between calls.
 */
#include "model/config/client_text_info.h"

#include <cmath>

#include "framework/foundation/logs.h"
#include "framework/foundation/numeric.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {
namespace {
// The numbers must stay equal to the enumerators in the header, which GetBindText switches on.
constexpr Vessa::EnumValueName kTextBindTarget[] = {{"Text", 0}, {"Description", 1}, {"Brief", 2}};
}  // namespace
}  // namespace Vavovi::Model

// Stands at global scope with full names, as the matching declaration in the header does, so the
// namespace is closed before it and reopened after.
VESSA_DEFINE_ENUM(Vavovi::Model::TextBindTarget, "Vavovi.Model.TextBindTarget", Vavovi::Model::kTextBindTarget)

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(ClientTextInfo, "Vavovi.Model.ClientTextInfo", nullptr)

namespace {

// A pattern from data that the formatter refuses is the data's fault: the
// player sees the raw text rather than nothing, and the log names it.
std::string FormatFromData(const Vessa::NullableString& pattern, std::span<const Vessa::FormatArg> args) {
  if (Vessa::IsNullOrEmpty(pattern)) return std::string();
  try {
    return Vessa::Format(*pattern, args);
  } catch (const Vessa::FormatException&) {
    Vessa::Logs::LogError(Vessa::Boxed("ClientTextInfo: the text \"" + *pattern +
                                       "\" is not a valid format pattern; it is shown unformatted."));
    return *pattern;
  }
}

// Null means that no record was found, and callers test for that before they read a field.
std::shared_ptr<ClientTextInfo> Lookup(std::string_view key) {
  return ModelData::GetObject<ClientTextInfo>(Vessa::NullableString(std::string(key)));
}

}  // namespace

std::string ClientTextInfo::GetTextFormat(std::span<const Vessa::FormatArg> args) const {
  return FormatFromData(Text, args);
}
std::string ClientTextInfo::GetDescriptionFormat(std::span<const Vessa::FormatArg> args) const {
  return FormatFromData(Description, args);
}
std::string ClientTextInfo::GetBriefFormat(std::span<const Vessa::FormatArg> args) const {
  return FormatFromData(Brief, args);
}

// A null field is passed on as null; it does not become the empty string.
Vessa::NullableString ClientTextInfo::GetBindText(TextBindTarget target) const {
  switch (target) {
    case TextBindTarget::Text: return Text;
    case TextBindTarget::Description: return Description;
    case TextBindTarget::Brief: return Brief;
  }
  // Reached by a number cast to the enumeration without an enumerator, such as 3.
  return std::string();
}

std::int32_t ClientTextInfo::GetFontSize(std::int32_t baseSize) const {
  // A rate of 0 is the field's default, so a record that sets no rate must not shrink the text to
  // size 0.
  if (FontSizeRate == 0.0f || FontSizeRate == 1.0f) return baseSize;
  // With a base of 25, a rate of 1.5 gives 37.5 and then 37, and 0.5 gives 12.5 and then 12.
  const double size = static_cast<double>(baseSize) * FontSizeRate;
  // The bounds are those of the truncated result: -2147483648.5 still truncates to the smallest
  // 32-bit integer, while 2147483648.0 is the first value too large. The test must come before the
  // conversion, which has no integer to give for NaN or 25 times 1e30.
  if (!std::isfinite(size) || size <= -2147483649.0 || size >= 2147483648.0) return baseSize;
  return Vessa::TruncateToInt32(size);
}

// A number without an enumerator keeps its digits as the name, so 977 gives a key ending in
// ".977".
std::string ClientTextInfo::EnumValueKey(const Vessa::Type& enumType, std::int64_t value) {
  // Built in place: every enumeration text asked for builds its key.
  const std::string name = Vessa::ObjectType::EnumToString(enumType, value);
  const std::string_view type = enumType.FullName();
  std::string key;
  key.reserve(type.size() + 1 + name.size());
  key.append(type).append(1, '.').append(name);
  return key;
}

std::shared_ptr<ClientTextInfo> ClientTextInfo::GetTextInfoByEnumValue(const Vessa::Boxed& value) {
  const Vessa::EnumBox* e = value.TryGetEnum();
  if (!e || !e->EnumType) return nullptr;
  return Lookup(EnumValueKey(*e->EnumType, e->Value));
}

std::string ClientTextInfo::GetTextByEnumValue(const Vessa::Boxed& value) {
  const Vessa::EnumBox* e = value.TryGetEnum();
  if (!e || !e->EnumType) return std::string();
  const auto info = Lookup(EnumValueKey(*e->EnumType, e->Value));
  // An empty but non-null Text is returned as it is; just a missing record or a null Text falls
  // through to the name.
  if (info && info->Text) return *info->Text;
  return Vessa::ObjectType::EnumToString(*e->EnumType, e->Value);
}

std::shared_ptr<ClientTextInfo> ClientTextInfo::GetTextInfoByType(const Vessa::Type* type) {
  if (!type) return nullptr;
  Vessa::TypeInfo* info = Vessa::ObjectType::GetTypeInfo(type);
  // The key must be tested before the dereference below.
  if (!info || Vessa::IsNullOrEmpty(info->Key())) return nullptr;
  return Lookup(*info->Key());
}

Vessa::NullableString ClientTextInfo::GetClientText(std::string_view keyName) {
  const auto info = Lookup(std::string(ClientTextPrefix) + std::string(keyName));
  if (!info) return std::string();
  return info->Text;
}

std::shared_ptr<ClientTextInfo> ClientTextInfo::GetClientTextInfo(std::string_view keyName) {
  const std::string key = std::string(ClientTextPrefix) + std::string(keyName);
  // The result is never null, so callers can read it at once. The fallback is built anew on each
  // call and is not stored, so changes to it do not reach later callers.
  if (auto info = Lookup(key)) return info;
  auto fallback = std::make_shared<ClientTextInfo>();
  fallback->Text = key;
  fallback->Description = std::string();
  fallback->Brief = std::string();
  return fallback;
}

namespace {

// The prefix shows up just for a missing record. A stored record whose field is null gives the
// empty string, so that gap is not marked on screen.
template <class Field>
std::string KeyText(std::string_view key, Field field, std::string_view missing) {
  const auto info = Lookup(key);
  if (!info) return std::string(missing) + std::string(key);
  return ((*info).*field).value_or(std::string());
}

template <class Field>
std::string KeyFormat(std::string_view key, Field field, std::string_view missing,
                      std::span<const Vessa::FormatArg> args) {
  const auto info = Lookup(key);
  // The key is returned without formatting, so the arguments are ignored here.
  if (!info) return std::string(missing) + std::string(key);
  return FormatFromData((*info).*field, args);
}

template <class Field>
std::string EnumText(const Vessa::Boxed& value, Field field, std::string_view missing) {
  const Vessa::EnumBox* e = value.TryGetEnum();
  // Without an enumeration there is no name to add, so the prefix stands alone.
  if (!e || !e->EnumType) return std::string(missing);
  const auto info = Lookup(ClientTextInfo::EnumValueKey(*e->EnumType, e->Value));
  // Shows the value's short name and not the full key that was searched: "miss-text:Gold".
  if (!info) return std::string(missing) + Vessa::ObjectType::EnumToString(*e->EnumType, e->Value);
  return ((*info).*field).value_or(std::string());
}

}  // namespace

std::string TextLookup::GetText(std::string_view key) { return KeyText(key, &ClientTextInfo::Text, "miss-text:"); }
std::string TextLookup::GetDescription(std::string_view key) {
  return KeyText(key, &ClientTextInfo::Description, "miss-desc:");
}
std::string TextLookup::GetDescriptionFormat(std::string_view key, std::span<const Vessa::FormatArg> args) {
  return KeyFormat(key, &ClientTextInfo::Description, "miss-desc:", args);
}
// The preview is the Brief field. EnumTextLookup::GetBrief reads the same field but marks a
// missing record with "miss-brf:".
std::string TextLookup::GetPreview(std::string_view key) { return KeyText(key, &ClientTextInfo::Brief, "miss-prev:"); }
std::string TextLookup::GetPreviewFormat(std::string_view key, std::span<const Vessa::FormatArg> args) {
  return KeyFormat(key, &ClientTextInfo::Brief, "miss-prev:", args);
}

std::string EnumTextLookup::GetText(const Vessa::Boxed& value) {
  return EnumText(value, &ClientTextInfo::Text, "miss-text:");
}
std::string EnumTextLookup::GetDescription(const Vessa::Boxed& value) {
  return EnumText(value, &ClientTextInfo::Description, "miss-desc:");
}
std::string EnumTextLookup::GetBrief(const Vessa::Boxed& value) {
  return EnumText(value, &ClientTextInfo::Brief, "miss-brf:");
}

}  // namespace Vavovi::Model
