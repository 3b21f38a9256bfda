#include "client/texts/string_helper.h"

#include "framework/foundation/text.h"

namespace Vavovi::Client {

std::string StringHelper::StringColor(std::string_view color, std::string_view str) {
  std::string out = "<color=#";
  out.append(color).append(">").append(str).append("</color>");
  return out;
}

std::string StringHelper::EscapeRichText(std::string_view str) {
  static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  std::string out;
  out.reserve(str.size());
  for (const char c : str) {
    out += c;
    if (c == '<') out += kZeroWidthSpace;
  }
  return out;
}

std::int32_t StringHelper::GetWideCharCount(std::string_view str) {
  std::int32_t count = 0;
  for (const char16_t unit : Vessa::Utf8ToUtf16(str)) count += unit > 255 ? 2 : 1;
  return count;
}

}  // namespace Vavovi::Client
