#pragma once
// Rich-text colour tags, the one escape of player text inside rich text,
// and the display width of a text.
#include <cstdint>
#include <string>
#include <string_view>

namespace Vavovi::Client {

class StringHelper {
public:
  StringHelper() = delete;

  // "<color=#" + color + ">" + str + "</color>"; color is RRGGBBAA.
  static std::string StringColor(std::string_view color, std::string_view str);
  static std::string StringRed(std::string_view str) { return StringColor("FF0000FF", str); }
  static std::string StringGreen(std::string_view str) { return StringColor("00FF00FF", str); }
  static std::string StringDarkGreen(std::string_view str) { return StringColor("008800FF", str); }
  static std::string StringYellow(std::string_view str) { return StringColor("FFF800FF", str); }
  static std::string StringGold(std::string_view str) { return StringColor("FFA100FF", str); }
  static std::string StringDiamond(std::string_view str) { return StringColor("FB00F0FF", str); }
  // Rings show without a tag.
  static std::string StringRing(std::string_view str) { return std::string(str); }

  // A player's (or guild's, or chat) text as it goes into a rich text: it
  // shows as typed and applies no markup. The engine's text takes a tag
  // only where "<" is followed at once by a tag it knows ("color=", "b",
  // "i", "size=", or "/" and one of those) and a ">"; entities are never
  // decoded. So each "<" gets a zero-width space after it: no tag can open
  // or close, a colour of alpha 0 hides nothing, and the text reads the
  // same. Control characters are dropped, and a tab, line break or form
  // feed reads as a space: the text stays on one line and draws no
  // missing-glyph box. Every text a player chose passes here before it
  // meets markup.
  static std::string EscapeRichText(std::string_view str);
  // The control-character part of EscapeRichText alone, for a text drawn
  // on one line whose markup is the sender's to use (the server's notices).
  static std::string OneLine(std::string_view str);

  // 2 for each UTF-16 unit above 255, 1 for every other unit: a character
  // outside the basic plane counts as its two units, since
  // a character here is one UTF-16 unit.
  static std::int32_t GetWideCharCount(std::string_view str);
};

}  // namespace Vavovi::Client
