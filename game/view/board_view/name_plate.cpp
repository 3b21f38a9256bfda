#include "game/view/board_view/name_plate.h"

#include <array>

#include "client/texts/client_text.h"
#include "framework/foundation/format.h"

namespace Vavovi::Game {

std::string EscapeRichText(std::string_view text) {
  static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '<') out += kZeroWidthSpace;
  }
  return out;
}

std::string PlayerTitleText(std::string_view name, std::int32_t level) {
  const std::string escaped = EscapeRichText(name);
  const std::array<Vessa::FormatArg, 2> args{Vessa::FormatArg(escaped), Vessa::FormatArg(level)};
  return Client::ClientText::GetPlayerTitle()->GetTextFormat(args);
}

}  // namespace Vavovi::Game
