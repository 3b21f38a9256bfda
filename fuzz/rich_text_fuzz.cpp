// libFuzzer target: rich-text markup in any text, and the one escape of a
// player's text. Nothing may crash; the markup's runs hold the text the
// stripped form shows; an escaped text shows literally (no tag opens or
// closes in it, so it is drawn as one plain run whose letters are the
// text's own, the escape's zero-width spaces and its control characters
// aside).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts/string_helper.h"
#include "platform/engine/graphic.h"

namespace {

std::string WithoutZeroWidthSpaces(std::string text) {
  static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  for (std::size_t at = text.find(kZeroWidthSpace); at != std::string::npos; at = text.find(kZeroWidthSpace, at))
    text.erase(at, kZeroWidthSpace.size());
  return text;
}

// The text as a label shows it: the spacing controls as a space, the other
// C0 and C1 controls and DEL as nothing.
std::string AsShown(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      out += ' ';
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      ++i;
    } else if (c >= 0x20 && c != 0x7F) {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto white = Engine::Color::White();
  std::string joined;
  for (const auto& run : Engine::ParseRichText(text, white)) joined += run.Text;
  if (joined != Engine::StripRichText(text)) __builtin_trap();

  const std::string escaped = Vavovi::Client::StringHelper::EscapeRichText(text);
  if (Engine::StripRichText(escaped) != escaped) __builtin_trap();  // shows literally
  for (const auto& run : Engine::ParseRichText(escaped, white))
    if (run.Bold || run.Italic || !(run.Tint == white)) __builtin_trap();
  // Once, not twice: the escape added only its zero-width spaces to the
  // text as shown (its control characters dropped or read as spaces; a
  // dropped one may join the bytes around it into a zero-width space).
  const std::string shown = AsShown(text);
  if (shown.find("\xE2\x80\x8B") == std::string::npos && WithoutZeroWidthSpaces(escaped) != shown) __builtin_trap();
  return 0;
}
