/*
 * Fills the client's player title text with a name and a level; only the name is escaped, so
 * markup in the title text itself survives.
 */
#include "game/view/board_view/name_plate.h"

#include <array>
#include <string>

#include "client/texts/client_text.h"
#include "framework/foundation/format.h"

namespace Vavovi::Game {

std::string PlayerTitleText(std::string_view name, std::int32_t level) {
  const std::string escaped = Client::StringHelper::EscapeRichText(name);
  const std::array<Vessa::FormatArg, 2> args{Vessa::FormatArg(escaped), Vessa::FormatArg(level)};
  return Client::ClientText::GetPlayerTitle()->GetTextFormat(args);
}

}  // namespace Vavovi::Game
