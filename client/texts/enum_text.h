#pragma once
// The texts of an enumeration's values. One template serves every
// enumeration of the model and quest-model families (enum_text_classes.h
// names each by its fixed name: CurrencyTypesText and the others).
//
// A value's key is the enumeration's full name, ".", and the value's name
// (its decimal digits when the enumeration declares no name for it):
// "Vavovi.Model.CurrencyTypes.Gold". Its record is the ClientTextInfo stored
// under that key. Without a record every operation answers its fallback,
// "miss-text:", "miss-desc:" or "miss-brf:" followed by the value's name (not
// the whole key). With a record:
//  - the plain texts answer the field, or the fallback when the field is
//    null; an empty field is the empty string;
//  - the formatted texts answer the field formatted with the arguments, the
//    empty string when the field is null or empty.
// A pattern from data that does not format (a placeholder beyond the
// arguments, a malformed pattern) is logged and shown unformatted. Nothing is
// cached. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "framework/foundation/format.h"
#include "framework/foundation/type.h"

namespace Vavovi::Client {

// Which text of a value's record.
enum class EnumTextField : std::uint8_t { Text, Description, Brief };

namespace EnumTexts {
std::string Key(const Vessa::Type& enumType, std::int64_t value);
std::string Plain(const Vessa::Type& enumType, std::int64_t value, EnumTextField field);
std::string Formatted(const Vessa::Type& enumType, std::int64_t value, EnumTextField field,
                      std::span<const Vessa::FormatArg> args);
}  // namespace EnumTexts

template <class E>
struct EnumText {
  EnumText() = delete;
  using Args = std::span<const Vessa::FormatArg>;

  static std::string GetKey(E value) { return EnumTexts::Key(Type(), Number(value)); }
  static std::string GetText(E value) { return EnumTexts::Plain(Type(), Number(value), EnumTextField::Text); }
  static std::string GetDescription(E value) {
    return EnumTexts::Plain(Type(), Number(value), EnumTextField::Description);
  }
  static std::string GetBrief(E value) { return EnumTexts::Plain(Type(), Number(value), EnumTextField::Brief); }
  static std::string GetTextFormat(E value, Args args) {
    return EnumTexts::Formatted(Type(), Number(value), EnumTextField::Text, args);
  }
  static std::string GetDescriptionFormat(E value, Args args) {
    return EnumTexts::Formatted(Type(), Number(value), EnumTextField::Description, args);
  }
  static std::string GetBriefFormat(E value, Args args) {
    return EnumTexts::Formatted(Type(), Number(value), EnumTextField::Brief, args);
  }
  static std::string GetTextFormat(E value, std::initializer_list<Vessa::FormatArg> args) {
    return GetTextFormat(value, Args(args.begin(), args.size()));
  }
  static std::string GetDescriptionFormat(E value, std::initializer_list<Vessa::FormatArg> args) {
    return GetDescriptionFormat(value, Args(args.begin(), args.size()));
  }
  static std::string GetBriefFormat(E value, std::initializer_list<Vessa::FormatArg> args) {
    return GetBriefFormat(value, Args(args.begin(), args.size()));
  }

private:
  static const Vessa::Type& Type() { return Vessa::TypeOf<E>(); }
  static std::int64_t Number(E value) { return static_cast<std::int64_t>(value); }
};

}  // namespace Vavovi::Client
