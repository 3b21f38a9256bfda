#pragma once
// The attack-area and crystal-lock operations are members of DudodBoard
// (dudod_board.h, block "Attack areas and towers"); this header names the
// controller events the crystal locks fire.
#include <string_view>

#include "game/rules/rule_enums.h"

namespace Vavovi::Game {

// The unlock event of a crystal colour; empty for None and unknown values.
// The names are the client's GuiTypes names.
constexpr std::string_view CrystalUnlockedEvent(Infos::CrystalColor color) {
  switch (color) {
    case Infos::CrystalColor::Red: return "Vavovi.Functions.RedCrystalUnlocked";
    case Infos::CrystalColor::Blue: return "Vavovi.Functions.BlueCrystalUnlocked";
    case Infos::CrystalColor::Yellow: return "Vavovi.Functions.YellowCrystalUnlocked";
    default: return {};
  }
}

}  // namespace Vavovi::Game
