// Rotations, direction moves and shuffles of one layer.
#include "game/board/board_layer.h"

namespace Vavovi::Game {

void BoardLayer::DoDirectionMove(bool, const std::function<void(DudodPiece&)>&) {}
void BoardLayer::DoRotation(Infos::RotationModes) {}

}  // namespace Vavovi::Game
