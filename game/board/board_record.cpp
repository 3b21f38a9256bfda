// The board's side of the recorder and the replayer.
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

void DudodBoard::RecordStep(Model::ReplayActionType, std::int32_t, std::int32_t) {}
void DudodBoard::RecordApply() {}
void DudodBoard::RecordCancel() {}
void DudodBoard::ReplayNextStep() {}

}  // namespace Vavovi::Game
