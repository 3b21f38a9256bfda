// The AI runner that plays a board by itself (tools and tests only).
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

void DudodBoard::UpdateAi() {}

}  // namespace Vavovi::Game
