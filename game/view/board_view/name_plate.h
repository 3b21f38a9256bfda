#pragma once
// The name plates of the battle: another player's name is shown inside
// rich-text labels, so markup in a name is made inert before the name
// reaches a label.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts/string_helper.h"

namespace Vavovi::Game {

// The battle's name for the client's one escape of player text
// (StringHelper::EscapeRichText), kept for the name plates' callers.
inline std::string EscapeRichText(std::string_view text) { return Client::StringHelper::EscapeRichText(text); }

// "ClientText.PlayerTitle" with {0} the escaped name and {1} the level.
std::string PlayerTitleText(std::string_view name, std::int32_t level);

}  // namespace Vavovi::Game
