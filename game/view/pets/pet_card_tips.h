#pragma once
// The tips bubble a tutorial script opens over one pet card of the battle:
// the card is found by its pet key in a side's hand and shows the message
// for three seconds (a new message restarts the time).
//
// Threads: main thread only.
#include <string>
#include <string_view>

#include "model/pets/board_enums.h"

namespace Vavovi::Game {

class GamePetListComponent;

inline constexpr float kPetCardTipsSeconds = 3;

// False, showing nothing, without a hand, without a card of that key, or
// when the card has no view on screen.
bool ShowPetCardTips(GamePetListComponent* hand, std::string_view petKey, const std::string& message);

// The same over the battle's board view: the player's hand for MySide, the
// defender's for any other side. False without a board view.
bool ShowPetCardTips(Model::PlayerSides side, std::string_view petKey, const std::string& message);

}  // namespace Vavovi::Game
