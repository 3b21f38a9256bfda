#pragma once
// The name plates of the battle: another player's name is shown inside
// rich-text labels, so markup in a name is made inert before the name
// reaches a label.
#include <cstdint>
#include <string>
#include <string_view>

namespace Vavovi::Game {

// The text with every "<" followed by a zero-width space, so that no tag
// in it parses; the text reads the same. The name plates and the goal
// widgets both use it.
std::string EscapeRichText(std::string_view text);

// "ClientText.PlayerTitle" with {0} the escaped name and {1} the level.
std::string PlayerTitleText(std::string_view name, std::int32_t level);

}  // namespace Vavovi::Game
