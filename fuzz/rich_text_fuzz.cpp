// libFuzzer target: rich-text markup in any text, and the one escape of a
// player's text. Nothing may crash; the markup's runs hold the text the
// stripped form shows; an escaped text shows literally (no tag opens or
// closes in it, so it is drawn as one plain run whose letters are the
// text's own, the escape's zero-width spaces aside).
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
  // Once, not twice: the escape added only its zero-width spaces.
  if (text.find("\xE2\x80\x8B") == std::string_view::npos && WithoutZeroWidthSpaces(escaped) != text) __builtin_trap();
  return 0;
}
