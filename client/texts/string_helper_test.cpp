// Player text inside rich text: each hostile name shows as typed, through the
// engine's own rich-text parser, alone and inside the client's colour tags.
#include "client/texts/string_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/graphic.h"

namespace Vavovi::Client {
namespace {

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

// The text a reader sees: the runs joined, the invisible spaces dropped.
std::string Visible(const std::vector<Engine::TextRun>& runs) {
  std::string joined;
  for (const auto& run : runs) joined += run.Text;
  std::string out;
  for (std::size_t at = 0; at < joined.size();) {
    if (joined.compare(at, kZeroWidthSpace.size(), kZeroWidthSpace) == 0) {
      at += kZeroWidthSpace.size();
      continue;
    }
    out += joined[at++];
  }
  return out;
}

// Regression: markup in another player's name was applied ("<color=#ff0000>
// Bob</color>" showed "Bob" in red), and two escapes with their own rules
// stood in different screens.
TEST(StringHelperEscape, HostileNamesShowLiterallyAndApplyNothing) {
  const char* const names[] = {
      "<color=#ff0000>Bob</color>",
      "<color=red>Bob</color>",
      "<color=\"red\">Bob</color>",
      "<color=#FFFFFF00>hidden</color>",  // alpha 0: would hide the name
      "<color=#00000000>unclosed",
      "<b>bold",
      "<i>x</i>",
      "<size=99>big</size>",
      "</color>after",  // would close the caller's own colour
      "</b></i></size>",
      "<<b>>",
      "a<",
      "<",
      "&lt;b&gt;x&lt;/b&gt;",  // entities are never decoded
      "&#60;b&#62;y",
      "Zo\xC3\xAB<b>\xE2\x98\x85",
      "plain",
      "",
  };
  const Engine::Color base = Engine::Color::White();
  const Engine::Color green{0, 1, 0, 1};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string escaped = StringHelper::EscapeRichText(name);
    const auto runs = Engine::ParseRichText(escaped, base);
    EXPECT_EQ(Visible(runs), name);
    for (const auto& run : runs) {
      EXPECT_EQ(run.Tint, base);
      EXPECT_FALSE(run.Bold);
      EXPECT_FALSE(run.Italic);
    }
    // Inside the client's own colour the name neither ends nor changes it.
    const auto framed = Engine::ParseRichText(StringHelper::StringColor("00FF00FF", escaped) + "!", base);
    EXPECT_EQ(Visible(framed), std::string(name) + "!");
    for (const auto& run : framed) EXPECT_EQ(run.Tint, run.Text == "!" ? base : green) << run.Text;
    // A text widget with rich text on shows the same.
    EXPECT_EQ(Visible({{Engine::StripRichText(escaped), base}}), name);
  }
}

TEST(StringHelperEscape, TextWithoutAnOpeningBracketIsUnchanged) {
  for (const char* text : {"", "Bob", "a > b", "&amp;", "\xE2\x98\x85 100%"})
    EXPECT_EQ(StringHelper::EscapeRichText(text), text);
}

// Other players' texts hold what no glyph draws: a tab, a bell, a start
// of heading, line breaks. Shown, each spacing one reads as a space and
// the others as nothing, so a name stays on one line and no box is drawn.
TEST(StringHelperEscape, ControlCharactersShowAsASpaceOrNothing) {
  const struct {
    std::string typed, shown;
  } cases[] = {
      {"Ann\tLee", "Ann Lee"},
      {"Ann\nLee", "Ann Lee"},
      {"Ann\r\nLee", "Ann  Lee"},
      {"Bell\x07", "Bell"},
      {"\x01Soh", "Soh"},
      {std::string("nul\0x", 5), "nulx"},
      {"del\x7F", "del"},
      {"c1\xC2\x85next", "c1next"},                 // U+0085, the next-line control
      {"keep\xC2\xA0nbsp", "keep\xC2\xA0nbsp"},   // U+00A0 is a character, kept
      {"Zo\xC3\xAB", "Zo\xC3\xAB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string shown = StringHelper::EscapeRichText(c.typed);
    EXPECT_EQ(shown, c.shown);
    for (const char ch : shown) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F);
  }
}

}  // namespace
}  // namespace Vavovi::Client
