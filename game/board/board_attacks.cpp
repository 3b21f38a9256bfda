// Passive abilities at each step, buff and piece attacks, the defender's turn.
#include "game/board/dudod_board.h"

namespace Vavovi::Game {

void DudodBoard::HandleMyPassive_NewStep() {}
void DudodBoard::HandleDefenderPassive_NewStep() {}
void DudodBoard::HandleMyPassive_FinishStep() {}
void DudodBoard::CollectAttackablePieces(Model::PlayerSides) {}
bool DudodBoard::CanBuffAttack(Model::PlayerSides) { return false; }
bool DudodBoard::CanPieceAttack(Model::PlayerSides) { return false; }
bool DudodBoard::BuffAttackOne(Model::PlayerSides) { return false; }
bool DudodBoard::PieceAttackOne(Model::PlayerSides) { return false; }
bool DudodBoard::HasWeaponBuff(Model::PlayerSides) { return false; }
void DudodBoard::DefenderTurn() {}

}  // namespace Vavovi::Game
