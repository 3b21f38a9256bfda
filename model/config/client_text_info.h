#pragma once
// The client text record: one text of the configuration data in the player's
// language, with its description and its brief, found in the data store by
// key. Data files depend on the field order, the wire names (`NeedTraslate`
// included) and the enumerator values: never reorder, rename or renumber.
//
// The keys a text is stored under:
//  - "ClientText." + a fixed key name ("ClientText.LvOpen");
//  - an enumeration type's full name, "." and a value's name
//    ("Vavovi.Model.CurrencyTypes.Gold");
//  - the key a type is registered under in its family (condition kinds);
//  - a configuration record's own key, or a key held in a link field.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/foundation/boxed.h"
#include "framework/foundation/format.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vavovi::Model {

// Which of the three texts a text binding shows.
enum class TextBindTarget : std::int32_t { Text = 0, Description = 1, Brief = 2 };

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::TextBindTarget)

namespace Vavovi::Model {

struct ClientTextInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Text;
  Vessa::NullableString Description;
  Vessa::NullableString Brief;
  float FontSizeRate = 0;  // 0 and 1 keep a bound widget's base font size
  bool NeedTraslate = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Text", &ClientTextInfo::Text), Field("Description", &ClientTextInfo::Description),
                            Field("Brief", &ClientTextInfo::Brief), Field("FontSizeRate", &ClientTextInfo::FontSizeRate),
                            Field("NeedTraslate", &ClientTextInfo::NeedTraslate)};
  }

  // The text with its numbered placeholders replaced by the arguments; the
  // empty string for a null or empty text. The patterns come from data: a
  // malformed one is logged as an error naming the text and answers the
  // text unformatted.
  std::string GetTextFormat(std::span<const Vessa::FormatArg> args) const;
  std::string GetDescriptionFormat(std::span<const Vessa::FormatArg> args) const;
  std::string GetBriefFormat(std::span<const Vessa::FormatArg> args) const;

  // The text a binding shows for its target; the empty string for a value
  // outside the enumeration.
  Vessa::NullableString GetBindText(TextBindTarget target) const;
  // A bound widget's font size: its base size times FontSizeRate, truncated,
  // except for a rate of 0 or 1 (and for a rate from data that gives no
  // usable size: not finite, or a size beyond the integers), which keep the
  // base size.
  std::int32_t GetFontSize(std::int32_t baseSize) const;

  // The record of an enumeration value (key: the type's full name, "." and
  // the value's name); null for a null or non-enumeration value and when no
  // record is stored.
  static std::shared_ptr<ClientTextInfo> GetTextInfoByEnumValue(const Vessa::Boxed& value);
  // That record's Text; the value's name when there is no record or its
  // Text is null.
  static std::string GetTextByEnumValue(const Vessa::Boxed& value);
  // The record stored under the key of the type's registration; null for a
  // type without one.
  static std::shared_ptr<ClientTextInfo> GetTextInfoByType(const Vessa::Type* type);

  // The key of an enumeration value's text: "Vavovi.Model.CurrencyTypes.Gold".
  static std::string EnumValueKey(const Vessa::Type& enumType, std::int64_t value);

  // The fixed client texts, by key name ("LvOpen" for "ClientText.LvOpen").
  // The text of the stored record, null when that record's Text is null;
  // the empty string when none is stored.
  static Vessa::NullableString GetClientText(std::string_view keyName);
  // The stored record; when none is stored, a new fallback record whose
  // Text is the full key and whose Description and Brief are empty.
  static std::shared_ptr<ClientTextInfo> GetClientTextInfo(std::string_view keyName);
  static constexpr std::string_view ClientTextPrefix = "ClientText.";
};

// Text lookups by key with the fallbacks the screens show: "miss-text:",
// "miss-desc:" or "miss-prev:" followed by the key when no record is stored.
struct TextLookup {
  static std::string GetText(std::string_view key);
  static std::string GetDescription(std::string_view key);
  static std::string GetDescriptionFormat(std::string_view key, std::span<const Vessa::FormatArg> args);
  static std::string GetPreview(std::string_view key);
  static std::string GetPreviewFormat(std::string_view key, std::span<const Vessa::FormatArg> args);
};

// The texts of one enumeration value, with "miss-text:", "miss-desc:" or
// "miss-brf:" followed by the value's name when no record is stored.
struct EnumTextLookup {
  static std::string GetText(const Vessa::Boxed& value);
  static std::string GetDescription(const Vessa::Boxed& value);
  static std::string GetBrief(const Vessa::Boxed& value);
};

}  // namespace Vavovi::Model
