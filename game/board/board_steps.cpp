// Steps, the step and battle clocks, and how the board decides the game's end.
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

void DudodBoard::AddStep(std::int32_t, std::int32_t) {}
void DudodBoard::SetStep(std::int32_t, std::int32_t) {}
void DudodBoard::ReduceStep() {}
void DudodBoard::UpdateBasicUI(bool) {}
void DudodBoard::ResetPlayerStepEndTime() {}
void DudodBoard::UpdateStepTime() {}
void DudodBoard::HandleStepTimeUp() {}
void DudodBoard::UpdateBattleTime() {}
bool DudodBoard::CheckTimeAndNetworkStatus() { return true; }
bool DudodBoard::CalculateLevelClear() { return false; }
bool DudodBoard::IsLevelCleared() const { return false; }
bool DudodBoard::GameResultCheck() { return false; }
std::int32_t DudodBoard::RoundRanking() { return 0; }
void DudodBoard::DoState_WinCreateBonus() {}
void DudodBoard::DoState_WinCheckFinal() {}
void DudodBoard::HandleWinFinal() {}
void DudodBoard::HandleLoseFinal() {}
void DudodBoard::HandleLoseInternal() {}

}  // namespace Vavovi::Game
