/*
 * Finds the text record of an enumeration value and turns one of its fields into a string. The
 * plain and formatted paths both look the record up anew at each call and share one fallback
 * builder. They part on a null field: the plain path falls back, while the formatted path leaves
 * the answer to the record's own format methods.
 */
#include "client/texts/enum_text.h"

#include "framework/types/object_type.h"
#include "model/config/client_text_info.h"

namespace Vavovi::Client {
namespace {

using Model::ClientTextInfo;

const Vessa::NullableString& FieldOf(const ClientTextInfo& info, EnumTextField field) {
  switch (field) {
    case EnumTextField::Description: return info.Description;
    case EnumTextField::Brief: return info.Brief;
    // Leaves the switch for the shared return below, so a field outside the declared three also
    // reads as Text and no path ends without a result.
    case EnumTextField::Text: break;
  }
  return info.Text;
}

std::string Fallback(const Vessa::Type& enumType, std::int64_t value, EnumTextField field) {
  std::string_view prefix = "miss-text:";
  if (field == EnumTextField::Description) prefix = "miss-desc:";
  if (field == EnumTextField::Brief) prefix = "miss-brf:";
  return std::string(prefix) + Vessa::ObjectType::EnumToString(enumType, value);
}

std::shared_ptr<ClientTextInfo> RecordOf(const Vessa::Type& enumType, std::int64_t value) {
  return ClientTextInfo::GetTextInfoByEnumValue(Vessa::Boxed(Vessa::EnumBox{&enumType, value}));
}

}  // namespace

std::string EnumTexts::Key(const Vessa::Type& enumType, std::int64_t value) {
  return ClientTextInfo::EnumValueKey(enumType, value);
}

std::string EnumTexts::Plain(const Vessa::Type& enumType, std::int64_t value, EnumTextField field) {
  const auto info = RecordOf(enumType, value);
  if (info) {
    // The reference points into the record, which info keeps alive until the string has been
    // copied out.
    if (const auto& text = FieldOf(*info, field)) return *text;
  }
  return Fallback(enumType, value, field);
}

std::string EnumTexts::Formatted(const Vessa::Type& enumType, std::int64_t value, EnumTextField field,
                                 std::span<const Vessa::FormatArg> args) {
  const auto info = RecordOf(enumType, value);
  if (!info) return Fallback(enumType, value, field);
  switch (field) {
    case EnumTextField::Description: return info->GetDescriptionFormat(args);
    case EnumTextField::Brief: return info->GetBriefFormat(args);
    case EnumTextField::Text: break;
  }
  return info->GetTextFormat(args);
}

}  // namespace Vavovi::Client
