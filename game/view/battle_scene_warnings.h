#pragma once
// The battle scene's dialog canvas belongs to the client (its window manager,
// dialog host and settings button), and so does its camera's screen fit,
// which the battle view does not link, and so are the templates of the
// client's packs ("GuiItems/..."), such as the pets' card, and the
// tutorial's pop-up, the captions' bindings (a button's caption, a
// window's heading) and the fingers: a world that
// registers only the battle's components and loads only its art warns of
// those, and of nothing else on a sound scene.
#include <string_view>

namespace Vavovi::Game {

inline bool IsClientWindowWarning(std::string_view warning) {
  return warning.find("on \"DialogCanvas\"") != std::string_view::npos ||
         warning.find("on \"Dialogs\"") != std::string_view::npos ||
         warning.find("\"AspectFitComponent\" on \"Main Camera\"") != std::string_view::npos ||
         warning.find(" \"GuiItems/") != std::string_view::npos ||
         warning.find("\"PopUpWindowComponent\" on \"PieceMessage\"") != std::string_view::npos ||
         warning.find("\"TextBindComponent\" on \"") != std::string_view::npos ||
         warning.find("\"FingerTipsComponent\" on \"TutorialFingers\"") != std::string_view::npos;
}

}  // namespace Vavovi::Game
