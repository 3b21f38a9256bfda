#include "client/texts/string_helper.h"

#include "framework/foundation/text.h"

namespace Vavovi::Client {

std::string StringHelper::StringColor(std::string_view color, std::string_view str) {
  std::string out = "<color=#";
  out.append(color).append(">").append(str).append("</color>");
  return out;
}

std::string StringHelper::OneLine(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  for (std::size_t i = 0; i < str.size(); ++i) {
    const auto c = static_cast<unsigned char>(str[i]);
    // Control characters have no glyph: a tab or a line break would split
    // a name over two lines or push the rest of a chat line out of its
    // label, the others draw as a missing-glyph box. The spacing ones read
    // as a space, the rest as nothing, so one line stays one line.
    if (c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      out += ' ';
      continue;
    }
    if (c < 0x20 || c == 0x7F) continue;
    // The C1 controls (U+0080 to U+009F), two bytes in UTF-8.
    if (c == 0xC2 && i + 1 < str.size()) {
      const auto next = static_cast<unsigned char>(str[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    out += static_cast<char>(c);
  }
  return out;
}

std::string StringHelper::EscapeRichText(std::string_view str) {
  static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  const std::string line = OneLine(str);
  std::string out;
  out.reserve(line.size());
  for (const char c : line) {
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
