// Direction chains and sliders of the Direction layer.
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

bool DudodBoard::DirectionSlide() { return true; }

}  // namespace Vavovi::Game
